// Points to IMPs, and the code of a director's score kept in a table's
// `score` field.
#pragma once
#include <cstdint>
#include <optional>

// IMPs for a difference in points (table score minus datum), with the sign
// of the difference. The range boundaries lie halfway between multiples of
// 10, so a datum that is not a multiple of 10 needs no rounding.
int16_t ImpsForDifference(int difference);

// A score above 8000 in absolute value is a director's score.
inline constexpr int kDirectorScoreLimit = 8000;
// The datum a director's table keeps instead of a computed one.
inline constexpr int16_t kDirectorDatum = 9999;
// What an entry that cannot be read as two numbers is stored as.
inline constexpr int16_t kUnreadableDirectorScore = -11111;
// The range of each part that the code reads back unchanged.
inline constexpr int kDirectorPartMin = -75;
inline constexpr int kDirectorPartMax = 24;

bool IsDirectorScore(int score);

// The two adjustments of a director's score: `ns` for North-South (also
// kept in the table's `imps`), `ew` for East-West.
struct DirectorParts {
  int16_t ns = 0;
  int16_t ew = 0;
};

// The stored `score` for adjustments ns and ew: -(10000 + 100 a' + b'),
// a negative part taken plus 100. Nullopt when a part lies outside
// -75..24, which the code could not give back as it was typed.
std::optional<int16_t> EncodeDirectorScore(int ns, int ew);
// The parts of a stored director's score; a part above 24 stands for
// itself minus 100.
DirectorParts DecodeDirectorScore(int16_t score);
