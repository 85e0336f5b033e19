#include "entry/board_display.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "deals/board_header.h"
#include "entry/round_flags.h"
#include "entry/sheet_editor.h"
#include "platform/console.h"
#include "platform/cp866.h"
#include "platform/text.h"
#include "scoring/board_score.h"
#include "scoring/imps.h"
#include "scoring/score_check.h"
#include "screen/box.h"
#include "screen/palette.h"
#include "screen/ui.h"
#include "store/store.h"

namespace {

const char* const kTitleText = "         С Д А Ч А  ";
const char* const kHeaderText = "  ТУР  NS  EW  РЕЗ-Т    СРЕДНЕЕ IMP";
const char* const kContractHeaderText = "  ТУР  NS  EW  КТР РАЗ ХД ВЗ. РЕЗ-Т    СРЕДНЕЕ IMP";
const char* const kDirectorDatumText = "   Суд.р.";
const char* const kHintText = "<ESC> - прерывание, <F6> - имена, остальное - продолжить";
const char* const kContractHintText =
    "<ESC> - прерывание, <TAB> - коррекция, <F6> - имена, остальное - продолжить";
const char* const kBeforeHintText = "<F6> - имена, остальное - продолжить";
const char* const kNothingToAverageText = "Слишком мало результатов для среднего: сдача не сосчитана";
const char* const kPressKeyText = "             Нажмите любую клавишу                   ";

constexpr int kPictureColumn = 48;
constexpr size_t kPictureWidth = 33;
constexpr uint8_t kPictureAttr = 0x20;  // black on green
constexpr int kNamesColumn = 28;
constexpr size_t kNameWidth = 25;
constexpr int kNamesSlot = 3;

int Tables(const Tournament& tour) { return ShapeOf(tour.wp).tables; }

int CentredColumn(int width, int len) { return std::max(1, (width - len) / 2 + 1); }

bool WithContract(BoardUse use) { return use != BoardUse::kRoundEntry; }

std::string ShortName(const Tournament& tour, int pair) {
  if (pair < 1 || pair > ShapeOf(tour.wp).pairs) return {};
  return tour.short_names[static_cast<size_t>(pair)].substr(0, kNameWidth);
}

}  // namespace

std::string BoardTitleLine(int board) { return Cp866(kTitleText) + RightAligned(board, 3) + BoardHeaderText(board); }

std::string BoardColumnHeader(BoardUse use) { return Cp866(WithContract(use) ? kContractHeaderText : kHeaderText); }

std::string BoardTableLine(int table, const TableResult& r, BoardUse use, bool with_datum, const TournamentShape& shape) {
  std::string line = RightAligned(table, 3) + SeatNumber(shape, r.ns_pair, 6) + SeatNumber(shape, r.ew_pair, 4);
  if (WithContract(use)) line += RightAlignedText(r.contract, 16);
  if (IsDirectorScore(r.score)) {
    const DirectorParts parts = DecodeDirectorScore(r.score);
    line += "  " + RightAligned(parts.ns, 2) + "/" + RightAligned(parts.ew, 2);
  } else {
    line += RightAligned(r.score, 6);
  }
  if (with_datum) {
    line += r.datum == kDirectorDatum ? Cp866(kDirectorDatumText) : RightAligned(r.datum, 10);
    line += RightAligned(r.imps, 5);
  }
  return line;
}

std::string BoardHint(BoardUse use, bool after_scoring) {
  if (!after_scoring) return Cp866(kBeforeHintText);
  return Cp866(use == BoardUse::kContractEntry ? kContractHintText : kHintText);
}

void ShowBoard(Ui& ui, Store& store, int board, BoardUse use) {
  ClearScreenColors(ui, ui.screen.std_background, ui.screen.std_text);
  Console& con = ui.con;
  RecordFile& pictures = store.files.boards;
  if (BoardScored(store, board) && IsOpen(pictures) && board <= RecordCount(pictures)) {
    const DealPicture picture = ReadPictureRecord(store, board);
    for (int i = 0; i < 15; ++i) {
      std::string row = picture.rows[static_cast<size_t>(i)].substr(0, kPictureWidth);
      row.resize(kPictureWidth, ' ');
      FastWrite(con, row, i + 1, kPictureColumn, kPictureAttr);
    }
  }
  FastWrite(con, BoardTitleLine(board), 1, 1, con.text_attr);
  FastWrite(con, BoardColumnHeader(use), 3, 1, con.text_attr);
}

Key ShowBoardTables(Ui& ui, const Tournament& tour, const Config& config, int board, BoardUse use,
                    bool after_scoring) {
  Console& con = ui.con;
  const std::string hint = BoardHint(use, after_scoring);
  const int bottom = ScreenRows(con);
  FastWrite(con, hint, bottom, CentredColumn(80, static_cast<int>(hint.size())), con.text_attr);
  const bool with_datum = after_scoring || use == BoardUse::kBoardView;
  // With the check of results on, a table standing apart from the field
  // (a sheet read the wrong way round) gets "?" after its IMPs.
  std::vector<bool> apart(static_cast<size_t>(Tables(tour)), false);
  if (with_datum && ScoreCheckOn(config) && Tables(tour) > 0)
    apart = OutlierTables(std::span<const TableResult>(&tour.grid.at(board, 1), apart.size()), tour.wp.pairs);
  for (int t = 1; t <= Tables(tour); ++t) {
    std::string line = BoardTableLine(t, tour.grid.at(board, t), use, with_datum, ShapeOf(tour.wp));
    if (apart[static_cast<size_t>(t - 1)]) line += '?';
    FastWrite(con, line, t + 4, 1, con.text_attr);
  }
  // A discard count (of an older file) or director's tables that leave a
  // datum nothing: said, not shown as datums and IMPs of 0.
  if (with_datum && BoardScoringOutcome(tour, board) == BoardOutcome::kNothingToAverage)
    FastWrite(con, Cp866(kNothingToAverageText), Tables(tour) + 6, 1,
              static_cast<uint8_t>((con.text_attr & 0xF0) | kLightRed));
  if (!after_scoring && use == BoardUse::kRoundEntry) return Key{};
  for (;;) {
    const Key key = GetKey(con);
    if (IsExt(key, kScanF6)) {
      ShowTableNames(ui, tour, board);
      continue;
    }
    if (use == BoardUse::kBoardView) ClearScreenColors(ui, ui.screen.std_background, ui.screen.std_text);
    return key;
  }
}

void ShowTableNames(Ui& ui, const Tournament& tour, int board) {
  Console& con = ui.con;
  SaveScreen(ui, kNamesSlot);
  const int tables = Tables(tour);
  for (int t = 1; t <= tables; ++t) {
    const TableResult& r = tour.grid.at(board, t);
    std::string ns = ShortName(tour, r.ns_pair);
    ns.resize(kNameWidth, ' ');
    FastWrite(con, ns + ": " + ShortName(tour, r.ew_pair), t + 4, kNamesColumn, con.text_attr);
  }
  const uint8_t yellow = static_cast<uint8_t>((con.text_attr & 0xF0) | 14);
  FastWrite(con, Cp866(kPressKeyText), tables + 5, kNamesColumn, yellow);
  GetKey(con);
  RestoreScreen(ui, kNamesSlot);
}
