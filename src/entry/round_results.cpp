/*
 * Turns the stored VP and IMPs of one round into match table entries and a listing. RoundResults
 * runs the steps: a complete round goes into the match table first, then, if output is wanted, the
 * lines are built, written to the report file and shown, and the key that ends the listing may
 * open the table names or the pair lookup. The pairings come from the grid at the round's last
 * board, and the VP from round_vp, which must be filled before the call.
 */
#include "entry/round_results.h"

#include <algorithm>

#include "entry/board_display.h"
#include "entry/pair_files.h"
#include "listing/report_file.h"
#include "platform/console.h"
#include "platform/cp866.h"
#include "platform/text.h"
#include "printer/printer.h"
#include "scoring/bye.h"
#include "scoring/match.h"
#include "scoring/vp.h"
#include "screen/box.h"
#include "screen/dialogs.h"
#include "screen/lineedit.h"
#include "screen/ui.h"
#include "store/store.h"

namespace {

const char* const kTitleText = "    Результаты тура ";
const char* const kOwnAverageText = "ср.";
const char* const kNumbersHeadText = "    NS EW    Счет     IMP ";
const char* const kMakingText = "Формирование результатов тура";
const char* const kFullNamesText = " Полные имена";
const char* const kNumbersOnlyText = " Только номера";
const char* const kLookupHeadText = " Dl NS EW Рез-т   Контракт   Ср. IMP";
const char* const kPairPromptText = "Номер пары (0 - выход) ";
const char* const kNoPairFilesText = "Сначала следует создать выходные файлы !";
const char* const kSitOutText = "отдых";

constexpr int kLookupColumn = 35;
constexpr size_t kLookupWidth = 43;

int Tables(const Tournament& t) { return ShapeOf(t.wp).tables; }
int Pairs(const Tournament& t) { return ShapeOf(t.wp).pairs; }
// Guards the per-pair arrays: a table's pair number may be 0 or lie above the number of pairs, and
// the helpers below then give 0 or an empty name instead of indexing with it.
bool IsPair(const Tournament& t, int p) { return p >= 1 && p <= Pairs(t); }
// Round 3 with 8 boards a match gives board 24; the cap keeps the result within the grid.
int LastBoard(const Tournament& t, int round) { return std::min(round * t.wp.boards_per_match, kMaxBoards); }

int Vp(const Tournament& t, int pair, int round) { return IsPair(t, pair) ? t.round_vp.at[pair][round] : 0; }
// The match IMPs come without the compensation, so it is added here: 12 IMPs with a compensation
// of -3 show as 9.
int ImpsWithCompensation(const Tournament& t, const RoundImps& imps, int pair, int round) {
  return IsPair(t, pair) ? imps.imps[pair] + t.penalty.at[pair][round] : 0;
}
std::string ShortNameOf(const Tournament& t, int pair) {
  return IsPair(t, pair) ? t.short_names[static_cast<size_t>(pair)] : std::string();
}

bool ChooseFullNames(Ui& ui) {
  FastWrite(ui.con, Cp866(kMakingText), 17, 25, ui.con.text_attr);
  PushWindow(ui, 1);
  SetChoiceLines(ui, {Cp866(kFullNamesText), Cp866(kNumbersOnlyText)});
  OpenBox(ui, {31, 18, 48, 21}, kSmallMenuBoxStyle);
  ChooseFromList(ui, ui.screen.highlight_attr);
  const int row = ui.screen.ChoiceRow;
  PopWindow(ui, 1);
  // Only the row is looked at, not the key that closed the list; whatever is not row 2 means full
  // names.
  return row != 2;
}

// Shows the round's lines of each pair file asked for, under a heading,
// until 0 or Esc, or a pair file that is not there.
void PairLookup(Ui& ui, Store& store, int round) {
  Console& con = ui.con;
  const Tournament& t = store.tour;
  const int per_match = std::max(1, t.wp.boards_per_match);
  const int bottom = ScreenRows(con);
  // On 25 rows with 8 boards the heading is on row 17 and the boards take rows 18 to 25. The last
  // board shares its row with the prompt, which ends well before kLookupColumn.
  const int top = bottom - per_match;  // the heading's row
  FullWindow(con);
  FastWrite(con, std::string(80, ' '), bottom, 1, con.text_attr);
  FastWrite(con, Cp866(kLookupHeadText), top, kLookupColumn, con.text_attr);
  // Keeps the current background and sets the text to yellow (14).
  const uint8_t field_attr = static_cast<uint8_t>((con.text_attr & 0xF0) | 14);
  for (;;) {
    bool escaped = false;
    // Set back to 0 on each pass, so the field starts at the number that leaves the lookup.
    int pair = 0;
    EditNumber(ui, Cp866(kPairPromptText), bottom, 1, 2, con.text_attr, field_attr, 0, Pairs(t), escaped, pair,
               NumberMessage::kRussian);
    if (escaped || pair == 0) return;
    const auto lines = ReadPairRoundLines(store.dir, pair, round, per_match);
    if (!lines) {
      MessageBox(ui, 12, Cp866(kNoPairFilesText), 50);
      return;
    }
    for (int k = 1; k <= per_match; ++k) {
      std::string line = PairLookupLine((*lines)[static_cast<size_t>(k - 1)], pair).substr(0, kLookupWidth);
      // Padding to the full width wipes what a longer line of the pair asked for before left on
      // the screen.
      line.resize(kLookupWidth, ' ');
      FastWrite(con, line, top + k, kLookupColumn, con.text_attr);
    }
  }
}

}  // namespace

// Gives four heading lines, one line per table and an empty last line, so 7 tables make 12 lines.
// Both forms keep the same count, with blanks where a heading does not apply.
std::vector<std::string> RoundResultLines(const Tournament& t, const RoundImps& imps, int round, bool full_names) {
  std::vector<std::string> lines;
  lines.push_back(full_names ? std::string(20, ' ') : std::string());
  lines.push_back(Cp866(kTitleText) + RightAligned(round, 2));
  lines.push_back("");
  lines.push_back(full_names ? std::string() : Cp866(kNumbersHeadText));
  const int board = LastBoard(t, round);
  const TournamentShape shape = ShapeOf(t.wp);
  // The sit-out has no number, name, VP or IMPs: a blank, or the word for it.
  auto named = [&](int p) {
    return IsSitOut(shape, p) ? Cp866(kSitOutText) : RightAligned(p, 2) + "." + ShortNameOf(t, p);
  };
  auto number = [&](int value, int p, int width) {
    return IsSitOut(shape, p) ? std::string(static_cast<size_t>(width), ' ') : RightAligned(value, width);
  };
  // VP with two decimals (the WBF scale) take wider columns; a bye at the
  // pair's own average is settled by the standings and says so.
  const bool wide = VpInHundredths(t.wp.vp_scale);
  auto vp = [&](int p, int width) {
    if (IsSitOut(shape, p)) return std::string(static_cast<size_t>(width), ' ');
    // Tested before the number is formatted, so that the stored VP of such a bye is not shown as a
    // result.
    if (ByeAtOwnAverage(t, p, round)) return RightAlignedText(Cp866(kOwnAverageText), static_cast<size_t>(width));
    return VpText(Vp(t, p, round), t.wp.vp_scale, width);
  };
  for (int k = 1; k <= Tables(t); ++k) {
    const TableResult& r = t.grid.at(board, k);
    const int ns = r.ns_pair, ew = r.ew_pair;
    // Widths 6 and 3 put the numbers under NS and EW of kNumbersHeadText.
    std::string line = full_names ? named(ns) + " vs " + named(ew) : number(ns, ns, 6) + number(ew, ew, 3);
    line += vp(ns, wide ? 7 : 5) + " :" + vp(ew, wide ? 6 : 3);
    if (!full_names)
      line += number(ImpsWithCompensation(t, imps, ns, round), ns, 4) + " :" +
              number(ImpsWithCompensation(t, imps, ew, round), ew, 4);
    lines.push_back(line);
  }
  lines.push_back("");
  return lines;
}

void RecordMatches(Tournament& t, int round) {
  const int board = LastBoard(t, round);
  for (int k = 1; k <= Tables(t); ++k) {
    const TableResult& r = t.grid.at(board, k);
    if (!IsPair(t, r.ns_pair) || !IsPair(t, r.ew_pair)) continue;
    // Each pair's own VP goes into its own row: if pair 3 gets 18 against pair 7's 12, [3][7] is
    // 18 and [7][3] is 12. If the same pairs meet in several rounds, the round recorded last
    // replaces the earlier entry.
    t.match.at[r.ns_pair][r.ew_pair] = t.round_vp.at[r.ns_pair][round];
    t.match.at[r.ew_pair][r.ns_pair] = t.round_vp.at[r.ew_pair][round];
  }
  // The bye's VP in the sit-out's column, so that a row of the table adds up to the pair's total.
  const int sit_out = SitOutPosition(ShapeOf(t.wp));
  // Position 0 means that the field has no sit-out, so there is no column to fill.
  if (sit_out == 0) return;
  for (int p = 1; p <= Pairs(t); ++p)
    if (SitsOut(t, p, round)) t.match.at[p][sit_out] = t.round_vp.at[p][round];
}

void RoundResults(const PrinterContext& pr, Store& store, const ScoringState& scoring, int round, bool output,
                  bool complete) {
  if (round < 1 || round > kMaxRounds || store.tour.wp.boards_per_match < 1) return;
  // Comes before the output test, so a round computed without a listing still reaches the match
  // table.
  if (complete) RecordMatches(store.tour, round);
  if (!output) return;
  ReportFile report;
  OpenReport(store.dir, report, ReportKind::kMatch, round);
  const bool full_names = ChooseFullNames(pr.ui);
  const std::vector<std::string> lines = RoundResultLines(store.tour, scoring.listing, round, full_names);
  for (const std::string& line : lines) WriteTextLine(report.file, line);
  // The window is sized from the number of lines, so they must all be built by now.
  OpenListWindow(pr.ui, static_cast<int>(lines.size()), pr.ui.screen.std_text, pr.ui.screen.std_background);
  const Key key = ShowReport(pr, report);
  // F6 and F1 act on the key that ended the listing, so each listing leads to one of them at most.
  // The list window is closed after them.
  if (IsExt(key, kScanF6)) ShowTableNames(pr.ui, store.tour, ShapeOf(store.tour.wp).FirstBoard(round));
  if (IsExt(key, kScanF1)) PairLookup(pr.ui, store, round);
  CloseListWindow(pr.ui);
  SetStandardColors(pr.ui);
}
