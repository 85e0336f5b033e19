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

std::string BoardHeaderText(int board) {
  int r = board % 4;
  if (r < 0) r += 4;  // the rotation continues below board 1 as well
  return std::string(" DLR : ") + kDealerLetters[r] + ",VUL : " + VulnerableText(BoardVulnerability(board));
}
