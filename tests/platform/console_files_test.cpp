// The console's window, writing, wrap and scroll; the data directory's files
// (case-insensitive opening, fixed records, I/O errors, text lines);
// configuration and the directory lock.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/config.h"
#include "platform/console.h"
#include "platform/dirlock.h"
#include "platform/files.h"
#include "support/test_app.h"

TEST(Console, WritesWrapAndScrollInsideTheWindow) {
  TestApp t;
  Console& c = t.app.con;
  SetTextAttr(c, 0x1F);
  Window(c, 11, 5, 14, 6);  // 4 columns, 2 rows
  ClrScr(c);
  Write(c, "abcdefgh");  // fills both rows: the last cell scrolls
  EXPECT_EQ(RowText(c.vm, 5).substr(10, 4), "efgh");
  EXPECT_EQ(RowText(c.vm, 6).substr(10, 4), "    ");
  EXPECT_EQ(WhereX(c), 1);
  EXPECT_EQ(WhereY(c), 2);
  EXPECT_EQ(AttrAt(c.vm, 11, 6), 0x1F);
  // Nothing outside the window changed.
  EXPECT_EQ(CharAt(c.vm, 10, 5), 0);
  EXPECT_EQ(CharAt(c.vm, 15, 5), 0);
}

TEST(Console, GotoOutsideTheWindowIsIgnoredAndClrEolStopsAtTheEdge) {
  TestApp t;
  Console& c = t.app.con;
  FullWindow(c);
  Write(c, std::string(80, 'x'));
  Window(c, 5, 1, 10, 3);
  GotoXY(c, 3, 1);
  GotoXY(c, 7, 1);  // column 11 of the screen: outside
  EXPECT_EQ(WhereX(c), 3);
  ClrEol(c);
  EXPECT_EQ(RowText(c.vm, 1).substr(0, 12), "xxxxxx    xx");
}

TEST(Console, FastWriteClipsAndLeavesTheCursor) {
  TestApp t;
  Console& c = t.app.con;
  GotoXY(c, 2, 2);
  FastWrite(c, "hello", 25, 78, 0x4E);
  EXPECT_EQ(RowText(c.vm, 25).substr(77), "hel");
  EXPECT_EQ(AttrAt(c.vm, 80, 25), 0x4E);
  EXPECT_EQ(c.vm.cursor_x, 2);
  EXPECT_EQ(c.vm.cursor_y, 2);
}

TEST(Console, TextColourAndBackgroundKeepEachOther) {
  TestApp t;
  Console& c = t.app.con;
  struct Case {
    int background, colour;
    uint8_t attr;
  } cases[] = {{1, 14, 0x1E}, {9, 7, 0x17}, {4, 12 + 16, 0xCC}, {4, 12 + 128, 0xCC}, {0, 15, 0x0F}};
  for (const auto& k : cases) {
    TextColor(c, 3);
    TextBackground(c, k.background);  // only 0-7: the high bit is the blink bit
    TextColor(c, k.colour);
    EXPECT_EQ(c.text_attr, k.attr) << k.background << "/" << k.colour;
  }
}

TEST(Console, ReadKeyGivesZeroThenTheScanCode) {
  TestApp t;
  t.io.PressExt(kScanF10);
  t.io.Press('a');
  EXPECT_EQ(ReadKey(t.app.con), 0);
  EXPECT_EQ(ReadKey(t.app.con), kScanF10);
  EXPECT_EQ(ReadKey(t.app.con), 'a');
  EXPECT_THROW(ReadKey(t.app.con), KeysExhausted);
}

// Work left for the shown screen: done after the present of the next key
// wait (any of them), once, before the key; a second piece does the first.
TEST(Console, WorkWhenShownRunsAfterThePresentOfTheNextKeyWaitOnce) {
  TestApp t;
  std::vector<std::string> log;
  const auto note = [&](const char* what) { return [&log, what] { log.push_back(what); }; };
  int presents_seen = -1;
  WhenShown(t.app.con, [&] {
    presents_seen = t.io.presents;
    log.push_back("work");
  });
  Delay(t.app.con, 10);  // a wait for time is no key wait
  EXPECT_TRUE(log.empty());
  const int presents = t.io.presents;
  t.io.Press('a');
  EXPECT_EQ(GetKey(t.app.con).ch, 'a');
  EXPECT_EQ(presents_seen, presents + 1);  // the screen was out first
  EXPECT_EQ(log, std::vector<std::string>{"work"});
  t.io.Press('b');
  EXPECT_TRUE(KeyPressed(t.app.con));
  EXPECT_EQ(log.size(), 1u);

  WhenShown(t.app.con, note("first"));
  WhenShown(t.app.con, note("second"));
  EXPECT_EQ(log.back(), "first");
  DoShownWork(t.app.con);
  DoShownWork(t.app.con);
  EXPECT_EQ(log, (std::vector<std::string>{"work", "first", "second"}));
}

TEST(Files, OpeningMatchesAnySpellingAndCreatingUsesTheGivenOne) {
  TestApp t;
  t.WriteFile("BOARDS.98", std::string(555 * 2 + 100, 'x'));
  RecordFile f;
  ASSERT_TRUE(OpenRecords(f, t.dir, "boards.98", 555));
  EXPECT_EQ(RecordCount(f), 2);  // the partial record is not counted
  CloseRecords(f);
  ASSERT_TRUE(CreateRecords(f, t.dir, "boards.98", 555));
  CloseRecords(f);
  EXPECT_FALSE(std::filesystem::exists(t.Path("BOARDS.98")));
  EXPECT_EQ(t.Size("boards.98"), 0);
  EXPECT_FALSE(OpenRecords(f, t.dir, "statist.98", 53));
}

TEST(Files, RecordsAreAddressedByIndexAndAShortReadIsAnError) {
  TestApp t;
  RecordFile f;
  ASSERT_TRUE(CreateRecords(f, t.dir, "Tabl.98", 4));
  SeekRecord(f, 2);
  WriteRecord(f, "wxyz");
  EXPECT_EQ(RecordCount(f), 3);
  SeekRecord(f, 0);
  char buf[4];
  ReadRecord(f, buf);  // the hole reads as zeros
  EXPECT_EQ(std::string(buf, 4), std::string(4, '\0'));
  SeekRecord(f, 3);
  try {
    ReadRecord(f, buf);
    FAIL() << "reading past the end must fail";
  } catch (const IoError& e) {
    EXPECT_EQ(e.file, "Tabl.98");
  }
  CloseRecords(f);
  EXPECT_EQ(t.ReadFile("Tabl.98").substr(8), "wxyz");
}

TEST(Files, SeveralRecordsAreReadInOneGoFromThePosition) {
  TestApp t;
  t.WriteFile("tours.98", "aaaabbbbccccdddd");
  RecordFile f;
  ASSERT_TRUE(OpenRecords(f, t.dir, "tours.98", 4));
  SeekRecord(f, 1);
  char buf[12];
  ReadRecords(f, buf, 3);
  EXPECT_EQ(std::string(buf, 12), "bbbbccccdddd");
  EXPECT_EQ(f.position, 4);
  ReadRecords(f, buf, 0);  // nothing to read, even at the end
  EXPECT_EQ(f.position, 4);
  SeekRecord(f, 2);
  EXPECT_THROW(ReadRecords(f, buf, 3), IoError) << "only two records are left";
  CloseRecords(f);
}

TEST(Files, AFileTheSystemLetsOnlyBeReadIsReadAndRefusesWritesWithTheReason) {
  // A file that even root may only read.
  RecordFile f;
  ASSERT_TRUE(OpenRecords(f, "/proc/sys/kernel", "ostype", 1));
  if (f.write_error == 0) GTEST_SKIP() << "this system lets the file be written";
  char byte = 0;
  ReadRecord(f, &byte);
  EXPECT_EQ(byte, 'L');
  SeekRecord(f, 0);
  try {
    WriteRecord(f, &byte);
    ADD_FAILURE() << "the write went through";
  } catch (const IoError& e) {
    EXPECT_EQ(e.file, "ostype");
    EXPECT_NE(e.error, EBADF) << "the reason of the refusal, not the descriptor's mode";
    EXPECT_NE(std::string(e.what()).find(std::strerror(e.error)), std::string::npos) << e.what();
  }
  EXPECT_THROW(TruncateRecords(f), IoError);
  CloseRecords(f);
}

TEST(Files, TextLinesAcceptCrLfAndLfAndStopAtCtrlZ) {
  TestApp t;
  t.WriteFile("read.me", "one\r\ntwo\nthree\r\n\x1agarbage");
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadTextLines(t.dir, "READ.ME", lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three"}));
  TextFile out;
  ASSERT_TRUE(CreateText(out, t.dir, "Names.000"));
  WriteTextLine(out, "a");
  WriteTextLine(out, "");
  CloseText(out);
  EXPECT_EQ(t.ReadFile("Names.000"), "a\r\n\r\n");
}

TEST(Config, FileValuesAreOverriddenByTheEnvironment) {
  TestApp t;
  t.WriteFile("kalvado.cfg", "# printer\nprinter = /dev/usb/lp0\n deletion_key=z \nbroken line\n");
  std::string e1 = "KALVADO_DELETION_KEY=q", e2 = "HOME=/root";
  char* env[] = {e1.data(), e2.data(), nullptr};
  Config cfg = LoadConfig(t.dir, env);
  EXPECT_EQ(ConfigValue(cfg, "printer").value_or(""), "/dev/usb/lp0");
  EXPECT_EQ(ConfigValue(cfg, "deletion_key").value_or(""), "q");
  EXPECT_FALSE(ConfigValue(cfg, "home").has_value());
  EXPECT_FALSE(ConfigValue(cfg, "broken line").has_value());
}

TEST(Config, SwitchesAreOnOnlyForTheWordsOfYes) {
  struct {
    const char* text;
    bool on;
  } cases[] = {
      {"resize_terminal = on", true},  {"resize_terminal = YES", true}, {"resize_terminal = true", true},
      {"resize_terminal = 1", true},   {"resize_terminal = off", false}, {"resize_terminal = 0", false},
      {"resize_terminal = onn", false}, {"resize_terminal =", false},     {"# resize_terminal = on", false},
  };
  for (const auto& c : cases) {
    Config cfg;
    ParseConfigText(cfg, c.text);
    EXPECT_EQ(ConfigSwitch(cfg, "resize_terminal"), c.on) << c.text;
  }
}

TEST(DirLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
  TestApp t;
  DirLock a, b;
  std::string reason;
  ASSERT_TRUE(LockDataDir(a, t.dir, reason)) << reason;
  EXPECT_FALSE(LockDataDir(b, t.dir, reason));
  EXPECT_NE(reason.find("another Kalvado"), std::string::npos);
  UnlockDataDir(a);
  EXPECT_TRUE(LockDataDir(b, t.dir, reason));
  UnlockDataDir(b);
}
