// The rules of the strict PBN export layout, checked on a written file.
#pragma once
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

inline std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      lines.push_back(text.substr(at) + "<no CR LF at the end>");
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// The rules of the strict PBN export layout as far as this file uses them:
// CR LF line ends, the header, one empty line before each game, the fifteen
// mandatory tags first and in their order, one space between tag name and
// value, the values in their forms, 52 distinct cards of 13 a hand, and the
// analysis tags and the twenty-row table in the forms other programs read.
// Returns the first rule broken, or "".
inline std::string ExportRuleBroken(const std::string& text) {
  static const char* const kMandatory[] = {"Event", "Site",  "Date",  "Board",    "West",     "North",    "East",  "South",
                                           "Dealer", "Vulnerable", "Deal", "Scoring", "Declarer", "Contract", "Result"};
  static const std::regex tag(R"re(\[([A-Za-z][A-Za-z0-9_]*) "((?:[^"\\]|\\.)*)"\])re");
  static const std::regex date(R"((\d{4}|\?{4})\.(\d\d|\?\?)\.(\d\d|\?\?))");
  static const std::regex board(R"([1-9]\d*)");
  static const std::regex hand(R"([AKQJT98765432]*\.[AKQJT98765432]*\.[AKQJT98765432]*\.[AKQJT98765432]*)");
  static const std::regex tricks(R"([0-9a-d]{20})");
  static const std::regex score(R"((NS|EW) -?\d+)");
  static const std::regex par(R"(Pass|(?:(?:NS|EW|N|E|S|W) [1-7](?:NT|S|H|D|C)(?:X-\d+)?(?:\+\d)?(?:, )?)+)");
  static const std::regex row(R"([NSEW] (NT| S| H| D| C) ( \d|1[0-3]))");
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
    if (at == 0 || text[at - 1] != '\r') return "bare LF";
  const auto lines = SplitCrLf(text);
  if (lines.size() < 2 || lines[0] != "% PBN 2.1" || lines[1] != "% EXPORT") return "header";
  size_t i = 2;
  while (i < lines.size() && lines[i].starts_with("%")) ++i;
  int games = 0;
  while (i < lines.size()) {
    if (lines[i] != "") return "no empty line before game at line " + std::to_string(i + 1);
    ++i;
    ++games;
    std::map<std::string, std::string> values;
    for (const char* name : kMandatory) {
      std::smatch m;
      if (i >= lines.size() || !std::regex_match(lines[i], m, tag) || m[1] != name)
        return std::string("mandatory tag ") + name + " at line " + std::to_string(i + 1);
      values[name] = m[2];
      ++i;
    }
    if (!std::regex_match(values["Date"], date)) return "Date " + values["Date"];
    if (!std::regex_match(values["Board"], board)) return "Board " + values["Board"];
    if (std::string("NESW").find(values["Dealer"]) == std::string::npos || values["Dealer"].size() != 1)
      return "Dealer";
    if (!std::set<std::string>{"None", "NS", "EW", "All"}.count(values["Vulnerable"])) return "Vulnerable";
    const std::string deal = values["Deal"];
    if (deal.size() < 2 || std::string("NESW").find(deal[0]) == std::string::npos || deal[1] != ':') return "Deal";
    std::set<std::string> cards;
    std::stringstream hands(deal.substr(2));
    std::string h;
    int count = 0;
    while (hands >> h) {
      ++count;
      if (!std::regex_match(h, hand)) return "Deal hand " + h;
      int suit = 0, n = 0;
      for (char c : h) {
        if (c == '.') ++suit;
        else cards.insert(std::string(1, "SHDC"[suit]) + c), ++n;
      }
      if (n != 13) return "Deal hand of " + std::to_string(n);
    }
    if (count != 4 || cards.size() != 52) return "Deal cards";
    // Supplemental tags, then the table section.
    while (i < lines.size() && lines[i] != "") {
      std::smatch m;
      if (!std::regex_match(lines[i], m, tag)) return "tag line " + std::to_string(i + 1);
      const std::string name = m[1], value = m[2];
      ++i;
      if (name == "DoubleDummyTricks" && !std::regex_match(value, tricks)) return "DoubleDummyTricks";
      if (name == "OptimumScore" && !std::regex_match(value, score)) return "OptimumScore";
      if (name == "ParContract" && !std::regex_match(value, par)) return "ParContract " + value;
      if (name == "OptimumResultTable") {
        if (value != "Declarer;Denomination\\2R;Result\\2R") return "OptimumResultTable columns";
        for (int r = 0; r < 20; ++r, ++i)
          if (i >= lines.size() || !std::regex_match(lines[i], row)) return "table row at line " + std::to_string(i + 1);
      }
    }
  }
  if (games == 0) return "no game";
  return "";
}

