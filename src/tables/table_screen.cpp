#include "tables/table_screen.h"

#include <algorithm>

#include "deals/generator.h"
#include "entry/entry_desk.h"
#include "entry/round_compute.h"
#include "entry/round_entry.h"
#include "entry/round_flags.h"
#include "platform/console.h"
#include "platform/cp866.h"
#include "platform/text.h"
#include "printer/printer.h"
#include "reports/pbn_export.h"
#include "reports/publication.h"
#include "reports/publish_command.h"
#include "scoring/board_score.h"
#include "scoring/imps.h"
#include "screen/box.h"
#include "screen/dialogs.h"
#include "screen/palette.h"
#include "screen/ui.h"
#include "store/fileset.h"
#include "store/store.h"
#include "tables/table_links.h"
#include "tables/table_server.h"

namespace {

const char* const kTitleText = " Ввод со столов  Тур ";
const char* const kHeaderText = "Стол  NS  EW ";
const char* const kLastText = "Последний результат: ";
const char* const kReceivedText = "Получено: ";
const char* const kKeysText = "Enter бланк  Ins принять  Del отклонить  F9 сосчитать тур  PgDn/PgUp тур  Esc";
const char* const kMoreKeysText = "F2 QR-код стола  F5 Печать карточек столов  F8 новый код стола";
const char* const kLegendText = "\xFA нет  + со стола  т судья  ! расходится";
const char* const kBadSettingText = "Неверная настройка table_server: ";
const char* const kRefusedSettingText = "Настройка table_server каталога данных не принята";
const char* const kNoServerText = "Сервер не запущен: ";
const char* const kNoRandomText = "Нет источника случайных чисел: коды столов не созданы";
const char* const kCellEmptyText = "результата нет";
const char* const kCellTypedText = "введен судьей: ";
const char* const kCellReceivedText = "со стола: ";
const char* const kCellConflictText = "расходится: у судьи ";
const char* const kCellPhoneText = ", со стола ";
const char* const kSitOutText = "стол не играет";
const char* const kRejectText = " Отклонить результат со стола ? ";
const char* const kNewCodeText = " Новый код стола ? Старая карточка перестанет работать ";
const char* const kIncompleteText = "Не все результаты тура получены";
const char* const kCardsPrintedText = "Карточки столов напечатаны";
const char* const kAnyKeyText = "Нажмите любую клавишу";
const char* const kBoardText = "Сдача ";
const char* const kTableText = ", стол ";

// The live results' folder, inside the data directory.
const char* const kLiveFolder = "live";

constexpr int kGridTop = 4;
constexpr int kGridLeft = 14;

struct Session {
  TableDesk desk;
  TableServer server;
  std::string host;  // as the tables reach it
  int row = 1;       // the cursor: table
  int col = 0;       // and board of the round, from 0
  std::string message;
};

std::string Address(const Session& s, int table) {
  const std::string& code = s.desk.codes[static_cast<size_t>(table)];
  return code.empty() ? std::string() : TableAddress(s.host, s.server.port(), table, code);
}

void SaveLinks(Store& store, Session& s) {
  s.server.SetCodes(s.desk.codes);
  SaveTableCodes(store.dir, store.run.YearSuffix, s.desk.codes);
  WriteTableLinks(store.dir, TableLinksText(s.desk.codes, ShapeOf(store.tour.wp).tables, s.host, s.server.port()));
}

// The published pages of the results so far, for /results/.
void RefreshLiveResults(const Store& store, Session& s) {
  std::vector<DealCards> deals = CardsInUse(store);
  PublicationInput in;
  in.tour = &store.tour;
  in.title = EventTitle(store.dir, store.run.YearSuffix, store.tour.title);
  in.year = store.run.CurrentYear;
  in.last_round = store.tour.info.last_round;
  in.analyses = StoredAnalysis(store.dir, store.run.YearSuffix, deals);
  in.deals = std::move(deals);
  std::string failed;
  if (WriteSite(store.dir / kLiveFolder, BuildSite(in), failed)) s.server.SetResultsFolder(store.dir / kLiveFolder);
}

int CellWidth(int boards) { return std::clamp((80 - kGridLeft) / std::max(boards, 1), 2, 4); }

std::string Clock(const DateTime& t) {
  auto two = [](int v) { return std::string(1, static_cast<char>('0' + v / 10)) + static_cast<char>('0' + v % 10); };
  return two(t.hour) + ":" + two(t.minute) + ":" + two(t.second);
}

std::string CellText(const Store& store, const Session& s, int board, int table) {
  const Tournament& t = store.tour;
  if (!TablePlayed(t.grid.at(board, table), t.wp.pairs)) return Cp866(kSitOutText);
  const int stored = t.grid.at(board, table).score;
  switch (CellOf(s.desk, t, board, table)) {
    case CellState::kEmpty: return Cp866(kCellEmptyText);
    case CellState::kTyped: return Cp866(kCellTypedText) + std::to_string(stored);
    case CellState::kReceived: return Cp866(kCellReceivedText) + std::to_string(stored);
    case CellState::kConflict: {
      const Arrival* held = FindArrival(s.desk, board, table, ArrivalKind::kHeld);
      return Cp866(kCellConflictText) + std::to_string(stored) + Cp866(kCellPhoneText) + std::to_string(held->score);
    }
  }
  return {};
}

void Draw(Ui& ui, const Store& store, Session& s) {
  Console& con = ui.con;
  ClearScreenColors(ui, ui.screen.std_background, ui.screen.std_text);
  const uint8_t base = static_cast<uint8_t>(con.text_attr & 0xF0);
  const uint8_t text = con.text_attr;
  const TournamentShape shape = ShapeOf(store.tour.wp);
  const int round = s.desk.round;
  const int first = shape.FirstBoard(round);
  const int boards = shape.boards_per_match;
  const int w = CellWidth(boards);
  std::string title = Cp866(kTitleText) + std::to_string(round) + "  http://" + s.host + ":" +
                      std::to_string(s.server.port()) + "/";
  FastWrite(con, title, 1, 1, static_cast<uint8_t>(base | kYellow));
  std::string status = Cp866(kReceivedText) + std::to_string(s.desk.stored_count);
  if (s.desk.last_arrival) status += "  " + Cp866(kLastText) + Clock(*s.desk.last_arrival);
  FastWrite(con, status, 2, 1, text);
  FastWrite(con, Cp866(kHeaderText), 3, 1, text);
  for (int b = 0; b < boards; ++b) FastWrite(con, RightAligned(first + b, w), 3, kGridLeft + b * w, text);
  for (int table = 1; table <= shape.tables; ++table) {
    const int y = kGridTop + table - 1;
    const TableResult& seat = store.tour.grid.at(first, table);
    FastWrite(con, RightAligned(table, 3) + RightAligned(seat.ns_pair, 5) + RightAligned(seat.ew_pair, 4), y, 1, text);
    for (int b = 0; b < boards; ++b) {
      const int board = first + b;
      char mark = '\xFA';
      uint8_t colour = kLightGray;
      if (TablePlayed(store.tour.grid.at(board, table), store.tour.wp.pairs)) {
        switch (CellOf(s.desk, store.tour, board, table)) {
          case CellState::kEmpty: break;
          case CellState::kTyped: mark = '\xE2', colour = kWhite; break;  // "т"
          case CellState::kReceived: mark = '+', colour = kLightGreen; break;
          case CellState::kConflict: mark = '!', colour = kLightRed; break;
        }
      } else {
        mark = ' ';
      }
      const bool here = table == s.row && b == s.col;
      const uint8_t attr = here ? kHighlightAttr : static_cast<uint8_t>(base | colour);
      FastWrite(con, std::string(static_cast<size_t>(w - 1), ' ') + mark, y, kGridLeft + b * w, attr);
    }
  }
  const int board = first + s.col;
  FastWrite(con, Cp866(kBoardText) + std::to_string(board) + Cp866(kTableText) + std::to_string(s.row) + ": " +
                     CellText(store, s, board, s.row),
            21, 1, text);
  FastWrite(con, Address(s, s.row), 22, 1, static_cast<uint8_t>(base | kLightCyan));
  FastWrite(con, Cp866(kLegendText), 20, 1, text);
  FastWrite(con, Cp866(kKeysText), 23, 1, static_cast<uint8_t>(base | kWhite));
  FastWrite(con, Cp866(kMoreKeysText), 24, 1, static_cast<uint8_t>(base | kWhite));
  FastWrite(con, s.message, 25, 1, static_cast<uint8_t>(base | kYellow));
  GotoXY(con, kGridLeft + s.col * w + w - 1, kGridTop + s.row - 1);
}

// Answers what the tables sent; true when anything came.
bool Serve(Ui& ui, Store& store, Session& s) {
  const DateTime now = ui.con.io->Now();
  return s.server.ServePending([&](const Route& r, std::string_view body) {
    return AnswerTable(s.desk, store, r, body, now);
  }) > 0;
}

// A key, answering the tables while waiting for it.
Key NextKey(Ui& ui, Store& store, Session& s, bool redraw) {
  for (;;) {
    const std::optional<Key> key = GetKeyOrWake(ui.con, s.server.wake().fd);
    if (key) return *key;
    if (Serve(ui, store, s) && redraw) Draw(ui, store, s);
  }
}

void ShowQr(Ui& ui, Store& store, Session& s) {
  Console& con = ui.con;
  ClearScreenColors(ui, kBlack, kWhite);
  const std::string address = Address(s, s.row);
  FastWrite(con, Cp866(kTableText + 2) + std::to_string(s.row) + ": " + address, 1, 1, Attr(kBlack, kWhite));
  int y = 2;
  for (const std::string& row : HalfBlockRows(QrModules(address), false))
    if (y <= 24) FastWrite(con, row, y++, 2, Attr(kBlack, kWhite));
  if (const std::string problem = QrLibraryProblem(); !problem.empty())
    FastWrite(con, problem.substr(0, 78), y, 2, Attr(kBlack, kWhite));
  FastWrite(con, Cp866(kAnyKeyText), 25, 1, Attr(kBlack, kYellow));
  NextKey(ui, store, s, false);
}

void NewRound(Store& store, Session& s, int round) {
  s.desk.round = round;
  store.run.CurrentRound = static_cast<int16_t>(round);
  s.col = 0;
}

void Compute(const PrinterContext& pr, Store& store, ScoringState& scoring, Session& s) {
  const int round = s.desk.round;
  if (!RoundResultsComplete(s.desk, store.tour, round)) {
    s.message = Cp866(kIncompleteText);
    return;
  }
  store.tour.RoundComplete[static_cast<size_t>(round)] = RoundIsComplete(store, round);
  ComputeRound(pr, store, scoring, round, true);
  WriteRoundResults(store, round);
  RefreshLiveResults(store, s);
}

void Run(const EntryDesk& entry, Session& s) {
  Ui& ui = entry.ui;
  Store& store = entry.store;
  const TournamentShape shape = ShapeOf(store.tour.wp);
  for (;;) {
    Draw(ui, store, s);
    const Key key = NextKey(ui, store, s, true);
    s.message.clear();
    const int board = shape.FirstBoard(s.desk.round) + s.col;
    if (IsChar(key, kEsc)) return;
    if (key.Extended()) {
      switch (key.scan) {
        case kScanUp: s.row = std::max(1, s.row - 1); break;
        case kScanDown: s.row = std::min(shape.tables, s.row + 1); break;
        case kScanLeft: s.col = std::max(0, s.col - 1); break;
        case kScanRight: s.col = std::min(shape.boards_per_match - 1, s.col + 1); break;
        case kScanPgDn: if (s.desk.round < shape.rounds) NewRound(store, s, s.desk.round + 1); break;
        case kScanPgUp: if (s.desk.round > 1) NewRound(store, s, s.desk.round - 1); break;
        case kScanIns: TakeHeld(s.desk, store, board, s.row); break;
        case kScanDel:
          if (CellOf(s.desk, store.tour, board, s.row) == CellState::kConflict ||
              CellOf(s.desk, store.tour, board, s.row) == CellState::kReceived) {
            GotoXY(ui.con, 1, 25);
            if (AskYesNo(ui, Cp866(kRejectText), 'N')) RejectArrival(s.desk, store, board, s.row);
          }
          break;
        case kScanF2: ShowQr(ui, store, s); break;
        case kScanF5:
          if (PrintTableCards(entry.printer, store.tour, [&] {
                std::vector<std::string> a;
                for (int t = 1; t <= shape.tables; ++t) a.push_back(Address(s, t));
                return a;
              }()))
            s.message = Cp866(kCardsPrintedText);
          break;
        case kScanF8: {
          GotoXY(ui.con, 1, 25);
          if (!AskYesNo(ui, Cp866(kNewCodeText), 'N')) break;
          const std::string code = NewTableCode();
          if (code.empty()) {
            s.message = Cp866(kNoRandomText);
            break;
          }
          s.desk.codes[static_cast<size_t>(s.row)] = code;
          SaveLinks(store, s);
          break;
        }
        case kScanF9: Compute(entry.printer, store, entry.scoring, s); break;
      }
    } else if (IsChar(key, kEnter)) {
      EnterBoard(ui, store, entry.config, s.desk.round, board);
      ForgetOverwritten(s.desk, store, board);
    }
  }
}

}  // namespace

void TableEntryCommand(const EntryDesk& entry, int round) {
  Ui& ui = entry.ui;
  Store& store = entry.store;
  const Config& config = entry.config;
  const TournamentShape shape = ShapeOf(store.tour.wp);
  if (round < 1 || round > shape.rounds || shape.boards_per_match < 1) return;
  FullWindow(ui.con);
  if (ReadSettings(config).table_server_refused) MessageBox(ui, 12, Cp866(kRefusedSettingText), 50);
  const std::optional<ServerAddress> address = TableServerSetting(config);
  if (!address) {
    MessageBox(ui, 12, Cp866(kBadSettingText) + ReadSettings(config).table_server.value_or(""), 50);
    return;
  }
  auto s = std::make_unique<Session>();
  s->desk.codes = LoadTableCodes(store.dir, store.run.YearSuffix);
  s->desk.arrivals = LoadArrivals(store.dir, store.run.YearSuffix);
  FillTableCodes(s->desk.codes, shape.tables);
  if (std::any_of(s->desk.codes.begin() + 1, s->desk.codes.begin() + 1 + shape.tables,
                  [](const std::string& c) { return c.empty(); })) {
    MessageBox(ui, 12, Cp866(kNoRandomText), 50);
    return;
  }
  std::string error;
  if (!s->server.Start(*address, error)) {
    MessageBox(ui, 12, Cp866(kNoServerText) + address->host + ":" + std::to_string(address->port) + " " + error, 50);
    return;
  }
  s->host = ReachableHost(*address);
  SaveLinks(store, *s);
  RefreshLiveResults(store, *s);
  NewRound(store, *s, round);
  Run(entry, *s);
  s->server.Stop();
  FullWindow(ui.con);
}
