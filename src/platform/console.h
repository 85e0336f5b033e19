// The text-mode console: the text window, cursor, colours and writing with
// wrap and scroll, on top of the video memory; key reading and waits through
// the backend. Coordinates are 1-based; GotoXY/WhereX/WhereY are relative to
// the current window, the rest is in screen positions.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/backend.h"
#include "platform/video.h"

struct Console {
  Backend* io = nullptr;
  VideoMemory vm;
  int win_left = 1, win_top = 1, win_right = 80, win_bottom = 25;  // current window
  uint8_t text_attr = 0x0F;
  std::optional<uint8_t> pending_scan;  // second byte of an extended key for ReadKey
  std::function<void()> when_shown;     // see WhenShown
};

// Window and cursor.
void Window(Console& c, int left, int top, int right, int bottom);  // invalid corners are ignored
void FullWindow(Console& c);
void GotoXY(Console& c, int x, int y);  // outside the window: ignored
int WhereX(const Console& c);
int WhereY(const Console& c);
int ScreenRows(const Console& c);
// 25 or 50 rows; the window becomes the whole screen.
void SetScreenRows(Console& c, int rows);

// Colours.
void SetTextAttr(Console& c, uint8_t attr);
void TextColor(Console& c, int colour);       // 0-15; above 15 (16-31, colour + 128) blinks
void TextBackground(Console& c, int colour);  // 0-7
void SetBlink(Console& c, bool on);           // off: bit 7 gives bright backgrounds

// Cursor shape.
void HideCursor(Console& c);
void NormalCursor(Console& c);
void BlockCursor(Console& c);

// Writing at the cursor in the text attribute: wraps at the window's right
// edge and scrolls the window at its bottom. CR, LF and BS move the cursor.
void Write(Console& c, std::string_view cp866);
void WriteLn(Console& c, std::string_view cp866 = {});
void ClrScr(Console& c);   // the window in the text attribute, cursor home
void ClrEol(Console& c);   // cursor to the window's right edge
// Writes at a screen position in an attribute without moving the cursor or
// scrolling; clipped at the screen edge.
void FastWrite(Console& c, std::string_view cp866, int row, int col, uint8_t attr);
// Recolours `count` cells from a screen position.
void ChangeAttr(Console& c, int row, int col, int count, uint8_t attr);

// Keyboard and time; each brings the display up to date first.
Key GetKey(Console& c);
bool KeyPressed(Console& c);
// GetKey that also returns (with nullopt) once `wake_fd` is signalled.
std::optional<Key> GetKeyOrWake(Console& c, int wake_fd);
// The byte-at-a-time form: the character, or 0 and then the scan code.
uint8_t ReadKey(Console& c);
void Delay(Console& c, int ms);
void Present(Console& c);

// Work that need not hold up the screen: the next key wait brings the display
// up to date, then does it before it takes a key, so it is done before
// anything the director answers. One piece of work at a time: a piece still
// waiting is done before the next is taken.
void WhenShown(Console& c, std::function<void()> work);
// Does that work now, if it is still to be done (a run that ends before
// waiting for a key).
void DoShownWork(Console& c);
