#include "platform/term_keys.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/cp866.h"

namespace {

// The extended keys a terminal names, with the scan codes of their plain,
// Shift, Ctrl and Alt forms.
enum Named : uint8_t {
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
  kUp, kDown, kRight, kLeft, kHome, kEnd, kPgUp, kPgDn, kIns, kDel,
  kNamedCount
};

struct Forms {
  uint8_t plain, shift, ctrl, alt;
};

constexpr Forms kForms[kNamedCount] = {
    {59, 84, 94, 104},   {60, 85, 95, 105},   {61, 86, 96, 106},   {62, 87, 97, 107},
    {63, 88, 98, 108},   {64, 89, 99, 109},   {65, 90, 100, 110},  {66, 91, 101, 111},
    {67, 92, 102, 112},  {68, 93, 103, 113},  {133, 135, 137, 139}, {134, 136, 138, 140},
    {72, 72, 141, 152},  {80, 80, 145, 160},  {77, 77, 116, 157},  {75, 75, 115, 155},
    {71, 71, 119, 151},  {79, 79, 117, 159},  {73, 73, 132, 153},  {81, 81, 118, 161},
    {82, 82, 146, 162},  {83, 83, 147, 163},
};

// Modifier bits as xterm counts them in its parameter (value - 1).
constexpr int kModShift = 1, kModAlt = 2, kModCtrl = 4;

Key NamedKey(Named k, int mods) {
  const Forms& f = kForms[k];
  if (mods & kModCtrl) return ExtKey(f.ctrl);
  if (mods & kModAlt) return ExtKey(f.alt);
  if (mods & kModShift) return ExtKey(f.shift);
  return ExtKey(f.plain);
}

// CSI <n> ~ (and rxvt's ^ for Ctrl, $ for Shift): the key and the modifier
// the number itself implies (the Linux console and rxvt send Shift+F3 ..
// Shift+F10 as F13 .. F20).
struct TildeKey {
  int number;
  Named key;
  int mods;
};

constexpr TildeKey kTildeKeys[] = {
    {1, kHome, 0}, {2, kIns, 0},  {3, kDel, 0},  {4, kEnd, 0},  {5, kPgUp, 0},
    {6, kPgDn, 0}, {7, kHome, 0}, {8, kEnd, 0},  {11, kF1, 0},  {12, kF2, 0},
    {13, kF3, 0},  {14, kF4, 0},  {15, kF5, 0},  {17, kF6, 0},  {18, kF7, 0},
    {19, kF8, 0},  {20, kF9, 0},  {21, kF10, 0}, {23, kF11, 0}, {24, kF12, 0},
    {25, kF3, kModShift}, {26, kF4, kModShift}, {28, kF5, kModShift}, {29, kF6, kModShift},
    {31, kF7, kModShift}, {32, kF8, kModShift}, {33, kF9, kModShift}, {34, kF10, kModShift},
};

// CSI or SS3 with a letter as its final byte.
struct LetterKey {
  char final;
  Named key;
  int mods;
};

constexpr LetterKey kLetterKeys[] = {
    {'A', kUp, 0},   {'B', kDown, 0}, {'C', kRight, 0}, {'D', kLeft, 0},
    {'H', kHome, 0}, {'F', kEnd, 0},  {'P', kF1, 0},    {'Q', kF2, 0},
    {'R', kF3, 0},   {'S', kF4, 0},
};

// rxvt: Shift+arrows as CSI a..d, Ctrl+arrows as SS3 a..d.
constexpr LetterKey kRxvtArrows[] = {
    {'a', kUp, 0}, {'b', kDown, 0}, {'c', kRight, 0}, {'d', kLeft, 0},
};

// Alt with an unshifted key that is not a letter; the shifted symbol
// counts as its key.
struct AltSymbol {
  char key, shifted;
  uint8_t scan;
};

constexpr AltSymbol kAltSymbols[] = {
    {'1', '!', 120}, {'2', '@', 121}, {'3', '#', 122}, {'4', '$', 123}, {'5', '%', 124},
    {'6', '^', 125}, {'7', '&', 126}, {'8', '*', 127}, {'9', '(', 128}, {'0', ')', 129},
    {'-', '_', 130}, {'=', '+', 131}, {'[', '{', 26},  {']', '}', 27},  {';', ':', 39},
    {'\'', '"', 40}, {'`', '~', 41},  {'\\', '|', 43}, {',', '<', 51},  {'.', '>', 52},
    {'/', '?', 53},
};

constexpr uint8_t kScanAltBackspace = 14, kScanAltEnter = 28, kScanAltTab = 165;

DecodeResult Got(Key k, size_t used) { return {DecodeStatus::kKey, k, used}; }
DecodeResult View(ViewScroll v, size_t used) { return {DecodeStatus::kView, {}, used, v}; }
DecodeResult Drop(size_t used) { return {DecodeStatus::kDropped, {}, used}; }
DecodeResult Incomplete() { return {}; }
// A sequence cut short: wait for the rest, or drop it when none is coming.
DecodeResult Partial(size_t have, bool timed_out) { return timed_out ? Drop(have) : Incomplete(); }

// Alt with a printable ASCII character, or 0.
uint8_t AltScanForChar(char c) {
  if (uint8_t s = AltScanForLetter(c)) return s;
  for (const auto& a : kAltSymbols)
    if (a.key == c || a.shifted == c) return a.scan;
  return 0;
}

// Parameters of a control sequence: numbers separated by ';' (sub-parameters
// after ':' ignored). Empty numbers count as 0 (the default).
std::vector<int> Params(std::string_view p) {
  std::vector<int> out;
  int n = 0;
  bool sub = false;
  for (char c : p) {
    if (c == ';') {
      out.push_back(n);
      n = 0;
      sub = false;
    } else if (c == ':') {
      sub = true;
    } else if (!sub && c >= '0' && c <= '9' && n < 10000) {
      n = n * 10 + (c - '0');
    }
  }
  if (!p.empty()) out.push_back(n);
  return out;
}

// The modifier bits of an xterm modifier parameter (2 Shift, 3 Alt, 5 Ctrl ...).
int Mods(int param) { return param >= 2 ? (param - 1) & 7 : 0; }

// The modifier of a letter sequence: CSI 1;5A, CSI 5A (older forms) and
// SS3 5A all carry it last.
int LetterMods(const std::vector<int>& params, bool ss3) {
  if (params.size() >= 2) return Mods(params[1]);
  if (params.size() == 1 && (ss3 || params[0] != 1)) return Mods(params[0]);
  return 0;
}

// Shift+Up and Shift+Down (xterm's and rxvt's forms) scroll the view.
std::optional<ViewScroll> LetterScroll(char final, const std::vector<int>& params, bool ss3) {
  if (!ss3 && final == 'a') return ViewScroll::kLineUp;
  if (!ss3 && final == 'b') return ViewScroll::kLineDown;
  if ((final == 'A' || final == 'B') && LetterMods(params, ss3) == kModShift)
    return final == 'A' ? ViewScroll::kLineUp : ViewScroll::kLineDown;
  return std::nullopt;
}

// Shift+PgUp and Shift+PgDn (CSI 5;2~, rxvt's CSI 5$).
std::optional<ViewScroll> TildeScroll(char final, const std::vector<int>& params) {
  if (params.empty() || (params[0] != 5 && params[0] != 6)) return std::nullopt;
  const bool shift = (final == '~' && params.size() >= 2 && Mods(params[1]) == kModShift) ||
                     (final == '$' && params.size() == 1);
  if (!shift) return std::nullopt;
  return params[0] == 5 ? ViewScroll::kPageUp : ViewScroll::kPageDown;
}

// A mouse button report: the wheel scrolls the view, the rest is dropped.
// `button` is the report's button code (modifier bits 4, 8, 16 included).
DecodeResult MouseReport(int button, bool press, size_t used) {
  const int b = button & ~(4 | 8 | 16);
  if (press && b == 64) return View(ViewScroll::kWheelUp, used);
  if (press && b == 65) return View(ViewScroll::kWheelDown, used);
  return Drop(used);
}

std::optional<Key> LetterSequence(char final, const std::vector<int>& params, bool ss3) {
  const int mods = LetterMods(params, ss3);
  for (const auto& l : kLetterKeys)
    if (l.final == final) return NamedKey(l.key, mods | l.mods);
  for (const auto& l : kRxvtArrows)
    if (l.final == final) return NamedKey(l.key, ss3 ? kModCtrl : kModShift);
  if (final == 'Z' && !ss3) return ExtKey(kScanBackTab);
  if (final == 'M' && ss3) return CharKey(kEnter);  // keypad Enter
  return std::nullopt;
}

std::optional<Key> TildeSequence(char final, const std::vector<int>& params) {
  if (params.empty()) return std::nullopt;
  int mods = params.size() >= 2 ? Mods(params[1]) : 0;
  if (final == '^') mods |= kModCtrl;
  if (final == '$') mods |= kModShift;
  for (const auto& t : kTildeKeys)
    if (t.number == params[0]) return NamedKey(t.key, mods | t.mods);
  return std::nullopt;
}

// ESC [ ... or ESC O ...: `bytes` starts with the two introducer bytes.
DecodeResult ControlSequence(std::string_view bytes, bool timed_out) {
  const bool ss3 = bytes[1] == 'O';
  constexpr size_t kMaxLength = 32;
  if (!ss3 && bytes.size() >= 3 && bytes[2] == '[') {
    // The Linux console's F1-F5: ESC [ [ A .. E.
    if (bytes.size() < 4) return Partial(bytes.size(), timed_out);
    const char c = bytes[3];
    if (c >= 'A' && c <= 'E') return Got(NamedKey(static_cast<Named>(kF1 + (c - 'A')), 0), 4);
    return Drop(c >= 0x20 && c < 0x7F ? 4 : 3);
  }
  // A mouse report of the old form: ESC [ M and three bytes (button and
  // position, each plus 32).
  if (!ss3 && bytes.size() >= 3 && bytes[2] == 'M') {
    if (bytes.size() < 6) return Partial(bytes.size(), timed_out);
    return MouseReport(static_cast<uint8_t>(bytes[3]) - 32, true, 6);
  }
  size_t i = 2;
  while (i < bytes.size() && bytes[i] >= 0x30 && bytes[i] <= 0x3F) ++i;
  const size_t params_end = i;
  // rxvt ends its Shift forms with '$', which is otherwise an intermediate byte.
  const bool rxvt_shift = !ss3 && i < bytes.size() && bytes[i] == '$' && i > 2 && bytes[2] >= '0' && bytes[2] <= '9';
  if (!rxvt_shift)
    while (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x2F) ++i;
  if (i == bytes.size()) return i >= kMaxLength ? Drop(i) : Partial(bytes.size(), timed_out);
  const char final = bytes[i];
  if (final < 0x40 && !rxvt_shift) return Drop(i);  // broken off: drop what came
  if (final > 0x7E) return Drop(i);
  const size_t used = i + 1;
  if (i >= kMaxLength) return Drop(used);  // too long for a key: dropped with its final byte
  const std::string_view param_text = bytes.substr(2, params_end - 2);
  const bool private_params = !param_text.empty() && param_text[0] >= '<';
  // The SGR mouse report: ESC [ < button ; column ; row M (press) or m.
  if (!ss3 && private_params && param_text[0] == '<' && params_end == i && (final == 'M' || final == 'm')) {
    const std::vector<int> mouse = Params(param_text.substr(1));
    return mouse.empty() ? Drop(used) : MouseReport(mouse[0], final == 'M', used);
  }
  if (private_params || params_end != i) return Drop(used);
  const std::vector<int> params = Params(param_text);
  const bool tilde = final == '~' || final == '^' || final == '$';
  std::optional<ViewScroll> v;
  if (tilde && !ss3) v = TildeScroll(final, params);
  if (!tilde) v = LetterScroll(final, params, ss3);
  if (v) return View(*v, used);
  std::optional<Key> k;
  if (final == '~' || final == '^' || final == '$')
    k = ss3 ? std::nullopt : TildeSequence(final, params);
  else
    k = LetterSequence(final, params, ss3);
  return k ? Got(*k, used) : Drop(used);
}

// ESC followed by at least one byte that is not [ or O.
DecodeResult EscapeThen(std::string_view bytes, bool timed_out) {
  const auto b = static_cast<uint8_t>(bytes[1]);
  if (b == kEsc) return Got(CharKey(kEsc), 1);
  if (b == 0x7F || b == 0x08) return Got(ExtKey(kScanAltBackspace), 2);
  if (b == '\r') return Got(ExtKey(kScanAltEnter), 2);
  if (b == '\t') return Got(ExtKey(kScanAltTab), 2);
  if (b < 0x20) return Drop(2);
  if (b < 0x80) {
    const uint8_t scan = AltScanForChar(static_cast<char>(b));
    return scan ? Got(ExtKey(scan), 2) : Drop(2);
  }
  size_t used = 0;
  const auto ch = DecodeUtf8(bytes.substr(1), used);
  if (!ch) {
    const bool cut_short = used == bytes.size() - 1 && used < 4 && (b & 0xC0) == 0xC0;
    if (cut_short && !timed_out) return Incomplete();
    return Drop(1 + std::max<size_t>(used, 1));
  }
  const char latin = LatinKeyForCyrillic(*ch);
  const uint8_t scan = latin ? AltScanForChar(latin) : 0;
  return scan ? Got(ExtKey(scan), 1 + used) : Drop(1 + used);
}

// Typed text outside ASCII: the code page 866 byte of the character.
DecodeResult TypedUtf8(std::string_view bytes, bool timed_out) {
  size_t used = 0;
  const auto ch = DecodeUtf8(bytes, used);
  if (!ch) {
    // A character cut short waits for its other bytes; a broken one goes.
    const bool cut_short = used == bytes.size() && used < 4 && (static_cast<uint8_t>(bytes[0]) & 0xC0) == 0xC0;
    if (cut_short && !timed_out) return Incomplete();
    return Drop(std::max<size_t>(used, 1));
  }
  const auto b = UnicodeToCp866(*ch);
  // Only characters of the upper half: a typed arrow or smiley is no control key.
  if (b && *b >= 0x80) return Got(CharKey(*b), used);
  return Drop(used);
}

}  // namespace

DecodeResult DecodeKey(std::string_view bytes, bool timed_out) {
  if (bytes.empty()) return Incomplete();
  const auto b = static_cast<uint8_t>(bytes[0]);
  if (b == kEsc) {
    if (bytes.size() == 1) return timed_out ? Got(CharKey(kEsc), 1) : Incomplete();
    if (bytes[1] == '[' || bytes[1] == 'O') {
      if (bytes.size() == 2 && timed_out) return Got(ExtKey(AltScanForChar(bytes[1])), 2);
      return ControlSequence(bytes, timed_out);
    }
    return EscapeThen(bytes, timed_out);
  }
  if (b == 0x7F || b == 0x08) return Got(CharKey(kBackspace), 1);
  if (b == 0) return Drop(1);
  if (b < 0x80) return Got(CharKey(b), 1);  // text, Tab, Enter, Ctrl+letters
  return TypedUtf8(bytes, timed_out);
}
