#include "reports/publication.h"

#include <algorithm>
#include <cstdio>

#include "deals/board_header.h"
#include "deals/deal_build.h"
#include "deals/pbn.h"
#include "platform/cp866.h"
#include "reports/board_pages.h"
#include "reports/cross_table.h"
#include "reports/graphic_table.h"
#include "reports/movement.h"
#include "reports/standings.h"
#include "scoring/board_score.h"
#include "scoring/bye.h"
#include "scoring/imps.h"
#include "scoring/match.h"
#include "scoring/score_check.h"
#include "scoring/vp.h"

namespace {

const char* const kStyle = R"(:root { --line: #b8b8b8; --head: #eef1f5; }
* { box-sizing: border-box; }
body { margin: 0 auto; max-width: 60em; padding: 0.5em; font-family: "DejaVu Sans", Arial, sans-serif;
  font-size: 100%; line-height: 1.35; color: #111; background: #fff; }
header { border-bottom: 2px solid #345; margin-bottom: 0.5em; }
header p { margin: 0.2em 0; font-weight: bold; }
nav { display: flex; flex-wrap: wrap; gap: 0.2em 1em; padding: 0.3em 0; }
nav a, main a { color: #1a4d8f; }
h1 { font-size: 1.3em; margin: 0.4em 0; }
h2 { font-size: 1.1em; margin: 0.8em 0 0.3em; }
.scroll { overflow-x: auto; max-width: 100%; }
table { border-collapse: collapse; margin: 0.3em 0 0.8em; }
th, td { border: 1px solid var(--line); padding: 0.15em 0.4em; }
th { background: var(--head); font-weight: bold; }
td.n, th.n { text-align: right; font-variant-numeric: tabular-nums; }
dl.facts { display: grid; grid-template-columns: max-content 1fr; gap: 0.1em 1em; }
dl.facts dt { font-weight: bold; } dl.facts dd { margin: 0; }
.note { font-style: italic; }
.incomplete { color: #a00; font-weight: bold; }
table.cross td, table.cross th { text-align: center; padding: 0.1em 0.25em; min-width: 1.8em; }
td.draw { background: #d6f0d6; color: #060; }
td.below { background: #fff; color: #000; }
td.above { background: #fde0e0; color: #c00; }
td.unplayed { background: #e4e8f8; color: #226; }
td.diag { background: repeating-linear-gradient(45deg, #999 0 2px, #fff 2px 6px); }
.legend span { display: inline-block; padding: 0 0.4em; margin-right: 0.5em; border: 1px solid var(--line); }
.legend .draw { background: #d6f0d6; color: #060; } .legend .below { background: #fff; }
.legend .above { background: #fde0e0; color: #c00; } .legend .unplayed { background: #e4e8f8; }
.boards { display: grid; grid-template-columns: repeat(auto-fill, minmax(min(24em, 100%), 1fr)); gap: 0.8em; }
section.board { border: 1px solid var(--line); padding: 0.4em; break-inside: avoid; min-width: 0; }
section.board h2 { margin: 0 0 0.3em; }
table.diagram, table.diagram td { border: none; padding: 0.1em 0.3em; vertical-align: top; }
table.diagram td.centre { text-align: center; border: 1px solid var(--line); font-size: 0.9em; }
.hand { white-space: nowrap; }
main a[href^="pair-"] { white-space: nowrap; }
.red { color: #c00; }
table.makeable td, table.makeable th { text-align: center; min-width: 1.8em; }
@media (max-width: 30em) {
  body { padding: 0.3em; }
  th, td { padding: 0.1em 0.25em; }
  table.cross { font-size: 0.85em; }
  table.cross td, table.cross th { min-width: 1.5em; padding: 0.1em; }
}
@media print {
  @page { size: A4; margin: 12mm; }
  nav { display: none; }
  body { max-width: none; font-size: 9pt; padding: 0; }
  .scroll { overflow: visible; }
  a { color: #000; text-decoration: none; }
  td.diag { background: #ccc; }
  h1, h2 { break-after: avoid; }
  td, th, tr, table, section.board { break-inside: avoid; }
  .boards { grid-template-columns: repeat(2, minmax(0, 1fr)); gap: 0.3em 0.6em; }
  section.board { padding: 0.2em 0.3em; font-size: 8.5pt; }
  section.board h2 { font-size: 1em; margin: 0 0 0.1em; }
  table.diagram td, table.makeable td, table.makeable th { padding: 0 0.2em; }
  table.makeable { margin: 0.2em 0; }
  section.board p { margin: 0.1em 0; }
}
)";

// Strains as the makeable-contracts grid shows them: no trump first.
constexpr int kGridStrains[5] = {kNoTrump, 0, 1, 2, 3};
// Declarers in the grid's rows, as hands 1..4 = W, N, E, S.
constexpr int kGridHands[4] = {2, 4, 3, 1};
const char* const kSuitSigns[5] = {"", "\u2660", "\u2665", "\u2666", "\u2663"};

struct Site {
  const PublicationInput& in;
  const Tournament& t;
  TournamentShape shape;
  int complete_rounds;
  int boards;  // hand records shown
  int last_round;
  std::string title;  // UTF-8, escaped
};

std::string Trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string Text(const std::string& cp866) { return EscapeHtml(Trimmed(Cp866ToUtf8(cp866))); }

std::string Decimal(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

// A stored VP value as the event's scale shows it: "17", or "12.48" on the WBF scale.
std::string VpHtml(const Site& s, int stored) { return VpText(stored, s.t.wp.vp_scale, 0); }

// A pair's VP of a round; a bye at the pair's own average is settled by the
// standings and says so.
std::string RoundVpHtml(const Site& s, int pair, int round) {
  if (ByeAtOwnAverage(s.t, pair, round)) return "среднее";
  return VpHtml(s, s.t.round_vp.at[pair][round]);
}

// The boards with a page of their own: those of the hand records, once results are in.
int BoardPages(const Site& s) { return s.last_round > 0 ? s.boards : 0; }

bool IsPair(const Site& s, int p) { return p >= 1 && p <= s.shape.pairs; }

std::string PairName(const Site& s, int p) { return IsPair(s, p) ? Text(s.t.names[static_cast<size_t>(p)]) : ""; }

// A pair's number and name, linked to its page.
std::string PairLink(const Site& s, int p, bool with_name = true) {
  if (!IsPair(s, p)) return "&mdash;";
  std::string label = std::to_string(p);
  if (with_name) {
    const std::string name = PairName(s, p);
    if (!name.empty()) label += ". " + name;
  }
  return "<a href=\"" + PairPageName(p) + "\">" + label + "</a>";
}

// A box that scrolls a wide table sideways on a narrow screen; it takes the
// keyboard's focus so that it can be scrolled without a mouse.
std::string Scroll() { return "<div class=\"scroll\" tabindex=\"0\">"; }

std::string Cell(const std::string& text, const char* cls = nullptr) {
  return cls ? "<td class=\"" + std::string(cls) + "\">" + text + "</td>" : "<td>" + text + "</td>";
}
std::string Num(long long v) { return Cell(std::to_string(v), "n"); }
std::string Head(const std::vector<std::string>& cells) {
  std::string out = "<thead><tr>";
  for (const std::string& c : cells) out += "<th scope=\"col\">" + c + "</th>";
  return out + "</tr></thead>";
}

// A page title a browser's tab and a search result show whole: at most 70
// characters, an entity counted as long as it is written (as checkers count
// it), a longer title cut with "…" and never inside an entity.
std::string ShortTitle(const std::string& html) {
  constexpr size_t kMost = 70;
  std::vector<size_t> cuts;  // where the text may be cut, after 0, 1, 2 ... characters
  for (size_t i = 0; i < html.size();) {
    size_t next = i + 1;
    if (html[i] == '&' && html.find(';', i) != std::string::npos) {
      next = html.find(';', i) + 1;
      for (size_t k = i; k < next; ++k) cuts.push_back(i);  // each character of it counts
    } else {
      while (next < html.size() && (static_cast<uint8_t>(html[next]) & 0xC0) == 0x80) ++next;
      cuts.push_back(i);
    }
    i = next;
  }
  if (cuts.size() <= kMost) return html;
  std::string cut = html.substr(0, cuts[kMost - 1]);
  while (!cut.empty() && cut.back() == ' ') cut.pop_back();
  return cut + "\u2026";
}

std::string Page(const Site& s, const std::string& heading, const std::string& body) {
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  out += ShortTitle(heading + " \u2014 " + s.title + " " + std::to_string(s.in.year));
  out += "</title>\n<link rel=\"stylesheet\" href=\"style.css\">\n</head>\n<body>\n<header>\n<p>";
  out += s.title + " " + std::to_string(s.in.year) + "</p>\n<nav>";
  out += "<a href=\"index.html\">Положение</a>";
  if (s.last_round > 0) {
    out += "<a href=\"" + RoundPageName(1) + "\">Туры</a>";
    out += "<a href=\"cross.html\">Таблица</a>";
    out += "<a href=\"movement.html\">Движение</a>";
  }
  if (s.last_round > 0 || s.in.before_play) out += "<a href=\"seating.html\">Рассадка</a>";
  if (s.boards > 0) out += "<a href=\"deals.html\">Сдачи</a>";
  out += "</nav>\n</header>\n<main>\n<h1>" + heading + "</h1>\n" + body + "</main>\n</body>\n</html>\n";
  return out;
}

// The seats of a round's table, from the round's last board.
Seat SeatOf(const Site& s, int round, int table) {
  const int board = std::min(s.shape.LastBoard(round), kMaxBoards);
  if (board < 1) return {};
  const TableResult& r = s.t.grid.at(board, table);
  return {r.ns_pair, r.ew_pair};
}

std::string RoundLinks(const Site& s) {
  std::string out = "<p>";
  for (int r = 1; r <= s.last_round; ++r) {
    if (r > 1) out += " ";
    out += "<a href=\"" + RoundPageName(r) + "\">" + std::to_string(r) + "</a>";
  }
  return out + "</p>\n";
}

std::string IndexPage(const Site& s) {
  std::string body = "<dl class=\"facts\">";
  body += "<dt>Год</dt><dd>" + std::to_string(s.in.year) + "</dd>";
  body += "<dt>Пар</dt><dd id=\"pairs\">" + std::to_string(s.shape.pairs) + "</dd>";
  body += "<dt>Сдач в матче</dt><dd id=\"boards\">" + std::to_string(s.shape.boards_per_match) + "</dd>";
  body += "<dt>Шкала VP</dt><dd id=\"scale\">" + ScaleName(s.t.wp.vp_scale) + "</dd>";
  body += "<dt>Сыграно туров</dt><dd id=\"rounds\">" + std::to_string(s.complete_rounds) + " из " +
          std::to_string(s.shape.rounds) + "</dd>";
  body += "</dl>\n";
  if (s.last_round > s.complete_rounds)
    body += "<p class=\"incomplete\">Тур " + std::to_string(s.complete_rounds + 1) + " ещё не завершён.</p>\n";
  if (s.complete_rounds == 0) {
    body += "<p class=\"note\">Результатов пока нет.</p>\n";
  } else {
    body += "<h2>Положение после " + std::to_string(s.complete_rounds) + " тура</h2>\n";
    body += Scroll() + "<table id=\"standings\">";
    body += Head({"Место", "Пара", "Штраф", "Сумма"});
    body += "<tbody>";
    for (const StandingsRow& row : StandingsRows(s.t, s.complete_rounds)) {
      body += "<tr>" + Num(row.position) + Cell(PairLink(s, row.pair)) + Num(row.penalties) +
              Cell(Decimal(row.total), "n") + "</tr>";
    }
    body += "</tbody></table></div>\n";
  }
  if (s.last_round > 0) body += "<h2>Результаты туров</h2>\n" + RoundLinks(s);
  return Page(s, "Положение", body);
}

std::string RoundPage(const Site& s, int round) {
  const bool complete = round <= s.complete_rounds || s.t.RoundComplete[static_cast<size_t>(round)];
  const RoundImps imps = MatchImps(s.t, round);
  std::string body;
  if (!complete) body += "<p class=\"incomplete\">Тур не завершён: подсчитаны не все сдачи.</p>\n";
  body += Scroll() + "<table id=\"round\">";
  body += Head({"Стол", "NS", "EW", "VP NS", "VP EW", "IMP NS", "IMP EW"});
  body += "<tbody>";
  for (int table = 1; table <= s.shape.tables; ++table) {
    const Seat seat = SeatOf(s, round, table);
    auto vp = [&](int p) { return IsPair(s, p) ? Cell(RoundVpHtml(s, p, round), "n") : Cell("", "n"); };
    // A table against the empty place is not played: its pair has VP but no IMPs.
    const bool played = IsPair(s, seat.ns) && IsPair(s, seat.ew);
    auto imp = [&](int p) {
      return played ? Num(imps.imps[static_cast<size_t>(p)] + s.t.penalty.at[p][round]) : Cell("", "n");
    };
    body += "<tr>" + Num(table) + Cell(PairLink(s, seat.ns)) + Cell(PairLink(s, seat.ew)) + vp(seat.ns) + vp(seat.ew) +
            imp(seat.ns) + imp(seat.ew) + "</tr>";
  }
  body += "</tbody></table></div>\n" + RoundBoardLinksHtml(s.t, round, BoardPages(s));
  body += "<p>Туры: </p>\n" + RoundLinks(s);
  return Page(s, "Тур " + std::to_string(round), body);
}

std::string CrossPage(const Site& s) {
  const CrossTable table = BuildCrossTable(s.t);
  const int threshold = DrawThreshold(s.t.wp.vp_scale);
  std::string body = "<p class=\"legend\"><span class=\"draw\">ничья (" + VpHtml(s, threshold) +
                     ")</span><span class=\"below\">меньше</span><span class=\"above\">больше</span>"
                     "<span class=\"unplayed\">не сыграно</span></p>\n";
  body += Scroll() + "<table class=\"cross\" id=\"cross\"><thead><tr><th scope=\"col\">Пара</th>";
  for (int j = 1; j <= table.pairs; ++j) body += "<th scope=\"col\">" + PairLink(s, j, false) + "</th>";
  if (table.with_byes) body += "<th scope=\"col\">Отдых</th>";
  body += "<th scope=\"col\">Штраф</th><th scope=\"col\">Сумма</th></tr></thead><tbody>";
  // Cells coloured against the draw, compared in hundredths: a match (its
  // stored VP) and a bye (counted in hundredths, whole or with decimals).
  const int draw = VpHundredths(threshold, s.t.wp.vp_scale);
  auto coloured = [&](int hundredths, const std::string& text) {
    return Cell(text, hundredths == draw ? "draw" : hundredths < draw ? "below" : "above");
  };
  auto vp_cell = [&](int vp) {
    if (vp < 0) return Cell("", "unplayed");
    return coloured(VpHundredths(vp, s.t.wp.vp_scale), VpHtml(s, vp));
  };
  auto bye_cell = [&](int hundredths) {
    if (hundredths < 0) return Cell("", "unplayed");
    return coloured(hundredths, CrossVpText(table, hundredths, 0));
  };
  for (int i = 1; i <= table.pairs; ++i) {
    body += "<tr><th scope=\"row\">" + PairLink(s, i, false) + "</th>";
    for (int j = 1; j <= table.pairs; ++j)
      body += i == j ? Cell("", "diag") : vp_cell(table.vp[static_cast<size_t>(i)][static_cast<size_t>(j)]);
    if (table.with_byes) body += bye_cell(table.bye[static_cast<size_t>(i)]);
    body += Num(table.penalties[static_cast<size_t>(i)]) + Cell(Decimal(table.total[static_cast<size_t>(i)]), "n");
    body += "</tr>";
  }
  body += "</tbody></table></div>\n<h2>Пары</h2>\n<ul>";
  for (int i = 1; i <= table.pairs; ++i) body += "<li>" + PairLink(s, i) + "</li>";
  body += "</ul>\n";
  return Page(s, "Турнирная таблица", body);
}

// The par score from North-South's side: "+420", "-620", "0".
std::string ParScore(int score) { return score > 0 ? "+" + std::to_string(score) : std::to_string(score); }

// A contract as entered (suit signs as the screen shows them).
std::string ContractText(const std::string& cp866) { return Text(cp866); }

// A director's score as the pair's own part: "Суд. −3" for the side `ns` or EW.
std::string DirectorPartCell(int16_t score, bool ns) {
  const DirectorParts parts = DecodeDirectorScore(score);
  const int own = ns ? parts.ns : parts.ew;
  return Cell("Суд. " + (own < 0 ? "−" + std::to_string(-own) : std::to_string(own)), "n");
}

std::string PairPage(const Site& s, int pair) {
  const int last = std::min(
      {static_cast<int>(s.t.info.last_board), s.shape.LastBoard(s.last_round), s.t.wp.total_boards, kMaxBoards});
  std::string body = "<h2>Матчи</h2>\n" + Scroll() + "<table id=\"matches\">";
  body += Head({"Тур", "Против", "VP"});
  body += "<tbody>";
  for (int r = 1; r <= s.last_round; ++r) {
    int opponent = 0;
    for (int table = 1; table <= s.shape.tables; ++table) {
      const Seat seat = SeatOf(s, r, table);
      if (seat.ns == pair) opponent = seat.ew;
      if (seat.ew == pair) opponent = seat.ns;
    }
    const bool complete = r <= s.complete_rounds || s.t.RoundComplete[static_cast<size_t>(r)];
    std::string vp = RoundVpHtml(s, pair, r);
    if (!complete) vp += " <span class=\"incomplete\">(тур не завершён)</span>";
    body += "<tr>" + Cell("<a href=\"" + RoundPageName(r) + "\">" + std::to_string(r) + "</a>", "n") +
            Cell(PairLink(s, opponent)) + Cell(vp, "n") + "</tr>";
  }
  body += "</tbody></table></div>\n<h2>Сдачи</h2>\n<p class=\"note\">Результат и IMP &mdash; на линии NS.</p>\n";
  body += Scroll() + "<table id=\"boards\">";
  body += Head({"Тур", "Сдача", "Против", "Линия", "Контракт", "Результат", "Средний", "IMP"});
  body += "<tbody>";
  const int per_match = std::max(1, s.shape.boards_per_match);
  for (int b = 1; b <= last; ++b)
    for (int table = 1; table <= s.shape.tables; ++table) {
      const TableResult& r = s.t.grid.at(b, table);
      if (r.ns_pair != pair && r.ew_pair != pair) continue;
      const bool ns = r.ns_pair == pair;
      const int opponent = ns ? r.ew_pair : r.ns_pair;
      const std::string board = b <= BoardPages(s)
                                    ? "<a href=\"" + BoardPageName(b) + "\">" + std::to_string(b) + "</a>"
                                    : std::to_string(b);
      const bool director = IsDirectorScore(r.score);
      body += "<tr>" + Num((b - 1) / per_match + 1) + Cell(board, "n") + Cell(PairLink(s, opponent, false), "n") +
              Cell(ns ? "NS" : "EW") + Cell(ContractText(r.contract)) + (director ? DirectorPartCell(r.score, ns) : Num(r.score)) +
              (r.datum == kDirectorDatum ? Cell("ТД", "n") : Num(r.datum)) + Num(r.imps) + "</tr>";
    }
  body += "</tbody></table></div>\n";
  return Page(s, "Пара " + std::to_string(pair) + (PairName(s, pair).empty() ? "" : ": " + PairName(s, pair)), body);
}

std::string HandHtml(const DealCards& deal, int hand) {
  std::string out = "<div class=\"hand\">";
  const uint8_t* cards = HandCards(deal, hand);
  for (int suit = 1; suit <= 4; ++suit) {
    out += suit == 2 || suit == 3 ? "<span class=\"red\">" + std::string(kSuitSigns[suit]) + "</span> "
                                  : std::string(kSuitSigns[suit]) + " ";
    std::string ranks;
    for (int i = 0; i < 13; ++i)
      if (SuitOfCard(cards[i]) == suit) ranks += "AKQJT98765432"[RankOfCard(cards[i])];
    if (ranks.empty())
      ranks = "&mdash;";
    else if (ranks.find('T') != std::string::npos)
      ranks.replace(ranks.find('T'), 1, "10");
    out += ranks + "<br>\n";
  }
  return out + "</div>";
}

// "NS 4S", "EW 5HX-3" with the suit signs in place of the strain letters.
std::string ParText(const ParResult& par) {
  const std::string plain = PbnParContract(par);
  std::string out;
  for (size_t i = 0; i < plain.size(); ++i) {
    const char c = plain[i];
    const bool after_level = i > 0 && plain[i - 1] >= '1' && plain[i - 1] <= '7';
    if (after_level && (c == 'S' || c == 'H' || c == 'D' || c == 'C')) {
      const int suit = c == 'S' ? 1 : c == 'H' ? 2 : c == 'D' ? 3 : 4;
      out += suit == 2 || suit == 3 ? "<span class=\"red\">" + std::string(kSuitSigns[suit]) + "</span>"
                                    : std::string(kSuitSigns[suit]);
    } else if (after_level && c == 'N' && i + 1 < plain.size() && plain[i + 1] == 'T') {
      out += "БК";
      ++i;
    } else {
      out += EscapeHtml(std::string(1, c));
    }
  }
  return out;
}

std::string BoardSection(const Site& s, int board) {
  const DealCards& deal = s.in.deals[static_cast<size_t>(board - 1)];
  const Vulnerability v = BoardVulnerability(board);
  const char* vul = VulnerabilityName(v, {"никто", "NS", "EW", "все"});
  const int dealer = BoardDealer(board);
  std::string out = "<section class=\"board\" id=\"b" + std::to_string(board) + "\">\n<h2>Сдача " +
                    std::to_string(board) + "</h2>\n" + Scroll() + "<table class=\"diagram\"><tbody>";
  const std::string centre = "<td class=\"centre\">Сдаёт <span class=\"dealer\">" + std::string(1, HandLetter(dealer)) +
                             "</span><br>Зона: <span class=\"vul\">" + vul + "</span></td>";
  out += "<tr><td></td><td>N" + HandHtml(deal, 2) + "</td><td></td></tr>";
  out += "<tr><td>W" + HandHtml(deal, 1) + "</td>" + centre + "<td>E" + HandHtml(deal, 3) + "</td></tr>";
  out += "<tr><td></td><td>S" + HandHtml(deal, 4) + "</td><td></td></tr>";
  out += "</tbody></table></div>\n";
  if (s.in.analyses && board <= static_cast<int>(s.in.analyses->size())) {
    const BoardAnalysis& a = (*s.in.analyses)[static_cast<size_t>(board - 1)];
    out += "<table class=\"makeable\"><thead><tr><th scope=\"col\">Играет</th><th scope=\"col\">БК</th>";
    for (int suit = 1; suit <= 4; ++suit)
      out += std::string("<th scope=\"col\"") + (suit == 2 || suit == 3 ? " class=\"red\"" : "") + ">" +
             kSuitSigns[suit] + "</th>";
    out += "</tr></thead><tbody>";
    for (int hand : kGridHands) {
      out += "<tr><th scope=\"row\">" + std::string(1, HandLetter(hand)) + "</th>";
      for (int strain : kGridStrains) {
        const int tricks = a.tricks.tricks[static_cast<size_t>(hand - 1)][static_cast<size_t>(strain)];
        out += tricks >= 7 ? Num(tricks - 6) : Cell("&ndash;", "n");
      }
      out += "</tr>";
    }
    out += "</tbody></table>\n<p>Пар: <span class=\"par\">" + ParScore(a.par.score) + "</span> " + ParText(a.par) +
           "</p>\n";
  }
  return out + "</section>\n";
}

std::string DealsPage(const Site& s) {
  std::string body;
  if (!s.in.analyses) body += "<p class=\"note\">Анализ расклада не выполнен.</p>\n";
  body += "<div class=\"boards\">\n";
  for (int b = 1; b <= s.boards; ++b) body += BoardSection(s, b);
  body += "</div>\n";
  return Page(s, "Сдачи", body);
}

std::string MovementPage(const Site& s) {
  const int n = s.complete_rounds;
  std::string body = Scroll() + "<table id=\"movement\"><thead><tr><th scope=\"col\">Пара</th>";
  for (int r = 1; r <= n; ++r) body += "<th scope=\"col\" class=\"n\">" + std::to_string(r) + "</th>";
  body += "</tr></thead><tbody>";
  for (const MovementRow& row : MovementRows(s.t, n)) {
    body += "<tr>" + Cell(PairLink(s, row.pair));
    for (int v : row.running) body += Cell(VpHundredthsText(v, s.t.wp.vp_scale, 0), "n");
    body += "</tr>";
  }
  body += "</tbody></table></div>\n";
  if (n == 0) body += "<p class=\"note\">Ни один тур ещё не завершён.</p>\n";
  return Page(s, "Движение по турам", body);
}

std::string SeatingPage(const Site& s) {
  std::string body;
  for (int r = 1; r <= s.shape.rounds; ++r) {
    body += "<h2>Тур " + std::to_string(r) + "</h2>\n" + Scroll() + "<table class=\"seating\">";
    body += Head({"Стол", "NS", "EW", "Сдачи"});
    body += "<tbody>";
    for (int table = 1; table <= s.shape.tables; ++table) {
      const Seat seat = SeatOf(s, r, table);
      body += "<tr>" + Num(table) + Cell(PairLink(s, seat.ns)) + Cell(PairLink(s, seat.ew)) +
              Cell(std::to_string(s.shape.FirstBoard(r)) + "&ndash;" + std::to_string(s.shape.LastBoard(r))) + "</tr>";
    }
    body += "</tbody></table></div>\n";
  }
  return Page(s, "Рассадка", body);
}

}  // namespace

std::string EscapeHtml(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (char c : utf8) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string RoundPageName(int round) { return "round-" + std::to_string(round) + ".html"; }
std::string PairPageName(int pair) { return "pair-" + std::to_string(pair) + ".html"; }

int CompleteRounds(const PublicationInput& in) {
  const int last = std::clamp(in.last_round, 0, ShapeOf(in.tour->wp).rounds);
  int n = 0;
  while (n < last && in.tour->RoundComplete[static_cast<size_t>(n + 1)]) ++n;
  return n;
}

int PublishedBoards(const PublicationInput& in) {
  const TournamentShape shape = ShapeOf(in.tour->wp);
  const int available = static_cast<int>(std::min<size_t>(in.deals.size(), kMaxBoards));
  if (in.last_round == 0) return in.before_play ? available : 0;
  return std::clamp(shape.LastBoard(CompleteRounds(in)), 0, available);
}

std::vector<SitePage> BuildSite(const PublicationInput& in) {
  const Tournament& t = *in.tour;
  const TournamentShape shape = ShapeOf(t.wp);
  const int last_round = std::clamp(in.last_round, 0, shape.rounds);
  const Site s{in, t, shape, CompleteRounds(in), PublishedBoards(in), last_round, Text(in.title)};
  std::vector<SitePage> pages;
  pages.push_back({"style.css", kStyle});
  pages.push_back({"index.html", IndexPage(s)});
  if (last_round > 0) {
    for (int r = 1; r <= last_round; ++r) pages.push_back({RoundPageName(r), RoundPage(s, r)});
    pages.push_back({"cross.html", CrossPage(s)});
    for (int p = 1; p <= s.shape.pairs; ++p) pages.push_back({PairPageName(p), PairPage(s, p)});
    pages.push_back({"movement.html", MovementPage(s)});
    for (int b = 1; b <= BoardPages(s); ++b)
      pages.push_back({BoardPageName(b), Page(s, "Сдача " + std::to_string(b),
                                              TravellerHtml(t, b) + BoardSection(s, b) + BoardLinksHtml(t, b, BoardPages(s)))});
  }
  if (last_round > 0 || in.before_play) pages.push_back({"seating.html", SeatingPage(s)});
  if (s.boards > 0) pages.push_back({"deals.html", DealsPage(s)});
  return pages;
}
