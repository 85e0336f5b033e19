#include "screen/dialogs.h"

#include <algorithm>
#include <string>

#include "platform/cp866.h"
#include "screen/box.h"
#include "screen/lineedit.h"
#include "screen/sound.h"
#include "screen/text.h"
#include "shell/app.h"

namespace {

const std::string kYesNoSuffix = "(Y/N) ? ";
const std::string kPressAnyKey = Cp866("Нажмите любую клавишу...");
const std::string kNoticeTail = Cp866(" Нажмите клавишу");
const std::string kRoundPrompt = Cp866("Номер тура ");
const std::string kRoundsLegend = Cp866("Введенные туры отмечены зеленым цветом. ");
const std::string kRoundEntryHint = Cp866("Для прерывания ввода введите 0 или <ESC>");
const std::string kRoundHint = Cp866("Нажмите <ESC> для прерывания ");

constexpr uint8_t kCyrTe = 0x92, kCyrte = 0xE2;  // Т т: the N key
constexpr uint8_t kCyrEn = 0x8D, kCyren = 0xAD;  // Н н: the Y key

uint8_t UpperLatin(uint8_t ch) { return ch >= 'a' && ch <= 'z' ? static_cast<uint8_t>(ch - 32) : ch; }

int Centred(int width, int len) { return std::max(1, (width - len) / 2 + 1); }

}  // namespace

bool AskYesNo(App& app, std::string_view text, char default_letter) {
  Console& c = app.con;
  const uint8_t def = UpperLatin(static_cast<uint8_t>(default_letter));
  Write(c, text);
  Write(c, kYesNoSuffix);
  const int x = WhereX(c), y = WhereY(c);
  Write(c, std::string(1, static_cast<char>(def)));
  HideCursor(c);
  uint8_t answer = def;
  for (;;) {
    GotoXY(c, x, y);
    const Key k = GetKey(c);
    uint8_t ch = k.Extended() ? 0 : UpperLatin(k.ch);
    if (ch == kEnter) ch = def;
    if (ch == kCyrTe || ch == kCyrte) ch = 'N';
    if (ch == kCyrEn || ch == kCyren) ch = 'Y';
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

void MessageBox(App& app, int row, std::string_view text, int pause_ms) {
  ScreenState& s = app.screen;
  PushWindow(app, 0);
  const int len = static_cast<int>(text.size());
  const int extra = len / 75;
  int left = 1, right = 80, per_line = 76;
  if (len < 75) {
    left = (80 - len) / 2;
    right = left + len + 3;
    per_line = std::max(1, len);
  }
  SetBrightBackgrounds(app, true);
  const int rows = ScreenRows(app.con);
  row = std::clamp(row, 1, std::max(1, rows - extra - 3));
  OpenBox(app, left, row, right, row + extra + 3, 4, 14, true, false, false, 2, 14);
  TypeText(app, left + 2, row + 1, text, per_line, s.SoundOn, pause_ms);
  // The prompt is centred in the box; in a box narrower than the prompt it
  // stands centred over the box's sides instead of being cut.
  const int prompt_len = static_cast<int>(kPressAnyKey.size());
  const int prompt_row = row + 1 + extra + 1;
  const int prompt_col = s.inner_width >= prompt_len
                             ? left + 1 + (s.inner_width - prompt_len) / 2
                             : std::max(1, (left + right + 1 - prompt_len) / 2);
  FastWrite(app.con, kPressAnyKey, prompt_row, prompt_col, 78);
  if (s.SoundOn) {
    for (;;) {
      AttentionSignal(app, 5);
      if (PollKey(app)) break;
    }
  } else {
    s.LastKey = GetKey(app.con).Code();
  }
  PopWindow(app, 0);
}

void ShowNotice(App& app, std::string_view text) {
  HideCursor(app.con);
  const int len = static_cast<int>(text.size());
  const int left = std::clamp((62 - len) / 2, 1, 38);
  OpenBox(app, left, 18, 80 - left, 20, 9, 15, true, false, false, 2, 14);
  Write(app.con, text);
  Write(app.con, kNoticeTail);
  app.screen.NoticeKey = GetKey(app.con).Code();
}

void AskNumber(App& app, std::string_view prompt, int low, int high, int& value) {
  ScreenState& s = app.screen;
  FullWindow(app.con);
  const int w = static_cast<int>(prompt.size()) + 6;
  const int left = std::clamp((80 - w) / 2, 1, 39);
  DrawFrame(app, left, 12, 81 - left, 14, 2);
  FastWrite(app.con, std::string(static_cast<size_t>(std::max(0, 80 - 2 * left)), ' '), 13, left + 1,
            app.con.text_attr);
  const int bg = s.std_background;
  const uint8_t prompt_attr = bg == 4 ? 73 : static_cast<uint8_t>(bg * 16 + 4);
  const uint8_t field_attr = bg == 1 ? 27 : static_cast<uint8_t>(bg * 16 + 1);
  EditNumber(app, std::string(prompt) + " ", 13, left + 2, 3, prompt_attr, field_attr, low, high, s.Escaped,
             value, NumberMessage::kLatin);
}

uint8_t WaitKey(App& app) {
  Write(app.con, kPressAnyKey);
  return GetKey(app.con).Code();
}

uint8_t ReadKeyCode(App& app) { return GetKey(app.con).Code(); }

bool PollKey(App& app) {
  if (!KeyPressed(app.con)) {
    app.screen.LastKey = 0;
    return false;
  }
  app.screen.LastKey = GetKey(app.con).Code();
  return true;
}

void AskRound(App& app, bool round_grid) {
  ScreenState& s = app.screen;
  ClearScreenColors(app, s.std_background, s.std_text);
  const int rounds = std::clamp(app.tour.wp.rounds, 0, 31);
  const uint8_t base = static_cast<uint8_t>((s.bright_backgrounds ? s.std_background : s.std_background & 7) * 16);
  if (round_grid && rounds > 0) {
    // Cells of three columns; when that is too wide, rounds 1-9 get
    // narrower cells.
    int narrow = 3;
    while (narrow > 1 && std::min(rounds, 9) * narrow + std::max(0, rounds - 9) * 3 > 80) --narrow;
    const int total = std::min(rounds, 9) * narrow + std::max(0, rounds - 9) * 3;
    int x = std::max(1, (80 - total) / 2 + 1);
    for (int r = 1; r <= rounds; ++r) {
      const int cell = r <= 9 ? narrow : 3;
      const std::string number = RightAligned(r, cell);
      const bool done = app.tour.RoundComplete[static_cast<size_t>(r)];
      FastWrite(app.con, number, 23, x, static_cast<uint8_t>(base + (done ? 10 : 15)));
      x += cell;
    }
    FastWrite(app.con, kRoundsLegend, 25, Centred(80, static_cast<int>(kRoundsLegend.size())), app.con.text_attr);
  }
  const std::string& hint = round_grid ? kRoundEntryHint : kRoundHint;
  FastWrite(app.con, hint, 11, Centred(80, static_cast<int>(hint.size())), app.con.text_attr);
  int round = app.run.CurrentRound;
  AskNumber(app, kRoundPrompt, 0, rounds, round);
  app.run.CurrentRound = static_cast<int16_t>(round);
}
