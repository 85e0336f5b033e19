#include "deals/board_header.h"

namespace {

const char* VulnerableText(Vulnerability v) { return VulnerabilityName(v, {" -- ", " NS ", " EW ", "BOTH"}); }

}  // namespace

std::string BoardHeaderText(int board) {
  return std::string(" DLR : ") + HandLetter(BoardDealer(board)) +
         ",VUL : " + VulnerableText(BoardVulnerability(board));
}
