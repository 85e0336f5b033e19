#include "reports/board_results.h"

#include <algorithm>

#include "app/printer_state.h"
#include "deals/board_header.h"
#include "listing/report_file.h"
#include "platform/cp866.h"
#include "platform/keys.h"
#include "platform/text.h"
#include "printer/printer.h"
#include "scoring/imps.h"
#include "screen/box.h"
#include "screen/dialogs.h"
#include "screen/lineedit.h"
#include "screen/ui.h"
#include "store/deal_set.h"
#include "store/store.h"

namespace {

const char* const kRoundText = "      Т У Р    ";
const char* const kBoardText = "     С Д А Ч А  N ";
const char* const kContractHeading = "  NS EW КТР Раз Хд Вз.  Рез-т   Сред. IMP ";
const char* const kPlainHeading = "     NS   EW  Рез-т    Среднее IMP      ";
const char* const kContractDirector = "                Суд.р. Суд.р.";
const char* const kPlainDirector = "  Суд.р.  Суд.р.";
const char* const kContractsQuestion = "Напечатать контракты ";
const char* const kDealsQuestion = "Напечатать расклады ";
const char* const kPerRowPrompt = "Сколько сдач в ряду (1 - ";
const char* const kPerRowTail = ") ? ";

constexpr int kPicaPitch = 10;

std::string TableEntry(const TableResult& r, bool contracts) {
  const bool director = IsDirectorScore(r.score);
  const DirectorParts parts = director ? DecodeDirectorScore(r.score) : DirectorParts{};
  if (contracts) {
    std::string s = RightAligned(r.ns_pair, 4) + RightAligned(r.ew_pair, 3);
    if (director) return s + Cp866(kContractDirector) + RightAligned(parts.ns, 2) + "/" + RightAligned(parts.ew, 2);
    std::string contract = r.contract;
    ConvertSuitCodes(contract, 2);
    return s + " " + contract + RightAligned(r.score, 6) + RightAligned(r.datum, 7) + RightAligned(r.imps, 5);
  }
  std::string s = RightAligned(r.ns_pair, 7) + RightAligned(r.ew_pair, 5);
  if (director) return s + Cp866(kPlainDirector) + RightAligned(parts.ns, 6) + RightAligned(parts.ew, 4) + "  ";
  return s + RightAligned(r.score, 8) + RightAligned(r.datum, 8) + RightAligned(r.imps, 6) + std::string(6, ' ');
}

DealPicture ReadPicture(Store& store, int board) {
  if (board > RecordCount(store.files.boards)) return {};
  return ReadPictureRecord(store, board);
}

}  // namespace

int MostBoardsPerRow(int pitch) { return pitch == kPicaPitch ? 3 : 4; }

std::vector<std::string> BoardResultsLines(const Tournament& tour, const BoardResultsLayout& layout) {
  const TournamentShape shape = ShapeOf(tour.wp);
  const int tables = shape.tables;
  const int first = shape.FirstBoard(layout.round);
  const int last = shape.LastBoard(layout.round);
  const int per_row = std::max(1, layout.per_row);
  std::vector<std::string> lines;
  lines.push_back(std::string(26, ' ') + std::to_string(layout.year) + "   " + layout.title + Cp866(kRoundText) +
                  RightAligned(layout.round, 4));
  for (int group = first; group <= last; group += per_row) {
    const int end = std::min(last, group + per_row - 1);
    lines.emplace_back();
    std::string line;
    for (int b = group; b <= end; ++b) line += Cp866(kBoardText) + RightAligned(b, 3) + BoardHeaderText(b) + " ";
    lines.push_back(line);
    line.clear();
    for (int b = group; b <= end; ++b) line += Cp866(layout.contracts ? kContractHeading : kPlainHeading);
    lines.push_back(line);
    lines.emplace_back();
    for (int t = 1; t <= tables; ++t) {
      line.clear();
      for (int b = group; b <= end; ++b) line += TableEntry(tour.grid.at(b, t), layout.contracts);
      lines.push_back(line);
    }
    lines.emplace_back();
    if (layout.deals) {
      for (size_t k = 0; k < 15; ++k) {
        line.clear();
        for (int b = group; b <= end; ++b) {
          const size_t i = static_cast<size_t>(b - first);
          line += "\t" + (i < layout.pictures.size() ? layout.pictures[i].rows[k] : std::string());
        }
        lines.push_back(line);
      }
      lines.emplace_back();
    }
  }
  lines.emplace_back();
  return lines;
}

void BoardResultsCommand(const PrinterContext& pr, Store& store, int round) {
  if (round < 1 || round > ShapeOf(store.tour.wp).rounds) return;
  ReportFile report;
  OpenReport(store.dir, report, ReportKind::kDeal, round);
  BoardResultsLayout layout;
  layout.round = round;
  layout.contracts = AskYesNoInBox(pr.ui, Cp866(kContractsQuestion), 'N');
  layout.deals = AskYesNoInBox(pr.ui, Cp866(kDealsQuestion), 'N');
  const int most = MostBoardsPerRow(pr.printer.pitch);
  int per_row = most;
  bool escaped = false;
  // The question is typed on its own line of a clean screen, not over what
  // the round prompt left there.
  ClearScreenColors(pr.ui, pr.ui.screen.std_background, pr.ui.screen.std_text);
  EditNumber(pr.ui, Cp866(kPerRowPrompt) + std::to_string(most) + Cp866(kPerRowTail), 12, 10, 1,
             pr.ui.con.text_attr, pr.ui.con.text_attr, 1, most, escaped, per_row, NumberMessage::kRussian);
  if (escaped) return CloseText(report.file);
  layout.per_row = per_row;
  layout.year = store.run.CurrentYear;
  layout.title = store.tour.title;
  if (layout.deals) {
    const TournamentShape shape = ShapeOf(store.tour.wp);
    for (int b = shape.FirstBoard(round); b <= shape.LastBoard(round); ++b)
      layout.pictures.push_back(ReadPicture(store, b));
  }
  const std::vector<std::string> lines = BoardResultsLines(store.tour, layout);
  for (const std::string& line : lines) WriteTextLine(report.file, line);
  OpenListWindow(pr.ui, static_cast<int>(lines.size()), pr.ui.screen.std_text, pr.ui.screen.std_background);
  ShowReport(pr, report);
  CloseListWindow(pr.ui);
  SetStandardColors(pr.ui);
}
