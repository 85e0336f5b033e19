#include "reports/pbn_results.h"

#include <algorithm>
#include <cstdio>

#include "platform/cp866.h"
#include "reports/publication.h"
#include "reports/standings.h"
#include "reports/traveller.h"

namespace {

// The PBN table entry for "not known".
constexpr const char* kUnknown = "-";

std::string Right(const std::string& s, size_t width) {
  return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}
// Characters, not bytes, of UTF-8 text: the columns line up for a reader.
size_t Characters(const std::string& s) {
  size_t n = 0;
  for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}
std::string Left(const std::string& s, size_t width) {
  const size_t n = Characters(s);
  return n >= width ? s : s + std::string(width - n, ' ');
}

// A string entry: quoted, with its quotes and backslashes escaped.
std::string Quoted(const std::string& utf8) {
  std::string out = "\"";
  for (char c : utf8) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string Trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

}  // namespace

PbnTable BoardScoreTable(const Tournament& t, int board) {
  PbnTable out{"ScoreTable",
               "Table\\2R;Round\\2R;PairId_NS\\2R;PairId_EW\\2R;Contract\\5L;Declarer\\1R;Result\\2R;"
               "Score_NS\\5R;Score_EW\\5R;IMP_NS\\3R;IMP_EW\\3R",
               {}};
  for (const TravellerLine& l : BoardTraveller(t, board)) {
    const PlayedContract& c = l.contract;
    const std::string contract = l.director || !c.known ? kUnknown : ContractCode(c);
    const std::string declarer = c.declarer ? std::string(1, HandLetter(c.declarer)) : kUnknown;
    const std::string tricks = c.tricks >= 0 ? std::to_string(c.tricks) : kUnknown;
    const std::string ns = l.director ? kUnknown : std::to_string(l.score);
    const std::string ew = l.director ? kUnknown : std::to_string(-l.score);
    out.rows.push_back(Right(std::to_string(l.table), 2) + " " + Right(std::to_string(l.round), 2) + " " +
                       Right(std::to_string(l.ns_pair), 2) + " " + Right(std::to_string(l.ew_pair), 2) + " " +
                       Left(contract, 5) + " " + declarer + " " + Right(tricks, 2) + " " + Right(ns, 5) + " " +
                       Right(ew, 5) + " " + Right(std::to_string(l.ns_imps), 3) + " " +
                       Right(std::to_string(l.ew_imps), 3));
  }
  return out;
}

PbnTable TotalScoreTable(const Tournament& t, int rounds) {
  PbnTable out{"TotalScoreTable", "Rank\\2R;PairId\\2R;Names\\40L;TotalScoreVP\\7R", {}};
  for (const StandingsRow& row : StandingsRows(t, rounds)) {
    char vp[32];
    std::snprintf(vp, sizeof vp, "%.2f", row.total);
    const std::string names = Quoted(Cp866ToUtf8(Trimmed(row.name)));
    out.rows.push_back(Right(std::to_string(row.position), 2) + " " + Right(std::to_string(row.pair), 2) + " " +
                       Left(names, 40) + " " + Right(vp, 7));
  }
  return out;
}

std::vector<std::vector<PbnTable>> EventPbnTables(const Tournament& t, const std::vector<DealCards>& deals) {
  std::vector<std::vector<PbnTable>> out(deals.size());
  if (deals.empty() || t.wp.pairs == 0) return out;
  PublicationInput in;
  in.tour = &t;
  in.last_round = t.info.last_round;
  if (const int rounds = CompleteRounds(in); rounds > 0) out[0].push_back(TotalScoreTable(t, rounds));
  for (size_t k = 0; k < deals.size(); ++k)
    if (BoardHasResults(t, deals, static_cast<int>(k) + 1))
      out[k].push_back(BoardScoreTable(t, static_cast<int>(k) + 1));
  return out;
}
