// The run state of the shell's menu, a member of App: the main menu tree, the
// highlighted item of every submenu, which submenus are open and what the
// menu covers on the screen.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// One menu item: CP866 texts, the hot-key position within the name (1-based)
// and the submenu it opens (an index into MenuState::menus, or -1).
struct MenuItem {
  std::string name;
  uint8_t select_pos = 1;
  uint8_t code = 0;
  std::string help;
  int submenu = -1;
  int col = 0;  // top bar: the column where the name starts
};

// One menu: the top bar (horizontal, row 1, no frame) or a framed vertical
// submenu whose frame's top-left corner is at (col, row).
struct Menu {
  bool horizontal = false;
  int col = 1;
  int row = 1;
  bool shadow = true;
  std::vector<MenuItem> items;
  int current = 0;  // the highlighted item, kept between choices
};

// A rectangle of screen cells kept to be put back when the menu part that
// covers it goes away.
struct SavedCells {
  int left = 1, top = 1, right = 0, bottom = 0;
  std::vector<uint8_t> bytes;  // character, attribute, row by row
};

struct MenuState {
  std::vector<Menu> menus;     // menus[0] is the top bar
  std::vector<int> open;       // the open submenus, outermost first
  bool drawn = false;          // the menu is on the screen
  SavedCells under_bar;        // the screen under the top bar
  SavedCells under_help;       // the screen under the help row
  std::vector<SavedCells> under_open;  // the screen under each open submenu
  bool noise = false;          // a click on every key (follows SoundOn)
};
