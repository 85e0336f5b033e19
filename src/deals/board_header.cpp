#include "deals/board_header.h"

#include "scoring/score_check.h"

namespace {

const char* const kDealerLetters[4] = {"W", "N", "E", "S"};  // by board mod 4

const char* VulnerableText(Vulnerability v) {
  if (v.ns && v.ew) return "BOTH";
  if (v.ns) return " NS ";
  if (v.ew) return " EW ";
  return " -- ";
}

}  // namespace

// Board mod 4: 1 North, 2 East, 3 South, 0 West; the rotation continues
// below board 1 as well.
int BoardDealer(int board) {
  const int r = ((board % 4) + 4) % 4;
  return r == 0 ? 1 : r + 1;
}

std::string BoardHeaderText(int board) {
  return std::string(" DLR : ") + kDealerLetters[BoardDealer(board) - 1] + ",VUL : " +
         VulnerableText(BoardVulnerability(board));
}
