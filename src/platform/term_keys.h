// The terminal key decoder: bytes a terminal sends for key presses to the
// keys of the PC keyboard service. Pure and table-driven; the terminal
// backend feeds it what it reads and owns the short wait that tells a lone
// Esc from the start of an escape sequence.
#pragma once
#include <cstddef>
#include <string_view>

#include "platform/keys.h"
#include "platform/layout.h"

// The keys and mouse reports with which the director scrolls a screen
// taller than the terminal; they never reach the program.
enum class ViewScroll { kLineUp, kLineDown, kPageUp, kPageDown, kWheelUp, kWheelDown };

enum class DecodeStatus {
  kKey,         // `key` decoded from the first `used` bytes
  kView,        // `view`: Shift+Up/Down, Shift+PgUp/PgDn or the mouse wheel
  kIncomplete,  // the bytes may be the start of a sequence: read more or time out
  kDropped,     // the first `used` bytes are an unknown sequence: skip them
};

struct DecodeResult {
  DecodeStatus status = DecodeStatus::kIncomplete;
  Key key{};
  size_t used = 0;
  ViewScroll view = ViewScroll::kLineUp;
};

// Decodes the first key of `bytes`. With `timed_out` no more bytes are
// coming now (the wait after a lone Esc is over), so a lone ESC is the Esc
// key and a partial sequence is dropped; the result is then never
// kIncomplete unless `bytes` is empty.
DecodeResult DecodeKey(std::string_view bytes, bool timed_out);

// How long the backend waits after a lone ESC before it counts as Esc.
constexpr int kEscWaitMs = 25;

