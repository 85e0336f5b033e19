// The main dispatch loop: menu choice, the checks every command must pass,
// the round prompt, the command, the screen restored.
#pragma once
#include <cstdint>
#include <functional>

#include "shell/app.h"
#include "shell/item_table.h"
#include "shell/menu.h"

using MenuChooser = std::function<MenuChoice(App&)>;

// How one pass of the dispatcher ended.
enum class Pass : uint8_t {
  kNotChosen,  // the menu was left by another key than Enter: nothing ran
  kRan,        // the item passed its checks and its command (if any) ran
  kRefused,    // a deal check or the printer refused the item: nothing ran
  kNotOpen,    // the tournament stayed closed: nothing ran
  kEndRun,     // the run ends: the tournament was refused, or the command ended it
};

struct Dispatched {
  uint8_t item_code = 0;  // the item chosen
  Pass pass = Pass::kNotChosen;
};

// Runs one pass of the loop for a choice already made: the checks of its
// item, the round prompt, the command, the screen restored.
Dispatched DispatchChoice(App& app, const MenuChoice& choice);

// Repeats menu choice and dispatch until Exit, Esc on the top bar (once
// the director confirms "Закончить работу ? ") or a
// command that ends the run; the last pass.
Dispatched RunDispatchLoop(App& app, const MenuChooser& choose);
