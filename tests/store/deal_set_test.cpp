#include "store/deal_set.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "deals/generator.h"
#include "deals/import.h"
#include "entry/round_flags.h"
#include "store/fileset.h"
#include "support/test_app.h"

namespace {

// A card record whose cards are recognisable by `seed`, with the flag byte `flag`.
std::string CardRecord(int seed, int flag) {
  std::string r(53, '\0');
  for (int i = 0; i < 52; ++i) r[static_cast<size_t>(i)] = static_cast<char>((i + seed) % 52 + 1);
  r[52] = static_cast<char>(flag);
  return r;
}

// The year 1998's pair on disk: one picture record and one card record a
// board, the card records flagged as given.
void WritePair(TestApp& t, const std::vector<int>& flags) {
  t.app.run.YearSuffix = ".98";
  std::string cards;
  for (size_t k = 0; k < flags.size(); ++k) cards += CardRecord(static_cast<int>(k), flags[k]);
  t.WriteFile("boards.98", std::string(555 * flags.size(), 'p'));
  t.WriteFile("statist.98", cards);
}

std::vector<bool> ScoredBoards(const TestApp& t, int last) {
  std::vector<bool> scored;
  for (int b = 0; b <= last; ++b) scored.push_back(BoardScored(t.app, b));
  return scored;
}

TEST(DealSet, ScoredFlagsAreReadOnceWhenTheCardFileOpens) {
  TestApp t;
  WritePair(t, {0, 1, 2, 1});
  EXPECT_FALSE(BoardScored(t.app, 2)) << "no card file open yet";
  ASSERT_TRUE(OpenDealFiles(t.app));
  EXPECT_EQ(t.app.run.DealCount, 4);
  // Only the value 1 counts as scored; board 0 and a board beyond the file are not.
  EXPECT_EQ(ScoredBoards(t, 5), (std::vector<bool>{false, false, true, false, true, false}));
  EXPECT_TRUE(AnyBoardFlagged(t.app));

  // The disk changed behind the store: the flags in memory stay as read
  // until the pair is opened again.
  WritePair(t, {1, 0, 0, 0, 0});
  EXPECT_EQ(ScoredBoards(t, 5), (std::vector<bool>{false, false, true, false, true, false}));
  ASSERT_TRUE(OpenDealFiles(t.app));
  EXPECT_EQ(ScoredBoards(t, 5), (std::vector<bool>{false, true, false, false, false, false}));
  EXPECT_EQ(t.app.files.statist.position, 0) << "the card file is left at its start";

  CloseDealFiles(t.app);
  EXPECT_FALSE(IsOpen(t.app.files.boards));
  EXPECT_FALSE(IsOpen(t.app.files.statist));
  EXPECT_FALSE(BoardScored(t.app, 1));
  EXPECT_FALSE(AnyBoardFlagged(t.app));
}

TEST(DealSet, AnyFlagButZeroMarksAPlayedSet) {
  const std::vector<std::pair<std::vector<int>, bool>> cases = {
      {{0, 0, 0}, false}, {{0, 0, 1}, true}, {{2, 0, 0}, true}, {{}, false}};
  for (const auto& [flags, played] : cases) {
    TestApp t;
    WritePair(t, flags);
    OpenDealFiles(t.app);
    EXPECT_EQ(AnyBoardFlagged(t.app), played) << flags.size();
  }
}

TEST(DealSet, ASavedBoardsFlagGoesToTheDiskAndToMemory) {
  TestApp t;
  WritePair(t, {0, 0, 0});
  ASSERT_TRUE(OpenDealFiles(t.app));
  const std::string before = t.ReadFile("statist.98");
  SetBoardScored(t.app, 2);
  SetBoardScored(t.app, 4);  // no record for it: nothing written
  SetBoardScored(t.app, 0);
  std::string expected = before;
  expected[53 + 52] = 1;  // only the flag byte of board 2
  EXPECT_EQ(t.ReadFile("statist.98"), expected);
  EXPECT_EQ(ScoredBoards(t, 4), (std::vector<bool>{false, false, true, false, false}));
  t.app.tour.wp.boards_per_match = 1;
  t.app.tour.wp.pairs = 8;
  t.app.tour.wp.total_boards = 7;
  RefreshRoundFlags(t.app);
  EXPECT_FALSE(t.app.tour.RoundComplete[1]);
  EXPECT_TRUE(t.app.tour.RoundComplete[2]);

  // Reopened, the pair reads the flag back from the disk.
  ASSERT_TRUE(OpenDealFiles(t.app));
  EXPECT_EQ(ScoredBoards(t, 4), (std::vector<bool>{false, false, true, false, false}));
}

TEST(DealSet, TheYearsPairIsOpenedAgainAfterABinding) {
  TestApp t;
  WritePair(t, {1, 1});
  std::filesystem::create_directory(t.Path("in"));
  t.WriteFile("in/cup.dat", std::string(555 * 3, 'q'));
  ASSERT_TRUE(OpenDealFiles(t.app));
  ASSERT_TRUE(OpenPictureFile(t.app, t.dir / "in", "cup.dat"));
  ASSERT_TRUE(OpenDealFiles(t.app));
  EXPECT_EQ(t.app.files.boards.path, t.dir / "in" / "cup.dat") << "the binding holds over a reopening";
  EXPECT_EQ(t.app.run.DealCount, 3);

  std::string failed;
  ASSERT_TRUE(OpenYearDealFiles(t.app, failed));
  EXPECT_EQ(failed, "");
  EXPECT_EQ(t.app.files.boards.path, t.dir / "boards.98");
  EXPECT_TRUE(BoardScored(t.app, 2));

  // A missing file of the pair: both closed, its name given.
  std::filesystem::remove(t.Path("statist.98"));
  const FileResult r = OpenYearDealFiles(t.app, failed);
  EXPECT_FALSE(r);
  EXPECT_EQ(r.error, ENOENT);
  EXPECT_EQ(failed, "statist.98");
  EXPECT_FALSE(IsOpen(t.app.files.boards));
  EXPECT_FALSE(BoardScored(t.app, 2));
}

TEST(DealSet, ACopyOfThePicturesIsTheWholeFileAndRewindsIt) {
  TestApp t;
  WritePair(t, {0, 0, 0});
  std::string pictures;
  for (char c : {'a', 'b', 'c'}) pictures += std::string(555, c);
  t.WriteFile("boards.98", pictures);
  t.WriteFile("Hands.bak", "an older copy");
  ASSERT_TRUE(OpenDealFiles(t.app));
  SeekRecord(t.app.files.boards, 2);
  ASSERT_TRUE(CopyPictureFile(t.app, "Hands.bak"));
  EXPECT_EQ(t.ReadFile("Hands.bak"), pictures);
  EXPECT_EQ(t.app.files.boards.position, 0);
  EXPECT_EQ(t.ReadFile("boards.98"), pictures);
}

TEST(DealSet, ANewGeneratedSetReplacesTheFlagsOfTheOldOne) {
  TestApp t;
  WritePair(t, {1, 1, 0});
  ASSERT_TRUE(OpenDealFiles(t.app));
  t.app.run.YearSuffix = ".98";
  t.io.Type("Y");  // the played set is replaced
  t.io.Type("5");
  t.io.Press(kEnter);
  ASSERT_TRUE(GenerateDeals(t.app, t.app));
  EXPECT_EQ(t.app.files.boards.path, t.dir / "boards.98");
  EXPECT_EQ(t.app.files.statist.path, t.dir / "statist.98");
  EXPECT_EQ(RecordCount(t.app.files.statist), 5);
  EXPECT_EQ(ScoredBoards(t, 5), std::vector<bool>(6, false));
  EXPECT_FALSE(AnyBoardFlagged(t.app));
  SetBoardScored(t.app, 5);
  EXPECT_TRUE(BoardScored(t.app, 5)) << "the new card file takes the flags";
  EXPECT_EQ(t.ReadFile("statist.98")[4 * 53 + 52], 1);
}

TEST(DealSet, CardsReadWholeTakeTheFlagsOfTheSetInUse) {
  TestApp t;
  WritePair(t, {0, 1, 0});
  std::vector<DealCards> deals(4);
  for (DealCards& d : deals) d.scored = 7;
  TakeScoredFlags(t.app, deals);
  EXPECT_EQ(deals[1].scored, 7) << "no card file open: the records keep their flags";
  EXPECT_EQ(CardFileInUse(t.app), "statist.98");

  ASSERT_TRUE(OpenDealFiles(t.app));
  SetBoardScored(t.app, 3);
  TakeScoredFlags(t.app, deals);
  std::vector<int> flags;
  for (const DealCards& d : deals) flags.push_back(d.scored);
  EXPECT_EQ(flags, (std::vector<int>{0, 1, 1, 7})) << "a record beyond the card file keeps its own";

  std::filesystem::rename(t.Path("statist.98"), t.Path("STATIST.98"));
  ASSERT_TRUE(OpenDealFiles(t.app));
  EXPECT_EQ(CardFileInUse(t.app), "STATIST.98") << "the open file under its own spelling";
}

TEST(DealSet, AnImportLeavesThePairOpenOnItsNewFiles) {
  // A PBN file replaces a played set: the flags are the new card file's.
  TestApp t;
  WritePair(t, {1, 1, 1});
  ASSERT_TRUE(OpenDealFiles(t.app));
  t.WriteFile("club.pbn",
              "[Board \"1\"]\r\n[Deal \"E:..AKQJT98765432. ...AKQJT98765432 AKQJT98765432... .AKQJT98765432..\"]\r\n"
              "\r\n[Board \"2\"]\r\n[Deal \"w:akqjt98765432... .akqjt98765432.. ..akqjt98765432. ...akqjt98765432\"]\r\n");
  t.io.Type("club.pbn");
  t.io.Press(kEnter);
  ImportDeals(t.app, t.app);
  EXPECT_EQ(t.app.run.DealCount, 2);
  EXPECT_EQ(RecordCount(t.app.files.statist), 2);
  EXPECT_EQ(ScoredBoards(t, 3), std::vector<bool>(4, false));
  EXPECT_FALSE(AnyBoardFlagged(t.app));

  // Pictures into a year without a card file: blank card records are made
  // and opened, so a board's save has its flag's place.
  TestApp u;
  u.app.run.YearSuffix = ".98";
  std::string source;
  for (int i = 1; i <= 30; ++i) source += "line " + std::to_string(i) + "\r\n";
  u.WriteFile("deals.txt", source);
  u.io.Type("deals.txt");
  u.io.Press(kEnter);
  u.io.Type("pictures.dat");
  u.io.Press(kEnter);
  ImportDeals(u.app, u.app);
  EXPECT_EQ(u.app.files.boards.path, u.dir / "pictures.dat");
  EXPECT_EQ(u.app.files.statist.path, u.dir / "statist.98");
  EXPECT_EQ(ScoredBoards(u, 2), std::vector<bool>(3, false));
  SetBoardScored(u.app, 2);
  EXPECT_EQ(ScoredBoards(u, 2), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(u.ReadFile("statist.98"), std::string(53 + 52, '\0') + '\1');
}

}  // namespace
