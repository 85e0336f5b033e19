// The 9-pair event of tests/data/reports/event9 in memory: event.txt read
// into a Tournament as the store and the round computation would leave it,
// and the deal pictures of pictures.txt. The expected report files next to
// them come from make_expected.py, written from the report rules alone.
#pragma once
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp866.h"
#include "platform/files.h"
#include "store/records.h"
#include "store/tournament.h"

inline std::string EventDir() { return std::string(KALVADO_SOURCE_DIR) + "/tests/data/reports/event9"; }

// The bytes of an expected report file.
inline std::string ExpectedReport(const std::string& name) {
  std::ifstream in(EventDir() + "/expected/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Lines as the report files hold them: CP866, each followed by CR LF.
inline std::string JoinCrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

// "$#@&" as the suit-sign bytes the store holds.
inline std::string StoredSigns(std::string s) {
  for (char& c : s) c = c == '$' ? 6 : c == '#' ? 3 : c == '@' ? 4 : c == '&' ? 5 : c;
  return s;
}

inline Tournament LoadEvent() {
  Tournament t;
  std::ifstream in(EventDir() + "/event.txt");
  std::string line;
  for (auto& row : t.match.at) row.fill(-1);
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ls(line);
    std::string word;
    ls >> word;
    if (word == "pairs") {
      ls >> t.wp.pairs;
    } else if (word == "boards") {
      ls >> t.wp.boards_per_match;
    } else if (word == "scale") {
      ls >> t.wp.vp_scale;
    } else if (word == "unit") {
      ls >> t.wp.PenaltyUnit;
    } else if (word == "last_board") {
      int b;
      ls >> b;
      t.info.last_board = static_cast<int16_t>(b);
    } else if (word == "name") {
      int p;
      ls >> p;
      std::string name;
      std::getline(ls >> std::ws, name);
      name = Cp866(name);
      name.resize(36, ' ');  // the names entry pads to 36
      t.names[p] = name;
      t.short_names[p] = name.substr(0, 25);
    } else if (word == "penalty") {
      int p, c;
      ls >> p >> c;
      t.penalty.at[p][t.wp.pairs] = static_cast<int16_t>(c);  // column rounds + 1
    } else if (word == "match" || word == "seat") {
      int r, tb, a, b;
      ls >> r >> tb >> a >> b;
      t.seating[r][tb] = Seat{static_cast<uint8_t>(a), static_cast<uint8_t>(b)};
      if (word == "match") {
        int x, y;
        ls >> x >> y;
        t.round_vp.at[a][r] = static_cast<int16_t>(x);
        t.round_vp.at[b][r] = static_cast<int16_t>(y);
        t.match.at[a][b] = static_cast<int16_t>(x);
        t.match.at[b][a] = static_cast<int16_t>(y);
      }
    } else if (word == "result") {
      int b, tb, score, datum, imps;
      ls >> b >> tb >> score >> datum >> imps;
      std::string contract;
      if (ls.peek() == ' ') ls.get();
      std::getline(ls, contract);
      contract = StoredSigns(contract);
      contract.resize(15, ' ');
      TableResult& r = t.grid.at(b, tb);
      r.score = static_cast<int16_t>(score);
      r.datum = static_cast<int16_t>(datum);
      r.imps = static_cast<int16_t>(imps);
      r.contract = contract;
    }
  }
  t.wp.total_boards = (t.wp.pairs - 1) * t.wp.boards_per_match;
  t.info.pairs = static_cast<uint8_t>(t.wp.pairs);
  // Every board record holds the seating of its round.
  for (int b = 1; b <= t.wp.total_boards; ++b)
    for (int tb = 1; tb <= ShapeOf(t.wp).tables; ++tb) {
      const Seat& s = t.seating[(b - 1) / t.wp.boards_per_match + 1][tb];
      t.grid.at(b, tb).ns_pair = s.ns;
      t.grid.at(b, tb).ew_pair = s.ew;
    }
  return t;
}

// The deal pictures of boards 1-10 (index 0 = board 1), suit glyph bytes.
inline std::vector<DealPicture> LoadPictures() {
  std::ifstream in(EventDir() + "/pictures.txt");
  std::vector<DealPicture> pics;
  std::string line;
  int row = 0;
  while (std::getline(in, line)) {
    if (line.rfind("board ", 0) == 0) {
      pics.emplace_back();
      row = 0;
    } else if (!line.empty() && line[0] == '|') {
      pics.back().rows[row++] = Cp866(line.substr(1, line.size() - 2));
    }
  }
  return pics;
}
