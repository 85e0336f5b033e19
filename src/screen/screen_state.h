// The run state of the screen toolkit, a member of the screen context Ui: the current box and
// colours, the screen save slots with their window states, the choice list,
// the last keys of the dialogs and the sound switch with the speaker.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/keys.h"

// The characters of a frame, in the order of the frame-style table.
struct FrameStyle {
  uint8_t top_left, bottom_left, top_right, bottom_right;
  uint8_t horizontal, vertical;
  uint8_t down, up, cross;  // junctions pointing down, up; the cross
  uint8_t right, left;      // junctions pointing right (left edge), left (right edge)
};

// A saved box: what re-opens it and puts the cursor back.
struct WindowState {
  uint8_t right = 80, bottom = 25, left = 1, top = 1;  // outer corners
  int16_t text_colour = 15, background = 0, frame_colour = 14, shadow_colour = 0;
  uint8_t frame_style = 0;
  uint8_t cursor_x = 1, cursor_y = 1;  // relative to the inner window
  uint8_t inner_width = 80, inner_height = 25, list_length = 25;
  bool shadow = false, framed = false, list_mode = false;
};

struct ScreenState {
  static constexpr int kSlots = 6;
  static constexpr int kSlotBytes = 4000;  // 25 rows of 80 cells
  static constexpr int kChoiceLines = 25;
  static constexpr int kChoiceWidth = 60;

  // Screen geometry, re-derived by every OpenBox.
  int rows = 25;
  int cols = 80;

  // Colours: the current pair and attribute, the box's frame and shadow
  // colours, the highlight of choice lists.
  int background = 0;
  int text_colour = 15;
  uint8_t attr = 0x0F;
  int frame_colour = 14;
  int shadow_colour = 0;
  uint8_t highlight_attr = 79;  // kHighlightAttr of screen/palette.h, set again by InitScreenToolkit
  bool bright_backgrounds = false;  // blink bit off: backgrounds 8-15 usable
  // The user's standard colours (the Colors file); SetStandardColors applies them.
  int std_background = 7;
  int std_text = 15;

  // The current box: outer corners, inner window, flags.
  int box_left = 1, box_top = 1, box_right = 80, box_bottom = 25;
  int inner_width = 80, inner_height = 25, list_length = 25;
  bool framed = false, shadow = false, list_mode = false;
  int frame_style = 0;

  // Choice list: the highlighted row, the key that ended the loop (its code,
  // and the whole key), the lines of list-mode boxes [1..25], the page.
  int ChoiceRow = 1;
  uint8_t ChoiceKey = 0;
  Key choice_key{};
  std::array<std::string, kChoiceLines + 1> choice_lines{};
  int page = 1;
  int page_count = 1;

  // Screen save slots 0-5 and their window states.
  std::array<std::array<uint8_t, kSlotBytes>, kSlots> slots{};
  std::array<bool, kSlots> screen_saved{};
  std::array<WindowState, kSlots> window_states{};
  std::array<bool, kSlots> state_saved{};

  // Dialogs.
  uint8_t LastKey = 0;    // the key that closed the last message box, or PollKey's find
  uint8_t NoticeKey = 0;  // the key that closed the last notice

  // Sound: the settings switch, the speaker (the frequency sounding, 0 when
  // off, and whether it has sounded for any time yet) and the random state of Blip.
  bool SoundOn = false;
  int speaker_hz = 0;
  bool speaker_timed = true;
  uint32_t sound_random = 12345;
};
