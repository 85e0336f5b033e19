// The line editor: a one-line text field and a numeric field built on it.
//
// The field is a plain struct; FieldKey handles one key without touching the
// screen and DrawField shows it, so the editing rules are tested on their own.
//
// Editing: overwrite mode (Ins switches to insert and back); the cursor starts
// after the text; when the first key the field takes is a character, it
// clears the old text (an editing key first keeps it); Left, Right, Home, End
// move, Backspace and Del delete. Only printable CP866 characters (32-254 but
// 127; a numeric field only digits, signs and blanks) are inserted; other
// keys that do not end the field change nothing. The field takes up to
// max_len characters, or as many as the old text had if that was longer. Leaving the field trims leading and trailing blanks;
// Esc restores the text the field had.
//
// Ending keys (the field reports which one ended it):
//   Enter, Esc,
//   Up, Down, PgUp, PgDn, Ctrl+PgUp, Ctrl+PgDn, Ctrl+Home, Ctrl+End,
//   Ctrl+Up, Ctrl+Down, Ctrl+Left, Ctrl+Right,
//   F1-F10,
//   Alt with any letter A-Z (Alt+X is the editors' F10).
//
// A caller's key handler sees each key first; it may change the key, consume
// it (the field ignores it) or end the field with it.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/keys.h"

struct Ui;

struct LineField {
  std::string text;      // CP866
  std::string original;  // the text on entry, back on Esc
  int max_len = 1;       // the most characters that can be typed
  int pos = 0;           // cursor, 0 .. text.size()
  bool insert = false;   // insert mode (Ins); overwrite otherwise
  bool fresh = true;     // no key taken yet: a character clears the text
  bool numeric = false;  // accepts only digits, signs and blanks
  bool right_aligned = false;  // shown against the field's right edge (numbers in a column)
  int keys_seen = 0;     // keys handled in this edit
  Key first_key{};       // the first key of this edit
  bool done = false;
  Key end_key{};         // the key that ended the field
};

// What a caller's handler decides for a key.
enum class FieldVerdict { kPass, kConsumed, kEnd };
using FieldKeyHandler = std::function<FieldVerdict(LineField&, Key&)>;

// Printable CP866 character that a field accepts.
bool IsFieldChar(uint8_t ch);
// One of the ending keys above.
bool EndsField(Key k);
// A field on `text`, cursor after it.
LineField StartField(std::string_view text, int max_len, bool numeric = false);
// Handles one key; true when the field has ended (done, end_key set, text
// trimmed or restored).
bool FieldKey(LineField& f, Key k);
// Shows the field at a screen position in `attr`: the text padded to the
// field's width (max_len, or the text's length if longer; blanks before it
// when right_aligned), the cursor at pos (block cursor in insert mode).
void DrawField(Ui& ui, const LineField& f, int column, int row, uint8_t attr);
// Runs the field until an ending key: draw, read, handler, FieldKey.
Key RunField(Ui& ui, LineField& f, int column, int row, uint8_t attr,
             const FieldKeyHandler& handler = nullptr);

// The text field: the prompt at screen row `row`, column `column` (note the
// order, row first as in the numeric field) in prompt_attr, the field right
// after it in field_attr; text in and out; returns the ending key (Esc: text
// unchanged).
Key EditText(Ui& ui, std::string_view prompt, int row, int column, int max_len,
             uint8_t prompt_attr, uint8_t field_attr, std::string& text,
             const FieldKeyHandler& handler = nullptr);

// The two copies of the numeric field differ in their refusal message.
enum class NumberMessage {
  kLatin,    // "Invalid number. Press any key..."
  kRussian,  // "Число недопустимое. Нажмите клавишу..."
};

// The numeric field (prompt at screen row, column as in EditText): a whole
// number from low to high. A text that is not
// such a number is refused with the message (on the bottom row, until a key)
// and edited again. Esc sets `escaped` and leaves value unchanged; any other
// ending key clears it and stores the number. Returns the ending key.
// With `right_aligned` the number is edited against the field's right edge,
// in the columns where a list shows it.
Key EditNumber(Ui& ui, std::string_view prompt, int row, int column, int field_len,
               uint8_t prompt_attr, uint8_t field_attr, int low, int high, bool& escaped,
               int& value, NumberMessage message, const FieldKeyHandler& handler = nullptr,
               bool right_aligned = false);

// The number a numeric field's text stands for, when it is a whole number
// (blanks around it, an optional sign) from low to high.
bool ParseFieldNumber(std::string_view text, int low, int high, int& value);
