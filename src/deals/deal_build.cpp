#include "deals/deal_build.h"

#include <algorithm>

namespace {

constexpr uint16_t kKeyRange = 65535;  // keys are drawn below this

// Writes `text` into a picture row from `column`, cut at column 36.
void Put(std::string& row, int column, const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const int c = column + static_cast<int>(i);
    if (c >= 1 && c <= kPictureColumns) row[c - 1] = text[i];
  }
}

// The sign, a blank and the rank letters of one suit of a hand.
std::string SuitLine(const DealCards& d, int hand, int suit) {
  static const std::string letters = RankLetters();
  std::string line(1, static_cast<char>(kSuitSign[suit]));
  line += ' ';
  const uint8_t* cards = HandCards(d, hand);
  for (int i = 0; i < 13; ++i)
    if (SuitOfCard(cards[i]) == suit) line += letters[cards[i] - 1];
  if (line.size() == 2) line.resize(1);  // a void shows the sign alone
  return line;
}

int LongestSuit(const DealCards& d, int hand) {
  const auto len = SuitLengths(d, hand);
  return *std::max_element(len.begin() + 1, len.end());
}

// Draws the four suits of a hand on rows first..first+3 with the sign at `column`.
void PutHand(DealPicture& p, const DealCards& d, int hand, int first_row, int column) {
  for (int suit = 1; suit <= 4; ++suit) Put(p.rows[first_row + suit - 2], column, SuitLine(d, hand, suit));
}

}  // namespace

std::string RankLetters() {
  std::string s;
  for (int i = 0; i < 4; ++i) s += "AKQJX98765432";
  return s;
}

std::array<uint8_t, 52> ShuffleValues(const std::array<uint16_t, 52>& keys) {
  std::array<uint8_t, 52> p{};
  for (int i = 0; i < 52; ++i) {
    int above = 0;
    for (int j = 0; j < 52; ++j)
      if (keys[j] > keys[i] || (keys[j] == keys[i] && j < i)) ++above;
    p[i] = static_cast<uint8_t>(1 + above);
  }
  return p;
}

DealCards DealRoundTable(const std::array<uint8_t, 52>& values) {
  DealCards d;
  for (int i = 0; i < 52; ++i) d.cards[13 * (i % 4) + i / 4] = values[i];
  for (int h = 0; h < 4; ++h) std::sort(d.cards.begin() + 13 * h, d.cards.begin() + 13 * (h + 1));
  d.scored = 0;
  return d;
}

DealCards BuildBoard(DealRandom& r) {
  std::array<uint16_t, 52> keys{};
  for (auto& k : keys) k = RandomBelow(r, kKeyRange);
  return DealRoundTable(ShuffleValues(keys));
}

std::array<int, 5> SuitLengths(const DealCards& d, int hand) {
  std::array<int, 5> len{};
  const uint8_t* cards = HandCards(d, hand);
  for (int i = 0; i < 13; ++i)
    if (cards[i] >= 1 && cards[i] <= 52) ++len[SuitOfCard(cards[i])];
  return len;
}

DealPicture DrawDealPicture(const DealCards& d) {
  DealPicture p;
  for (auto& row : p.rows) row.assign(kPictureColumns, ' ');
  const int v = LongestSuit(d, kWest) + 10;

  // A suit line of h's longest suit ends at sign column + 1 + length. A hand
  // that would pass column 36 moves left just far enough; East never onto
  // the compass letters (it then keeps column v + 8 and is cut at 36).
  auto fitted = [&](int hand, int column, int leftmost) {
    const int last = column + 1 + LongestSuit(d, hand);
    if (last > kPictureColumns) column = std::max(leftmost, column - (last - kPictureColumns));
    return column;
  };
  const int north_south_leftmost = 1;
  PutHand(p, d, kNorth, 2, fitted(kNorth, v + 1, north_south_leftmost));
  PutHand(p, d, kWest, 7, 6);
  PutHand(p, d, kEast, 7, fitted(kEast, v + 11, v + 8));
  PutHand(p, d, kSouth, 12, fitted(kSouth, v + 1, north_south_leftmost));

  Put(p.rows[6], v + 4, "N");
  Put(p.rows[7], v + 1, "W");
  Put(p.rows[7], v + 7, "E");
  Put(p.rows[8], v + 4, "S");
  return p;
}
