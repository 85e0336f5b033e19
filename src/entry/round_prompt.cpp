// The round prompt before the round commands.
#include "entry/round_prompt.h"

#include <algorithm>
#include <string>

#include "platform/cp866.h"
#include "platform/text.h"
#include "screen/box.h"
#include "screen/dialogs.h"
#include "screen/ui.h"
#include "store/store.h"
#include "store/tournament.h"

namespace {

// Converted once to CP866, where each character is one byte, so size() below is also the width in
// screen columns.
const std::string kRoundPrompt = Cp866("Номер тура ");
const std::string kRoundsLegend = Cp866("Введенные туры отмечены зеленым цветом. ");
const std::string kRoundEntryHint = Cp866("Для прерывания ввода введите 0 или <ESC>");
const std::string kRoundHint = Cp866("Нажмите <ESC> для прерывания ");

// Columns count from 1: a text of 40 on 80 columns starts at 21, and one wider than the screen at
// 1.
int Centred(int width, int len) { return std::max(1, (width - len) / 2 + 1); }

}  // namespace

std::optional<int> AskRound(Ui& ui, const Tournament& tour, int proposed, bool round_grid) {
  ScreenState& s = ui.screen;
  ClearScreenColors(ui, s.std_background, s.std_text);
  const int rounds = ShapeOf(tour.wp).rounds;
  // The background goes into the upper four bits of the attribute; without bright backgrounds it
  // is cut to three bits, which keeps the top bit clear.
  const uint8_t base = static_cast<uint8_t>((s.bright_backgrounds ? s.std_background : s.std_background & 7) * 16);
  if (round_grid && rounds > 0) {
    // Cells of three columns; when that is too wide, rounds 1-9 get
    // narrower cells.
    int narrow = 3;
    while (narrow > 1 && std::min(rounds, 9) * narrow + std::max(0, rounds - 9) * 3 > 80) --narrow;
    // With 27 rounds, cells of three would take 81 columns, so rounds 1-9 shrink to two: 18 + 54 =
    // 72, starting at column 5.
    const int total = std::min(rounds, 9) * narrow + std::max(0, rounds - 9) * 3;
    int x = std::max(1, (80 - total) / 2 + 1);
    for (int r = 1; r <= rounds; ++r) {
      const int cell = r <= 9 ? narrow : 3;
      const std::string number = RightAligned(r, cell);
      const bool done = tour.RoundComplete[static_cast<size_t>(r)];
      FastWrite(ui.con, number, 23, x, static_cast<uint8_t>(base + (done ? 10 : 15)));
      x += cell;
    }
    FastWrite(ui.con, kRoundsLegend, 25, Centred(80, static_cast<int>(kRoundsLegend.size())), ui.con.text_attr);
  }
  const std::string& hint = round_grid ? kRoundEntryHint : kRoundHint;
  FastWrite(ui.con, hint, 11, Centred(80, static_cast<int>(hint.size())), ui.con.text_attr);
  int round = proposed;
  // A typed 0 comes back as a value and Esc as nothing; RoundEntryCommand stops on either.
  if (!AskNumber(ui, kRoundPrompt, 0, rounds, round)) return std::nullopt;
  return round;
}
