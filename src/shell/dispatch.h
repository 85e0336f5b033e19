// The main dispatch loop: menu choice, the checks every command must pass,
// the round prompt, the command, the screen restored.
#pragma once
#include <functional>

#include "app/app.h"
#include "shell/item_table.h"
#include "shell/menu.h"

using MenuChooser = std::function<MenuChoice(App&)>;

// Runs one pass of the loop for a choice already made: the checks of its
// item, the round prompt, the command, the screen restored.
void DispatchChoice(App& app, const MenuChoice& choice);

// Repeats menu choice and dispatch until Exit, Esc on the top bar (once
// the director confirms "Закончить работу ? ") or a
// command that ends the run.
void RunDispatchLoop(App& app, const MenuChooser& choose);
