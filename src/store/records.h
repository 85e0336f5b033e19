// The records of a year's file set, in memory and byte for byte on disk
// (little-endian, strings as a length byte and a fixed capacity, CP866).
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "store/board.h"

inline constexpr int kMaxPairs = 32;
inline constexpr int kMaxTables = 16;
inline constexpr int kMaxRounds = 31;
inline constexpr int kMaxBoards = 170;

// Record sizes.
inline constexpr size_t kTournamentInfoSize = 19;
inline constexpr size_t kTableResultSize = 24;
inline constexpr size_t kRoundVpSize = 64;
inline constexpr size_t kMatrixSize = 2048;
inline constexpr size_t kParticipantNameSize = 37;
inline constexpr size_t kDealPictureSize = 555;
inline constexpr size_t kDealCardsSize = 53;
inline constexpr size_t kColourRecordSize = 2;

// The penalty unit's 6-byte real, kept as its bytes so a stored value is
// written back unchanged.
struct SixByteReal {
  std::array<uint8_t, 6> bytes{};
};
SixByteReal ToSixByteReal(double value);
double FromSixByteReal(const SixByteReal& r);

struct TournamentInfo {
  int16_t last_round = 0;
  int16_t last_board = 0;
  uint8_t names_entered = 0;
  uint8_t pairs = 0;
  SixByteReal penalty_unit = ToSixByteReal(0.25);
  uint8_t boards_per_match = 9;
  uint8_t vp_scale = 8;
  uint8_t total_boards = 153;
  uint8_t auto_seating = 1;
  uint8_t tables = 8;
  uint8_t discard_count = 2;
  uint8_t own_result_excluded = 0;
};

struct TableResult {
  uint8_t ns_pair = 0;
  uint8_t ew_pair = 0;
  int16_t score = 0;
  int16_t datum = 0;
  std::string contract = std::string(15, ' ');  // CP866, at most 15
  int16_t imps = 0;
};

// [1..32 pairs or rounds] of 16-bit values, index 0 unused.
struct RoundVp {
  std::array<int16_t, kMaxPairs + 1> vp{};
};

// [1..32, 1..32] of 16-bit values; index 0 unused in both dimensions.
struct Matrix32 {
  std::array<std::array<int16_t, kMaxPairs + 1>, kMaxPairs + 1> at{};
};
using MatchTable = Matrix32;    // [i, j]: VP of pair i against pair j, -1 before the match
using PenaltyTable = Matrix32;  // [p, r]: compensation; [p, rounds + 1]: penalty count

struct DealPicture {
  std::array<std::string, 15> rows;  // CP866, each stored with length 36
};

struct DealCards {
  std::array<uint8_t, 52> cards{};  // West 0-12, North 13-25, East 26-38, South 39-51
  uint8_t scored = 0;
};

struct ScreenColours {
  int16_t background = 7;
  int16_t text = 15;
};

// Byte images. Decoding reads exactly the record size from `in`.
std::array<uint8_t, kTournamentInfoSize> EncodeTournamentInfo(const TournamentInfo& r);
TournamentInfo DecodeTournamentInfo(const uint8_t* in);
std::array<uint8_t, kTableResultSize> EncodeTableResult(const TableResult& r);
TableResult DecodeTableResult(const uint8_t* in);
std::array<uint8_t, kRoundVpSize> EncodeRoundVp(const RoundVp& r);
RoundVp DecodeRoundVp(const uint8_t* in);
std::array<uint8_t, kMatrixSize> EncodeMatrix(const Matrix32& m);
Matrix32 DecodeMatrix(const uint8_t* in);
std::array<uint8_t, kParticipantNameSize> EncodeName(const std::string& name);
std::string DecodeName(const uint8_t* in);
std::array<uint8_t, kDealPictureSize> EncodeDealPicture(const DealPicture& p);
DealPicture DecodeDealPicture(const uint8_t* in);
std::array<uint8_t, kDealCardsSize> EncodeDealCards(const DealCards& c);
DealCards DecodeDealCards(const uint8_t* in);

// One record of the Colors file (record 0 the background, record 1 the text colour).
std::array<uint8_t, kColourRecordSize> EncodeColourWord(int16_t colour);
int16_t DecodeColourWord(const uint8_t* in);

// A string of capacity `cap` at `out` (cap + 1 bytes): length byte, text, zeros.
void EncodeString(uint8_t* out, size_t cap, const std::string& s);
std::string DecodeString(const uint8_t* in, size_t cap);
