#include "shell/year_files.h"
#include "store/fileset.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "entry/round_flags.h"
#include "store/store_fixture.h"

namespace {

// The year 1998 with its parameter files read and copied to the working values.
void StartYear(TestApp& t, int year = 1998) {
  t.app.run.CurrentYear = static_cast<uint16_t>(year);
  NameYearFiles(t.app, t.app);
  CopyParametersToWorking(t.app);
}

void OpenAndLoad(TestApp& t) {
  StartYear(t);
  ASSERT_TRUE(OpenTournamentFiles(t.app));
  LoadTournament(t.app, t.app);
}

TEST(FileSet, YearSuffixes) {
  const std::pair<int, const char*> cases[] = {{1998, ".98"}, {2003, ".103"}, {1900, ".0"}, {1999, ".99"}, {2155, ".255"}};
  for (const auto& [year, suffix] : cases) EXPECT_EQ(FormYearSuffix(year), suffix) << year;
  TestApp t;
  StartYear(t, 2003);
  EXPECT_EQ(t.app.run.YearSuffix, ".103");
  EXPECT_EQ(YearFileName(t.app, kBoardsStem), "boards.103");
  EXPECT_EQ(t.Size("Inf.103"), 19);
}

TEST(FileSet, FirstStartCreatesInfAndColorsWithDefaults) {
  TestApp t;
  t.app.run.AskAllParameters = false;
  StartYear(t);
  const std::string inf("\0\0\0\0\0\0\x7F\0\0\0\0\0\x09\x08\x99\x01\x08\x02\0", 19);
  EXPECT_EQ(t.ReadFile("Inf.98"), inf);
  EXPECT_EQ(t.ReadFile("Colors.98"), std::string("\x07\0\x0F\0", 4));
  EXPECT_TRUE(t.app.run.AskAllParameters);
  EXPECT_EQ(t.app.screen.std_background, 7);
  EXPECT_EQ(t.app.screen.std_text, 15);
  EXPECT_EQ(AttrAt(t.app.con.vm, 40, 12), 0x7F) << "screen cleared light grey with white text";
  EXPECT_EQ(t.app.tour.wp.pairs, 0);
  EXPECT_EQ(t.app.tour.wp.PenaltyUnit, 0.25);
  EXPECT_EQ(t.app.tour.wp.boards_per_match, 9);
  EXPECT_FALSE(t.app.tour.wp.manual_seating);
}

TEST(FileSet, ExistingParameterFilesAreReadWhateverTheirCase) {
  TestApp t;
  t.WriteFile("INF.98", InfBytes(9, 16, 0));
  t.WriteFile("colors.98", Word(1) + Word(14));
  t.app.run.AskAllParameters = false;
  StartYear(t);
  EXPECT_FALSE(t.app.run.AskAllParameters);
  EXPECT_EQ(t.ReadFile("INF.98"), InfBytes(9, 16, 0)) << "read, not rewritten";
  EXPECT_FALSE(std::filesystem::exists(t.Path("Inf.98")));
  EXPECT_EQ(t.app.screen.std_background, 1);
  EXPECT_EQ(t.app.screen.std_text, 14);
  const WorkParams& wp = t.app.tour.wp;
  EXPECT_EQ(wp.pairs, 9);
  EXPECT_EQ(ShapeOf(wp).tables, 5);
  EXPECT_EQ(wp.tables_field, 5);
  EXPECT_EQ(ShapeOf(wp).rounds, 8);
  EXPECT_EQ(wp.total_boards, 16);
  EXPECT_TRUE(wp.manual_seating);
  EXPECT_EQ(t.app.tour.info.last_round, 3);
}

TEST(FileSet, ShortParameterFilesStopWithoutWriting) {
  for (const char* file : {"Inf.98", "Colors.98"}) {
    SCOPED_TRACE(file);
    TestApp t;
    t.WriteFile("Inf.98", std::string(file) == std::string("Inf.98") ? InfBytes().substr(0, 10) : InfBytes());
    t.WriteFile("Colors.98", std::string(file) == std::string("Colors.98") ? Word(1) : Word(1) + Word(14));
    const auto before = Snapshot(t);
    t.app.run.CurrentYear = 1998;
    try {
      NameYearFiles(t.app, t.app);
      ADD_FAILURE() << "no error";
    } catch (const DamagedFile& e) {
      EXPECT_EQ(e.file, file);
      EXPECT_EQ(e.expected, std::string(file) == std::string("Inf.98") ? 19 : 4);
      EXPECT_EQ(e.actual, std::string(file) == std::string("Inf.98") ? 10 : 2);
    }
    EXPECT_EQ(Snapshot(t), before);
  }
}

TEST(FileSet, DealFilesAreFoundWhateverTheirCase) {
  TestApp t;
  StartYear(t);
  EXPECT_FALSE(OpenDealFiles(t.app));
  t.WriteFile("BOARDS.98", std::string(555 * 170 + 100, ' '));
  EXPECT_FALSE(OpenDealFiles(t.app)) << "the card file is missing";
  EXPECT_FALSE(IsOpen(t.app.files.boards));
  t.WriteFile("Statist.98", std::string(53 * 170, '\0'));
  ASSERT_TRUE(OpenDealFiles(t.app));
  EXPECT_EQ(t.app.run.DealCount, 170) << "the partial record is ignored";
  EXPECT_EQ(t.app.run.deal_count_text, "170");
  EXPECT_EQ(t.app.files.boards.path.filename(), "BOARDS.98");

  // An import makes its output the picture file for the rest of the run.
  std::filesystem::create_directory(t.Path("imports"));
  t.WriteFile("imports/cup.dat", std::string(555 * 3, ' '));
  ASSERT_TRUE(OpenRecords(t.app.files.boards, t.dir / "imports", "cup.dat", kDealPictureSize));
  CloseRecords(t.app.files.boards);
  ASSERT_TRUE(OpenDealFiles(t.app));
  EXPECT_EQ(t.app.run.DealCount, 3);
  EXPECT_EQ(t.app.files.boards.path, t.dir / "imports" / "cup.dat");
  std::filesystem::remove(t.Path("imports/cup.dat"));
  EXPECT_FALSE(OpenDealFiles(t.app)) << "the bound file is gone: no deals, whatever boards.98 holds";
}

TEST(FileSet, OpeningNeedsEveryTournamentFile) {
  for (const char* missing : {"penalty.98", "tours.98", "deals.98", "Tabl.98"}) {
    TestApp t;
    WriteTournamentFiles(t);
    std::filesystem::remove(t.Path(missing));
    StartYear(t);
    EXPECT_FALSE(OpenTournamentFiles(t.app)) << missing;
  }
  TestApp t;
  WriteTournamentFiles(t);
  std::filesystem::rename(t.Path("Tabl.98"), t.Path("tabl.98"));
  std::filesystem::rename(t.Path("penalty.98"), t.Path("PENALTY.98"));
  StartYear(t);
  EXPECT_TRUE(OpenTournamentFiles(t.app));
  EXPECT_EQ(Cp866ToUtf8(t.app.tour.title), "Кубок города");
  t.WriteFile("header.98", std::string(300, 'T') + "\r\n");
  EXPECT_TRUE(OpenTournamentFiles(t.app));
  EXPECT_EQ(t.app.tour.title, std::string(255, 'T')) << "the title holds 255 characters";
}

TEST(FileSet, ATournamentFileThatCanOnlyBeReadStopsTheOpening) {
  TestApp t;
  WriteTournamentFiles(t);
  const std::optional<bool> stopped = WithReadOnlyFile(t, "tours.98", [&] {
    t.app.run.CurrentYear = 1998;
    NameYearFiles(t.app, t.app);
    CopyParametersToWorking(t.app);
    try {
      OpenTournamentFiles(t.app);
    } catch (const IoError& e) {
      return e.file == "tours.98" && e.error == EACCES &&
             std::string(e.what()).find("tours.98 for writing: Permission denied") != std::string::npos;
    }
    return false;
  });
  if (!stopped) GTEST_SKIP() << "cannot run as another user here";
  EXPECT_TRUE(*stopped);
}

TEST(FileSet, LoadingFillsEveryImage) {
  TestApp t;
  WriteTournamentFiles(t);
  OpenAndLoad(t);
  const Tournament& tour = t.app.tour;
  EXPECT_EQ(ShapeOf(tour.wp).positions, 8);
  EXPECT_EQ(tour.match.at[1][2], 12);
  EXPECT_EQ(tour.round_vp.at[1][1], 20);
  EXPECT_EQ(tour.round_vp.at[8][3], 5);
  EXPECT_EQ(tour.grid.at(3, 2).score, 420);
  EXPECT_EQ(tour.grid.at(3, 2).imps, -3);
  EXPECT_EQ(tour.grid.at(14, 4).contract, std::string(15, ' '));
  EXPECT_EQ(tour.penalty.at[5][9], 3);
  EXPECT_EQ(tour.names[1], "Smith - Jones | Riga");
  EXPECT_EQ(tour.short_names[2], "ABCDEFGHIJKLMNOPQRSTUVWXY");
  EXPECT_EQ(tour.names[3], " ");
  EXPECT_EQ(tour.names[4], "") << "beyond the end of the names file";
  EXPECT_EQ(tour.names[8], "");
  EXPECT_TRUE(tour.names_loaded);
  // The seating from the board records (the last board of each round).
  EXPECT_EQ(tour.seating[2][2].ns, tour.grid.at(4, 2).ns_pair);
  EXPECT_EQ(tour.seating[2][2].ew, tour.grid.at(4, 2).ew_pair);
  EXPECT_FALSE(IsOpen(t.app.files.penalty)) << "closed after loading";
  EXPECT_TRUE(IsOpen(t.app.files.deals));
}

TEST(FileSet, SeatingIsRebuiltFromTheBoardRecordsInEitherMode) {
  // Manual seating, and automatic seating with a round corrected by hand.
  for (int auto_seating : {0, 1}) {
    TestApp t;
    WriteTournamentFiles(t);
    std::string deals = t.ReadFile("deals.98");
    deals[(4 - 1) * 4 * 24 + 0] = 5;  // board 4 (last of round 2), table 1: 5-3
    deals[(4 - 1) * 4 * 24 + 1] = 3;
    deals[(3 - 1) * 4 * 24 + 0] = 8;  // board 3, the round's first: not where the seating is read
    t.WriteFile("deals.98", deals);
    t.WriteFile("Inf.98", InfBytes(8, 14, auto_seating));
    OpenAndLoad(t);
    EXPECT_EQ(t.app.tour.seating[2][1].ns, 5) << auto_seating;
    EXPECT_EQ(t.app.tour.seating[2][1].ew, 3) << auto_seating;
  }
}

TEST(FileSet, ShortTournamentFileStopsLoadingAndWritesNothing) {
  struct Case {
    const char* file;
    long long expected;
  };
  for (const Case c : {Case{"tours.98", 8 * 64}, Case{"deals.98", 14 * 4 * 24}, Case{"Tabl.98", 2048},
                       Case{"penalty.98", 2048}}) {
    SCOPED_TRACE(c.file);
    TestApp t;
    WriteTournamentFiles(t);
    const std::string full = t.ReadFile(c.file);
    t.WriteFile(c.file, full.substr(0, full.size() - 30));
    const auto before = Snapshot(t);
    StartYear(t);
    ASSERT_TRUE(OpenTournamentFiles(t.app));
    try {
      LoadTournament(t.app, t.app);
      ADD_FAILURE() << "no error";
    } catch (const DamagedFile& e) {
      EXPECT_EQ(e.file, c.file);
      EXPECT_EQ(e.expected, c.expected);
      EXPECT_EQ(e.actual, c.expected - 30);
      const std::string text = Cp866ToUtf8(DamagedFileMessage(e));
      EXPECT_NE(text.find(c.file), std::string::npos) << text;
      EXPECT_NE(text.find(std::to_string(c.expected)), std::string::npos) << text;
    }
    EXPECT_EQ(t.app.tour.round_vp.at[1][1], 0) << "nothing loaded";
    EXPECT_EQ(t.app.tour.match.at[1][2], 0);
    CloseTournamentFiles(t.app);
    EXPECT_EQ(Snapshot(t), before);
  }
}

TEST(FileSet, ParametersTheFormCouldNeverHaveWrittenStopTheStartAndWriteNothing) {
  std::string wrong_tables = InfBytes(8, 14);
  wrong_tables[16] = 5;
  struct Case {
    std::string inf;  // empty: no parameter file
    const char* shown;
  } cases[] = {
      {InfBytes(40, 14), "число пар больше 32"},
      {InfBytes(33, 64), "число пар больше 32"},
      {InfBytes(7, 12), "число пар меньше 8"},
      {InfBytes(0, 14), ""},  // no tournament in the record: stopped at the loading
      {InfBytes(8, 0, 1, 0), "в матче меньше 2 сдач"},
      {InfBytes(8, 28, 1, 255), "в турнире больше 170 сдач"},
      {InfBytes(8, 200), "всего сдач 200, а при 8 парах по 2 сдачи в матче их 14"},
      {InfBytes(8, 28, 1, 2), "всего сдач 28, а при 8 парах по 2 сдачи в матче их 14"},
      {wrong_tables, "столов 5, а при 8 парах их 4"},
      {"", "Файл Inf.98 поврежден: его нет, а файлы турнира есть."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    TestApp t;
    WriteTournamentFiles(t);
    if (c.inf.empty()) {
      std::filesystem::remove(t.Path("Inf.98"));
    } else {
      t.WriteFile("Inf.98", c.inf);
    }
    const auto before = Snapshot(t);
    try {
      StartYear(t);
      ASSERT_TRUE(OpenTournamentFiles(t.app));
      LoadTournament(t.app, t.app);
      ADD_FAILURE() << "accepted";
    } catch (const DamagedFile& e) {
      const std::string text = Cp866ToUtf8(DamagedFileMessage(e));
      EXPECT_NE(text.find("Файл Inf.98 поврежден: "), std::string::npos) << text;
      EXPECT_NE(text.find(c.shown), std::string::npos) << text;
      EXPECT_NE(text.find("файлы не изменены"), std::string::npos) << text;
    }
    CloseTournamentFiles(t.app);
    EXPECT_EQ(Snapshot(t), before) << "nothing written";
  }
}

TEST(FileSet, WritingBackRecords) {
  TestApp t;
  WriteTournamentFiles(t);
  OpenAndLoad(t);
  const std::string before = t.ReadFile("deals.98");
  App& app = t.app;
  EXPECT_EQ(TableResultIndex(app, 3, 2), 9);
  EXPECT_EQ(TableResultIndex(app, 14, 4), 55);
  app.tour.grid.at(4, 1).score = -100;
  app.tour.grid.at(5, 1).score = 50;  // round 3: not written with round 2
  WriteRoundResults(app, 2);
  std::string after = t.ReadFile("deals.98");
  ASSERT_EQ(after.size(), before.size());
  // Board 4 table 1: the stored pair numbers (loading does not reseat the boards) and -100.
  EXPECT_EQ(after.substr(12 * 24, 4), std::string("\0\0", 2) + Word(-100));
  EXPECT_EQ(after.substr(9 * 24 + 2, 2), Word(420)) << "the loaded score is kept";
  EXPECT_EQ(after.substr(16 * 24), before.substr(16 * 24)) << "round 3 onwards untouched";
  EXPECT_EQ(after.substr(0, 8 * 24), before.substr(0, 8 * 24)) << "round 1 untouched";

  WriteTableResult(app, 5, 1);
  EXPECT_EQ(t.ReadFile("deals.98").substr(16 * 24 + 2, 2), Word(50));
  const std::string written = t.ReadFile("deals.98");
  app.tour.grid.at(4, 5).score = 77;  // table 5 of 4: record 16 would be board 5, table 1
  WriteTableResult(app, 4, 5);
  EXPECT_EQ(t.ReadFile("deals.98"), written) << "no table beyond the tournament's is written";

  app.tour.round_vp.at[3][2] = 17;
  WriteRoundVp(app, 2);
  EXPECT_EQ(t.ReadFile("tours.98").substr(64 + 4, 2), Word(17));

  app.tour.match.at[32][31] = -1;
  SaveMatchTable(app);
  const std::string tabl = t.ReadFile("Tabl.98");
  ASSERT_EQ(tabl.size(), 2048u);
  EXPECT_EQ(tabl.substr(2, 2), Word(12));
  EXPECT_EQ(tabl.substr(64 * 31 + 60, 2), Word(-1));

  app.tour.info.last_round = 5;
  SaveTournamentInfo(app);
  EXPECT_EQ(t.ReadFile("Inf.98"), Word(5) + InfBytes().substr(2));

  CloseTournamentFiles(app);
  EXPECT_FALSE(app.run.TournamentOpen);
  for (const RecordFile* f : {&app.files.tours, &app.files.deals, &app.files.tabl, &app.files.inf, &app.files.names})
    EXPECT_FALSE(IsOpen(*f));
}

TEST(FileSet, ADealsFileThatCannotBeReopenedIsAnIoErrorWithTheSystemsReason) {
  TestApp t;
  WriteTournamentFiles(t);
  OpenAndLoad(t);
  std::filesystem::remove(t.Path("deals.98"));  // gone while the program holds it open
  try {
    WriteRoundResults(t.app, 1);
    ADD_FAILURE() << "no error";
  } catch (const IoError& e) {
    EXPECT_EQ(e.file, "deals.98");
    EXPECT_EQ(e.error, ENOENT);
    EXPECT_NE(std::string(e.what()).find("deals.98: No such file or directory"), std::string::npos) << e.what();
  }
}

TEST(RoundFlags, RoundsAreCompleteWhenEveryBoardIsScored) {
  TestApp t;
  WriteTournamentFiles(t);
  std::string cards(53 * 13, '\0');  // one board short of the tournament
  for (int board : {1, 2, 3, 13}) cards[53 * (board - 1) + 52] = 1;
  cards[53 * 5 + 52] = 2;  // only 1 counts as scored
  cards[53 * 6 + 52] = 1;  // round 4 is boards 7 and 8; 8 is not scored
  t.WriteFile("statist.98", cards);
  t.WriteFile("boards.98", std::string(555 * 13, ' '));
  StartYear(t);
  t.app.tour.RoundComplete[20] = true;
  RefreshRoundFlags(t.app);
  EXPECT_FALSE(t.app.tour.RoundComplete[1]) << "deal files not open";
  ASSERT_TRUE(OpenDealFiles(t.app));
  RefreshRoundFlags(t.app);
  const bool expected[] = {false, true, false, false, false, false, false, false};
  for (int r = 1; r <= 7; ++r) EXPECT_EQ(t.app.tour.RoundComplete[r], expected[r]) << "round " << r;
  EXPECT_FALSE(t.app.tour.RoundComplete[20]);
  EXPECT_FALSE(RoundIsComplete(t.app, 7)) << "board 14 lies beyond the card file";
  EXPECT_FALSE(RoundIsComplete(t.app, 0));
}

}  // namespace
