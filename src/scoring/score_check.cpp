#include "scoring/score_check.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "scoring/board_score.h"
#include "scoring/imps.h"

namespace {

enum Strain { kMinor, kMajor, kNoTrump };

// The trick score of a contract bid and made, before doubling.
int ContractPoints(int level, Strain s) {
  switch (s) {
    case kMinor: return 20 * level;
    case kMajor: return 30 * level;
    case kNoTrump: return 40 + 30 * (level - 1);
  }
  return 0;
}

int MadeScore(int level, Strain s, int doubling, int overtricks, bool vul) {
  const int points = ContractPoints(level, s) * doubling;
  int score = points + (points >= 100 ? (vul ? 500 : 300) : 50);
  if (level == 6) score += vul ? 750 : 500;
  if (level == 7) score += vul ? 1500 : 1000;
  if (doubling == 2) score += 50;   // the insult
  if (doubling == 4) score += 100;
  const int per_overtrick = doubling == 1 ? (s == kMinor ? 20 : 30) : (vul ? 100 : 50) * doubling;
  return score + overtricks * per_overtrick;
}

int Penalty(int down, int doubling, bool vul) {
  if (doubling == 1) return down * (vul ? 100 : 50);
  int p = 0;
  for (int trick = 1; trick <= down; ++trick) {
    if (vul)
      p += trick == 1 ? 200 : 300;
    else
      p += trick == 1 ? 100 : trick <= 3 ? 200 : 300;
  }
  return p * doubling / 2;
}

std::vector<int> Sorted(const std::set<int>& s) { return std::vector<int>(s.begin(), s.end()); }

std::vector<int> BuildMade(bool vul) {
  std::set<int> s;
  for (int level = 1; level <= 7; ++level)
    for (Strain strain : {kMinor, kMajor, kNoTrump})
      for (int doubling : {1, 2, 4})
        for (int over = 0; level + over <= 7; ++over) s.insert(MadeScore(level, strain, doubling, over, vul));
  return Sorted(s);
}

std::vector<int> BuildPenalties(bool vul) {
  std::set<int> s;
  for (int down = 1; down <= 13; ++down)
    for (int doubling : {1, 2, 4}) s.insert(Penalty(down, doubling, vul));
  return Sorted(s);
}

bool Holds(const std::vector<int>& v, int x) { return std::binary_search(v.begin(), v.end(), x); }

}  // namespace

int DeclarerScore(int level, ContractStrain strain, int doubling, int tricks, bool vulnerable) {
  const Strain s = strain == ContractStrain::kNoTrump                                    ? kNoTrump
                   : strain == ContractStrain::kSpades || strain == ContractStrain::kHearts ? kMajor
                                                                                          : kMinor;
  const int over = tricks - (level + 6);
  return over >= 0 ? MadeScore(level, s, doubling, over, vulnerable) : -Penalty(-over, doubling, vulnerable);
}

const std::vector<int>& MadeContractScores(bool vulnerable) {
  static const std::vector<int> kNot = BuildMade(false), kVul = BuildMade(true);
  return vulnerable ? kVul : kNot;
}

const std::vector<int>& PenaltyScores(bool vulnerable) {
  static const std::vector<int> kNot = BuildPenalties(false), kVul = BuildPenalties(true);
  return vulnerable ? kVul : kNot;
}

bool ScorePossible(int ns_score, Vulnerability v) {
  if (ns_score == 0) return true;
  if (ns_score > 0) return Holds(MadeContractScores(v.ns), ns_score) || Holds(PenaltyScores(v.ew), ns_score);
  return Holds(MadeContractScores(v.ew), -ns_score) || Holds(PenaltyScores(v.ns), -ns_score);
}

std::vector<bool> OutlierTables(std::span<const TableResult> tables, int pairs) {
  constexpr int kApart = 10, kClose = 3;
  std::vector<bool> out(tables.size(), false);
  std::vector<size_t> counted;
  for (size_t k = 0; k < tables.size(); ++k)
    if (TablePlayed(tables[k], pairs) && !IsDirectorScore(tables[k].score)) counted.push_back(k);
  if (counted.size() < 3) return out;
  for (size_t k : counted) {
    const int imps = tables[k].imps;
    if (std::abs(imps) < kApart) continue;
    bool apart = true;
    for (size_t j : counted) {
      if (j == k) continue;
      const int other = tables[j].imps;
      const bool same_side = other != 0 && (other > 0) == (imps > 0);
      if (std::abs(other) > kClose || same_side) apart = false;
    }
    out[k] = apart;
  }
  return out;
}
