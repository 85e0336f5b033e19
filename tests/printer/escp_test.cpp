// The printer model: byte streams, hand-made and as the printer menu sends
// them, laid out on pages in 1/360 inch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/escp.h"
#include "printer/printer.h"
#include "printer/suit_glyphs.h"
#include "shell/dispatch.h"
#include "shell/item_table.h"
#include "support/test_app.h"

namespace {

std::string Esc(std::initializer_list<int> seq) {
  std::string out = "\x1B";
  for (int b : seq) out += static_cast<char>(b);
  return out;
}

const EscpSheet kA4 = SheetFor(PaperSize::kA4);

EscpJob Lay(const std::string& bytes, EscpPrinter& printer) { return InterpretEscp(printer, bytes, kA4); }
EscpJob Lay(const std::string& bytes) {
  EscpPrinter printer;
  return Lay(bytes, printer);
}

struct Placed {
  char code;
  int x, y;
  bool operator==(const Placed&) const = default;
};

std::vector<Placed> Cells(const EscpPage& page) {
  std::vector<Placed> out;
  for (const EscpCell& c : page.cells) out.push_back({static_cast<char>(c.code), c.x, c.y});
  return out;
}

std::string Lines(int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += "L" + std::to_string(i) + "\r\n";
  return s;
}

// The bytes a menu command sends, read from the default destination.
std::string SentBy(uint8_t item) {
  TestApp t;
  CommandForItem(item)(t.app, 0);
  return t.ReadFile("LPT1.PRN");
}

}  // namespace

TEST(EscpModel, PitchSpacingAndProportionalSetTheGrid) {
  struct Case {
    std::string codes;
    int second_x;  // where the second character lands
    int width;
  } cases[] = {
      {"", 36, 36},
      {Esc({'M'}), 30, 30},
      {Esc({'g'}), 24, 24},
      {Esc({'g'}) + Esc({'P'}), 36, 36},
      {Esc({' ', 2}), 36 + 6, 36},          // 2/120 inch after every character
      {Esc({'M'}) + Esc({' ', 6}), 30 + 18, 30},
      {Esc({'p', 1}), 18, 18},              // a narrow "i" in proportional spacing
      {Esc({'p', 1}) + Esc({'p', 0}) + Esc({'M'}), 30, 30},
  };
  for (const auto& c : cases) {
    EscpJob job = Lay(c.codes + "ii");
    ASSERT_EQ(job.pages.size(), 1u) << c.codes.size();
    ASSERT_EQ(job.pages[0].cells.size(), 2u);
    EXPECT_EQ(job.pages[0].cells[1].x, c.second_x) << c.codes.size();
    EXPECT_EQ(job.pages[0].cells[0].width, c.width);
    EXPECT_EQ(job.skipped, 0);
  }
  // Proportional widths differ by character: "W" is wider than "i".
  EscpJob job = Lay(Esc({'p', 1}) + "iWi");
  EXPECT_EQ(job.pages[0].cells[2].x - job.pages[0].cells[1].x, 36);
}

TEST(EscpModel, CarriageReturnLineFeedMarginsAndTabs) {
  // Left margin 2 columns, right margin at column 6: the 5th character on a
  // line wraps to the next line; CR alone prints over the same line.
  EscpJob job = Lay(Esc({'l', 2}) + Esc({'Q', 6}) + "ABCDE\r\nF\rG\tH");
  ASSERT_EQ(job.pages.size(), 1u);
  EXPECT_EQ(Cells(job.pages[0]), (std::vector<Placed>{{'A', 72, 0},
                                                      {'B', 108, 0},
                                                      {'C', 144, 0},
                                                      {'D', 180, 0},
                                                      {'E', 72, 60},
                                                      {'F', 72, 120},
                                                      {'G', 72, 120},
                                                      {'H', 108, 120}}))
      << "a tab beyond the right margin is ignored";
  // Tabs every 8 columns from the left margin; blanks take room but no cell.
  job = Lay("A\tB C\tD");
  EXPECT_EQ(Cells(job.pages[0]), (std::vector<Placed>{{'A', 0, 0}, {'B', 288, 0}, {'C', 360, 0}, {'D', 576, 0}}));
  // Margins are measured in the pitch in force when they are set.
  job = Lay(Esc({'M'}) + Esc({'l', 3}) + Esc({'P'}) + "\rA");
  EXPECT_EQ(job.pages[0].cells[0].x, 90);
}

TEST(EscpModel, PagesAreCutByFormFeedAndByThePageLength) {
  struct Case {
    std::string stream;
    std::vector<int> lines_per_page;
  } cases[] = {
      {Esc({'C', 61}) + Lines(130), {61, 61, 8}},
      {Esc({'C', 61}) + Lines(122), {61, 61}},  // the last line feed opens no empty page
      {Lines(3) + "\f" + Lines(2) + "\f", {3, 2}},
      {Lines(1) + "\f\f" + Lines(1), {1, 0, 1}},  // a form feed on an empty page still feeds a sheet
      {Lines(150), {65, 65, 20}},  // A4 without a page length: 65 lines of 1/6 inch inside its borders
      // The page length counts in the line spacing in force when it is set.
      {Esc({'+', 30}) + Esc({'C', 100}) + Esc({'+', 60}) + Lines(60), {50, 10}},
      {Esc({'C', 0, 2}) + Lines(13), {12, 1}},  // two inches
      // Set in the middle of a sheet, the current line becomes the top of the form.
      {Lines(10) + Esc({'C', 5}) + Lines(7), {10, 5, 2}},
      // The lines-per-sheet dialog's spacing for 72 lines (54/360) on A4's printable length.
      {Esc({'+', 54}) + Lines(80), {72, 8}},
  };
  for (const auto& c : cases) {
    EscpJob job = Lay(c.stream);
    std::vector<int> lines;
    for (const auto& p : job.pages) {
      int n = 0, last_y = -1;
      for (const auto& cell : p.cells)
        if (cell.y != last_y) ++n, last_y = cell.y;
      lines.push_back(n);
    }
    EXPECT_EQ(lines, c.lines_per_page) << c.stream.substr(0, 12);
  }
  // The page length rides with its page: 61 lines of 60/360.
  EscpJob job = Lay(Esc({'C', 61}) + Lines(2));
  EXPECT_EQ(job.pages[0].length, 61 * 60);
  EXPECT_EQ(Lay(Lines(2)).pages[0].length, kA4.print_height);
  EscpPrinter letter;
  EXPECT_EQ(InterpretEscp(letter, Lines(70), SheetFor(PaperSize::kLetter)).pages.size(), 2u) << "63 lines on Letter";
  EXPECT_TRUE(Lay(Esc({'8'}) + Esc({'C', 66}) + "\r\n\f").pages.empty()) << "nothing printed: no page";
}

TEST(EscpModel, UnknownCodesAreSkippedWithTheirParametersAndCounted) {
  struct Case {
    std::string stream;
    int skipped;
  } cases[] = {
      {Esc({'!', 'Z'}) + "A", 1},                        // master select and its byte
      {Esc({'*', 0, 3, 0, 'Z', 'Z', 'Z'}) + "A", 1},     // a bit image of three columns
      {Esc({'(', 'U', 1, 0, 'Z'}) + "A", 1},             // an extended code with its data
      {Esc({'D', 'Z', 'Z', 0}) + "A", 1},                // tab stops up to NUL
      {Esc({'z'}) + "A", 1},                             // no such code: the letter only
      {std::string("\x02\x0E\x07\x7F") + "A", 4},        // control bytes and DEL
      {std::string("A") + "\x1B", 0},                    // cut off at the end of the job
  };
  for (const auto& c : cases) {
    EscpJob job = Lay(c.stream);
    ASSERT_EQ(job.pages.size(), 1u);
    EXPECT_EQ(Cells(job.pages[0]), (std::vector<Placed>{{'A', 0, 0}})) << c.stream.substr(0, 4);
    EXPECT_EQ(job.skipped, c.skipped) << c.stream.substr(0, 4);
  }
}

TEST(EscpModel, TheScreensSuitBytesPrintInTheirColumns) {
  // 4 of each suit after a level: hearts 3, diamonds 4, clubs 5, spades 6.
  EscpJob job = Lay("4\x03 4\x04 4\x05 4\x06|");
  EXPECT_EQ(Cells(job.pages[0]), (std::vector<Placed>{{'4', 0, 0}, {3, 36, 0}, {'4', 108, 0}, {4, 144, 0},
                                                      {'4', 216, 0}, {5, 252, 0}, {'4', 324, 0}, {6, 360, 0},
                                                      {'|', 396, 0}}));
  EXPECT_EQ(job.skipped, 0);
}

TEST(EscpModel, TheMenuCommandsSetThePrinterForTheNextJob) {
  // Each command is a job of its own; the printer keeps what it was told.
  struct Case {
    uint8_t item;
    int width;
  } cases[] = {{72, 30}, {73, 24}, {71, 36}, {67, 18}};
  for (const auto& c : cases) {
    EscpPrinter printer;
    EXPECT_TRUE(Lay(SentBy(c.item), printer).pages.empty());
    EscpJob job = Lay("ii", printer);
    EXPECT_EQ(job.pages[0].cells[1].x, c.width) << int(c.item);
  }
  EscpPrinter printer;
  Lay(SentBy(63), printer);  // Courier
  EXPECT_TRUE(printer.letter_quality);
  EXPECT_EQ(printer.typeface, 2);
  Lay(SentBy(66), printer);  // Draft keeps the letter-quality face
  EXPECT_FALSE(printer.letter_quality);
  EXPECT_EQ(printer.typeface, 2);
  Lay(SentBy(72) + SentBy(49), printer);  // 12 per inch, then "Отменить все"
  EXPECT_EQ(Lay("ii", printer).pages[0].cells[1].x, 36);
}

TEST(EscpModel, DownloadedSuitsPrintInPlaceOfTheirSignsWhileTheSetIsSelected) {
  TestApp t;
  DownloadSuitGlyphs(PrinterOf(t.app));
  const std::string download = t.ReadFile("LPT1.PRN");
  ASSERT_EQ(download.size(), 88u);
  EscpPrinter printer;
  EscpJob job = Lay(download, printer);
  EXPECT_TRUE(job.pages.empty());
  EXPECT_EQ(job.skipped, 0) << "the NUL of the older selection form is padding";
  EXPECT_TRUE(printer.user_set);

  job = Lay("4&$a", printer);
  const auto& cells = job.pages[0].cells;
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_FALSE(cells[0].glyph) << "a character not downloaded stays the ROM's";
  ASSERT_TRUE(cells[1].glyph);
  EXPECT_EQ(cells[1].glyph->attribute, 0x8B);
  EXPECT_EQ(cells[1].glyph->columns, SuitGlyphs[0].columns);  // club
  ASSERT_TRUE(cells[2].glyph);
  EXPECT_EQ(cells[2].glyph->columns, SuitGlyphs[3].columns);  // spade
  EXPECT_FALSE(cells[3].glyph);

  // ESC @ goes back to the ROM set but keeps the definitions; ESC % 1 brings them back.
  job = Lay(Esc({'@'}) + "&" + Esc({'%', 1}) + "&", printer);
  EXPECT_FALSE(job.pages[0].cells[0].glyph);
  EXPECT_TRUE(job.pages[0].cells[1].glyph);
  // Copying the ROM characters again wipes the definitions.
  job = Lay(Esc({':', 0, 0, 0}) + "&", printer);
  EXPECT_FALSE(job.pages[0].cells[0].glyph);
}

TEST(EscpModel, AnyStreamStaysOnItsPagesAndPrintsNoCode) {
  // Random bytes, weighted towards ESC, the control bytes and the codes the
  // program sends: every printed cell is a printable byte (or one of the suit
  // bytes) inside its page.
  uint32_t seed = 20261223;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 24;
  };
  static constexpr char kFavoured[] = "\x1B\x1B\x1B\r\n\n\f\t\x00" "C+lQpxk%&: @8MgP";
  const std::string favoured(kFavoured, sizeof kFavoured - 1);
  for (int run = 0; run < 300; ++run) {
    std::string bytes;
    const int length = 1 + static_cast<int>(next() % 200) * 4;
    for (int i = 0; i < length; ++i) {
      const uint32_t r = next();
      bytes += r < 128 ? favoured[r % favoured.size()] : static_cast<char>(next());
    }
    EscpPrinter printer;
    EscpJob job = Lay(bytes, printer);
    for (const EscpPage& page : job.pages)
      for (const EscpCell& cell : page.cells) {
        ASSERT_TRUE(cell.code >= 0x20 || (cell.code >= 3 && cell.code <= 6)) << run;
        ASSERT_NE(cell.code, 0x7F) << run;
        ASSERT_GE(cell.x, 0) << run;
        ASSERT_GE(cell.y, 0) << run;
        ASSERT_LT(cell.y, std::max(page.length, 1)) << run;
      }
  }
}
