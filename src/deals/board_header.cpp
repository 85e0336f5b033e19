#include "deals/board_header.h"

namespace {

const char* VulnerableText(Vulnerability v) {
  if (v.ns && v.ew) return "BOTH";
  if (v.ns) return " NS ";
  if (v.ew) return " EW ";
  return " -- ";
}

}  // namespace

std::string BoardHeaderText(int board) {
  return std::string(" DLR : ") + HandLetter(BoardDealer(board)) + ",VUL : " +
         VulnerableText(BoardVulnerability(board));
}
