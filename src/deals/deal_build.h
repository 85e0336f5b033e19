// One board of the generator: the shuffle, the deal round the table, the
// sorted hands, and the two forms every board is kept in (the 15 x 36 text
// picture and the card list).
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "deals/deal_random.h"
#include "store/records.h"

inline constexpr int kPictureRows = 15;
inline constexpr int kPictureColumns = 36;

// Card code 1..52: suit 1..4 (spades, hearts, diamonds, clubs), rank index
// 0 (ace) .. 12 (two).
inline int SuitOfCard(int code) { return (code - 1) / 13 + 1; }
inline int RankOfCard(int code) { return (code - 1) % 13; }
// "AKQJX98765432" four times: the letter of card c is character c.
std::string RankLetters();

// The value of every card position: its key's rank in descending order,
// equal keys going to the lower position. A permutation of 1..52.
std::array<uint8_t, 52> ShuffleValues(const std::array<uint16_t, 52>& keys);
// Positions 1, 5, 9 ... to West, 2, 6 ... to North, and so on; each hand
// sorted into ascending card code; the scored flag 0.
DealCards DealRoundTable(const std::array<uint8_t, 52>& values);
// Draws 52 keys below 65535 and deals them.
DealCards BuildBoard(DealRandom& r);

// The cards of one hand (1..4 = West, North, East, South).
inline const uint8_t* HandCards(const DealCards& d, int hand) { return &d.cards[13 * (hand - 1)]; }
// The number of cards of each suit 1..4 in a hand (index 0 unused).
std::array<int, 5> SuitLengths(const DealCards& d, int hand);

// The picture of a deal: 15 rows of 36 characters (suit signs as the screen
// bytes 6, 3, 4, 5).
DealPicture DrawDealPicture(const DealCards& d);
