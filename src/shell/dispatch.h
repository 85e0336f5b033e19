// The main dispatch loop: menu choice, the checks every command must pass,
// the round prompt, the command, the screen restored.
#pragma once
#include <functional>

#include "shell/app.h"
#include "shell/menu.h"

using MenuChooser = std::function<MenuChoice(App&)>;

// Runs one pass of the loop for a choice already made (steps 3 to 13).
void DispatchChoice(App& app, const MenuChoice& choice);

// Repeats menu choice and dispatch until Exit, Esc on the top bar or a
// command that ends the run.
void RunDispatchLoop(App& app, const MenuChooser& choose);

// Item sets of the checks.
bool NeedsDealFile(uint8_t code);
bool NeedsEnoughDeals(uint8_t code);
bool RunsWithoutTournament(uint8_t code);
bool OpensWithoutDeals(uint8_t code);
bool AsksRound(uint8_t code);

inline constexpr uint8_t kItemNothing = 45;    // runs nothing after a refused deal check
inline constexpr uint8_t kItemNotOpen = 41;    // runs nothing: the tournament stayed closed
inline constexpr uint8_t kItemExit = 47;
