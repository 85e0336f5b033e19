// Keys as the PC keyboard service delivers them: a character, or for an
// extended key a zero character and its scan code.
#pragma once
#include <cstdint>

struct Key {
  uint8_t ch = 0;    // the character; 0 for an extended key
  uint8_t scan = 0;  // the scan code of an extended key (0 for characters)

  constexpr bool Extended() const { return ch == 0; }
  // "The character, or for an extended key its scan code": the one byte that
  // most of the program compares.
  constexpr uint8_t Code() const { return ch != 0 ? ch : scan; }
  friend bool operator==(const Key&, const Key&) = default;
};

constexpr Key CharKey(uint8_t ch) { return Key{ch, 0}; }
constexpr Key ExtKey(uint8_t scan) { return Key{0, scan}; }
// The extended key with this scan code; the character key with this character.
constexpr bool IsExt(Key k, uint8_t scan) { return k.Extended() && k.scan == scan; }
constexpr bool IsChar(Key k, uint8_t ch) { return !k.Extended() && k.ch == ch; }

// Characters.
constexpr uint8_t kBackspace = 8;
constexpr uint8_t kTab = 9;
constexpr uint8_t kEnter = 13;
constexpr uint8_t kEsc = 27;
constexpr uint8_t kCtrlC = 3;

// Scan codes of extended keys.
enum Scan : uint8_t {
  kScanBackTab = 15,
  kScanAltQ = 16, kScanAltW = 17, kScanAltE = 18, kScanAltR = 19, kScanAltT = 20,
  kScanAltY = 21, kScanAltU = 22, kScanAltI = 23, kScanAltO = 24, kScanAltP = 25,
  kScanAltA = 30, kScanAltS = 31, kScanAltD = 32, kScanAltF = 33, kScanAltG = 34,
  kScanAltH = 35, kScanAltJ = 36, kScanAltK = 37, kScanAltL = 38,
  kScanAltZ = 44, kScanAltX = 45, kScanAltC = 46, kScanAltV = 47, kScanAltB = 48,
  kScanAltN = 49, kScanAltM = 50,
  kScanF1 = 59, kScanF2 = 60, kScanF3 = 61, kScanF4 = 62, kScanF5 = 63,
  kScanF6 = 64, kScanF7 = 65, kScanF8 = 66, kScanF9 = 67, kScanF10 = 68,
  kScanHome = 71, kScanUp = 72, kScanPgUp = 73, kScanLeft = 75, kScanRight = 77,
  kScanEnd = 79, kScanDown = 80, kScanPgDn = 81, kScanIns = 82, kScanDel = 83,
  kScanShiftF1 = 84,   // .. Shift+F10 = 93
  kScanCtrlF1 = 94,    // .. Ctrl+F10 = 103
  kScanAltF1 = 104,    // .. Alt+F10 = 113
  kScanCtrlLeft = 115, kScanCtrlRight = 116, kScanCtrlEnd = 117, kScanCtrlPgDn = 118,
  kScanCtrlHome = 119,
  kScanAlt1 = 120,     // .. Alt+0 = 129
  kScanCtrlPgUp = 132,
  kScanF11 = 133, kScanF12 = 134, kScanShiftF11 = 135, kScanShiftF12 = 136,
  kScanCtrlF11 = 137, kScanCtrlF12 = 138, kScanAltF11 = 139, kScanAltF12 = 140,
  kScanCtrlUp = 141, kScanCtrlDown = 145,
};

// Scan code of Alt with a Latin letter (either case), or 0.
uint8_t AltScanForLetter(char letter);
