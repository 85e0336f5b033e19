// Where a box stands and how it looks. The looks are named by the role a box
// plays on the screens; every role is written here once, over the palette.
#pragma once
#include "screen/palette.h"
#include "screen/screen_state.h"

// Screen positions, 1-based (column, row), corners included.
struct Rect {
  int left = 1;
  int top = 1;
  int right = 80;
  int bottom = 25;
};

// The frame styles of FrameStyles (box.h) the boxes use.
inline constexpr int kNoFrame = 0;
inline constexpr int kSingleFrame = 1;
inline constexpr int kDoubleFrame = 2;

struct BoxStyle {
  int background = kBlack;
  int text_colour = kWhite;
  bool framed = false;
  bool list_mode = false;
  bool shadow = false;
  int frame_style = kNoFrame;
  int frame_colour = kWhite;
  int shadow_colour = kBlack;
};

// A short message with a shadow (blue, yellow double frame).
inline constexpr BoxStyle kMessageBoxStyle{kBlue, kWhite, true, false, true, kDoubleFrame, kYellow};
// A warning or an error that waits for the user (red, yellow double frame).
inline constexpr BoxStyle kWarningBoxStyle{kRed, kWhite, true, false, false, kDoubleFrame, kYellow};
// A warning typed out letter by letter (yellow on red).
inline constexpr BoxStyle kTypedWarningBoxStyle{kRed, kYellow, true, false, false, kDoubleFrame, kYellow};
// A notice or a progress line near the bottom (light blue, yellow double frame).
inline constexpr BoxStyle kNoticeBoxStyle{kLightBlue, kWhite, true, false, false, kDoubleFrame, kYellow};
// The printer's questions (magenta, white single frame).
inline constexpr BoxStyle kPrinterFormBoxStyle{kMagenta, kWhite, true, false, false, kSingleFrame, kWhite};
// A choice menu with a shadow (black on cyan, white double frame).
inline constexpr BoxStyle kMenuBoxStyle{kCyan, kBlack, true, true, true, kDoubleFrame, kWhite};
// The same menu in a single frame.
inline constexpr BoxStyle kSmallMenuBoxStyle{kCyan, kBlack, true, true, true, kSingleFrame, kWhite};
// A choice list without a shadow (white on cyan, white double frame).
inline constexpr BoxStyle kYearListBoxStyle{kCyan, kWhite, true, true, false, kDoubleFrame, kWhite};
// The settings list (blue on cyan, yellow double frame).
inline constexpr BoxStyle kSettingsBoxStyle{kCyan, kBlue, true, true, false, kDoubleFrame, kYellow};
// The list of the events (black on cyan, black double frame, a shadow).
inline constexpr BoxStyle kEventListBoxStyle{kCyan, kBlack, true, false, true, kDoubleFrame, kBlack};
// The help pages (red on yellow, black double frame).
inline constexpr BoxStyle kHelpBoxStyle{kYellow, kRed, true, false, false, kDoubleFrame, kBlack};

// Boxes in the user's standard colours, framed in the text colour.
// A form: double frame, no shadow.
inline BoxStyle StandardFormBoxStyle(const ScreenState& s) {
  return {s.std_background, s.std_text, true, false, false, kDoubleFrame, s.std_text};
}
// A prompt: single frame, no shadow.
inline BoxStyle StandardPromptBoxStyle(const ScreenState& s) {
  return {s.std_background, s.std_text, true, false, false, kSingleFrame, s.std_text};
}
// The field being typed into on a form in the user's standard colours: light
// cyan on blue over a blue background, else blue on that background.
inline uint8_t StandardFieldAttr(const ScreenState& s) {
  const int bg = s.std_background & 7;
  return bg == kBlue ? Attr(kBlue, kLightCyan) : Attr(bg, kBlue);
}
// A question: single frame and a shadow.
inline BoxStyle StandardQuestionBoxStyle(const ScreenState& s) {
  return {s.std_background, s.std_text, true, false, true, kSingleFrame, s.std_text};
}

// A whole screen without a frame; the frame colour is only kept for later boxes.
inline constexpr BoxStyle PlainBoxStyle(int background, int text_colour, int frame_colour) {
  return {background, text_colour, false, false, false, kNoFrame, frame_colour};
}
