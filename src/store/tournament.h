// The tournament of the year in memory, from its opening to the exit, and
// the files it lives in.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"
#include "store/header_file.h"
#include "store/records.h"

// The working copies of the TournamentInfo fields.
struct WorkParams {
  int pairs = 0;
  int boards_per_match = 9;
  int vp_scale = 8;
  int discard_count = 2;
  int total_boards = 153;
  double PenaltyUnit = 0.25;
  bool own_result_excluded = false;
  bool manual_seating = false;
  int tables_field = 8;  // the copy of the record's own field
};

// The fields a new event may have: 8 to 32 pairs.
inline constexpr int kMinPairs = 8;
constexpr bool PairsAllowed(int pairs) { return pairs >= kMinPairs && pairs <= kMaxPairs; }

// The tables a field of `pairs` pairs needs: (pairs + 1) div 2, an odd field
// leaving one place empty.
constexpr int TablesFor(int pairs) { return (pairs + 1) / 2; }

// The rounds of a complete round robin of `pairs` pairs, as a new event is
// set up: an even field plays pairs - 1 rounds, an odd one pairs rounds over
// pairs + 1 positions, the highest position being the sit-out, so that every
// pair meets every other once and sits out once.
constexpr int RoundsFor(int pairs) { return pairs <= 0 ? 0 : pairs % 2 == 1 ? pairs : pairs - 1; }
// The boards of a new event: every round's boards_per_match.
constexpr int TotalBoardsFor(int pairs, int boards_per_match) { return RoundsFor(pairs) * boards_per_match; }

// Whether an event of an odd field was set up with pairs - 1 rounds, as
// events once were: its total of (pairs - 1) x boards per match tells it apart.
constexpr bool OlderOddField(int pairs, int boards_per_match, int total_boards) {
  return pairs > 0 && pairs % 2 == 1 && total_boards == (pairs - 1) * boards_per_match;
}

// The rounds of an event with these parameters; an older odd field keeps the
// rounds it was made with.
int RoundsOf(int pairs, int boards_per_match, int total_boards);

// The dimensions of a tournament from its working parameters, kept within
// the arrays whatever the parameters say; `fits` tells whether they needed
// no cut.
struct TournamentShape {
  int pairs = 0;             // 0..32
  int tables = 0;            // TablesFor(pairs), at most 16
  int positions = 0;         // 2 * tables
  int rounds = 0;            // RoundsOf the parameters, 0..31
  int boards_per_match = 0;  // 0 or more
  bool fits = true;          // pairs and rounds within the arrays as given
  // The boards of a round: FirstBoard .. LastBoard (none when no boards a match).
  int FirstBoard(int round) const { return (round - 1) * boards_per_match + 1; }
  int LastBoard(int round) const { return round * boards_per_match; }
};

TournamentShape ShapeOf(const WorkParams& wp);

// The position that belongs to no pair in an odd field (pairs + 1): whoever
// faces it sits the round out. 0 in an even field.
inline int SitOutPosition(const TournamentShape& s) { return s.positions > s.pairs ? s.pairs + 1 : 0; }
// Whether `number`, where a pair number stands in a seating, is the sit-out.
inline bool IsSitOut(const TournamentShape& s, int number) { return number > 0 && number == SitOutPosition(s); }
// A pair number of a seating right-aligned in `width` columns; the sit-out,
// which is no pair, is left blank.
std::string SeatNumber(const TournamentShape& s, int number, int width);

// The PenaltyTable column that holds each pair's number of penalties: rounds + 1.
inline int PenaltyCountColumn(const WorkParams& wp) { return ShapeOf(wp).rounds + 1; }

struct Seat {
  uint8_t ns = 0;
  uint8_t ew = 0;
};

// [round 1..31][table 1..16]; index 0 unused.
using SeatingTable = std::array<std::array<Seat, kMaxTables + 1>, kMaxRounds + 1>;

struct ResultGrid {
  std::vector<TableResult> cells = std::vector<TableResult>(kMaxBoards * kMaxTables);
  TableResult& at(int board, int table) { return cells[(board - 1) * kMaxTables + (table - 1)]; }
  const TableResult& at(int board, int table) const { return cells[(board - 1) * kMaxTables + (table - 1)]; }
};

// How a pair's round without a match (the sit-out of an odd field) is
// scored: the draw, a fixed number of VP, or the pair's own average VP over
// its played matches (settled when the standings are made).
enum class ByeRule : uint8_t { kDraw = 0, kFixed = 1, kOwnAverage = 2 };
struct ByeSetting {
  ByeRule rule = ByeRule::kDraw;
  int fixed_hundredths = 0;  // kFixed: the VP, in hundredths of a VP
  friend bool operator==(const ByeSetting&, const ByeSetting&) = default;
};

struct Tournament {
  TournamentInfo info;
  WorkParams wp;
  ResultGrid grid;
  MatchTable match;          // [i][j]
  Matrix32 round_vp;         // RoundVpTable: [pair][round]
  PenaltyTable penalty;      // [pair][round], [pair][rounds + 1] = penalty count
  std::array<std::string, kMaxPairs + 1> names;        // CP866, capacity 36
  std::array<std::string, kMaxPairs + 1> short_names;  // ShortName: first 25 characters
  bool names_loaded = false;
  SeatingTable seating{};
  std::array<bool, kMaxRounds + 1> RoundComplete{};
  ByeSetting bye;  // the Bye file of the year; the draw without one
  std::string title = std::string(kUntitled);  // CP866: the event's title, from its header file
};

// The open files of the year.
struct StoreFiles {
  RecordFile boards;   // DealPicture records
  RecordFile statist;  // DealCards records
  // The card file's scored flags while it is open (board k at k - 1): the
  // last byte of each record as it was read or last written.
  std::vector<uint8_t> scored;
  RecordFile deals;    // TableResult records
  RecordFile tours;    // RoundVp records
  RecordFile tabl;     // the MatchTable
  RecordFile penalty;  // the PenaltyTable
  RecordFile names;    // ParticipantName records
  RecordFile inf;      // the TournamentInfo
  RecordFile colors;   // the two colour words
};
