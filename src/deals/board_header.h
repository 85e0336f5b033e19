// Who deals and who is vulnerable on a board, by the duplicate rotation of
// 16 boards, as the 19-character text that follows a board number.
#pragma once
#include <string>

#include "store/board.h"

// " DLR : " + dealer letter + ",VUL : " + " -- ", " NS ", " EW " or "BOTH".
std::string BoardHeaderText(int board);
