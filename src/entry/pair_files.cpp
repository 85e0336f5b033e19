/*
 * Writes a text file of results for each pair and reads the lines of one round back. MakePairFiles
 * takes its lines from PairFileLines, which formats them with PairFileLine; ReadPairRoundLines
 * finds them again by position, and PairLookupLine adapts a director's score for the screen.
 * Writing and reading share the same fixed columns and board order, so a change to either must be
 * made on both sides.
 */
#include "entry/pair_files.h"

#include <algorithm>
#include <exception>
#include <string>

#include "listing/report_file.h"
#include "platform/console.h"
#include "platform/cp866.h"
#include "platform/files.h"
#include "platform/text.h"
#include "scoring/imps.h"
#include "screen/box.h"
#include "screen/sound.h"
#include "screen/ui.h"
#include "store/store.h"

namespace {

const char* const kReadyText = "   Пара ";
const char* const kDirectorText = "Суд";
const char* const kReadyTailText = " готова ";

constexpr size_t kContractWidth = 12;
constexpr int kPauseMs = 50;

}  // namespace

std::string PairFileName(int pair) { return ReportFileName(ReportKind::kPair, pair); }

std::string PairFileLine(int board, const TableResult& r, const TournamentShape& shape) {
  // Counted from 0, the board is at 0, NS at 3, EW at 6, the score at 9 to 14 and the contract
  // from 16. PairLookupLine cuts the line at these offsets.
  return RightAligned(board, 3) + SeatNumber(shape, r.ns_pair, 3) + SeatNumber(shape, r.ew_pair, 3) + RightAligned(r.score, 6) +
         " " + r.contract.substr(0, kContractWidth) + RightAligned(r.datum, 4) + RightAligned(r.imps, 4);
}

std::string PairLookupLine(const std::string& line, int pair) {
  // A line this short has no complete score field; the empty lines that ReadPairRoundLines returns
  // past the end of a file leave here.
  if (line.size() < 16) return line;
  int ns = 0, score = 0;
  try {
    // A sit-out stands blank in the file, and std::stoi throws on blanks, so it is read as pair 0.
    ns = std::stoi(line.substr(3, 3).find_first_not_of(' ') == std::string::npos ? "0" : line.substr(3, 3));
    score = std::stoi(line.substr(9, 6));
  } catch (const std::exception&) {
    return line;
  }
  if (!IsDirectorScore(score)) return line;
  const DirectorParts parts = DecodeDirectorScore(static_cast<int16_t>(score));
  std::string shown = line;
  // Three letters, one byte each in CP866, and a part in 3 columns fill the score's 6 exactly, so
  // the rest of the line does not move.
  shown.replace(9, 6, Cp866(kDirectorText) + RightAligned(ns == pair ? parts.ns : parts.ew, 3));
  return shown;
}

std::vector<std::string> PairFileLines(const Tournament& tour, int pair) {
  const TournamentShape shape = ShapeOf(tour.wp);
  const int tables = shape.tables;
  // The tightest of the three limits wins, which keeps the board index inside the tournament and
  // the grid.
  const int last = std::min<int>(tour.info.last_board, std::min(tour.wp.total_boards, kMaxBoards));
  std::vector<std::string> lines;
  for (int b = 1; b <= last; ++b)
    for (int t = 1; t <= tables; ++t) {
      const TableResult& r = tour.grid.at(b, t);
      if (r.ns_pair == pair || r.ew_pair == pair) lines.push_back(PairFileLine(b, r, shape));
    }
  return lines;
}

std::optional<std::vector<std::string>> ReadPairRoundLines(const std::filesystem::path& dir, int pair, int round,
                                                           int boards) {
  std::vector<std::string> file;
  if (!ReadTextLines(dir, PairFileName(pair), file)) return std::nullopt;
  std::vector<std::string> lines(static_cast<size_t>(std::max(boards, 0)));
  // Round 3 with 8 boards skips 2 x 8 = 16 lines and returns those at index 16 to 23. A round
  // below 1 counts as round 1.
  const long long first = static_cast<long long>(std::max(round - 1, 0)) * std::max(boards, 0);
  for (size_t k = 0; k < lines.size(); ++k)
    if (first + static_cast<long long>(k) < static_cast<long long>(file.size()))
      lines[k] = file[static_cast<size_t>(first) + k];
  return lines;
}

void MakePairFiles(Ui& ui, Store& store) {
  ClearScreenColors(ui, ui.screen.std_background, ui.screen.std_text);
  OpenBox(ui, {30, 18, 50, 20}, StandardPromptBoxStyle(ui.screen));
  const int pairs = ShapeOf(store.tour.wp).pairs;
  for (int k = 1; k <= pairs; ++k) {
    TextFile file;  // its own file: the main report file stays untouched
    const std::string name = PairFileName(k);
    if (const FileResult r = CreateText(file, store.dir, name); !r)
      throw IoError(name, r.error, "create " + name + ": " + r.Reason());
    for (const std::string& line : PairFileLines(store.tour, k)) WriteTextLine(file, line);
    CloseText(file);
    FastWrite(ui.con, Cp866(kReadyText) + RightAligned(k, 3) + Cp866(kReadyTailText), 19, 31, ui.con.text_attr);
    Delay(ui.con, kPauseMs);
    Click(ui);
  }
  Whoop(ui);
  FullWindow(ui.con);
  SetStandardColors(ui);
}
