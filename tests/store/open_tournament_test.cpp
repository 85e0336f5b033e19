/*
 * Runs OpenTournament on a directory of .98 files with scripted keys. A case puts its files on
 * disk, calls StartYear, queues the keys, makes the call, then reads the run flags, the drawn
 * screen and the directory. A wait with no key left throws KeysExhausted, which lets a test halt
 * at a prompt and look at its text. Where nothing may be written, a Snapshot taken before the call
 * is compared with one taken after it.
 */
#include "shell/open_tournament.h"

#include <gtest/gtest.h>

#include "shell/year_files.h"
#include "store/fileset.h"
#include "store/store_fixture.h"

namespace {

void StartYear(TestApp& t) {
  t.app.run.CurrentYear = 1998;
  NameYearFiles(t.app, t.app);
  CopyParametersToWorking(t.app);
}

// Writes both deal files with 14 records, the board total in Inf.98. At 2 boards a match,
// scored_boards = 3 marks boards 1 and 2 (round 1) and board 3, leaving board 4 of round 2 open.
void WriteDealFiles(TestApp& t, int scored_boards) {
  std::string cards(53 * 14, '\0');
  // The scored mark follows the 52 card bytes of a record: for board 3 it is byte 53 * 2 + 52 =
  // 158.
  for (int b = 1; b <= scored_boards; ++b) cards[53 * (b - 1) + 52] = 1;
  t.WriteFile("Statist.98", cards);
  t.WriteFile("Boards.98", std::string(555 * 14, ' '));
}

// The mask 0x70 keeps the background bits of the attribute, so a leftover foreground colour does
// not matter; a zero byte counts as blank just like a space.
bool ScreenIsBlack(const TestApp& t) {
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= 80; ++x)
      if ((AttrAt(t.app.con.vm, x, y) & 0x70) != 0 || CharAt(t.app.con.vm, x, y) > ' ') return false;
  return true;
}

TEST(OpenTournament, ExistingTournamentIsLoadedWithItsDeals) {
  TestApp t;
  WriteTournamentFiles(t);
  WriteDealFiles(t, 3);  // round 1 complete, round 2 half
  StartYear(t);
  // A round other than the expected 1, so that the check below proves the call sets it.
  t.app.run.CurrentRound = 5;
  FastWrite(t.app.con, "menu", 1, 1, 0x1F);
  OpenTournament(t.app, true);  // needs no key: a wait would throw
  EXPECT_TRUE(t.app.run.TournamentOpen);
  EXPECT_FALSE(t.app.run.NoDealFile);
  EXPECT_EQ(t.app.run.DealCount, 14);
  EXPECT_EQ(t.app.run.CurrentRound, 1);
  EXPECT_EQ(ShapeOf(t.app.tour.wp).tables, 4);
  EXPECT_TRUE(t.app.tour.RoundComplete[1]);
  EXPECT_FALSE(t.app.tour.RoundComplete[2]);
  EXPECT_EQ(t.app.tour.match.at[1][2], 12);
  EXPECT_EQ(Cp866ToUtf8(t.app.tour.title), "Кубок города");
  EXPECT_TRUE(t.Shows("menu")) << "the screen under the reading box is back";
  EXPECT_FALSE(t.Shows("Чтение служебной информации"));
}

TEST(OpenTournament, MissingDealFilesAreReportedAndTheTournamentStillOpens) {
  TestApp t;
  WriteTournamentFiles(t);
  StartYear(t);
  // Set to false first, so that the true found afterwards comes from the call.
  t.app.run.NoDealFile = false;
  EXPECT_THROW(OpenTournament(t.app, true), KeysExhausted);  // the message waits for a key
  EXPECT_TRUE(t.Shows("Данные для 1998 отсутствуют. Перезапустите программу c параметром 1998 :"));
  EXPECT_TRUE(t.Shows("kalvado 1998")) << "the command as it is started here";
  EXPECT_FALSE(t.Shows("Kalvado.exe"));
  EXPECT_TRUE(t.app.run.NoDealFile);

  // The same files, but with Enter queued to get past the message: the tournament opens without
  // deals, and round 1 is not complete.
  TestApp u;
  WriteTournamentFiles(u);
  StartYear(u);
  u.io.Press(kEnter);
  OpenTournament(u.app, true);
  EXPECT_TRUE(u.app.run.NoDealFile);
  EXPECT_TRUE(u.app.run.TournamentOpen);
  EXPECT_FALSE(u.app.tour.RoundComplete[1]);
}

TEST(OpenTournament, WithoutNeedForDealsTheDealFilesAreLeftAlone) {
  TestApp t;
  WriteTournamentFiles(t);
  StartYear(t);
  // The deal files are absent and no key is queued, so looking for them would end in the waiting
  // message and throw.
  t.app.run.NoDealFile = true;
  t.app.tour.RoundComplete[1] = true;
  OpenTournament(t.app, false);
  EXPECT_TRUE(t.app.run.TournamentOpen);
  EXPECT_TRUE(t.app.run.NoDealFile);
  EXPECT_TRUE(t.app.tour.RoundComplete[1]) << "flags not recomputed";
}

TEST(OpenTournament, CreatedInThisRunIsNotReadAgain) {
  TestApp t;
  StartYear(t);  // no tournament files on disk at all
  t.app.run.tournament_loaded = true;
  // This value exists in memory alone; finding it afterwards shows that the matrix was not loaded
  // over.
  t.app.tour.match.at[3][4] = 9;
  EXPECT_EQ(OpenTournament(t.app, false), Reaction::kGoOn);
  EXPECT_TRUE(t.app.run.TournamentOpen);
  EXPECT_EQ(t.app.tour.match.at[3][4], 9);
}

TEST(OpenTournament, MissingTournamentFilesOfferCreation) {
  TestApp t;
  StartYear(t);
  // No key is queued, so the Y in the question below is its default answer, not a typed one.
  EXPECT_THROW(OpenTournament(t.app, false), KeysExhausted);
  EXPECT_TRUE(t.Shows("Не подготовлены служебные данные для 1998 года"));
  EXPECT_TRUE(t.Shows("Хотите создать сейчас (Y/N) ? Y"));
}

TEST(OpenTournament, NoEndsTheRunAndYesShowsTheParameterForm) {
  {
    TestApp t;
    t.WriteFile("Inf.98", InfBytes());
    t.WriteFile("tours.98", std::string(64 * 8, '\0'));  // only some of the files
    StartYear(t);
    const auto before = Snapshot(t);
    t.io.Type("N");
    EXPECT_EQ(OpenTournament(t.app, false), Reaction::kEndRun);
    EXPECT_FALSE(t.app.run.TournamentOpen);
    EXPECT_TRUE(ScreenIsBlack(t));
    EXPECT_EQ(Snapshot(t), before) << "nothing created";
  }
  {
    TestApp t;
    StartYear(t);
    const auto before = Snapshot(t);
    t.io.Type("Y");
    EXPECT_THROW(OpenTournament(t.app, false), KeysExhausted);  // the form waits for its first answer
    EXPECT_TRUE(t.Shows("Количество участников"));
    EXPECT_EQ(Snapshot(t), before) << "nothing created before the form is done";
  }
}

TEST(OpenTournament, ShortFileStopsWithDamagedFileAndWritesNothing) {
  TestApp t;
  WriteTournamentFiles(t);
  WriteDealFiles(t, 0);
  // The full file has 14 boards * 4 tables = 56 records of 24 bytes; 50 are kept, so 1200 bytes
  // stand against the 1344 expected.
  t.WriteFile("deals.98", t.ReadFile("deals.98").substr(0, 24 * 50));
  StartYear(t);
  const auto before = Snapshot(t);
  try {
    OpenTournament(t.app, true);
    ADD_FAILURE() << "no error";
  } catch (const DamagedFile& e) {
    EXPECT_EQ(e.file, "deals.98");
    EXPECT_EQ(e.expected, 24 * 56);
    EXPECT_EQ(e.actual, 24 * 50);
  }
  EXPECT_FALSE(t.app.run.TournamentOpen);
  EXPECT_EQ(Snapshot(t), before);
}

}  // namespace

namespace {

// A year whose set was cut short: parameters, tours and names, but no deals, Tabl or penalty.
void WritePartialSet(TestApp& t) {
  // The fixture writes three names; they are replaced by 8 records of 37 bytes, the full length
  // for 8 pairs, before the other files are removed.
  WriteTournamentFiles(t);
  t.WriteFile("names.98", std::string(8 * 37, 'n'));
  for (const char* gone : {"deals.98", "Tabl.98", "penalty.98"}) std::filesystem::remove(t.Path(gone));
}

}  // namespace

TEST(OpenTournament, APartialSetNamesTheMissingFilesAndIsOverwrittenOnlyOnTwoYeses) {
  struct Case {
    std::vector<uint8_t> keys;
    bool form;  // the parameter form comes up
  } cases[] = {
      {{kEnter}, false},             // the default is No
      {{'Y', kEnter}, false},        // the overwriting, too
      {{'Y', 'N'}, false},
      {{'Y', 'Y'}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.keys));
    TestApp t;
    WritePartialSet(t);
    StartYear(t);
    const auto before = Snapshot(t);
    for (uint8_t k : c.keys) t.io.Press(k);
    if (c.form) {
      EXPECT_THROW(OpenTournament(t.app, false), KeysExhausted);  // the form waits for its first answer
      EXPECT_TRUE(t.Shows("Количество участников"));
    } else {
      EXPECT_EQ(OpenTournament(t.app, false), Reaction::kEndRun);
      EXPECT_TRUE(ScreenIsBlack(t));
    }
    EXPECT_FALSE(t.app.run.TournamentOpen);
    EXPECT_EQ(Snapshot(t), before) << "nothing written";
  }
  // A fresh app halted at the second question, while both lists of files are still on the screen.
  // Enter alone ends the run for a partial set, so the Y after the first question is the key
  // pressed here.
  TestApp t;
  WritePartialSet(t);
  StartYear(t);
  t.io.Press('Y');
  EXPECT_THROW(OpenTournament(t.app, false), KeysExhausted);
  EXPECT_TRUE(t.Shows("Нет файлов: penalty.98 deals.98 Tabl.98"));
  EXPECT_TRUE(t.Shows("Хотите создать сейчас (Y/N) ? Y"));
  EXPECT_TRUE(t.Shows("Эти файлы турнира есть и будут переписаны:"));
  EXPECT_TRUE(t.Shows("tours.98 names.98"));
  EXPECT_TRUE(t.Shows("Переписать их (Y/N) ? N"));
}
