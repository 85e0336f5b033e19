// The pull-down main menu: a top bar on row 1, framed submenus that open
// under it, a help line on the bottom row. The menu stays on the screen
// between choices with the same submenus open and the same items
// highlighted, until it is erased.
#pragma once
#include <cstdint>

#include "app/menu_state.h"

struct App;
struct Ui;

// What the user chose: the item's code and the key that ended the choice,
// Enter (13) for a leaf item, Esc (27) on the top bar.
struct MenuChoice {
  uint8_t item_code;
  uint8_t select_key;
};

// Builds the whole tree; every submenu starts at its first item. Done once;
// RunMainMenu builds it itself when it has not been built.
void BuildMainMenu(App& app);

// Shows the menu (drawing it if it is not on the screen) and runs it until a
// leaf item is chosen by Enter or its hot key, or Esc is pressed on the top
// bar. Hot keys: the item's letter in either case, typed in the Russian or
// in the Latin keyboard layout; when several items of the menu share the
// letter, the key moves the highlight to the next of them instead.
MenuChoice RunMainMenu(App& app);

// Takes the menu off the screen (the cells under it come back), so that the
// next RunMainMenu draws it anew; the highlighted items stay.
void EraseMenu(App& app);

// The key click of the menu follows the sound setting (after the settings
// dialog).
void FollowSoundSetting(MenuState& menu, const Ui& ui);

// True when the pressed key byte (CP866) stands for the hot-key character
// `hot`: the same letter in either case, or the letter on the same key of
// the other keyboard layout (Latin QWERTY against Russian JCUKEN).
bool HotKeyMatches(uint8_t key, uint8_t hot);

// Screen geometry of a vertical submenu's frame (for drawing and tests).
struct MenuBox {
  int left, top, right, bottom;
};
MenuBox SubmenuBox(const Menu& menu);
