// A board of duplicate bridge: its hands, suits and strains with their
// letters, who deals it and who is vulnerable on it.
#pragma once
#include <cstdint>
#include <optional>

// Hands and suits, in the order of the deal files.
enum Hand : int { kWest = 1, kNorth = 2, kEast = 3, kSouth = 4 };
enum Suit : int { kSpades = 1, kHearts = 2, kDiamonds = 3, kClubs = 4 };
inline constexpr char kHandLetters[] = "WNES";
// A hand's letter: W, N, E or S.
constexpr char HandLetter(int hand) { return kHandLetters[hand - 1]; }

// The screen bytes of the suit signs, spades first.
inline constexpr uint8_t kSuitSign[5] = {0, 6, 3, 4, 5};
// The suits' letters, spades first.
inline constexpr char kSuitLetters[5] = {0, 'S', 'H', 'D', 'C'};
// The signs that stand for the suits in typed text, spades first.
inline constexpr char kSuitTyped[5] = {0, '$', '#', '@', '&'};

// Strains in the order of the deal files' suits, then no trump.
enum class ContractStrain : int { kSpades, kHearts, kDiamonds, kClubs, kNoTrump };
// The strains' names in that order.
inline constexpr const char* kStrainNames[5] = {"S", "H", "D", "C", "NT"};
// The strain of a letter: a suit's letter, or N for no trump.
constexpr std::optional<ContractStrain> StrainOfLetter(char letter) {
  if (letter == 'N') return ContractStrain::kNoTrump;
  for (int suit = kSpades; suit <= kClubs; ++suit)
    if (letter == kSuitLetters[suit]) return static_cast<ContractStrain>(suit - kSpades);
  return std::nullopt;
}

// The seats and sides of a par result from North round the table:
// N, E, S, W, then the sides NS and EW.
inline constexpr const char* kParSeatNames[6] = {"N", "E", "S", "W", "NS", "EW"};

// The dealer of a board (a Hand), by the duplicate rotation.
int BoardDealer(int board);

struct Vulnerability {
  bool ns = false;
  bool ew = false;
  friend bool operator==(const Vulnerability&, const Vulnerability&) = default;
};

// The vulnerability of a board: the rotation of 16 boards, continued below 1.
Vulnerability BoardVulnerability(int board);

// The four spellings of the vulnerabilities in one format.
struct VulnerabilityNames {
  const char* none;
  const char* ns;
  const char* ew;
  const char* both;
};
constexpr const char* VulnerabilityName(Vulnerability v, const VulnerabilityNames& names) {
  return v.ns && v.ew ? names.both : v.ns ? names.ns : v.ew ? names.ew : names.none;
}
