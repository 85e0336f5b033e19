// The help viewer: paging, keys compared by code, the sounds at the page
// edges, leaving with Esc and the missing file; and the shipped read.me.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/cp866.h"
#include "platform/files.h"
#include "platform/video.h"
#include "screen/box.h"
#include "shell/help.h"
#include "support/test_app.h"

namespace {

// The help box's inside starts at screen column 6, row 7; text lines at
// inner column 3, the key line on inner row 17.
constexpr int kTextCol = 8;
constexpr int kFirstRow = 7;

std::string TextAt(const VideoMemory& vm, int row) {
  std::string s = Cp866ToUtf8(RowBytes(vm, row).substr(kTextCol - 1, 67));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

struct HelpRig {
  TestApp t;
  HelpRig() { InitScreenToolkit(t.app); }
  void WriteLines(int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) text += Cp866("Строка ") + std::to_string(i) + "\r\n";
    t.WriteFile("read.me", text);
  }
  // Runs the viewer on the queued keys and leaves it at the point where it
  // waits for the next one, its page on the screen.
  void RunUntilWaiting() { EXPECT_THROW(ShowHelp(t.app, t.app.dir, t.app.help_folders), KeysExhausted); }
  std::string Line(int row) const { return TextAt(t.app.con.vm, kFirstRow + row - 1); }
};

struct Help : ::testing::Test, HelpRig {};

TEST_F(Help, FirstPageAndTheKeyLine) {
  WriteLines(40);
  RunUntilWaiting();
  for (int r = 1; r <= 16; ++r) EXPECT_EQ(Line(r), "Строка " + std::to_string(r));
  EXPECT_EQ(TextAt(t.app.con.vm, 23).substr(0), "   PgUp/PgDn - листание текста, <ESC> - выход");
  EXPECT_EQ(AttrAt(t.app.con.vm, 11, 23), 14 * 16 + 4);  // red on yellow
  EXPECT_EQ(AttrAt(t.app.con.vm, kTextCol, kFirstRow), 14 * 16 + 0);  // black on yellow
  EXPECT_EQ(Cp866ToUtf8(std::string(1, static_cast<char>(CharAt(t.app.con.vm, 5, 6)))), "╔");
  EXPECT_EQ(AttrAt(t.app.con.vm, 5, 6), 14 * 16 + 0);  // black frame
}

TEST_F(Help, ShortFileSecondPageAndEmptyPagesAfter) {
  WriteLines(20);
  t.io.PressExt(kScanPgDn);
  RunUntilWaiting();
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(Line(r), "Строка " + std::to_string(16 + r));
  for (int r = 5; r <= 16; ++r) EXPECT_EQ(Line(r), "") << r;

  HelpRig again;
  again.WriteLines(20);
  again.t.io.PressExt(kScanPgDn);
  again.t.io.PressExt(kScanPgDn);
  again.RunUntilWaiting();
  for (int r = 1; r <= 16; ++r) EXPECT_EQ(again.Line(r), "") << r;
}

TEST_F(Help, KeysAreComparedByCode) {
  const struct {
    const char* keys;  // typed letters
    int first_line;    // the first line then shown
  } cases[] = {
      {"Q", 17},        // like PgDn
      {"QQI", 17},      // two pages on, one back
      {"v", 257},       // like Ctrl+PgDn: page 17
      {"vQ", 257},      // no page 18
      {"vД", 1},        // byte 132 is Ctrl+PgUp: page 1
      {"I", 1},         // nothing before page 1
      {"x", 1},         // other keys change nothing
  };
  for (const auto& c : cases) {
    HelpRig h;
    h.WriteLines(300);
    h.t.io.Type(c.keys);
    h.RunUntilWaiting();
    EXPECT_EQ(h.Line(1), "Строка " + std::to_string(c.first_line)) << c.keys;
  }
}

TEST_F(Help, NoGlideAtThePageEdgesWithSoundOn) {
  WriteLines(20);
  t.app.screen.SoundOn = true;
  t.io.PressExt(kScanPgUp);  // page 1: nothing
  RunUntilWaiting();
  const size_t opening = t.io.tones.size();
  EXPECT_GT(opening, 0u);  // the opening glide
  EXPECT_EQ(opening, 7u);

  HelpRig edge;
  edge.WriteLines(20);
  edge.t.app.screen.SoundOn = true;
  edge.t.io.PressExt(kScanCtrlPgDn);
  edge.RunUntilWaiting();
  const size_t at_17 = edge.t.io.tones.size();
  HelpRig more;
  more.WriteLines(20);
  more.t.app.screen.SoundOn = true;
  more.t.io.PressExt(kScanCtrlPgDn);
  more.t.io.PressExt(kScanPgDn);  // page 17: nothing
  more.RunUntilWaiting();
  EXPECT_EQ(more.t.io.tones.size(), at_17);

  HelpRig down;
  down.WriteLines(20);
  down.t.app.screen.SoundOn = true;
  down.t.io.PressExt(kScanPgDn);  // a real page turn does sound
  down.RunUntilWaiting();
  EXPECT_GT(down.t.io.tones.size(), opening);
}

TEST_F(Help, EscLeavesAndRestoresTheScreen) {
  WriteLines(20);
  for (int x = 1; x <= 80; ++x) PutCell(t.app.con.vm, x, 10, 'z', 0x12);
  const auto before = t.app.con.vm.cells;
  t.io.PressExt(kScanPgDn);
  t.io.Press(kEsc);
  ShowHelp(t.app, t.app.dir, t.app.help_folders);
  EXPECT_EQ(t.app.con.vm.cells, before);
  EXPECT_TRUE(t.app.con.vm.cursor_visible);
}

TEST_F(Help, MissingFileShowsTheMessageAndEndsWithoutAKey) {
  const auto before = t.app.con.vm.cells;
  ShowHelp(t.app, t.app.dir, t.app.help_folders);  // no key queued: it must not wait for one
  EXPECT_TRUE(ScreenContains(t.io.last_frame, "В каталоге нет файла Read.me !"));
  EXPECT_GE(t.io.elapsed_ms, 3000);
  EXPECT_EQ(t.app.con.vm.cells, before);

  HelpRig loud;
  loud.t.app.screen.SoundOn = true;
  ShowHelp(loud.t.app, loud.t.app.dir, loud.t.app.help_folders);
  EXPECT_FALSE(loud.t.io.tones.empty());  // the fanfare instead of the pause
}

TEST_F(Help, AKeyClosesTheMissingFileMessageAndIsUsedUp) {
  const auto before = t.app.con.vm.cells;
  t.io.PressAt(500, CharKey(kEsc));
  t.io.PressAt(5000, CharKey('x'));  // after the message: not for it
  ShowHelp(t.app, t.app.dir, t.app.help_folders);
  EXPECT_TRUE(ScreenContains(t.io.last_frame, "В каталоге нет файла Read.me !"));
  EXPECT_LT(t.io.elapsed_ms, 3000);
  EXPECT_EQ(t.app.con.vm.cells, before);
  EXPECT_TRUE(t.io.keys.empty());  // the Esc is gone, not left for the menu
  EXPECT_FALSE(KeyPressed(t.app.con));
}

TEST_F(Help, TheFileOfTheDataDirectoryComesFirstThenTheFoldersInOrder) {
  const std::filesystem::path share = t.dir / "share", checkout = t.dir / "checkout";
  std::filesystem::create_directories(share);
  std::filesystem::create_directories(checkout);
  t.WriteFile("share/read.me", Cp866("Установленная\r\n"));
  t.WriteFile("checkout/read.me", Cp866("Из исходников\r\n"));
  t.app.help_folders = {t.dir / "missing", share, checkout};
  RunUntilWaiting();
  EXPECT_EQ(Line(1), "Установленная");

  HelpRig own;
  std::filesystem::create_directories(own.t.dir / "share");
  own.t.WriteFile("share/read.me", Cp866("Установленная\r\n"));
  own.t.WriteFile("READ.ME", Cp866("Своя\r\n"));  // any letter case, as DOS wrote it
  own.t.app.help_folders = {own.t.dir / "share"};
  own.RunUntilWaiting();
  EXPECT_EQ(own.Line(1), "Своя");
}

TEST(HelpFolders, TheShareFolderBesideBinAndTheCheckoutOnlyFromTheBuildTree) {
  struct Case {
    const char* program;
    const char* build_dir;
    std::vector<std::string> folders;
  } cases[] = {
      {"/usr/local/bin/kalvado", "/src/k/build", {"/usr/local/share/kalvado"}},
      {"/opt/k/bin/kalvado", "", {"/opt/k/share/kalvado"}},
      {"/src/k/build/kalvado", "/src/k/build", {"/src/k/share/kalvado", "/src/k/data"}},
      {"/src/k/build/kalvado", "/src/k/build/", {"/src/k/share/kalvado", "/src/k/data"}},
      {"/src/k/build-asan/kalvado", "/src/k/build", {"/src/k/share/kalvado"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> got;
    for (const auto& f : HelpFolders(c.program, c.build_dir, "/src/k/data")) got.push_back(f.string());
    EXPECT_EQ(got, c.folders) << c.program << " built in " << c.build_dir;
  }
}

TEST(ShippedHelpText, IsCp866WithCrLfAndFitsTheViewer) {
  std::ifstream in(std::string(KALVADO_SOURCE_DIR) + "/data/read.me", std::ios::binary);
  ASSERT_TRUE(in.good());
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  ASSERT_FALSE(bytes.empty());
  // Every line ends in CR LF, none is wider than the viewer's 67 columns and
  // the text fits the 17 pages; Cyrillic letters are CP866 bytes, not UTF-8.
  size_t lines = 0, start = 0;
  while (start < bytes.size()) {
    const size_t lf = bytes.find('\n', start);
    ASSERT_NE(lf, std::string::npos) << "the last line has no line end";
    ASSERT_GT(lf, start) << "line " << lines + 1 << " has no CR";
    ASSERT_EQ(bytes[lf - 1], '\r') << "line " << lines + 1;
    EXPECT_LE(lf - 1 - start, 67u) << "line " << lines + 1;
    start = lf + 1;
    ++lines;
  }
  EXPECT_LE(lines, 272u);
  EXPECT_NE(bytes.find(Cp866("Турнир")), std::string::npos);
  EXPECT_EQ(bytes.find("\xD0\xA2"), std::string::npos);  // a UTF-8 "Т"
}

TEST(ShippedHelpText, TheUtf8CopyIsTheSameText) {
  auto read = [](const std::string& name) {
    std::ifstream in(std::string(KALVADO_SOURCE_DIR) + "/data/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  };
  // Line by line: the conversion shows control bytes as their PC glyphs.
  const std::string cp866 = read("read.me");
  ASSERT_FALSE(cp866.empty());
  std::string expected;
  for (size_t start = 0, end; start < cp866.size(); start = end + 2) {
    end = cp866.find("\r\n", start);
    ASSERT_NE(end, std::string::npos);
    expected += Cp866ToUtf8(cp866.substr(start, end - start)) + "\n";
  }
  EXPECT_EQ(read("read.me.utf8"), expected) << "data/read.me.utf8 is not data/read.me in UTF-8 with LF";
}

TEST(ShippedHelpText, ScoreExamplesDropOnlyTheLastZero) {
  // "42 означает +420": a score is typed without its last zero, so every
  // example's score is ten times what is typed.
  std::ifstream in(std::string(KALVADO_SOURCE_DIR) + "/data/read.me", std::ios::binary);
  ASSERT_TRUE(in.good());
  const std::string text = Cp866ToUtf8(std::string((std::istreambuf_iterator<char>(in)), {}));
  const std::regex example("(-?[0-9]+) означает ([-+]?[0-9]+)");
  int examples = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), example); it != std::sregex_iterator(); ++it) {
    EXPECT_EQ(std::stol((*it)[2].str()), 10 * std::stol((*it)[1].str())) << (*it)[0].str();
    ++examples;
  }
  EXPECT_GE(examples, 2);
}

}  // namespace
