#include "deals/statistics.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "deals/deal_build.h"
#include "platform/cp866.h"

const std::array<int, kPatternCount + 1> HandPatterns = {
    0,    4441, 4432, 4333, 5530,  5521,  5440,  5431,  5422,  5332,  6610,  6520,  6511, 6430,
    6421, 6331, 6322, 7600, 7510,  7420,  7411,  7330,  7321,  7222,  8500,  8410,  8320, 8311,
    8221, 9400, 9310, 9220, 9211,  10300, 10210, 10111, 11200, 11110, 12100, 13000,
};

const std::array<double, kPatternCount + 1> PatternPercent = {
    0,
    2.99,  21.55, 10.54, 0.89,  3.17,   1.24,  12.93,   10.58,    15.52,      0.07,           // 1-10
    0.65,  0.70,  1.32,  4.70,  3.45,   5.64,  0.005,   0.11,     0.36,       0.39,           // 11-20
    0.26,  1.88,  0.51,  0.003, 0.045,  0.11,  0.12,    0.19,     0.001,      0.01,           // 21-30
    0.008, 0.017, 0.00015, 0.001, 0.0004, 0.000011, 0.000024, 0.00000032, 0.00000000016,  // 31-39
};

const std::array<double, kMaxPoints + 1> PointPercent = {
    0.36, 0.78,  1.36,  2.46,  3.84,  5.18,   6.55,   8.02,    8.89,     9.35,
    9.40, 8.94,  8.02,  6.91,  5.69,  4.42,   3.31,   2.36,    1.60,     1.03,
    0.64, 0.37,  0.21,  0.11,  0.056, 0.026,  0.011,  0.005,   0.002,    0.0007,
    0.0002, 0.0001, 0.00002, 0.000003, 0.000001, 0, 0, 0,
};

namespace {

const char* const kPatternHeader = "Расклад      Реально      Теоретически";
const char* const kPointFileHeader = "Очки      Реально      Теоретически";

std::string Format(const char* fmt, auto... args) {
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, args...);
  return buf;
}

// The observed share of a count in percent: 25 x count / boards (four hands a board).
double Observed(int count, int boards) { return 25.0 * count / boards; }

}  // namespace

int HandPoints(const DealCards& d, int hand) {
  int points = 0;
  const uint8_t* cards = HandCards(d, hand);
  for (int i = 0; i < 13; ++i) {
    const int r = cards[i] % 13;
    if (r >= 1 && r <= 4) points += 5 - r;
  }
  return points;
}

int HandPatternCode(const DealCards& d, int hand) {
  auto len = SuitLengths(d, hand);
  std::sort(len.begin() + 1, len.end(), std::greater<int>());
  return 1000 * len[1] + 100 * len[2] + 10 * len[3] + len[4];
}

int PatternNumber(int code) {
  for (int i = 1; i <= kPatternCount; ++i)
    if (HandPatterns[i] == code) return i;
  return 0;
}

BoardFigures CountBoard(DealTally& t, const DealCards& d) {
  BoardFigures f;
  for (int h = 1; h <= 4; ++h) {
    f.points[h] = std::clamp(HandPoints(d, h), 0, kMaxPoints);
    ++t.points[f.points[h]];
    t.total[h] += f.points[h];
    f.pattern[h] = PatternNumber(HandPatternCode(d, h));
    if (f.pattern[h] > 0) ++t.pattern[f.pattern[h]];  // a damaged record has no pattern
  }
  return f;
}

std::string BoardLine(int board, const BoardFigures& f) {
  return Format("%3d) %4d%4d%4d%4d       ", board, f.points[1], f.points[2], f.points[3], f.points[4]);
}

std::string PatternLine(const DealTally& t, int i, int boards, bool for_file) {
  const std::string code = for_file ? Format("%d", HandPatterns[i]) : Format("%5d", HandPatterns[i]);
  return code + Format("  -   %3d%8.3f%10.5f", t.pattern[i], Observed(t.pattern[i], boards), PatternPercent[i]);
}

std::string PointLine(const DealTally& t, int p, int boards, bool for_file) {
  if (for_file) return Format("%3d%3d%8.3f%14.3f", p, t.points[p], Observed(t.points[p], boards), PointPercent[p]);
  return Format("%3d%9d%8.3f%13.5f", p, t.points[p], Observed(t.points[p], boards), PointPercent[p]);
}

std::string AverageLine(const DealTally& t, int hand, int boards) {
  return Format("%c - %8.3f", HandLetter(hand), static_cast<double>(t.total[hand]) / boards);
}

std::vector<std::string> StatisticsReport(const DealTally& t, int boards) {
  std::vector<std::string> lines;
  lines.push_back(Cp866(kPatternHeader));
  for (int i = 1; i <= kPatternCount; ++i) lines.push_back(PatternLine(t, i, boards, true));
  lines.push_back(Cp866(kPointFileHeader));
  for (int p = 0; p <= kMaxPoints; ++p) lines.push_back(PointLine(t, p, boards, true));
  for (int h = 1; h <= 4; ++h) lines.push_back(AverageLine(t, h, boards));
  lines.push_back("");
  return lines;
}
