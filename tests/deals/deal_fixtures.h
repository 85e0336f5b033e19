// Small hand-made deals and helpers shared by the deal tests.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "store/deal_set.h"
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

#include "platform/files.h"
#include "shell/app.h"

// A set of `n` boards in the year's deal files, open as at start-up: board k
// has the picture row 1 "board k" and the cards of a rotated pack, the scored
// flag set on boards 3, 6, 9 ...
inline DealPicture NumberedPicture(int k) {
  DealPicture p;
  for (auto& row : p.rows) row = std::string(36, ' ');
  const std::string title = "board " + std::to_string(k);
  p.rows[0].replace(0, title.size(), title);
  p.rows[7].replace(5, 3, "\x06 A");
  return p;
}
inline DealCards NumberedCards(int k) {
  DealCards d;
  for (int i = 0; i < 52; ++i) d.cards[i] = static_cast<uint8_t>((i + k) % 52 + 1);
  d.scored = k % 3 == 0 ? 1 : 0;
  return d;
}
inline void WriteDealSet(App& app, const std::vector<DealCards>& deals) {
  RecordFile b, s;
  CreateRecords(b, app.dir, "boards" + app.run.YearSuffix, kDealPictureSize);
  CreateRecords(s, app.dir, "statist" + app.run.YearSuffix, kDealCardsSize);
  for (size_t k = 1; k <= deals.size(); ++k) {
    WriteRecord(b, EncodeDealPicture(NumberedPicture(static_cast<int>(k))).data());
    WriteRecord(s, EncodeDealCards(deals[k - 1]).data());
  }
  CloseRecords(b);
  CloseRecords(s);
  OpenPictureFile(app, app.dir, "boards" + app.run.YearSuffix);
  OpenCardFile(app, app.dir, "statist" + app.run.YearSuffix);
  app.run.DealCount = static_cast<int16_t>(deals.size());
  app.run.NoDealFile = false;
}
inline void MakeDealSet(App& app, int n) {
  std::vector<DealCards> deals;
  for (int k = 1; k <= n; ++k) deals.push_back(NumberedCards(k));
  WriteDealSet(app, deals);
}
