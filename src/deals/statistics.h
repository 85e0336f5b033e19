// Statistics of a deal set: high-card points and distribution patterns of
// every hand over a range of boards, beside their theoretical frequencies;
// shown on the screen and written to "Stat98.txt".
#pragma once
#include <array>
#include <string>
#include <vector>

#include "store/records.h"

struct Store;
struct Ui;

inline constexpr int kPatternCount = 39;
inline constexpr int kMaxPoints = 37;

// The 39 patterns (suit lengths in descending order as 1000 l1 + 100 l2 +
// 10 l3 + l4) and their frequencies in percent; index 0 unused.
extern const std::array<int, kPatternCount + 1> HandPatterns;
extern const std::array<double, kPatternCount + 1> PatternPercent;
// Frequency in percent of a hand of p high-card points, p = 0..37.
extern const std::array<double, kMaxPoints + 1> PointPercent;

// The counters of one run.
struct DealTally {
  std::array<int, kPatternCount + 1> pattern{};  // [1..39]
  std::array<int, kMaxPoints + 1> points{};      // [0..37]
  std::array<int, 5> total{};                    // total points of West, North, East, South
};

// One board's figures: each hand's points and pattern number.
struct BoardFigures {
  std::array<int, 5> points{};
  std::array<int, 5> pattern{};
};

int HandPoints(const DealCards& d, int hand);
// The pattern code of a hand (its suit lengths sorted in descending order).
int HandPatternCode(const DealCards& d, int hand);
// The number 1..39 of a pattern code, or 0 for a code not in the table.
int PatternNumber(int code);
// Counts one board into the tally.
BoardFigures CountBoard(DealTally& t, const DealCards& d);

// The lines of the screen and of the report; `boards` is the number examined.
std::string BoardLine(int board, const BoardFigures& f);
std::string PatternLine(const DealTally& t, int i, int boards, bool for_file);
std::string PointLine(const DealTally& t, int p, int boards, bool for_file);
std::string AverageLine(const DealTally& t, int hand, int boards);
// The whole "Stat98.txt" text, line by line (CP866).
std::vector<std::string> StatisticsReport(const DealTally& t, int boards);

// Menu command 27.
void DealStatistics(Ui& ui, Store& store);
