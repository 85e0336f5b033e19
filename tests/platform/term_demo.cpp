// A known screen drawn through the terminal backend, for the pty harness:
// row 1 a Cyrillic title in yellow on blue, row 2 the bytes 1-31 and 127
// (the PC control glyphs), row 3 bright white background (blink off), rows
// 5-7 a double frame, and row 20 the last key read ("K:<ch>,<scan> N:<count>").
// Keys: q ends; c aborts (a crash); t throws an exception nobody catches; r switches to 50 rows and writes at row
// 45; p polls for the next key (KeyPressed with short delays) and shows it
// in row 21 ("P:<ch>,<scan>"); s switches to 50 rows with the row number
// at the start of every row and the cursor at row 50; n goes back to 25
// rows with the row number at the start of every row and the cursor at
// row 1; e puts the cursor on row 25; g offers a picture (a blue frame on
// white) to the terminal and writes "G:1" on row 22 when it was shown,
// "G:0" when the terminal shows no pictures. KALVADO_RESIZE_TERMINAL works as for Kalvado. When the terminal closes, the file "closed" is written, as the
// program's exit save would be, and the exit code is 0.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

#include "platform/canvas.h"
#include "platform/config.h"
#include "platform/console.h"
#include "platform/cp866.h"
#include "platform/terminal.h"

namespace {

void DrawScreen(Console& c) {
  SetBlink(c, false);
  SetTextAttr(c, 0x07);
  ClrScr(c);
  FastWrite(c, Cp866("Проверка экрана: ♥♦♣♠"), 1, 1, 0x1E);
  std::string glyphs;
  for (int b = 1; b < 32; ++b) glyphs += static_cast<char>(b);
  glyphs += '\x7F';
  FastWrite(c, glyphs, 2, 1, 0x07);
  FastWrite(c, Cp866("Яркий фон"), 3, 1, 0xF1);
  FastWrite(c, Cp866("╔════╗"), 5, 10, 0x0F);
  FastWrite(c, Cp866("║ Ок ║"), 6, 10, 0x0F);
  FastWrite(c, Cp866("╚════╝"), 7, 10, 0x0F);
  GotoXY(c, 1, 22);
}

void NumberRows(Console& c, int rows) {
  SetScreenRows(c, rows);
  SetTextAttr(c, 0x07);
  ClrScr(c);
  for (int y = 1; y <= rows; ++y) FastWrite(c, Cp866("Ряд ") + std::to_string(y) + ".", y, 1, 0x0E);
}

}  // namespace

extern char** environ;

int main() {
  TerminalOptions options;
  options.resize_terminal = ReadSettings(LoadConfig(".", environ)).resize_terminal;
  std::string error;
  std::unique_ptr<Backend> io = MakeTerminalBackend(error, options);
  if (!io) {
    std::cerr << error << "\n";
    return 2;
  }
  Console c;
  c.io = io.get();
  DrawScreen(c);
  int count = 0;
  try {
    for (;;) {
      const Key k = GetKey(c);
      ++count;
      const std::string text = "K:" + std::to_string(k.ch) + "," + std::to_string(k.scan) +
                               " N:" + std::to_string(count) + "    ";
      FastWrite(c, text, 20, 1, 0x0A);
      if (k == CharKey('q')) break;
      if (k == CharKey('c')) std::abort();
      if (k == CharKey('t')) throw std::runtime_error("demo failure");
      if (k == CharKey('p')) {
        FastWrite(c, "polling", 21, 1, 0x0B);
        while (!KeyPressed(c)) Delay(c, 5);
        const Key p = GetKey(c);
        FastWrite(c, "P:" + std::to_string(p.ch) + "," + std::to_string(p.scan) + "    ", 21, 1, 0x0B);
      }
      if (k == CharKey('s')) {
        NumberRows(c, 50);
        GotoXY(c, 1, 50);
      }
      if (k == CharKey('n')) {
        NumberRows(c, 25);
        GotoXY(c, 1, 1);
      }
      if (k == CharKey('e')) GotoXY(c, 1, 25);
      if (k == CharKey('g')) {
        Canvas picture;
        ClearCanvas(picture, 15);
        DrawLine(picture, 0, 0, 639, 479, 1);
        Present(c);
        const bool shown = io->ShowPicture(picture);
        FastWrite(c, shown ? "G:1" : "G:0", 22, 1, 0x0B);
      }
      if (k == CharKey('r')) {
        SetScreenRows(c, 50);
        SetTextAttr(c, 0x07);
        ClrScr(c);
        FastWrite(c, Cp866("Строка 45"), 45, 1, 0x0E);
        GotoXY(c, 1, 45);
      }
    }
  } catch (const TerminalClosed&) {
    std::ofstream("closed") << count << "\n";
    io.reset();
    return 0;
  }
  io.reset();
  return 0;
}
