#include "reports/score_forms.h"

#include <algorithm>

#include "deals/board_header.h"
#include "deals/deal_build.h"
#include "listing/report_file.h"
#include "platform/config.h"
#include "platform/console.h"
#include "platform/cp866.h"
#include "platform/text.h"
#include "printer/printer.h"
#include "reports/analysis_printout.h"
#include "reports/pbn_export.h"
#include "schedule/seating.h"
#include "screen/box.h"
#include "screen/dialogs.h"
#include "screen/lineedit.h"
#include "screen/ui.h"
#include "store/deal_set.h"
#include "store/store.h"

namespace {

const char* const kMargin = "   ";
const char* const kSectionText = "    С Е К Ц И Я ";
const char* const kSectionNumber = " 1";
const char* const kBoardText = "  Сдача  N ";
const char* const kBorder = "┌──┬──┬─────┬────┬────┬───┬──────┐";
const char* const kHeading = "│NS│EW│КОНТР│Раз.│Ход │Вз.│Рез-т │";
const char* const kEmptyRow = "│  │  │     │    │    │   │      │";
const char* const kRowTail = "│     │    │    │   │      │";
const char* const kRule = "│";
const char* const kNoSeat = "│  │  ";

const char* const kPerRowText = "Сдач в ряду ";
const char* const kFillText = "Заполнить рассадку ";
const char* const kBoardNumberText = "Номер сдачи (Enter - выход) ";
const char* const kHeadingQuestionText = "Заголовок (N сдачи, DLR ,VUL и т.п.) ";
const char* const kFirstText = "Начальный номер сдачи (Enter - выход) ";
const char* const kLastText = "Конечный номер сдачи  (Enter - выход) ";
const char* const kPrintoutPerRowText = "Сдач в ряду     ";
const char* const kTitleText = "Заголовок       ";
const char* const kWaitText = "Ждите...";
const char* const kAnalysisQuestionText = "Добавить анализ расклада ";
const char* const kNotAnalysedText = "Сдачи, чьи расклады не совпадают с файлом карт, печатаются без анализа";

constexpr int kMaxPerRow = 7;
constexpr int kTitleLength = 76;
const std::string kBlankLine(36, ' ');

std::string Repeat(const std::string& block, size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += kMargin + block;
  return s;
}

std::string BoardHeading(int board) { return Cp866(kBoardText) + RightAligned(board, 3) + BoardHeaderText(board); }

// The 15 picture lines of a row of boards: a line whose text is blank is
// left out, and the line break follows unless the last board's is blank.
void AppendPictures(std::vector<std::string>& lines, const std::vector<DealPicture>& pictures) {
  if (pictures.empty()) return;
  for (size_t k = 0; k < 15; ++k) {
    std::string line;
    for (const DealPicture& p : pictures)
      if (p.rows[k] != kBlankLine) line += kMargin + p.rows[k];
    if (pictures.back().rows[k] != kBlankLine) lines.push_back(line);
  }
}

DealPicture ReadPicture(Store& store, int board) { return ReadPictureRecord(store, board); }

std::vector<DealPicture> ReadPictures(Store& store, int first, int count) {
  std::vector<DealPicture> pictures;
  for (int b = first; b < first + count; ++b) pictures.push_back(ReadPicture(store, b));
  return pictures;
}

void ScoreForms(const PrinterContext& pr, Store& store, int round, bool with_deals) {
  ReportFile report;
  OpenReport(store.dir, report, ReportKind::kBoard, round);
  int per_row = 1;
  if (!AskNumber(pr.ui, Cp866(kPerRowText), 1, kMaxPerRow, per_row)) return CloseText(report.file);
  const bool fill = AskYesNoInBox(pr.ui, Cp866(kFillText), 'Y');
  if (fill && !store.run.TournamentOpen && SeatingAutomatic(store)) GenerateSeating(store);
  const int last_first = store.run.DealCount - per_row + 1;
  for (;;) {
    int board = 0;
    if (!AskNumber(pr.ui, Cp866(kBoardNumberText), 0, std::max(last_first, 0), board) || board < 1) break;
    FormRow row{board, ReadPictures(store, board, per_row), fill, FormTableRows(store.tour, pr.config), with_deals};
    WriteReportLines(report, ScoreFormLines(store.tour, row));
  }
  ListOrPrint(pr, report);
}

}  // namespace

std::vector<std::string> ScoreFormLines(const Tournament& tour, const FormRow& row) {
  const size_t n = row.pictures.size();
  const TournamentShape shape = ShapeOf(tour.wp);
  const int tables = shape.tables;
  const int per_match = std::max(tour.wp.boards_per_match, 1);
  std::vector<std::string> lines;
  lines.push_back(Repeat(Cp866(kSectionText) + kSectionNumber + std::string(16, ' '), n));
  std::string boards;
  for (size_t i = 0; i < n; ++i) boards += kMargin + BoardHeading(row.first_board + static_cast<int>(i));
  lines.push_back(boards);
  lines.push_back(Repeat(Cp866(kBorder), n));
  lines.push_back(Repeat(Cp866(kHeading), n));
  for (int t = 1; t <= row.table_rows; ++t) {
    lines.push_back(Repeat(Cp866(kBorder), n));
    std::string line;
    for (size_t i = 0; i < n; ++i) {
      const int round = (row.first_board + static_cast<int>(i) - 1) / per_match + 1;
      line += kMargin;
      if (!row.fill_seating) {
        line += Cp866(kEmptyRow);
      } else if (t <= tables) {
        const Seat seat = round <= kMaxRounds ? tour.seating[static_cast<size_t>(round)][static_cast<size_t>(t)] : Seat{};
        line += Cp866(kRule) + SeatNumber(shape, seat.ns, 2) + Cp866(kRule) + SeatNumber(shape, seat.ew, 2) +
                Cp866(kRowTail);
      } else {
        line += Cp866(kNoSeat) + Cp866(kRowTail);
      }
    }
    lines.push_back(line);
  }
  lines.push_back(Repeat(Cp866(kBorder), n));
  if (row.with_deals) AppendPictures(lines, row.pictures);
  lines.emplace_back();
  return lines;
}

std::vector<std::string> DealRowLines(int first_board, const std::vector<DealPicture>& pictures, bool headings) {
  std::vector<std::string> lines;
  if (headings) {
    lines.emplace_back();
    std::string line;
    for (size_t i = 0; i < pictures.size(); ++i) line += kMargin + BoardHeading(first_board + static_cast<int>(i));
    lines.push_back(line);
  }
  AppendPictures(lines, pictures);
  if (headings) lines.emplace_back();
  return lines;
}

int FormTableRows(const Tournament& tour, const Config& config) {
  const int tables = ShapeOf(tour.wp).tables;
  return std::max(tables, ReadSettings(config).form_rows);
}

void ScoreFormsCommand(const PrinterContext& pr, Store& store, int round) { ScoreForms(pr, store, round, true); }
void ScoreFormsWithoutDealsCommand(const PrinterContext& pr, Store& store, int round) {
  ScoreForms(pr, store, round, false);
}

void DealPrintoutCommand(const PrinterContext& pr, Store& store, int round) {
  ReportFile report;
  OpenReport(store.dir, report, ReportKind::kDiagram, round);
  const int count = store.run.DealCount;
  const bool headings = AskYesNoInBox(pr.ui, Cp866(kHeadingQuestionText), 'Y');
  int first = 1, last = count, per_row = 1;
  if (!AskNumber(pr.ui, Cp866(kFirstText), 0, count, first) || first < 1) return CloseText(report.file);
  if (!AskNumber(pr.ui, Cp866(kLastText), 0, count, last) || last < 1) return CloseText(report.file);
  if (!AskNumber(pr.ui, Cp866(kPrintoutPerRowText), 1, std::max(count, 1), per_row)) return CloseText(report.file);
  std::string title;
  FullWindow(pr.ui.con);
  EditText(pr.ui, Cp866(kTitleText), 16, 2, kTitleLength, pr.ui.con.text_attr, pr.ui.con.text_attr, title);
  // The analysis beside each deal: the tricks of the card file's records,
  // for the boards whose pictures are drawn from them.
  std::vector<DealCards> cards;
  std::optional<std::vector<BoardAnalysis>> analyses;
  if (AskYesNoInBox(pr.ui, Cp866(kAnalysisQuestionText), 'N')) {
    analyses = AnalyseYearDeals(pr.ui, store, cards);
    if (!analyses) return CloseText(report.file);
  }
  bool unmatched = false;
  WriteTextLine(report.file, title);
  for (int start = first; start <= last; start += per_row) {
    FastWrite(pr.ui.con, Cp866(kWaitText) + RightAligned(start, 3), 25, 1, pr.ui.con.text_attr);
    Present(pr.ui.con);
    const int n = std::min(per_row, last - start + 1);
    std::vector<DealPicture> pictures = ReadPictures(store, start, n);
    if (analyses)
      for (int i = 0; i < n; ++i) {
        const size_t k = static_cast<size_t>(start + i - 1);
        DealPicture& p = pictures[static_cast<size_t>(i)];
        const bool matches = k < cards.size() && EncodeDealPicture(DrawDealPicture(cards[k])) == EncodeDealPicture(p);
        unmatched = unmatched || !matches;
        p = matches ? PictureWithAnalysis(p, (*analyses)[k]) : PictureWidened(p);
      }
    WriteReportLines(report, DealRowLines(start, pictures, headings));
  }
  CloseText(report.file);  // complete on disk while the message waits
  if (unmatched) MessageBox(pr.ui, 12, Cp866(kNotAnalysedText), 50);
  ListOrPrint(pr, report);
}
