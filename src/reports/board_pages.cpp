#include "reports/board_pages.h"

#include "platform/cp866.h"
#include "reports/publication.h"
#include "reports/traveller.h"

namespace {

std::string Cell(const std::string& text, bool number = false) {
  return number ? "<td class=\"n\">" + text + "</td>" : "<td>" + text + "</td>";
}

std::string PairCell(const Tournament& t, int pair) {
  const std::string name = EscapeHtml(Cp866ToUtf8(t.names[static_cast<size_t>(pair)]));
  const size_t end = name.find_last_not_of(' ');
  const std::string title = end == std::string::npos ? "" : " title=\"" + name.substr(0, end + 1) + "\"";
  return Cell("<a href=\"" + PairPageName(pair) + "\"" + title + ">" + std::to_string(pair) + "</a>", true);
}

std::string BoardLink(int board, const std::string& text) {
  return "<a href=\"" + BoardPageName(board) + "\">" + text + "</a>";
}

}  // namespace

std::string BoardPageName(int board) { return "board-" + std::to_string(board) + ".html"; }

std::string TravellerHtml(const Tournament& t, int board) {
  std::string out = "<div class=\"scroll\"><table id=\"traveller\"><thead><tr>";
  for (const char* head : {"Стол", "NS", "EW", "Контракт", "Играл", "Результат", "Средний", "IMP NS", "IMP EW"})
    out += std::string("<th scope=\"col\">") + head + "</th>";
  out += "</tr></thead><tbody>";
  for (const TravellerLine& l : BoardTraveller(t, board)) {
    const char declarer = l.contract.declarer ? HandLetter(l.contract.declarer) : 0;
    out += "<tr>" + Cell(std::to_string(l.table), true) + PairCell(t, l.ns_pair) + PairCell(t, l.ew_pair) +
           Cell(EscapeHtml(Cp866ToUtf8(l.typed))) + Cell(declarer ? std::string(1, declarer) : "") +
           Cell(l.director ? "ТД" : std::to_string(l.score), true) +
           Cell(l.director ? "ТД" : std::to_string(l.datum), true) + Cell(std::to_string(l.ns_imps), true) +
           Cell(std::to_string(l.ew_imps), true) + "</tr>";
  }
  return out + "</tbody></table></div>\n<p class=\"note\">Результат и средний &mdash; на линии NS.</p>\n";
}

std::string BoardLinksHtml(const Tournament& t, int board, int last_board) {
  const int round = RoundOfBoard(ShapeOf(t.wp), board);
  std::string out = "<p class=\"boardnav\">";
  if (board > 1) out += BoardLink(board - 1, "&larr; Сдача " + std::to_string(board - 1)) + " ";
  out += "<a href=\"" + RoundPageName(round) + "\">Тур " + std::to_string(round) + "</a> ";
  out += "<a href=\"deals.html#b" + std::to_string(board) + "\">Все сдачи</a>";
  if (board < last_board) out += " " + BoardLink(board + 1, "Сдача " + std::to_string(board + 1) + " &rarr;");
  return out + "</p>\n";
}

std::string RoundBoardLinksHtml(const Tournament& t, int round, int last_board) {
  const TournamentShape shape = ShapeOf(t.wp);
  std::string out = "<p>Сдачи тура:";
  for (int b = shape.FirstBoard(round); b <= shape.LastBoard(round); ++b)
    out += " " + (b <= last_board ? BoardLink(b, std::to_string(b)) : std::to_string(b));
  return out + "</p>\n";
}
