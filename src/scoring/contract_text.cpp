#include "scoring/contract_text.h"

#include <cctype>
#include <cstdint>
#include <vector>

#include "store/records.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// A suit as its stored sign byte or its letter.
int SuitOf(char c) {
  const auto b = static_cast<uint8_t>(c);
  for (int suit = 1; suit <= 4; ++suit)
    if (b == kSuitSign[suit]) return suit;
  switch (Upper(c)) {
    case 'S': return kSpades;
    case 'H': return kHearts;
    case 'D': return kDiamonds;
    case 'C': return kClubs;
    default: return 0;
  }
}

// A declarer letter; the spade sign stands for S, which the letter
// conversion of contract entry turns into it.
int DeclarerOf(char c) {
  if (static_cast<uint8_t>(c) == kSuitSign[kSpades]) return kSouth;
  switch (Upper(c)) {
    case 'W': return kWest;
    case 'N': return kNorth;
    case 'E': return kEast;
    case 'S': return kSouth;
    default: return 0;
  }
}

std::vector<std::string> Words(const std::string& s) {
  std::vector<std::string> out;
  std::string w;
  for (char c : s + " ") {
    if (IsBlank(c)) {
      if (!w.empty()) out.push_back(w);
      w.clear();
    } else {
      w += c;
    }
  }
  return out;
}

bool AllDigits(const std::string& s) {
  if (s.empty() || s.size() > 2) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// The tricks a word gives for a contract of `level`: "10", "=", "+1", "-2".
int TricksOf(const std::string& w, int level) {
  if (w == "=") return level + 6;
  if (AllDigits(w)) {
    const int t = std::stoi(w);
    return t <= 13 ? t : -1;
  }
  if ((w[0] == '+' || w[0] == '-') && AllDigits(w.substr(1))) {
    const int t = level + 6 + (w[0] == '+' ? 1 : -1) * std::stoi(w.substr(1));
    return t >= 0 && t <= 13 ? t : -1;
  }
  return -1;
}

// Doubling marks: "*", "**", "X", "XX", "R".
int DoublingOf(const std::string& marks) {
  if (marks == "*" || marks == "X") return 2;
  if (marks == "**" || marks == "XX" || marks == "R") return 4;
  return 0;
}

bool NorthSouth(int hand) { return hand == kNorth || hand == kSouth; }

// NS's score when `side_ns` declared and took `tricks`.
int NsScore(const PlayedContract& c, bool side_ns, int tricks, Vulnerability v) {
  const int s = DeclarerScore(c.level, c.strain, c.doubling, tricks, side_ns ? v.ns : v.ew);
  return side_ns ? s : -s;
}

}  // namespace

PlayedContract ReadContractText(const std::string& cp866, int ns_score, Vulnerability v) {
  PlayedContract c;
  std::string lower;
  for (char ch : cp866) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (lower.find("pas") != std::string::npos) {
    c.passed = c.known = true;
    return c;
  }
  std::vector<std::string> words = Words(cp866);
  if (words.empty()) return c;
  // The first word: level, strain, then doubling marks and perhaps the declarer.
  const std::string& first = words[0];
  if (first.size() < 2 || first[0] < '1' || first[0] > '7') return c;
  size_t at = 1;
  if (Upper(first[at]) == 'N') {
    c.strain = ContractStrain::kNoTrump;
    ++at;
    if (at < first.size() && Upper(first[at]) == 'T') ++at;
  } else if (const int suit = SuitOf(first[at]); suit != 0) {
    c.strain = static_cast<ContractStrain>(suit - 1);
    ++at;
  } else {
    return c;
  }
  c.level = first[0] - '0';
  c.known = true;
  std::string marks;
  while (at < first.size() && (first[at] == '*' || Upper(first[at]) == 'X' || Upper(first[at]) == 'R'))
    marks += Upper(first[at++]);
  size_t next = 1;
  // Marks typed apart from the contract: "4S X N".
  if (marks.empty() && at == first.size() && next < words.size()) {
    std::string w;
    for (char ch : words[next]) w += Upper(ch);
    if (DoublingOf(w) != 0) {
      marks = w;
      ++next;
    }
  }
  if (!marks.empty()) {
    c.doubling = DoublingOf(marks);
    if (c.doubling == 0) return PlayedContract{};
  }
  if (at + 1 == first.size()) {
    c.declarer = DeclarerOf(first[at]);
  } else if (at == first.size() && next < words.size() && words[next].size() == 1 && DeclarerOf(words[next][0])) {
    c.declarer = DeclarerOf(words[next][0]);
    ++next;
  }
  // The tricks: the last word that reads as a count; the lead is passed over.
  int typed = -1;
  for (size_t k = next; k < words.size(); ++k)
    if (const int t = TricksOf(words[k], c.level); t >= 0) typed = t;

  std::vector<bool> sides;
  if (c.declarer) sides = {NorthSouth(c.declarer)};
  else sides = {true, false};
  const auto gives = [&](int tricks) {
    for (bool side : sides)
      if (NsScore(c, side, tricks, v) == ns_score) return true;
    return false;
  };
  if (typed >= 0 && gives(typed)) {
    c.tricks = typed;
    return c;
  }
  // No count, or one that does not give the score: the score tells.
  const auto derive = [&] {
    int found = -1, count = 0;
    for (int t = 0; t <= 13; ++t)
      if (gives(t)) {
        found = t;
        ++count;
      }
    return count == 1 ? found : -1;
  };
  c.tricks = derive();
  if (c.tricks < 0 && c.declarer) {
    bool any = false;
    for (int t = 0; t <= 13; ++t) any = any || gives(t);
    if (!any) {
      c.declarer = 0;
      sides = {true, false};
      c.tricks = derive();
    }
  }
  return c;
}

std::string ContractCode(const PlayedContract& c) {
  if (c.passed) return "Pass";
  if (!c.known) return "";
  std::string out = std::to_string(c.level) + kStrainNames[static_cast<int>(c.strain)];
  if (c.doubling == 2) out += "X";
  if (c.doubling == 4) out += "XX";
  return out;
}
