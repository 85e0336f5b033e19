#include "deals/pbn.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>

#include "deals/board_header.h"
#include "deals/deal_build.h"
#include "platform/cp866.h"

namespace {

constexpr char kRanks[] = "AKQJT98765432";
constexpr const char* kEol = "\r\n";
// Declarers in the order of the analysis tags, as hands 1..4 = W, N, E, S.
constexpr int kDeclarers[4] = {kNorth, kSouth, kEast, kWest};
// Strains in the order of the analysis tags: no trump first.
constexpr int kTagStrains[5] = {kNoTrump, 0, 1, 2, 3};
constexpr int kMaxImportBoards = 170;

// A tag pair; quotes and backslashes of a text value are escaped. The column
// format of a table tag is written as it stands: its backslashes are part of
// the format ("Result\2R"), as every program writes and reads it.
std::string Tag(std::string_view name, std::string_view value, bool escaped = true) {
  std::string out = "[";
  out += name;
  out += " \"";
  for (char c : value) {
    if (escaped && (c == '"' || c == '\\')) out += '\\';
    out += c;
  }
  out += "\"]";
  out += kEol;
  return out;
}

const char* VulnerableName(Vulnerability v) { return VulnerabilityName(v, {"None", "NS", "EW", "All"}); }

std::string HandText(const DealCards& d, int hand) {
  std::string out;
  const uint8_t* cards = HandCards(d, hand);
  for (int suit = 1; suit <= 4; ++suit) {
    if (suit > 1) out += '.';
    for (int i = 0; i < 13; ++i)
      if (SuitOfCard(cards[i]) == suit) out += kRanks[RankOfCard(cards[i])];
  }
  return out;
}

// --- Reading ---------------------------------------------------------------

struct TagPair {
  std::string name, value;
  int line = 0;
};
using Game = std::vector<TagPair>;

std::string Msg(std::string_view utf8) { return Cp866(utf8); }
std::string LineMsg(int line, std::string_view utf8) { return Cp866("Строка " + std::to_string(line) + ": ") + Cp866(utf8); }
std::string BoardMsg(int board, std::string_view utf8) {
  return Cp866("Сдача " + std::to_string(board) + ": ") + Cp866(utf8);
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// Splits the text into games of tag pairs. Comments, directives, strings
// and the data of sections are passed over; a game ends at an empty line,
// or where a second [Board] or [Deal] begins the next game unannounced.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : s_(text) {}

  std::string Run(std::vector<Game>& games) {
    if (s_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
    // The end-of-file mark of old editors ends the text; any other control
    // byte means this is not text at all.
    s_ = s_.substr(0, std::min(s_.find('\x1a'), s_.size()));
    for (size_t i = 0, line = 1; i < s_.size(); ++i) {
      if (s_[i] == '\n') ++line;
      else if (static_cast<unsigned char>(s_[i]) < 0x20 && !IsSpace(s_[i]))
        return LineMsg(static_cast<int>(line), "это не текстовый файл");
    }
    bool line_blank = true, at_line_start = true;
    while (pos_ < s_.size()) {
      const char c = s_[pos_];
      if (c == '\n') {
        if (line_blank) EndGame(games);
        ++line_;
        ++pos_;
        line_blank = at_line_start = true;
        continue;
      }
      if (IsSpace(c)) {
        ++pos_;
        continue;
      }
      line_blank = false;
      if ((c == '%' && at_line_start) || c == ';') {
        SkipLine();
      } else if (c == '{') {
        const int start = line_;
        const size_t end = s_.find('}', pos_);
        if (end == std::string_view::npos) return LineMsg(start, "комментарий { не закрыт");
        line_ += static_cast<int>(std::count(s_.begin() + static_cast<long>(pos_), s_.begin() + static_cast<long>(end), '\n'));
        pos_ = end + 1;
      } else if (c == '[') {
        TagPair t;
        if (!ReadTag(t)) return LineMsg(t.line, "испорченный тег");
        if ((t.name == "Board" || t.name == "Deal") && Has(current_, t.name)) EndGame(games);
        current_.push_back(std::move(t));
      } else if (c == '"') {
        std::string ignored;
        const int start = line_;
        if (!ReadString(ignored)) return LineMsg(start, "строка в кавычках не закрыта");
      } else {
        ++pos_;
      }
      at_line_start = false;
    }
    EndGame(games);
    return {};
  }

 private:
  std::string_view s_;
  size_t pos_ = 0;
  int line_ = 1;
  Game current_;

  static bool Has(const Game& g, std::string_view name) {
    return std::any_of(g.begin(), g.end(), [&](const TagPair& t) { return t.name == name; });
  }
  void EndGame(std::vector<Game>& games) {
    if (!current_.empty()) games.push_back(std::move(current_));
    current_.clear();
  }
  void SkipLine() {
    while (pos_ < s_.size() && s_[pos_] != '\n') ++pos_;
  }
  void SkipSpaces() {
    while (pos_ < s_.size() && (IsSpace(s_[pos_]) || s_[pos_] == '\n')) {
      if (s_[pos_] == '\n') ++line_;
      ++pos_;
    }
  }
  // At a quote: the string up to the closing quote, with \" and \\ escapes.
  bool ReadString(std::string& out) {
    ++pos_;
    while (pos_ < s_.size()) {
      const char c = s_[pos_++];
      if (c == '"') return true;
      if (c == '\n') return false;  // a string does not run over a line end
      if (c == '\\' && pos_ < s_.size() && (s_[pos_] == '"' || s_[pos_] == '\\')) {
        out += s_[pos_++];
        continue;
      }
      out += c;
    }
    return false;
  }
  // At "[": name, quoted value, "]".
  bool ReadTag(TagPair& t) {
    t.line = line_;
    ++pos_;
    SkipSpaces();
    while (pos_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_'))
      t.name += s_[pos_++];
    if (t.name.empty()) return false;
    SkipSpaces();
    if (pos_ >= s_.size() || s_[pos_] != '"' || !ReadString(t.value)) return false;
    SkipSpaces();
    if (pos_ >= s_.size() || s_[pos_] != ']') return false;
    ++pos_;
    return true;
  }
};

std::string Trim(std::string_view v) {
  size_t a = 0, b = v.size();
  while (a < b && IsSpace(v[a])) ++a;
  while (b > a && IsSpace(v[b - 1])) --b;
  return std::string(v.substr(a, b - a));
}

// The seat letter of a hand, 1..4 = W, N, E, S.
char SeatLetter(int hand) { return HandLetter(hand); }

std::string CardName(int code) {
  return std::string(1, static_cast<char>(kSuitSign[SuitOfCard(code)])) + kRanks[RankOfCard(code)];
}

// Parses a [Deal] value into `deal`; the CP866 message of its fault, or "".
std::string ParseDeal(int board, const std::string& value, DealCards& deal) {
  const std::string v = Trim(value);
  static const std::string kFirst = "WNESwnes";
  if (v.size() < 2 || v[1] != ':' || kFirst.find(v[0]) == std::string::npos)
    return BoardMsg(board, "расклад должен начинаться с N:, E:, S: или W:");
  const int first = static_cast<int>(kFirst.find(v[0]) % 4) + 1;
  std::vector<std::string> hands;
  std::string word;
  for (char c : v.substr(2) + " ") {
    if (IsSpace(c)) {
      if (!word.empty()) hands.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (hands.size() != 4) return BoardMsg(board, "в раскладе не четыре руки");

  std::array<int, 53> holder{};
  std::array<std::vector<int>, 5> cards;
  for (int i = 0; i < 4; ++i) {
    const int hand = (first - 1 + i) % 4 + 1;  // clockwise: W, N, E, S
    const std::string seat(1, SeatLetter(hand));
    const std::string& h = hands[static_cast<size_t>(i)];
    if (h == "-") return BoardMsg(board, "рука " + seat + " не указана (-)");
    int suit = 1;
    for (char c : h) {
      if (c == '.') {
        if (++suit > 4) return BoardMsg(board, "у " + seat + " больше четырех мастей");
        continue;
      }
      const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      const char* r = upper ? std::strchr(kRanks, upper) : nullptr;
      if (!r) return BoardMsg(board, "у " + seat + " неверная карта " + std::string(1, c));
      const int code = 13 * (suit - 1) + static_cast<int>(r - kRanks) + 1;
      if (holder[code]) return BoardMsg(board, "") + Cp866("карта ") + CardName(code) + Cp866(" два раза");
      holder[code] = hand;
      cards[hand].push_back(code);
    }
    if (suit != 4) return BoardMsg(board, "у " + seat + " не четыре масти");
    if (cards[hand].size() != 13)
      return BoardMsg(board, "у " + seat + " " + std::to_string(cards[hand].size()) + " карт вместо 13");
  }
  for (int hand = 1; hand <= 4; ++hand) {
    std::sort(cards[hand].begin(), cards[hand].end());
    for (int i = 0; i < 13; ++i) deal.cards[13 * (hand - 1) + i] = static_cast<uint8_t>(cards[hand][i]);
  }
  deal.scored = 0;
  return {};
}

}  // namespace

std::string PbnDeal(const DealCards& deal) {
  return "N:" + HandText(deal, kNorth) + " " + HandText(deal, kEast) + " " + HandText(deal, kSouth) + " " +
         HandText(deal, kWest);
}

std::string PbnDoubleDummyTricks(const TrickTable& table) {
  std::string out;
  for (int hand : kDeclarers)
    for (int strain : kTagStrains) out += "0123456789abcd"[table.tricks[hand - 1][strain]];
  return out;
}

std::string PbnOptimumScore(const ParResult& par) { return "NS " + std::to_string(par.score); }

std::string PbnParContract(const ParResult& par) {
  if (par.contracts.empty()) return "Pass";
  std::string out;
  for (const ParContract& c : par.contracts) {
    if (!out.empty()) out += ", ";
    out += kParSeatNames[static_cast<int>(c.seats)];
    out += ' ';
    out += std::to_string(c.level);
    out += kStrainNames[c.strain];
    if (c.undertricks > 0) out += "X-" + std::to_string(c.undertricks);
    if (c.overtricks > 0) out += "+" + std::to_string(c.overtricks);
  }
  return out;
}

std::string PbnDate(int year, int month, int day) {
  char buf[32];
  if (month < 1 || day < 1)
    std::snprintf(buf, sizeof buf, "%04d.??.??", year);
  else
    std::snprintf(buf, sizeof buf, "%04d.%02d.%02d", year, month, day);
  return buf;
}

std::string PbnFile(std::string_view event, std::string_view date, const std::vector<DealCards>& deals,
                    const std::vector<BoardAnalysis>& analyses, const std::vector<std::vector<PbnTable>>& tables) {
  std::string out = std::string("% PBN 2.1") + kEol + "% EXPORT" + kEol + "%Content-type: text/x-pbn; charset=UTF-8" +
                    kEol + "% Creator: Kalvado" + kEol;
  for (size_t k = 0; k < deals.size(); ++k) {
    const int board = static_cast<int>(k) + 1;
    out += kEol;
    out += Tag("Event", event);
    out += Tag("Site", "?");
    out += Tag("Date", date);
    out += Tag("Board", std::to_string(board));
    for (const char* seat : {"West", "North", "East", "South"}) out += Tag(seat, "?");
    out += Tag("Dealer", std::string(1, SeatLetter(BoardDealer(board))));
    out += Tag("Vulnerable", VulnerableName(BoardVulnerability(board)));
    out += Tag("Deal", PbnDeal(deals[k]));
    out += Tag("Scoring", "Butler");
    out += Tag("Declarer", "?");
    out += Tag("Contract", "?");
    out += Tag("Result", "?");
    if (k < analyses.size()) {
      const BoardAnalysis& a = analyses[k];
      out += Tag("DoubleDummyTricks", PbnDoubleDummyTricks(a.tricks));
      out += Tag("OptimumScore", PbnOptimumScore(a.par));
      out += Tag("ParContract", PbnParContract(a.par));
      out += Tag("OptimumResultTable", "Declarer;Denomination\\2R;Result\\2R", false);
      for (int hand : kDeclarers)
        for (int strain : kTagStrains) {
          char row[16];
          std::snprintf(row, sizeof row, "%c %2s %2d", SeatLetter(hand), kStrainNames[strain],
                        a.tricks.tricks[hand - 1][strain]);
          out += row;
          out += kEol;
        }
    }
    if (k < tables.size())
      for (const PbnTable& t : tables[k]) {
        out += Tag(t.name, t.columns, false);
        for (const std::string& row : t.rows) out += row + kEol;
      }
  }
  return out;
}

bool LooksLikePbn(std::string_view bytes) {
  size_t i = bytes.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
  while (i < bytes.size()) {
    const char c = bytes[i];
    if (IsSpace(c) || c == '\n') {
      ++i;
    } else if (c == ';') {
      const size_t nl = bytes.find('\n', i);
      if (nl == std::string_view::npos) return false;
      i = nl + 1;
    } else if (c == '{') {
      const size_t end = bytes.find('}', i);
      if (end == std::string_view::npos) return false;
      i = end + 1;
    } else {
      return c == '%' || c == '[';
    }
  }
  return false;
}

PbnDeals ReadPbnDeals(std::string_view bytes) {
  PbnDeals out;
  std::vector<Game> games;
  if (std::string e = Scanner(bytes).Run(games); !e.empty()) {
    out.error = e;
    return out;
  }
  std::map<int, std::pair<DealCards, int>> boards;  // board -> deal, line of its [Board]
  for (const Game& g : games) {
    const TagPair* board_tag = nullptr;
    const TagPair* deal_tag = nullptr;
    for (const TagPair& t : g) {
      if (t.name == "Board" && !board_tag) board_tag = &t;
      if (t.name == "Deal" && !deal_tag) deal_tag = &t;
    }
    if (!deal_tag && !board_tag) continue;  // a game of other tags only
    if (!board_tag) {
      out.error = LineMsg(deal_tag->line, "у сдачи нет номера (тега Board)");
      return out;
    }
    const std::string number = Trim(board_tag->value);
    int board = 0;
    const bool digits = !number.empty() && number.size() <= 4 &&
                        std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digits) board = std::stoi(number);
    if (board < 1) {
      out.error = LineMsg(board_tag->line, "неверный номер сдачи \"" + number + "\"");
      return out;
    }
    if (board > kMaxImportBoards) {
      out.error = BoardMsg(board, "номер больше " + std::to_string(kMaxImportBoards));
      return out;
    }
    if (const auto seen = boards.find(board); seen != boards.end()) {
      out.error = BoardMsg(board, "номер повторяется (строки " + std::to_string(seen->second.second) + " и " +
                                      std::to_string(board_tag->line) + ")");
      return out;
    }
    if (!deal_tag) {
      out.error = BoardMsg(board, "нет расклада (тега Deal)");
      return out;
    }
    DealCards deal;
    if (std::string e = ParseDeal(board, deal_tag->value, deal); !e.empty()) {
      out.error = e;
      return out;
    }
    boards[board] = {deal, board_tag->line};
  }
  if (boards.empty()) {
    out.error = Msg("В файле нет ни одной сдачи (тега Deal)");
    return out;
  }
  const int last = boards.rbegin()->first;
  for (int k = 1; k <= last; ++k)
    if (!boards.count(k)) {
      out.error = Msg("Нет сдачи " + std::to_string(k) + " (в файле сдачи до " + std::to_string(last) + ")");
      return out;
    }
  for (const auto& [board, entry] : boards) out.deals.push_back(entry.first);
  return out;
}
