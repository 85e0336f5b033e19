// Small hand-made deals and helpers shared by the deal tests.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "store/records.h"

// A deal from the four hands' card codes (West, North, East, South).
inline DealCards MakeDeal(std::vector<int> w, std::vector<int> n, std::vector<int> e, std::vector<int> s) {
  DealCards d;
  int at = 0;
  for (auto* hand : {&w, &n, &e, &s}) {
    std::sort(hand->begin(), hand->end());
    for (int c : *hand) d.cards[at++] = static_cast<uint8_t>(c);
  }
  return d;
}

// The 13 cards of suit 1..4.
inline std::vector<int> WholeSuit(int suit) {
  std::vector<int> v;
  for (int c = 1; c <= 13; ++c) v.push_back(13 * (suit - 1) + c);
  return v;
}

// A picture row written with $ # @ & for the suit signs, as screen bytes.
inline std::string Signs(std::string row) {
  for (auto& ch : row) {
    if (ch == '$') ch = 6;
    else if (ch == '#') ch = 3;
    else if (ch == '@') ch = 4;
    else if (ch == '&') ch = 5;
  }
  return row;
}
