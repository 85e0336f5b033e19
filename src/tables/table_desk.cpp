#include "tables/table_desk.h"

#include <algorithm>
#include <charconv>

#include "deals/board_header.h"
#include "entry/round_entry.h"
#include "platform/cp866.h"
#include "platform/random.h"
#include "scoring/board_score.h"
#include "scoring/imps.h"
#include "scoring/score_check.h"
#include "store/fileset.h"
#include "store/store.h"
#include "tables/table_json.h"

namespace {

// The texts the phones get (UTF-8).
const char* const kNoRoundText = "Тур еще не выбран";
const char* const kNotInRoundText = "Этой сдачи нет в туре";
const char* const kSitOutText = "Этот стол в туре не играет";
const char* const kComputedText = "Тур уже сосчитан: изменить результат может только судья";
const char* const kNotFoundText = "Нет такой страницы";

const char kHexDigits[] = "0123456789abcdef";

int TablesOf(const Store& store) { return ShapeOf(store.tour.wp).tables; }

bool BoardInRound(const Tournament& t, int round, int board) {
  const TournamentShape shape = ShapeOf(t.wp);
  return round >= 1 && round <= shape.rounds && board >= shape.FirstBoard(round) && board <= shape.LastBoard(round);
}

// The pairs of a table in a round: its records hold the seating.
const TableResult& FirstRecord(const Tournament& t, int round, int table) {
  return t.grid.at(ShapeOf(t.wp).FirstBoard(round), table);
}

bool SitOut(const Tournament& t, int round, int table) {
  return !TablePlayed(FirstRecord(t, round, table), t.wp.pairs);
}

void SaveArrivals(Store& store, const std::vector<Arrival>& arrivals) {
  const FileResult r = ReplaceFile(store.dir, ArrivalsFileName(store.run.YearSuffix), EncodeArrivals(arrivals));
  if (!r) throw IoError((store.dir / ArrivalsFileName(store.run.YearSuffix)).string(), r.error, "Writing");
}

void Remove(TableDesk& desk, int board, int table, ArrivalKind kind) {
  std::erase_if(desk.arrivals, [&](const Arrival& a) { return a.board == board && a.table == table && a.kind == kind; });
}

// The score and contract become the table's result on the disk, with the
// board scored again as a typed sheet would be; the result file is flushed.
void StoreResult(Store& store, int round, int board, int table, int16_t score, const std::string& contract) {
  TableResult& r = store.tour.grid.at(board, table);
  r.score = score;
  r.contract = contract;
  SaveBoardResults(store, round, board);
  SyncResults(store);
}

std::string Utf8Name(const Tournament& t, int pair) {
  if (pair < 1 || pair > kMaxPairs) return {};
  std::string name = Cp866ToUtf8(t.names[static_cast<size_t>(pair)]);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

}  // namespace

std::string NewTableCode() {
  std::array<uint8_t, kTableCodeBytes> bytes{};
  if (!SystemRandom(bytes.data(), bytes.size())) return {};
  std::string code;
  for (uint8_t b : bytes) {
    code += kHexDigits[b >> 4];
    code += kHexDigits[b & 15];
  }
  return code;
}

bool CodesMatch(std::string_view given, std::string_view expected) {
  // Every byte of the expected code is looked at, whatever the given one holds.
  unsigned diff = given.size() != expected.size() ? 1u : 0u;
  for (size_t i = 0; i < expected.size(); ++i) {
    const unsigned char g = i < given.size() ? static_cast<unsigned char>(given[i]) : 0;
    diff |= g ^ static_cast<unsigned char>(expected[i]);
  }
  return diff == 0 && !expected.empty();
}

std::string CodesFileName(const std::string& year_suffix) { return ".kalvado-tables" + year_suffix; }

TableCodes LoadTableCodes(const std::filesystem::path& dir, const std::string& year_suffix) {
  TableCodes codes;
  std::vector<std::string> lines;
  if (!ReadTextLines(dir, CodesFileName(year_suffix), lines)) return codes;
  for (const std::string& line : lines) {
    const size_t space = line.find(' ');
    if (space == std::string::npos) continue;
    int table = 0;
    const auto [end, ec] = std::from_chars(line.data(), line.data() + space, table);
    const std::string code = line.substr(space + 1);
    const bool hex = code.size() == 2 * kTableCodeBytes &&
                     std::all_of(code.begin(), code.end(), [](char c) { return std::string_view(kHexDigits).find(c) != std::string_view::npos; });
    if (ec == std::errc() && end == line.data() + space && table >= 1 && table <= kMaxTables && hex)
      codes[static_cast<size_t>(table)] = code;
  }
  return codes;
}

FileResult SaveTableCodes(const std::filesystem::path& dir, const std::string& year_suffix, const TableCodes& codes) {
  std::string text;
  for (int t = 1; t <= kMaxTables; ++t)
    if (!codes[static_cast<size_t>(t)].empty()) text += std::to_string(t) + " " + codes[static_cast<size_t>(t)] + "\r\n";
  return ReplaceFile(dir, CodesFileName(year_suffix), text);
}

bool FillTableCodes(TableCodes& codes, int tables) {
  bool made = false;
  for (int t = 1; t <= std::min(tables, kMaxTables); ++t) {
    std::string& code = codes[static_cast<size_t>(t)];
    if (code.empty()) {
      code = NewTableCode();
      made = made || !code.empty();
    }
  }
  return made;
}

std::string ArrivalsFileName(const std::string& year_suffix) { return "tables" + year_suffix; }

std::string EncodeArrivals(const std::vector<Arrival>& arrivals) {
  std::string out;
  for (const Arrival& a : arrivals) {
    std::array<uint8_t, kArrivalSize> rec{};
    rec[0] = a.board;
    rec[1] = a.table;
    rec[2] = static_cast<uint8_t>(a.kind);
    const auto score = static_cast<uint16_t>(a.score);
    rec[3] = static_cast<uint8_t>(score & 0xFF);
    rec[4] = static_cast<uint8_t>(score >> 8);
    EncodeString(rec.data() + 5, 15, a.contract);
    out.append(reinterpret_cast<const char*>(rec.data()), rec.size());
  }
  return out;
}

std::vector<Arrival> DecodeArrivals(std::string_view bytes) {
  std::vector<Arrival> out;
  for (size_t at = 0; at + kArrivalSize <= bytes.size(); at += kArrivalSize) {
    const auto* rec = reinterpret_cast<const uint8_t*>(bytes.data() + at);
    Arrival a;
    a.board = rec[0];
    a.table = rec[1];
    a.kind = static_cast<ArrivalKind>(rec[2]);
    a.score = static_cast<int16_t>(rec[3] | (rec[4] << 8));
    a.contract = DecodeString(rec + 5, 15);
    const bool kind_known = a.kind == ArrivalKind::kReceived || a.kind == ArrivalKind::kHeld;
    if (a.board >= 1 && a.board <= kMaxBoards && a.table >= 1 && a.table <= kMaxTables && kind_known) out.push_back(a);
  }
  return out;
}

std::vector<Arrival> LoadArrivals(const std::filesystem::path& dir, const std::string& year_suffix) {
  const auto path = FindFile(dir, ArrivalsFileName(year_suffix));
  std::string bytes;
  if (!path || !ReadWholeFile(*path, bytes)) return {};
  return DecodeArrivals(bytes);
}

const Arrival* FindArrival(const TableDesk& desk, int board, int table, ArrivalKind kind) {
  for (const Arrival& a : desk.arrivals)
    if (a.board == board && a.table == table && a.kind == kind) return &a;
  return nullptr;
}

CellState CellOf(const TableDesk& desk, const Tournament& t, int board, int table) {
  if (FindArrival(desk, board, table, ArrivalKind::kHeld)) return CellState::kConflict;
  const int16_t stored = t.grid.at(board, table).score;
  const Arrival* received = FindArrival(desk, board, table, ArrivalKind::kReceived);
  if (received && received->score == stored) return CellState::kReceived;
  return stored != 0 ? CellState::kTyped : CellState::kEmpty;
}

bool RoundComputed(const Tournament& t, int round) {
  const TournamentShape shape = ShapeOf(t.wp);
  if (round < 1 || round > shape.rounds || shape.boards_per_match < 1) return false;
  bool any = false;
  for (int table = 1; table <= shape.tables; ++table) {
    const TableResult& r = FirstRecord(t, round, table);
    if (!TablePlayed(r, t.wp.pairs)) continue;
    if (t.match.at[r.ns_pair][r.ew_pair] < 0) return false;
    any = true;
  }
  return any;
}

bool RoundResultsComplete(const TableDesk& desk, const Tournament& t, int round) {
  const TournamentShape shape = ShapeOf(t.wp);
  if (round < 1 || round > shape.rounds) return false;
  for (int board = shape.FirstBoard(round); board <= shape.LastBoard(round); ++board)
    for (int table = 1; table <= shape.tables; ++table) {
      if (SitOut(t, round, table)) continue;
      const CellState c = CellOf(desk, t, board, table);
      if (c == CellState::kEmpty || c == CellState::kConflict) return false;
    }
  return true;
}

Answer Refusal(int status, std::string_view error_utf8) {
  return Answer{status, JsonRefusal(error_utf8)};
}

Route ParseRoute(std::string_view method, std::string_view path) {
  Route r;
  // Every part a plain name: nothing to decode, nothing that climbs.
  std::vector<std::string_view> parts;
  if (path.empty() || path[0] != '/') return r;
  size_t at = 1;
  while (at <= path.size()) {
    const size_t slash = std::min(path.find('/', at), path.size());
    parts.push_back(path.substr(at, slash - at));
    at = slash + 1;
  }
  auto number = [](std::string_view s, int& out) {
    if (s.empty() || s.size() > 3) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && s[0] != '0';
  };
  auto plain = [](std::string_view s) {
    return !s.empty() && s[0] != '.' && std::all_of(s.begin(), s.end(), [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
    });
  };
  if (method == "GET" && !parts.empty() && parts[0] == "results") {
    if (parts.size() == 2 && parts[1].empty()) r.file = "index.html";
    else if (parts.size() == 2 && plain(parts[1])) r.file = std::string(parts[1]);
    else return r;
    r.kind = Route::kResults;
    return r;
  }
  if (parts.size() < 4 || parts[0] != "t" || !number(parts[1], r.table) || r.table > kMaxTables) return r;
  if (parts[2].empty() || parts[2].size() > 64 || !plain(parts[2])) return r;
  r.code = std::string(parts[2]);
  if (method == "GET" && parts.size() == 4 && parts[3].empty()) r.kind = Route::kPage;
  else if (method == "GET" && parts.size() == 4 && parts[3] == "state") r.kind = Route::kState;
  else if (method == "POST" && parts.size() == 5 && parts[3] == "board" && number(parts[4], r.board)) r.kind = Route::kBoard;
  return r;
}

Answer AnswerTable(TableDesk& desk, Store& store, const Route& route, std::string_view body, const DateTime& now) {
  if (route.kind != Route::kPage && route.kind != Route::kState && route.kind != Route::kBoard)
    return Refusal(404, kNotFoundText);
  if (route.table < 1 || route.table > TablesOf(store) ||
      !CodesMatch(route.code, desk.codes[static_cast<size_t>(route.table)]))
    return Refusal(403, kWrongCodeText);
  if (route.kind == Route::kPage) return Answer{200, TablePage(), "text/html; charset=utf-8"};
  if (route.kind == Route::kState) return TableState(desk, store, route.table);
  return PostBoard(desk, store, route.table, route.board, body, now);
}

Answer TableState(const TableDesk& desk, const Store& store, int table) {
  const Tournament& t = store.tour;
  TableStateView view;
  view.table = table;
  view.round = desk.round;
  if (desk.round >= 1 && desk.round <= ShapeOf(t.wp).rounds) {
    const TableResult& seat = FirstRecord(t, desk.round, table);
    view.ns_pair = seat.ns_pair;
    view.ew_pair = seat.ew_pair;
    view.ns_name = Utf8Name(t, seat.ns_pair);
    view.ew_name = Utf8Name(t, seat.ew_pair);
    view.sit_out = SitOut(t, desk.round, table);
    view.computed = RoundComputed(t, desk.round);
    const TournamentShape shape = ShapeOf(t.wp);
    for (int b = shape.FirstBoard(desk.round); b <= shape.LastBoard(desk.round); ++b) {
      BoardView bv;
      bv.board = b;
      bv.dealer = HandLetter(BoardDealer(b));
      bv.vulnerability = BoardVulnerability(b);
      const CellState c = CellOf(desk, t, b, table);
      bv.sent = c == CellState::kReceived || c == CellState::kConflict;
      bv.held = c == CellState::kConflict;
      bv.stored = c != CellState::kEmpty;
      bv.score = t.grid.at(b, table).score;
      if (const Arrival* held = FindArrival(desk, b, table, ArrivalKind::kHeld)) bv.score = held->score;
      view.boards.push_back(bv);
    }
  }
  return Answer{200, JsonTableState(view)};
}

Answer PostBoard(TableDesk& desk, Store& store, int table, int board, std::string_view body, const DateTime& now) {
  Tournament& t = store.tour;
  if (desk.round < 1) return Refusal(409, kNoRoundText);
  if (!BoardInRound(t, desk.round, board)) return Refusal(404, kNotInRoundText);
  if (SitOut(t, desk.round, table)) return Refusal(409, kSitOutText);
  ParsedResult parsed;
  if (std::string error = ParseResultBody(body, BoardVulnerability(board), parsed); !error.empty())
    return Refusal(error == kBodyTooLargeText ? 413 : 400, error);
  if (RoundComputed(t, desk.round)) return Refusal(409, kComputedText);

  const int16_t stored = t.grid.at(board, table).score;
  const Arrival* received = FindArrival(desk, board, table, ArrivalKind::kReceived);
  const Arrival* held = FindArrival(desk, board, table, ArrivalKind::kHeld);
  const bool from_phone = received && received->score == stored;
  const bool typed = !from_phone && stored != 0;
  Arrival arrival{static_cast<uint8_t>(board), static_cast<uint8_t>(table), ArrivalKind::kReceived, parsed.score,
                  parsed.contract};
  bool held_now = false;
  if (parsed.score == stored && (typed || (from_phone && received->contract == parsed.contract))) {
    // The same result again: nothing new to store.
  } else if (typed && parsed.score != stored) {
    held_now = true;
    if (!held || held->score != parsed.score || held->contract != parsed.contract) {
      Remove(desk, board, table, ArrivalKind::kHeld);
      arrival.kind = ArrivalKind::kHeld;
      desk.arrivals.push_back(arrival);
      SaveArrivals(store, desk.arrivals);
      desk.last_arrival = now;
    }
  } else {
    StoreResult(store, desk.round, board, table, parsed.score, parsed.contract);
    Remove(desk, board, table, ArrivalKind::kReceived);
    desk.arrivals.push_back(arrival);
    SaveArrivals(store, desk.arrivals);
    desk.last_arrival = now;
    ++desk.stored_count;
  }
  return Answer{200, JsonOk(parsed.score, held_now)};
}

bool TakeHeld(TableDesk& desk, Store& store, int board, int table) {
  const Arrival* held = FindArrival(desk, board, table, ArrivalKind::kHeld);
  if (!held || desk.round < 1) return false;
  Arrival taken = *held;
  taken.kind = ArrivalKind::kReceived;
  StoreResult(store, desk.round, board, table, taken.score, taken.contract);
  Remove(desk, board, table, ArrivalKind::kHeld);
  Remove(desk, board, table, ArrivalKind::kReceived);
  desk.arrivals.push_back(taken);
  SaveArrivals(store, desk.arrivals);
  return true;
}

bool RejectArrival(TableDesk& desk, Store& store, int board, int table) {
  if (FindArrival(desk, board, table, ArrivalKind::kHeld)) {
    Remove(desk, board, table, ArrivalKind::kHeld);
    SaveArrivals(store, desk.arrivals);
    return true;
  }
  if (CellOf(desk, store.tour, board, table) != CellState::kReceived || desk.round < 1) return false;
  StoreResult(store, desk.round, board, table, 0, std::string(15, ' '));
  Remove(desk, board, table, ArrivalKind::kReceived);
  SaveArrivals(store, desk.arrivals);
  return true;
}

void ForgetOverwritten(TableDesk& desk, Store& store, int board) {
  const size_t before = desk.arrivals.size();
  std::erase_if(desk.arrivals, [&](const Arrival& a) {
    return a.board == board && a.kind == ArrivalKind::kReceived && a.score != store.tour.grid.at(board, a.table).score;
  });
  if (desk.arrivals.size() != before) SaveArrivals(store, desk.arrivals);
}
