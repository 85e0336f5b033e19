#include "reports/usebio.h"

#include <cstdio>

#include "deals/generator.h"
#include "platform/cp866.h"
#include "platform/files.h"
#include "platform/typed_names.h"
#include "reports/pbn_export.h"
#include "reports/publication.h"
#include "reports/standings.h"
#include "reports/traveller.h"
#include "reports/year_event.h"
#include "scoring/vp.h"
#include "screen/box.h"
#include "screen/dialogs.h"
#include "screen/lineedit.h"
#include "screen/ui.h"
#include "store/fileset.h"
#include "store/store.h"

namespace {

const char* const kFilePrompt = " Введите имя файла USEBIO ";
const char* const kCannotWrite = "Не удалось записать файл ";
const char* const kWritten = "Записан файл USEBIO ";

std::string Trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// One element on a line of its own at `depth`.
std::string Element(int depth, const std::string& name, const std::string& text) {
  return std::string(static_cast<size_t>(2 * depth), ' ') + "<" + name + ">" + EscapeHtml(text) + "</" + name + ">\n";
}
std::string Open(int depth, const std::string& tag) {
  return std::string(static_cast<size_t>(2 * depth), ' ') + "<" + tag + ">\n";
}
std::string Close(int depth, const std::string& name) {
  return std::string(static_cast<size_t>(2 * depth), ' ') + "</" + name + ">\n";
}

// The players of a pair's name: "Иванов - Петров" is two; a name without
// the dash stays whole as the first player.
std::vector<std::string> Players(const std::string& name_cp866) {
  const std::string name = Cp866ToUtf8(Trimmed(name_cp866));
  const size_t dash = name.find(" - ");
  if (dash == std::string::npos) return {name};
  return {Trimmed(name.substr(0, dash)), Trimmed(name.substr(dash + 3))};
}

// "4S", "3NT*", "6H**", "PASS".
std::string UsebioContract(const PlayedContract& c) {
  if (c.passed) return "PASS";
  return std::to_string(c.level) + kStrainNames[static_cast<int>(c.strain)] + (c.doubling == 2 ? "*" : "") +
         (c.doubling == 4 ? "**" : "");
}

std::string Decimal(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

}  // namespace

std::string UsebioDocument(const Tournament& t, const std::string& title, int year, const DateTime& today,
                           const std::vector<DealCards>& deals) {
  const TournamentShape shape = ShapeOf(t.wp);
  PublicationInput in;
  in.tour = &t;
  in.last_round = t.info.last_round;
  const int rounds = CompleteRounds(in);

  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE USEBIO SYSTEM \"usebio_v1_3.dtd\">\n";
  out += "<USEBIO Version=\"1.3\">\n";
  out += Open(1, "EVENT EVENT_TYPE=\"SWISS_PAIRS\"");
  out += Element(2, "EVENT_DESCRIPTION", Cp866ToUtf8(Trimmed(title)));
  out += Element(2, "PROGRAM_NAME", "Kalvado");
  if (today.year == year) {
    char date[16];
    std::snprintf(date, sizeof date, "%02d/%02d/%04d", today.day, today.month, year);
    out += Element(2, "DATE", date);
  }
  out += Element(2, "BOARD_SCORING_METHOD", "BUTLER_IMPS");
  out += Element(2, "MATCH_SCORING_METHOD", "VP");
  out += Element(2, "BOARDS_PLAYED", std::to_string(shape.LastBoard(rounds)));

  out += Open(2, "PARTICIPANTS");
  for (const StandingsRow& row : StandingsRows(t, rounds)) {
    out += Open(3, "PAIR");
    out += Element(4, "PAIR_NUMBER", std::to_string(row.pair));
    out += Element(4, "PLACE", std::to_string(row.position));
    out += Element(4, "TOTAL_SCORE", Decimal(row.total));
    for (const std::string& player : Players(row.name)) {
      out += Open(4, "PLAYER");
      out += Element(5, "PLAYER_NAME", player);
      out += Close(4, "PLAYER");
    }
    out += Close(3, "PAIR");
  }
  out += Close(2, "PARTICIPANTS");

  for (int r = 1; r <= rounds; ++r) {
    out += Open(2, "ROUND");
    out += Element(3, "ROUND_NUMBER", std::to_string(r));
    const int board = std::min(shape.LastBoard(r), kMaxBoards);
    for (int table = 1; table <= shape.tables && board >= 1; ++table) {
      const TableResult& seat = t.grid.at(board, table);
      if (seat.ns_pair < 1 || seat.ns_pair > shape.pairs || seat.ew_pair < 1 || seat.ew_pair > shape.pairs) continue;
      out += Open(3, "MATCH");
      out += Element(4, "TABLE_NUMBER", std::to_string(table));
      out += Element(4, "NS_PAIR_NUMBER", std::to_string(seat.ns_pair));
      out += Element(4, "EW_PAIR_NUMBER", std::to_string(seat.ew_pair));
      // Whole VP, or with two decimals on the WBF scale.
      out += Element(4, "NS_VPS", VpText(t.round_vp.at[seat.ns_pair][r], t.wp.vp_scale, 0));
      out += Element(4, "EW_VPS", VpText(t.round_vp.at[seat.ew_pair][r], t.wp.vp_scale, 0));
      out += Close(3, "MATCH");
    }
    out += Close(2, "ROUND");
  }

  for (int b = 1; b <= static_cast<int>(deals.size()); ++b) {
    if (!BoardHasResults(t, deals, b)) continue;
    out += Open(2, "BOARD");
    out += Element(3, "BOARD_NUMBER", std::to_string(b));
    for (const TravellerLine& l : BoardTraveller(t, b)) {
      out += Open(3, "TRAVELLER_LINE");
      out += Element(4, "NS_PAIR_NUMBER", std::to_string(l.ns_pair));
      out += Element(4, "EW_PAIR_NUMBER", std::to_string(l.ew_pair));
      if (!l.director && l.contract.known) {
        out += Element(4, "CONTRACT", UsebioContract(l.contract));
        if (l.contract.declarer) out += Element(4, "PLAYED_BY", std::string(1, HandLetter(l.contract.declarer)));
        if (l.contract.tricks >= 0) out += Element(4, "TRICKS", std::to_string(l.contract.tricks));
      }
      if (!l.director) out += Element(4, "SCORE", std::to_string(l.score));
      out += Element(4, "NS_MATCH_POINTS", std::to_string(l.ns_imps));
      out += Element(4, "EW_MATCH_POINTS", std::to_string(l.ew_imps));
      out += Close(3, "TRAVELLER_LINE");
    }
    out += Close(2, "BOARD");
  }
  out += Close(1, "EVENT");
  out += "</USEBIO>\n";
  return out;
}

int ExportUsebioFromCommandLine(const std::filesystem::path& dir, uint16_t year, const DateTime& today,
                                const std::string& file, std::string& message) {
  if (JobFileRefused(dir, year, file, message)) return 2;
  YearEvent event;
  if (LoadYearEvent(dir, year, event, message) != YearEventLoad::kLoaded) return 1;
  const std::string text = UsebioDocument(event.store.tour, event.title, year, today, event.deals);
  if (const FileResult r = ReplaceFile(dir, file, text); !r) {
    message = "cannot write " + file + ": " + r.Reason();
    return 1;
  }
  return 0;
}

void ExportUsebioCommand(Ui& ui, Store& store) {
  std::string name;
  if (!AskExportFile(ui, store, Cp866(kFilePrompt), name)) return;
  std::vector<DealCards> deals = CardsInUse(store);
  const std::string title = EventTitle(store.dir, store.run.YearSuffix, store.tour.title);
  if (!ReplaceFile(store.dir, name,
                   UsebioDocument(store.tour, title, store.run.CurrentYear, ui.con.io->Now(), deals))) {
    MessageBox(ui, 12, Cp866(kCannotWrite) + name, 50);
    return;
  }
  ShowNotice(ui, Cp866(kWritten) + name);
}
