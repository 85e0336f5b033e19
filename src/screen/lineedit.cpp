/*
 * Edits one line of text or a number in place on the screen. A LineField carries the whole state:
 * StartField fills it, FieldKey applies one key to it, DrawField shows it, and RunField repeats
 * these until the field is done. EditText and EditNumber put a prompt in front and hand back the
 * result. Esc brings back the text the field started with; EditNumber also refuses input outside
 * its limits and lets the user edit again.
 */
#include "screen/lineedit.h"

#include <algorithm>
#include <string>

#include "platform/cp866.h"
#include "screen/ui.h"

namespace {

const std::string kInvalidLatin = "Invalid number. Press any key...";
const std::string kInvalidRussian = Cp866("Число недопустимое. Нажмите клавишу...");

std::string Trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  const size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

// Spaces are let in because ParseFieldNumber trims them at the ends; one between digits makes it
// refuse the text.
bool NumericChar(uint8_t ch) { return (ch >= '0' && ch <= '9') || ch == '-' || ch == '+' || ch == ' '; }

// The widest of the limit, the present text and the old text, so that drawing also blanks cells an
// old overlong text had used.
int Width(const LineField& f) {
  return std::max({f.max_len, static_cast<int>(f.text.size()), static_cast<int>(f.original.size())});
}

void Finish(LineField& f, Key k) {
  f.done = true;
  f.end_key = k;
  if (!k.Extended() && k.ch == kEsc)
    f.text = f.original;
  else
    f.text = Trimmed(f.text);
  // Trimming or restoring may have shortened the text, so the position is pulled back to its end.
  f.pos = std::min<int>(f.pos, static_cast<int>(f.text.size()));
}

}  // namespace

// Codes from 128 up, Cyrillic among them, are accepted except 255, the no-break space of CP866.
bool IsFieldChar(uint8_t ch) { return ch >= 32 && ch != 127 && ch != 255; }

// Plain Left, Right, Home, End, Ins and Del are left out because FieldKey edits with them.
bool EndsField(Key k) {
  if (!k.Extended()) return k.ch == kEnter || k.ch == kEsc;
  const uint8_t s = k.scan;
  switch (s) {
    case kScanUp: case kScanDown: case kScanPgUp: case kScanPgDn:
    case kScanCtrlPgUp: case kScanCtrlPgDn: case kScanCtrlHome: case kScanCtrlEnd:
    case kScanCtrlUp: case kScanCtrlDown: case kScanCtrlLeft: case kScanCtrlRight:
      return true;
    default:
      break;
  }
  if (s >= kScanF1 && s <= kScanF10) return true;
  // Alt+letter scan codes follow the rows of the keyboard, hence three ranges instead of one.
  return (s >= kScanAltQ && s <= kScanAltP) || (s >= kScanAltA && s <= kScanAltL) ||
         (s >= kScanAltZ && s <= kScanAltM);
}

LineField StartField(std::string_view text, int max_len, bool numeric) {
  LineField f;
  f.text = std::string(text);
  f.original = f.text;
  f.max_len = std::max(1, max_len);
  f.pos = static_cast<int>(f.text.size());
  f.numeric = numeric;
  return f;
}

// Returns true once the field has ended; a finished field takes no more keys. The end keys are
// tested first, so they never reach the editing below.
bool FieldKey(LineField& f, Key k) {
  if (f.done) return true;
  if (f.keys_seen++ == 0) f.first_key = k;
  if (EndsField(k)) {
    f.fresh = false;
    Finish(f, k);
    return true;
  }
  const int len = static_cast<int>(f.text.size());
  // An old text longer than the field may keep its length.
  const int cap = std::max<int>(f.max_len, static_cast<int>(f.original.size()));
  if (!k.Extended()) {
    const uint8_t ch = k.ch;
    if (ch == kBackspace) {
      f.fresh = false;
      if (f.pos > 0) {
        f.text.erase(static_cast<size_t>(f.pos - 1), 1);
        --f.pos;
      }
      return false;
    }
    // A key the field does not take changes nothing, not even the first-key rule.
    if (!IsFieldChar(ch) || (f.numeric && !NumericChar(ch))) return false;
    // While `fresh` is set, the first accepted character replaces the old text: over "12", typing
    // 5 gives "5". Moving or deleting first clears the flag and keeps the text.
    if (f.fresh) {
      f.text.clear();
      f.pos = 0;
      f.fresh = false;
    }
    // Measured again, because the text may just have been cleared and `len` is then out of date.
    const int now = static_cast<int>(f.text.size());
    // Overwriting inside the text keeps its length, so it works in a full field too. Inserting or
    // appending needs room; without it the character is dropped.
    if (!f.insert && f.pos < now) {
      f.text[static_cast<size_t>(f.pos)] = static_cast<char>(ch);
      ++f.pos;
    } else if (now < cap) {
      f.text.insert(static_cast<size_t>(f.pos), 1, static_cast<char>(ch));
      ++f.pos;
    }
    return false;
  }
  switch (k.scan) {
    case kScanLeft: if (f.pos > 0) --f.pos; break;
    case kScanRight: if (f.pos < len) ++f.pos; break;
    case kScanHome: f.pos = 0; break;
    case kScanEnd: f.pos = len; break;
    case kScanIns: f.insert = !f.insert; break;
    case kScanDel:
      if (f.pos < len) f.text.erase(static_cast<size_t>(f.pos), 1);
      break;
    // Leaves before `fresh` is cleared, so an unknown key does not count as the first edit.
    default: return false;
  }
  f.fresh = false;
  return false;
}

void DrawField(Ui& ui, const LineField& f, int column, int row, uint8_t attr) {
  const int width = Width(f);
  // With width 5 and the text "42" the lead is 3, and a cursor after the 2 stands 5 cells from the
  // start.
  const int lead = f.right_aligned ? std::max(0, width - static_cast<int>(f.text.size())) : 0;
  std::string shown = std::string(static_cast<size_t>(lead), ' ') + f.text;
  shown.resize(static_cast<size_t>(width), ' ');
  FastWrite(ui.con, shown, row, column, attr);
  // After the last character the cursor stands one cell past the text, which at the right edge
  // would be off the screen.
  const int x = std::min(column + lead + f.pos, VideoMemory::kCols);
  if (row >= 1 && row <= ScreenRows(ui.con) && x >= 1) {
    ui.con.vm.cursor_x = x;
    ui.con.vm.cursor_y = row;
  }
  if (f.insert)
    BlockCursor(ui.con);
  else
    NormalCursor(ui.con);
}

Key RunField(Ui& ui, LineField& f, int column, int row, uint8_t attr, const FieldKeyHandler& handler) {
  while (!f.done) {
    DrawField(ui, f, column, row, attr);
    Key k = GetKey(ui.con);
    if (handler) {
      // The handler sees each key before the field does and may change the field, even finish it;
      // then its own end_key stands.
      const FieldVerdict v = handler(f, k);
      if (f.done) break;
      if (v == FieldVerdict::kConsumed) continue;
      if (v == FieldVerdict::kEnd) {
        // This path goes round FieldKey, so its record of the first key is kept here as well.
        if (f.keys_seen++ == 0) f.first_key = k;
        f.fresh = false;
        Finish(f, k);
        break;
      }
    }
    FieldKey(f, k);
  }
  // Drawn once more because ending the field may have trimmed the text or put the old one back.
  DrawField(ui, f, column, row, attr);
  NormalCursor(ui.con);
  return f.end_key;
}

Key EditText(Ui& ui, std::string_view prompt, int row, int column, int max_len, uint8_t prompt_attr,
             uint8_t field_attr, std::string& text, const FieldKeyHandler& handler) {
  FastWrite(ui.con, prompt, row, column, prompt_attr);
  LineField f = StartField(text, max_len);
  const Key k = RunField(ui, f, column + static_cast<int>(prompt.size()), row, field_attr, handler);
  // Needs no test for Esc, since Finish has already put the original text back.
  text = f.text;
  return k;
}

bool ParseFieldNumber(std::string_view text, int low, int high, int& value) {
  const std::string t = Trimmed(std::string(text));
  size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) negative = t[i++] == '-';
  // Refuses an empty text and a lone sign.
  if (i == t.size()) return false;
  long long v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    v = v * 10 + (t[i] - '0');
    // Checked after each digit: v is at most 1000000000 before the next one, so the product cannot
    // overflow, and an accepted value fits an int.
    if (v > 1000000000LL) return false;
  }
  if (negative) v = -v;
  if (v < low || v > high) return false;
  value = static_cast<int>(v);
  return true;
}

// Repeats until Esc or a number within low to high. `value` is written only on acceptance, so Esc
// leaves it as it was.
Key EditNumber(Ui& ui, std::string_view prompt, int row, int column, int field_len, uint8_t prompt_attr,
               uint8_t field_attr, int low, int high, bool& escaped, int& value, NumberMessage message,
               const FieldKeyHandler& handler, bool right_aligned) {
  Console& c = ui.con;
  FastWrite(c, prompt, row, column, prompt_attr);
  const int field_col = column + static_cast<int>(prompt.size());
  LineField f = StartField(std::to_string(value), field_len, true);
  f.right_aligned = right_aligned;
  for (;;) {
    const Key k = RunField(ui, f, field_col, row, field_attr, handler);
    if (!k.Extended() && k.ch == kEsc) {
      escaped = true;
      return k;
    }
    int v = 0;
    if (ParseFieldNumber(f.text, low, high, v)) {
      escaped = false;
      value = v;
      return k;
    }
    // Refused: the message on the bottom row until a key, then edit again.
    const int bottom = ScreenRows(c);
    // A cell is two bytes, character and attribute, so the row is copied with its colours.
    const std::string saved(reinterpret_cast<const char*>(&c.vm.cells[CellOffset(1, bottom)]),
                            VideoMemory::kCols * 2);
    const std::string& text = message == NumberMessage::kLatin ? kInvalidLatin : kInvalidRussian;
    FastWrite(c, std::string(VideoMemory::kCols, ' '), bottom, 1, 0x4F);
    FastWrite(c, text, bottom, 1 + (VideoMemory::kCols - static_cast<int>(text.size())) / 2, 0x4F);
    // This key only dismisses the message; it is not passed to the field.
    GetKey(c);
    std::copy(saved.begin(), saved.end(), c.vm.cells.begin() + CellOffset(1, bottom));
    const std::string typed = f.text;
    // The ended field has `done` set and RunField would return at once, so a new one is started
    // with the refused text.
    f = StartField(typed, field_len, true);
    f.right_aligned = right_aligned;
    // StartField took the refused text as the original; without this line Esc would bring that
    // back instead of the number the edit began with.
    f.original = std::to_string(value);
  }
}
