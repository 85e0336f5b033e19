// The printer menu's commands, byte for byte as they reach the printer (the
// default destination, the file LPT1.PRN).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "printer/printer.h"
#include "printer/suit_glyphs.h"
#include "shell/dispatch.h"
#include "shell/item_table.h"
#include "support/test_app.h"

namespace {

// ESC/P bytes written as in the manuals: "ESC x 1" -> 1B 78 01.
std::string Codes(std::initializer_list<std::initializer_list<int>> seqs) {
  std::string out;
  for (auto seq : seqs) {
    out += '\x1B';
    for (int b : seq) out += static_cast<char>(b);
  }
  return out;
}

void RunItem(TestApp& t, uint8_t code) {
  Command command = CommandForItem(code);
  ASSERT_NE(command, nullptr) << int(code);
  command(t.app, 0);
}

std::string Sent(const TestApp& t) { return t.ReadFile("LPT1.PRN"); }

TEST(PrinterMenu, EachTypefacePitchAndSpacingItemSendsItsBytes) {
  struct Case {
    uint8_t item;
    std::string bytes;
  } cases[] = {
      {61, Codes({{'x', 1}, {'k', 0}, {'p', 0}})},
      {62, Codes({{'x', 1}, {'k', 1}, {'p', 0}})},
      {63, Codes({{'x', 1}, {'k', 2}, {'p', 0}})},
      {64, Codes({{'x', 1}, {'k', 3}, {'p', 0}})},
      {65, Codes({{'x', 1}, {'k', 4}, {'p', 0}})},
      {66, Codes({{'x', 0}, {'p', 0}})},
      {67, Codes({{'p', 1}})},
      {71, Codes({{'p', 0}, {'P'}})},
      {72, Codes({{'p', 0}, {'M'}})},
      {73, Codes({{'p', 0}, {'g'}})},
      {91, Codes({{' ', 0}})},
      {92, Codes({{' ', 1}})},
      {93, Codes({{' ', 2}})},
      {94, Codes({{' ', 3}})},
      {95, Codes({{' ', 4}})},
      {96, Codes({{' ', 5}})},
      {97, Codes({{' ', 6}})},
      {49, Codes({{'@'}})},
  };
  for (const auto& c : cases) {
    TestApp t;
    RunItem(t, c.item);
    EXPECT_EQ(Sent(t), c.bytes) << "item " << int(c.item);
    EXPECT_TRUE(t.io.keys.empty());
  }
}

TEST(PrinterMenu, TypefaceIndexAndPitchFollowTheChoices) {
  TestApp t;
  ResetPrinterState(t.app.printer);
  EXPECT_EQ(t.app.printer.TypefaceIndex, 5);
  EXPECT_EQ(t.app.printer.pitch, 10);
  RunItem(t, 63);
  EXPECT_EQ(t.app.printer.TypefaceIndex, 2);
  RunItem(t, 66);  // Draft after Courier: no ESC k, the printer keeps Courier
  EXPECT_EQ(t.app.printer.TypefaceIndex, 5);
  RunItem(t, 67);
  EXPECT_EQ(t.app.printer.TypefaceIndex, 6);
  EXPECT_EQ(t.app.printer.pitch, 12);
  RunItem(t, 73);  // a pitch item switches proportional spacing off again
  EXPECT_EQ(t.app.printer.TypefaceIndex, 6);
  EXPECT_EQ(t.app.printer.pitch, 15);
  EXPECT_EQ(Sent(t), Codes({{'x', 1}, {'k', 2}, {'p', 0}, {'x', 0}, {'p', 0}, {'p', 1}, {'p', 0}, {'g'}}));
}

TEST(PrinterMenu, CancelAllResetsThePrinterAndTheSettings) {
  TestApp t;
  t.app.printer.PageLength = 72;
  t.app.printer.LeftMargin = 9;
  t.app.printer.RightMargin = 70;
  t.app.printer.TypefaceIndex = 2;
  t.app.printer.pitch = 15;
  RunItem(t, 49);
  EXPECT_EQ(Sent(t), Codes({{'@'}}));
  EXPECT_EQ(t.app.printer.PageLength, 65);
  EXPECT_EQ(t.app.printer.LeftMargin, 1);
  EXPECT_EQ(t.app.printer.RightMargin, 80);
  EXPECT_EQ(t.app.printer.TypefaceIndex, 5);
  EXPECT_EQ(t.app.printer.pitch, 10);
}

const std::string kGlyphStream = std::string(
    "\x1B\x3A\x00\x00\x00"
    "\x1B\x25\x01"
    "\x1B\x78\x00"
    "\x1B\x3A\x00\x00\x00"
    "\x1B\x25\x01\x00"
    "\x1B\x26\x00\x26\x26\x8B\x38\x10\x10\x51\xFF\x51\x10\x10\x38\x00\x00"
    "\x1B\x26\x00\x40\x40\x8B\x00\x10\x38\x7C\xFE\x7C\x38\x10\x00\x00\x00"
    "\x1B\x26\x00\x23\x23\x8B\x20\x50\xA8\x54\x2A\x54\xA8\x50\x20\x00\x00"
    "\x1B\x26\x00\x24\x24\x8B\x08\x18\x39\x7A\xFF\x7A\x39\x18\x08\x00\x00",
    88);

TEST(SuitGlyphs, DownloadIsExactlyThe88Bytes) {
  TestApp t;
  RunItem(t, 18);
  EXPECT_EQ(Sent(t), kGlyphStream);
  EXPECT_TRUE(t.app.printer.card_symbols_loaded);
}

TEST(SuitGlyphs, FromTheMenuThePrinterCheckComesFirst) {
  // The dispatcher's order for item 18: EnsurePrinter, then the command.
  TestApp t;
  t.io.Press(kEnter);
  ASSERT_TRUE(EnsurePrinter(PrinterOf(t.app)));
  RunItem(t, 18);
  EXPECT_EQ(Sent(t), Codes({{'8'}}) + kGlyphStream);
}

TEST(SuitGlyphs, ThroughTheDispatcher) {
  TestApp t;
  t.app.run.TournamentOpen = true;
  t.io.Press(kEnter);  // the printer check's key
  DispatchChoice(t.app, MenuChoice{18, kEnter});
  EXPECT_EQ(Sent(t), Codes({{'8'}}) + kGlyphStream);
  EXPECT_TRUE(t.io.keys.empty());
}

TEST(SuitGlyphs, PrinterOffSkipsTheCommandAndTheMenuGoesOn) {
  // A key after the not-ready box, or Esc in it.
  for (uint8_t key : {kEnter, kEsc}) {
    TestApp t;
    t.app.run.TournamentOpen = true;
    t.app.config.values["printer"] = "/dev/null";
    t.app.printer.port.status_source = [] { return uint8_t{0x80}; };
    t.io.Press(key);
    int menus = 0;
    const Dispatched last = RunDispatchLoop(t.app, [&](App&) {
      return MenuChoice{static_cast<uint8_t>(++menus == 1 ? 18 : kItemExit), kEnter};
    });
    EXPECT_EQ(menus, 2) << "back to the menu after the printer box";
    EXPECT_EQ(t.app.printer.port.fd, -1);
    EXPECT_FALSE(t.app.printer.card_symbols_loaded);
    EXPECT_NE(last.pass, Pass::kEndRun);
    EXPECT_TRUE(t.io.keys.empty());
  }
}

TEST(LinesPerSheet, SpacingOverTheWholeRange) {
  // The fixed points, then every length against the rule computed in
  // floating point with halves to even.
  struct Case {
    int lines, n;
  } fixed[] = {{66, 60}, {72, 54}, {45, 88}, {50, 79}, {110, 36}};
  for (auto c : fixed) EXPECT_EQ(LineSpacingFor(c.lines), c.n) << c.lines;
  for (int lines = 45; lines <= 110; ++lines) {
    long double x = 11.0L * 360.0L / lines - 0.5L;
    long double fl = std::floor(x);
    long double r = x - fl > 0.5L ? fl + 1 : x - fl < 0.5L ? fl : (std::fmod(fl, 2.0L) == 0 ? fl : fl + 1);
    EXPECT_EQ(LineSpacingFor(lines), static_cast<int>(r)) << lines;
  }
}

TEST(LinesPerSheet, DialogSendsTheSpacingWithoutAReadinessTest) {
  TestApp t;
  t.app.printer.port.status_source = [] { return uint8_t{0x80}; };  // not consulted
  t.io.Type("66");
  t.io.Press(kEnter);
  RunItem(t, 80);
  EXPECT_EQ(t.app.printer.PageLength, 66);
  EXPECT_EQ(Sent(t), Codes({{'+', 60}}));
}

TEST(LinesPerSheet, OutsideTheRangeIsRefusedAndEnteredAgain) {
  for (const char* bad : {"44", "111"}) {
    TestApp t;
    t.io.Type(bad);
    t.io.Press(kEnter);
    t.io.Press(' ');  // after "Число недопустимое. Нажмите клавишу..."
    t.io.Type("110");
    t.io.Press(kEnter);
    RunItem(t, 80);
    EXPECT_EQ(t.app.printer.PageLength, 110);
    EXPECT_EQ(Sent(t), Codes({{'+', 36}})) << bad;
  }
}

TEST(LinesPerSheet, EscKeepsTheLengthAndSendsNothing) {
  TestApp t;
  t.app.printer.PageLength = 20;  // from the page-length dialog: no spacing byte for it
  t.io.Press(kEsc);
  RunItem(t, 80);
  EXPECT_EQ(t.app.printer.PageLength, 20);
  EXPECT_EQ(t.Size("LPT1.PRN"), -1);
}

TEST(PageLength, CodesByLengthAndPaperEndAnswer) {
  struct Case {
    const char* length;
    const char* answer;  // to the paper-end question, default Y
    std::string bytes;
  } cases[] = {
      {"60", "N", ""},
      {"61", "N", Codes({{'C', 61}})},
      {"61", "", Codes({{'8'}, {'O'}, {'C', 61}})},
      {"60", "Y", Codes({{'8'}, {'O'}})},
      {"127", "N", Codes({{'C', 127}})},
  };
  for (const auto& c : cases) {
    TestApp t;
    t.io.Type(c.length);
    t.io.Press(kEnter);
    if (*c.answer)
      t.io.Type(c.answer);
    else
      t.io.Press(kEnter);
    RunItem(t, 50);
    EXPECT_EQ(t.app.printer.PageLength, std::stoi(c.length));
    EXPECT_EQ(t.ReadFile("LPT1.PRN"), c.bytes) << c.length << " " << c.answer;
    EXPECT_TRUE(t.io.keys.empty());
  }
}

TEST(PageLength, MoreLinesThanThePageCodeCarriesAreRefused) {
  for (const char* length : {"128", "300", "614", "0"}) {
    TestApp t;
    t.io.Type(length);
    t.io.Press(kEnter);
    t.io.Press(kEnter);  // the refusal's key
    t.io.Press(kEsc);    // then the field is left unchanged
    RunItem(t, 50);
    EXPECT_EQ(t.app.printer.PageLength, 65) << length;
    EXPECT_EQ(t.Size("LPT1.PRN"), -1) << length;
    EXPECT_TRUE(t.io.keys.empty()) << length;
  }
}

TEST(PageLength, PrinterNotReadyStoresTheLengthAndAsksNothing) {
  TestApp t;
  t.app.config.values["printer"] = "/dev/null";
  t.app.printer.port.status_source = [] { return uint8_t{0x80}; };
  t.io.Type("72");
  t.io.Press(kEnter);
  RunItem(t, 50);
  EXPECT_EQ(t.app.printer.PageLength, 72);
  EXPECT_EQ(t.app.printer.port.fd, -1);
  EXPECT_TRUE(t.app.printer.port.pending.empty());
}

TEST(PageLength, DialogOffersTheCurrentValueAndEscChangesNothing) {
  TestApp t;
  t.app.printer.PageLength = 70;
  t.io.Press(kEsc);
  RunItem(t, 50);
  EXPECT_EQ(t.app.printer.PageLength, 70);
  EXPECT_EQ(t.Size("LPT1.PRN"), -1);
}

TEST(Margins, BothMarginsAreSent) {
  TestApp t;
  t.io.Type("10");
  t.io.Press(kEnter);
  t.io.Type("70");
  t.io.Press(kEnter);
  RunItem(t, 51);
  EXPECT_EQ(t.app.printer.LeftMargin, 10);
  EXPECT_EQ(t.app.printer.RightMargin, 70);
  EXPECT_EQ(Sent(t), Codes({{'l', 10}, {'Q', 70}}));
}

TEST(Margins, BoundsAndTheNotReadyPrinter) {
  TestApp t;
  t.app.config.values["printer"] = "/dev/null";
  t.app.printer.port.status_source = [] { return uint8_t{0x30}; };
  t.io.Type("135");  // above 134
  t.io.Press(kEnter);
  t.io.Press(' ');
  t.io.Type("134");
  t.io.Press(kEnter);
  t.io.Type("1");  // below 2
  t.io.Press(kEnter);
  t.io.Press(' ');
  t.io.Type("2");
  t.io.Press(kEnter);
  RunItem(t, 51);
  EXPECT_EQ(t.app.printer.LeftMargin, 134);
  EXPECT_EQ(t.app.printer.RightMargin, 2);
  EXPECT_EQ(t.app.printer.port.fd, -1);  // stored, nothing sent
  EXPECT_TRUE(t.io.keys.empty());
}

}  // namespace
