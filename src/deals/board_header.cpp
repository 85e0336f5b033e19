#include "deals/board_header.h"

namespace {

const char* const kDealerLetters[4] = {"W", "N", "E", "S"};  // by board mod 4

// Vulnerability field by board mod 16.
const char* const kVulnerable[16] = {
    " EW ", " -- ", " NS ", " EW ", "BOTH", " NS ", " EW ", "BOTH",
    " -- ", " EW ", "BOTH", " -- ", " NS ", "BOTH", " -- ", " NS ",
};

}  // namespace

std::string BoardHeaderText(int board) {
  int r = board % 16;
  if (r < 0) r += 16;  // the rotation continues below board 1 as well
  return std::string(" DLR : ") + kDealerLetters[r % 4] + ",VUL : " + kVulnerable[r];
}
