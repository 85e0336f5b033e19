#include "store/board.h"

// Board mod 4: 1 North, 2 East, 3 South, 0 West; the rotation continues
// below board 1 as well.
int BoardDealer(int board) {
  const int r = ((board % 4) + 4) % 4;
  return r == 0 ? kWest : r + 1;
}

Vulnerability BoardVulnerability(int board) {
  // By board mod 16 (board 16 first): E(W), -(none), N(S), B(oth).
  // clang-format off
  static constexpr char kByRest[16] = {'E', '-', 'N', 'E', 'B', 'N', 'E', 'B',
                                       '-', 'E', 'B', '-', 'N', 'B', '-', 'N'};
  // clang-format on
  int r = board % 16;
  if (r < 0) r += 16;
  const char c = kByRest[r];
  return {c == 'N' || c == 'B', c == 'E' || c == 'B'};
}
