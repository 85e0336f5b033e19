// The change of year (reading a current year, converting an old one) and the
// backup of the working files, driven headless.
#include <gtest/gtest.h>

#include <string>

#include "platform/cp866.h"
#include "platform/keys.h"
#include "platform/video.h"
#include "shell/housekeeping.h"
#include "shell/item_table.h"
#include "shell/startup.h"
#include "shell/year_files.h"
#include "store/fileset.h"
#include "store/records.h"
#include "store/store_fixture.h"
#include "support/test_app.h"

namespace {

// A run started on `year` as the director sees it: its first screen shown,
// and with it the files a first start creates.
void StartShown(TestApp& t, uint16_t year) {
  StartUp(t.app, year);
  KeyPressed(t.app.con);
}

void Type(TestApp& t, const std::string& text) {
  for (char c : text) t.io.Press(static_cast<uint8_t>(c));
}

// The old layout's 2-byte values as a file.
std::string OldWords(const std::vector<int>& values) {
  std::string s;
  for (int v : values) s += Word(v);
  return s;
}

// A year 1995 in the old layout: 9 pairs, 2 boards a match (16 boards, 5 tables).
// Tabl [r, c] = r * 100 + c; penalty: pair 2 gets +3 in round 5, pair 7 two
// penalties; tours: round r, pair p = r * 10 + p.
void WriteOldYear(TestApp& t) {
  std::string inf = InfBytes(9, 16);
  inf[15] = 5;  // tables
  t.WriteFile("Inf.95", inf);
  std::vector<int> tabl, penalty(26 * 26, 0), tours;
  for (int r = 1; r <= 26; ++r)
    for (int c = 1; c <= 26; ++c) tabl.push_back(r == c ? -1 : r * 100 + c);
  penalty[(2 - 1) * 26 + 4] = 3;
  penalty[(7 - 1) * 26 + 8] = 2;
  for (int r = 1; r <= 9; ++r)
    for (int p = 1; p <= 26; ++p) tours.push_back(r * 10 + p);
  t.WriteFile("Tabl.95", OldWords(tabl));
  t.WriteFile("penalty.95", OldWords(penalty));
  t.WriteFile("tours.95", OldWords(tours));
  std::string deals;
  for (int i = 0; i < 16 * 5; ++i) {
    std::string rec(24, '\0');
    rec[6] = 15;
    rec.replace(7, 15, std::string(15, ' '));
    deals += rec;
  }
  deals.replace(3 * 24 + 2, 2, Word(-620));  // board 1, table 4
  t.WriteFile("deals.95", deals);
  t.WriteFile("names.95", NameRecord("Ivanov - Petrov"));
}

// Offset of [row, column] in a 2048-byte matrix record (32 x 32, from 1).
size_t Cell(int row, int col) { return static_cast<size_t>(((row - 1) * 32 + (col - 1)) * 2); }

int16_t WordAt(const std::string& bytes, size_t offset) {
  return static_cast<int16_t>(static_cast<uint8_t>(bytes[offset]) | (static_cast<uint8_t>(bytes[offset + 1]) << 8));
}

}  // namespace

TEST(YearChange, AYearWithFilesIsOnlyReadAndTheNextRunStartsOnIt) {
  TestApp t;
  WriteTournamentFiles(t);
  StartShown(t, 2026);
  const auto before = Snapshot(t);
  t.io.PressExt(kScanUp);  // 1998, 2026 (the run's, highlighted)
  t.io.Press(kEnter);
  t.io.Press(' ');  // the "read" notice
  EXPECT_EQ(YearChangeCommand(t.app, t.app), Reaction::kEndRun);
  EXPECT_TRUE(t.io.keys.empty());
  EXPECT_EQ(t.app.run.next_year, 1998);
  EXPECT_FALSE(t.app.run.create_tournament);
  EXPECT_EQ(t.app.tour.match.at[1][2], 12);
  EXPECT_EQ(t.app.tour.grid.at(3, 2).score, 420);
  EXPECT_FALSE(t.app.run.TournamentOpen);
  // Nothing of 1998 was written; 2026 got only the parameter and colour files of its start.
  auto after = Snapshot(t);
  EXPECT_TRUE(after == before);
}

TEST(YearChange, EscAndTheRunsOwnYearLeaveTheRunAsItIs) {
  for (const bool escape : {true, false}) {
    TestApp t;
    WriteTournamentFiles(t);
    StartShown(t, 2026);
    if (escape) {
      t.io.PressExt(kScanUp);
      t.io.Press(kEsc);
    } else {
      t.io.Press(kEnter);  // 2026 itself
    }
    EXPECT_EQ(YearChangeCommand(t.app, t.app), Reaction::kGoOn);
    EXPECT_TRUE(t.io.keys.empty());
    EXPECT_FALSE(t.app.run.next_year);
    EXPECT_EQ(t.app.run.CurrentYear, 2026);
  }
}

TEST(YearChange, AYearWithoutFilesIsOfferedForCreation) {
  for (const uint8_t answer : {uint8_t{kEnter}, uint8_t{'N'}}) {
    TestApp t;
    WriteTournamentFiles(t);
    StartUp(t.app, uint16_t{1998});
    const auto before = Snapshot(t);
    t.io.PressExt(kScanDown);  // 1998 (the run's), 2026 (the date's)
    t.io.Press(kEnter);
    t.io.Press(answer);
    const Reaction reaction = YearChangeCommand(t.app, t.app);
    EXPECT_TRUE(t.io.keys.empty());
    EXPECT_TRUE(ScreenContains(t.io.last_frame, "Файлов турнира 2026 года нет. Создать их (Y/N) ?"));
    const bool yes = answer == kEnter;
    EXPECT_EQ(reaction, yes ? Reaction::kEndRun : Reaction::kGoOn);
    EXPECT_EQ(t.app.run.next_year, yes ? std::optional<uint16_t>(2026) : std::nullopt);
    EXPECT_EQ(t.app.run.create_tournament, yes);
    // Nothing of 2026 exists before its run starts.
    auto after = Snapshot(t);
    EXPECT_EQ(after.count("Inf.126"), 0u);
    if (!yes) {
      EXPECT_TRUE(after == before);
    }
  }
}

TEST(YearChange, AnOldYearIsConvertedKeepingItsData) {
  TestApp t;
  WriteOldYear(t);
  const std::string old_tabl = t.ReadFile("Tabl.95"), old_tours = t.ReadFile("tours.95"),
                    old_penalty = t.ReadFile("penalty.95");
  StartShown(t, 2026);
  t.io.PressExt(kScanUp);  // 1995
  t.io.Press(kEnter);
  t.io.Press(' ');  // converted
  t.io.Press(' ');  // read
  ASSERT_EQ(ChangeYear(t.app, t.app), 1995);

  // The old files kept as they were.
  EXPECT_EQ(t.ReadFile("Tabl.95.OLD"), old_tabl);
  EXPECT_EQ(t.ReadFile("tours.95.OLD"), old_tours);
  EXPECT_EQ(t.ReadFile("penalty.95.OLD"), old_penalty);

  // Tabl: one 2048-byte record; [1, 2] at Cell(1, 2).
  const std::string tabl = t.ReadFile("Tabl.95");
  ASSERT_EQ(tabl.size(), 2048u);
  EXPECT_EQ(WordAt(tabl, Cell(1, 2)), 102);
  EXPECT_EQ(WordAt(tabl, Cell(9, 26)), 926);
  EXPECT_EQ(WordAt(tabl, Cell(10, 11)), 0);
  EXPECT_EQ(t.app.tour.match.at[3][4], 304);

  // Penalties and compensations survive.
  const std::string penalty = t.ReadFile("penalty.95");
  ASSERT_EQ(penalty.size(), 2048u);
  EXPECT_EQ(WordAt(penalty, Cell(2, 5)), 3);
  EXPECT_EQ(WordAt(penalty, Cell(7, 9)), 2);
  EXPECT_EQ(t.app.tour.penalty.at[2][5], 3);

  // tours: one record per position (10 for 9 pairs), the tenth all zero.
  const std::string tours = t.ReadFile("tours.95");
  ASSERT_EQ(tours.size(), 10u * 64);
  EXPECT_EQ(WordAt(tours, 0 * 64 + 0 * 2), 11);   // round 1, pair 1
  EXPECT_EQ(WordAt(tours, 8 * 64 + 8 * 2), 99);   // round 9, pair 9
  EXPECT_EQ(WordAt(tours, 8 * 64 + 9 * 2), 0);   // pair 10 is beyond the pairs
  EXPECT_EQ(tours.substr(9 * 64), std::string(64, '\0'));
  EXPECT_EQ(t.app.tour.round_vp.at[9][9], 99);
  EXPECT_EQ(t.app.tour.grid.at(1, 4).score, -620);

  // Once converted the year is current: a second change only reads it.
  const auto converted = Snapshot(t);
  t.app.run.CurrentYear = 2026;
  t.io.PressExt(kScanUp);
  t.io.Press(kEnter);
  t.io.Press(' ');
  ASSERT_EQ(ChangeYear(t.app, t.app), 1995);
  EXPECT_TRUE(Snapshot(t) == converted);
}

TEST(YearChange, AShortOldFileStopsBeforeAnythingIsWritten) {
  TestApp t;
  WriteOldYear(t);
  t.WriteFile("tours.95", std::string(100, '\0'));
  StartShown(t, 2026);
  auto before = Snapshot(t);
  t.io.PressExt(kScanUp);
  t.io.Press(kEnter);
  EXPECT_THROW(ChangeYear(t.app, t.app), DamagedFile);
  auto after = Snapshot(t);
  // Only the colour file the opening of a year creates is new.
  EXPECT_EQ(after.erase("Colors.95"), 1u);
  EXPECT_TRUE(after == before);
}

TEST(YearChange, TheYearsWithFilesTheRunsAndTheDatesAreListed) {
  TestApp t;
  StartUp(t.app, uint16_t{1998});
  t.WriteFile("Inf.103", InfBytes(0));
  t.WriteFile("inf.124", InfBytes(0));
  t.WriteFile("Inf.95.OLD", InfBytes(0));  // a kept old file names no year
  t.WriteFile("boards.110", "");           // deals alone make no event
  EXPECT_THROW(ChangeYear(t.app, t.app), KeysExhausted);
  const char* const listed[] = {"1998", "2003", "2024", "2026"};
  const auto cells = [&](int x, int y, int n) { return Cp866ToUtf8(RowBytes(t.app.con.vm, y).substr(x - 1, n)); };
  for (int i = 0; i < 4; ++i) EXPECT_EQ(cells(37, 4 + i, 4), listed[i]) << i;
  EXPECT_EQ(cells(36, 8, 2), "╚═") << "nothing more";
  t.io.PressExt(kScanDown);  // from the run's 1998
  t.io.PressExt(kScanDown);
  t.io.Press(kEnter);
  EXPECT_EQ(ChangeYear(t.app, t.app), 2024) << "pairs 0: taken as it is";
}

namespace {

void OpenFixtureTournament(TestApp& t) {
  WriteTournamentFiles(t);
  StartUp(t.app, uint16_t{1998});
  ASSERT_TRUE(OpenTournamentFiles(t.app));
  LoadTournament(t.app, t.app);
  t.app.run.TournamentOpen = true;
}

}  // namespace

TEST(Backup, WritesTheSixFilesUnderTheTypedExtension) {
  TestApp t;
  OpenFixtureTournament(t);
  Type(t, "BAK");
  t.io.Press(kEnter);
  BackupCommand(t.app, t.app);
  EXPECT_EQ(t.ReadFile("Inf.BAK"), t.ReadFile("Inf.98"));
  EXPECT_EQ(t.ReadFile("penalty.BAK"), t.ReadFile("penalty.98"));
  EXPECT_EQ(t.ReadFile("tabl.BAK"), t.ReadFile("Tabl.98"));
  EXPECT_EQ(t.ReadFile("deals.BAK"), t.ReadFile("deals.98"));
  EXPECT_EQ(t.ReadFile("tours.BAK"), t.ReadFile("tours.98"));
  // All eight pairs' names, the missing ones empty.
  const std::string names = t.ReadFile("names.BAK");
  ASSERT_EQ(names.size(), 8u * 37);
  EXPECT_EQ(names.substr(0, 37), NameRecord("Smith - Jones | Riga"));
  EXPECT_EQ(names.substr(3 * 37, 37), std::string(37, '\0'));
  EXPECT_TRUE(t.app.run.TournamentOpen);
}

TEST(Backup, TypedExtensionsAreCutOrRefused) {
  struct Case {
    std::string typed;
    std::string written;  // the extension of the files, or "" for none
  } cases[] = {{"ABCDEF", ".ABCDE"}, {"a_1-b", ".a_1-b"}, {"../x", ""}, {"a/b", ""}, {"x.y", ""}, {"", ""}};
  for (const auto& c : cases) {
    TestApp t;
    OpenFixtureTournament(t);
    const auto before = Snapshot(t);
    Type(t, c.typed);
    t.io.Press(kEnter);
    if (c.written.empty() && !c.typed.empty()) {
      t.io.Press(' ');   // the refusal
      t.io.Press(kEsc);  // and no second try
    }
    BackupCommand(t.app, t.app);
    auto after = Snapshot(t);
    if (c.written.empty()) {
      EXPECT_TRUE(after == before) << c.typed;
      EXPECT_FALSE(std::filesystem::exists(t.dir.parent_path() / "penalty.x")) << c.typed;
    } else {
      EXPECT_EQ(t.Size("Inf" + c.written), 19) << c.typed;
      EXPECT_EQ(after.size(), before.size() + 6) << c.typed;
    }
  }
}

TEST(Backup, AnExistingBackupIsReplacedOnlyWhenTheDirectorSaysSo) {
  TestApp t;
  OpenFixtureTournament(t);
  t.WriteFile("Inf.BAK", "old");
  Type(t, "BAK");
  t.io.Press(kEnter);
  t.io.Press(kEnter);  // default No
  BackupCommand(t.app, t.app);
  EXPECT_EQ(t.ReadFile("Inf.BAK"), "old");
  EXPECT_FALSE(std::filesystem::exists(t.Path("tabl.BAK")));
  Type(t, "BAK");
  t.io.Press(kEnter);
  t.io.Press('Y');
  BackupCommand(t.app, t.app);
  EXPECT_EQ(t.ReadFile("Inf.BAK"), t.ReadFile("Inf.98"));
}

TEST(Backup, UnderTheYearsOwnExtensionTheLaterWritesStillReachTheYearsFiles) {
  TestApp t;
  OpenFixtureTournament(t);
  Type(t, "98");
  t.io.Press(kEnter);
  t.io.Press('Y');  // the files are there: replace them
  BackupCommand(t.app, t.app);
  // A result entered after the backup is written to the deals file that now
  // stands under the year's name, not to the one the backup replaced.
  t.app.tour.grid.at(1, 1).score = 1234;
  WriteTableResult(t.app, 1, 1);
  const std::string deals = t.ReadFile("deals.98");
  ASSERT_GE(deals.size(), 4u);
  EXPECT_EQ(deals.substr(2, 2), Word(1234));
  EXPECT_TRUE(t.app.run.TournamentOpen);
}

TEST(YearChange, TheRunGoesOnInTheChosenYear) {
  TestApp t;
  WriteTournamentFiles(t);
  std::vector<int> years_seen;
  const MenuChooser choose = [&](App& app) {
    years_seen.push_back(app.run.CurrentYear);
    if (years_seen.size() == 1) {
      t.io.PressExt(kScanUp);  // 1998
      t.io.Press(kEnter);
      t.io.Press(' ');  // read
      return MenuChoice{kItemYearChange, kEnter};
    }
    return MenuChoice{kItemExit, kEnter};
  };
  std::string message;
  EXPECT_EQ(RunEventYears({t.dir, Config{}, &t.io, {}}, uint16_t{2026}, false, choose, message), kExitNormal);
  EXPECT_EQ(years_seen, (std::vector<int>{2026, 1998}));
  EXPECT_TRUE(t.io.keys.empty());
}
