/*
 * Asks the user something or shows a text, then waits for a key. The boxed yes/no question and the
 * message box save the screen in slot 0 and restore it, so neither may be opened while slot 0
 * holds something still needed. The notice and the numeric prompt save nothing and stay on the
 * screen. Keys are reduced to one byte, a character or a scan code, and some are left in ui.screen
 * for the caller.
 */
#include "screen/dialogs.h"

#include <algorithm>
#include <string>

#include "platform/cp866.h"
#include "screen/box.h"
#include "screen/lineedit.h"
#include "screen/palette.h"
#include "screen/sound.h"
#include "screen/ui.h"

namespace {

const std::string kYesNoSuffix = "(Y/N) ? ";
const std::string kPressAnyKey = Cp866("Нажмите любую клавишу...");
const std::string kNoticeTail = Cp866(" Нажмите клавишу");


// Only a to z change; Cyrillic codes pass through untouched for YesNoLetter to recognise.
uint8_t UpperLatin(uint8_t ch) { return ch >= 'a' && ch <= 'z' ? static_cast<uint8_t>(ch - 32) : ch; }

}  // namespace

char YesNoLetter(uint8_t ch) {
  constexpr uint8_t kCyrTe = 0x92, kCyrte = 0xE2;  // Т т: on the N key
  constexpr uint8_t kCyrEn = 0x8D, kCyren = 0xAD;  // Н н: on the Y key
  if (ch == 'Y' || ch == 'y' || ch == kCyrEn || ch == kCyren) return 'Y';
  if (ch == 'N' || ch == 'n' || ch == kCyrTe || ch == kCyrte) return 'N';
  return 0;
}

bool AskYesNo(Ui& ui, std::string_view text, char default_letter) {
  Console& c = ui.con;
  const uint8_t def = UpperLatin(static_cast<uint8_t>(default_letter));
  Write(c, text);
  Write(c, kYesNoSuffix);
  // The place of the default letter is kept, so that each echoed answer overwrites the one before.
  const int x = WhereX(c), y = WhereY(c);
  Write(c, std::string(1, static_cast<char>(def)));
  HideCursor(c);
  uint8_t answer = def;
  for (;;) {
    GotoXY(c, x, y);
    const Key k = GetKey(c);
    // An extended key becomes 0. It ends a question whose default is not 'N' and then counts as
    // no.
    uint8_t ch = k.Extended() ? 0 : UpperLatin(k.ch);
    // Enter turns into the default before the letter tests, so it is echoed and judged like a
    // typed letter.
    if (ch == kEnter) ch = def;
    if (const char letter = YesNoLetter(ch)) ch = static_cast<uint8_t>(letter);
    if (ch >= 'A' && ch <= 'Z') {
      Write(c, std::string(1, static_cast<char>(ch)));
      GotoXY(c, x, y);
    }
    answer = ch;
    if (def != 'N' || ch == 'Y' || ch == 'N' || ch == kEsc) break;
  }
  NormalCursor(c);
  return answer == 'Y';
}

bool AskYesNoInBox(Ui& ui, std::string_view text, char default_letter) {
  PushWindow(ui, 0);
  // The box spans width + 1 columns, so its inside is the text plus 11 cells: 8 for the suffix, 1
  // for the answer and 2 spare. A text of 20 gives columns 24 to 56.
  const int width = static_cast<int>(text.size()) + 12;
  const int left = std::max(1, (80 - width) / 2);
  OpenBox(ui, {left, 11, left + width, 13}, StandardQuestionBoxStyle(ui.screen));
  const bool yes = AskYesNo(ui, text, default_letter);
  PopWindow(ui, 0);
  return yes;
}

void MessageBox(Ui& ui, int row, std::string_view text, int pause_ms) {
  ScreenState& s = ui.screen;
  PushWindow(ui, 0);
  const int len = static_cast<int>(text.size());
  // Extra text lines below the first. A text of 100 gives 1: 76 characters, then 24. Dividing by
  // 75 while 76 fit on a line keeps the count sufficient.
  const int extra = len / 75;
  int left = 1, right = 80, per_line = 76;
  if (len < 75) {
    left = (80 - len) / 2;
    right = left + len + 3;
    per_line = std::max(1, len);
  }
  SetBrightBackgrounds(ui, true);
  const int rows = ScreenRows(ui.con);
  // The box takes extra + 4 rows, so on 25 rows with one extra line it starts at row 21 at the
  // lowest and ends on row 25.
  row = std::clamp(row, 1, std::max(1, rows - extra - 3));
  OpenBox(ui, {left, row, right, row + extra + 3}, kTypedWarningBoxStyle);
  TypeText(ui, left + 2, row + 1, text, per_line, s.SoundOn, pause_ms);
  // The prompt is centred in the box; in a box narrower than the prompt it
  // stands centred over the box's sides instead of being cut.
  const int prompt_len = static_cast<int>(kPressAnyKey.size());
  const int prompt_row = row + 1 + extra + 1;
  // A text of 20 gives a box on columns 30 to 53 with 22 inside; the prompt needs 24, so it starts
  // on column 30 and covers both sides.
  const int prompt_col = s.inner_width >= prompt_len
                             ? left + 1 + (s.inner_width - prompt_len) / 2
                             : std::max(1, (left + right + 1 - prompt_len) / 2);
  FastWrite(ui.con, kPressAnyKey, prompt_row, prompt_col, 78);
  if (s.SoundOn) {
    // With sound on the signal repeats until a key arrives, and PollKey stores that key in
    // LastKey.
    for (;;) {
      AttentionSignal(ui, 5);
      if (PollKey(ui)) break;
    }
  } else {
    s.LastKey = GetKey(ui.con).Code();
  }
  PopWindow(ui, 0);
}

void ShowNotice(Ui& ui, std::string_view text) {
  HideCursor(ui.con);
  const int len = static_cast<int>(text.size());
  // The inside is 79 - 2 * left cells. A text of 20 gives left 21 and 37 cells, enough for it and
  // the 16 of the tail. The limit of 38 keeps a box around very short texts.
  const int left = std::clamp((62 - len) / 2, 1, 38);
  OpenBox(ui, {left, 18, 80 - left, 20}, kNoticeBoxStyle);
  Write(ui.con, text);
  Write(ui.con, kNoticeTail);
  ui.screen.NoticeKey = GetKey(ui.con).Code();
}

bool AskNumber(Ui& ui, std::string_view prompt, int low, int high, int& value) {
  ScreenState& s = ui.screen;
  // DrawFrame works in window positions and FastWrite in screen positions; the full window makes
  // the two agree.
  FullWindow(ui.con);
  const int w = static_cast<int>(prompt.size()) + 6;
  const int left = std::clamp((80 - w) / 2, 1, 39);
  DrawFrame(ui, left, 12, 81 - left, 14, 2);
  FastWrite(ui.con, std::string(static_cast<size_t>(std::max(0, 80 - 2 * left)), ' '), 13, left + 1,
            ui.con.text_attr);
  const int bg = s.std_background;
  // Text colour 4 would vanish on background 4, so 73 (4 * 16 + 9) is used there. The field colour
  // below avoids 1 on 1 in the same way with 27 (1 * 16 + 11).
  const uint8_t prompt_attr = bg == 4 ? 73 : static_cast<uint8_t>(bg * 16 + 4);
  const uint8_t field_attr = bg == 1 ? 27 : static_cast<uint8_t>(bg * 16 + 1);
  bool escaped = false;
  // The added space and the 3-cell field are covered by the 6 in w: a prompt of 20 starts on
  // column 29 and the field takes 50 to 52, inside the frame at 54.
  EditNumber(ui, std::string(prompt) + " ", 13, left + 2, 3, prompt_attr, field_attr, low, high, escaped,
             value, NumberMessage::kLatin);
  return !escaped;
}

uint8_t WaitKey(Ui& ui) {
  Write(ui.con, kPressAnyKey);
  return GetKey(ui.con).Code();
}

uint8_t ReadKeyCode(Ui& ui) { return GetKey(ui.con).Code(); }

bool PollKey(Ui& ui) {
  if (!KeyPressed(ui.con)) {
    // Cleared so that a key from an earlier call is not taken for a new one.
    ui.screen.LastKey = 0;
    return false;
  }
  ui.screen.LastKey = GetKey(ui.con).Code();
  return true;
}
