// Who deals and who is vulnerable on a board, by the duplicate rotation of
// 16 boards, as the 19-character text that follows a board number.
#pragma once
#include <string>

// The dealer of a board: 1..4 = West, North, East, South.
int BoardDealer(int board);

// " DLR : " + dealer letter + ",VUL : " + " -- ", " NS ", " EW " or "BOTH".
std::string BoardHeaderText(int board);
