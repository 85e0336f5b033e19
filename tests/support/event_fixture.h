// An event of 1998 created through the parameter form, with a deal set of
// 170 boards whose pictures are recognisable, ready for result entry: no
// discards, so that four tables score.
#pragma once
#include <initializer_list>
#include <string>

#include "store/fileset.h"
#include "support/setup_fixture.h"

namespace event_test {

// Picture line i of board b: "b<board>-<line>" padded to 36 characters.
inline std::string PictureLine(int board, int line) {
  std::string s = "b" + std::to_string(board) + "-" + std::to_string(line);
  s.resize(36, '.');
  return s;
}

inline void MakePictures(TestApp& t) {
  std::string boards;
  for (int b = 1; b <= 170; ++b) {
    std::string rec(kDealPictureSize, '\0');
    for (int i = 0; i < 15; ++i) {
      rec[static_cast<size_t>(i) * 37] = 36;
      rec.replace(static_cast<size_t>(i) * 37 + 1, 36, PictureLine(b, i + 1));
    }
    boards += rec;
  }
  t.WriteFile("boards.98", boards);
  t.WriteFile("statist.98", std::string(170 * kDealCardsSize, '\0'));
}

// pairs, boards per match, VP scale as typed in the form.
inline void CreateEvent(TestApp& t, const std::string& pairs, const std::string& boards, const std::string& scale = "16") {
  setup_test::CreateThroughSchedule(t, {pairs, scale, boards, true, nullptr});
  MakePictures(t);
  OpenDealFiles(t.app);
  t.app.tour.wp.discard_count = 0;
  t.app.tour.info.discard_count = 0;
}

// Scores typed straight into the board's records, table by table.
inline void SetBoard(TestApp& t, int board, std::initializer_list<int> scores) {
  int k = 1;
  for (int s : scores) t.app.tour.grid.at(board, k++).score = static_cast<int16_t>(s);
}

// `n` cells of screen row `row` from column `col`, as UTF-8.
inline std::string Cells(const TestApp& t, int row, int col, int n) {
  return Cp866ToUtf8(RowBytes(t.app.con.vm, row).substr(static_cast<size_t>(col - 1), static_cast<size_t>(n)));
}

// A 16-bit word of a file, little-endian, at byte `at`.
inline int Word(const std::string& bytes, size_t at) {
  if (at + 2 > bytes.size()) return -99999;
  return static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8));
}

}  // namespace event_test
