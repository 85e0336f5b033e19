// A kill at any write of a command that replaces whole files, followed by
// the next start, leaves either the old files or the new ones, complete,
// never a mix; a full disk leaves the old files and says so.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "deals/deal_fixtures.h"
#include "deals/generator.h"
#include "deals/view_delete.h"
#include "platform/files.h"
#include "schedule/create_tournament.h"
#include "schedule/names_entry.h"
#include "support/full_disk.h"
#include "support/kill_points.h"
#include "support/setup_fixture.h"
#include "support/test_app.h"

namespace {

using Files = std::vector<std::string>;

Files ReadSet(const TestApp& t, const std::vector<std::string>& names) {
  Files out;
  for (const auto& n : names) out.push_back(t.Size(n) < 0 ? "<missing>" : t.ReadFile(n));
  return out;
}

// Runs `work` once for every file-changing system call it makes, killed just
// before that call, then starts over as the program would and reads `names`.
// Each state after a kill must be the one before the work or the one after
// it; at least `min_points` kills, and `min_new` of them after the files
// were put in place (a pair between its two renames is one of those).
void ExpectOldOrNewAfterEveryKill(const std::function<void(TestApp&)>& setup,
                                  const std::function<void(TestApp&)>& work, const std::vector<std::string>& names,
                                  int min_points, int min_new) {
#if !defined(__x86_64__)
  GTEST_SKIP() << "the kill points count system calls of x86-64";
#endif
  const kill_points::TmpDirInMemory in_memory;  // every save flushes: the many runs stay quick
  Files before, after;
  std::vector<Files> killed;
  for (int n = 1; n < 100000; ++n) {
    TestApp t;
    setup(t);
    if (n == 1) before = ReadSet(t, names);
    const KillOutcome outcome = RunKilledAt(n, [&] { work(t); });
    ASSERT_NE(outcome, KillOutcome::kLost) << "at change " << n;
    FinishReplacements(t.dir);  // the next start
    const Files now = ReadSet(t, names);
    if (outcome == KillOutcome::kFinished) {
      after = now;
      break;
    }
    killed.push_back(now);
  }
  ASSERT_NE(before, after) << "the work changed nothing";
  EXPECT_GE(static_cast<int>(killed.size()), min_points);
  int old_states = 0, new_states = 0;
  for (size_t i = 0; i < killed.size(); ++i) {
    const bool is_old = killed[i] == before, is_new = killed[i] == after;
    EXPECT_TRUE(is_old || is_new) << "killed at change " << i + 1 << ": a mix of old and new files";
    old_states += is_old;
    new_states += is_new;
  }
  EXPECT_GT(old_states, 0);
  EXPECT_GE(new_states, min_new);
}

}  // namespace

TEST(KillAtWrites, ANewDealSetReplacesTheOldOneWhole) {
  ExpectOldOrNewAfterEveryKill(
      [](TestApp& t) {
        MakeDealSet(t.app, 4);
        t.io.Type("Y");  // board 3 is scored: the replacement asked first
        t.io.Type("6");
        t.io.Press(kEnter);
      },
      [](TestApp& t) { GenerateDeals(t.app, t.app); }, {"boards.100", "statist.100"}, 12, 2);
}

TEST(KillAtWrites, DeletingDealsReplacesBothDealFilesWhole) {
  ExpectOldOrNewAfterEveryKill(
      [](TestApp& t) {
        t.app.config.values["deletion_key"] = "п";
        MakeDealSet(t.app, 5);
        t.io.Type("п");
        for (uint8_t k : {kEnter, kEsc, uint8_t{' '}, kEsc, kEnter}) t.io.Press(k);
      },
      [](TestApp& t) { DeleteDeals(t.app, t.app, t.app.config); }, {"boards.100", "statist.100"}, 6, 2);
}

TEST(KillAtWrites, SavingTheNamesReplacesTheNamesFileWhole) {
  ExpectOldOrNewAfterEveryKill(
      [](TestApp& t) {
        setup_test::CreateThroughSchedule(t, {"8", "16", "4", false, nullptr});
        for (int p = 1; p <= 8; ++p) {
          t.io.Type("old pair " + std::to_string(p));
          t.io.Press(kEnter);
        }
        t.io.PressExt(kScanF10);
        NamesEntryCommand(t.app, t.app);
        for (int p = 1; p <= 8; ++p) {
          t.io.Press(kEnter);  // at the start of the line: the new text goes before the old
        }
        t.io.PressExt(kScanPgUp);
        for (int p = 1; p <= 8; ++p) {
          t.io.Type("new ");
          t.io.Press(kEnter);
        }
        t.io.PressExt(kScanF10);
      },
      [](TestApp& t) { NamesEntryCommand(t.app, t.app); }, {"names.98"}, 2, 0);
}

TEST(KillAtWrites, ANewTournamentReplacesTheWholeSetOfTheEarlierOne) {
  ExpectOldOrNewAfterEveryKill(
      [](TestApp& t) {
        setup_test::Start(t);
        t.app.tour.wp.pairs = 8;
        t.app.tour.wp.boards_per_match = 2;
        ASSERT_TRUE(CreateTournamentFiles(t.app, t.app));
        t.app.tour.wp.pairs = 9;  // the new one
      },
      [](TestApp& t) { CreateTournamentFiles(t.app, t.app, nullptr); },
      {"Inf.98", "tours.98", "deals.98", "penalty.98", "Tabl.98", "names.98"}, 12, 2);
}

TEST(FullDisk, ANewDealSetThatDoesNotFitLeavesTheOldSetAndSaysSo) {
  TestApp t;
  MakeDealSet(t.app, 4);
  const Files before = ReadSet(t, {"boards.100", "statist.100"});
  t.io.Type("Y");  // board 3 is scored: the replacement asked first
  t.io.Type("50");
  t.io.Press(kEnter);
  {
    FileSizeLimit limit(20000);
    EXPECT_THROW(GenerateDeals(t.app, t.app), KeysExhausted);  // the message waits
  }
  EXPECT_TRUE(t.Shows("Новые сдачи не записаны, прежние файлы сдач сохранены")) << t.Screen();
  EXPECT_EQ(ReadSet(t, {"boards.100", "statist.100"}), before);
  EXPECT_EQ(t.app.run.DealCount, 4);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(t.dir), {}), 2);
}

TEST(FullDisk, NamesThatCannotBeSavedLeaveTheOldFileAndSaySo) {
  TestApp t;
  setup_test::CreateThroughSchedule(t, {"8", "16", "4", false, nullptr});
  t.WriteFile("names.98", std::string(8 * 37, 'o'));
  t.io.Type("a pair");
  t.io.PressExt(kScanF10);
  {
    FileSizeLimit limit(100);
    EXPECT_THROW(NamesEntryCommand(t.app, t.app), KeysExhausted);  // the message waits
  }
  EXPECT_TRUE(t.Shows("Имена не записаны, прежний файл сохранен: names.98")) << t.Screen();
  EXPECT_EQ(t.ReadFile("names.98"), std::string(8 * 37, 'o'));
  EXPECT_EQ(t.app.tour.info.names_entered, 0);
  EXPECT_EQ(t.app.tour.names[1].substr(0, 6), "a pair") << "the typed names stay in memory";
}

TEST(KillAtWrites, TheStartCompletesAPairCutBetweenItsRenames) {
  TestApp t;
  t.WriteFile("boards.98", "new pictures");  // renamed before the kill
  t.WriteFile("statist.98", "old cards");
  t.WriteFile(std::string(kNewFilePrefix) + "statist.98", "new cards");
  t.WriteFile(std::string(kNewFilePrefix) + "names.98", "never committed");
  t.WriteFile(std::string(kReplacementJournal), std::string(kNewFilePrefix) + "boards.98\nboards.98\n" +
                                                    std::string(kNewFilePrefix) + "statist.98\nstatist.98\n");
  setup_test::Start(t);
  EXPECT_EQ(t.ReadFile("statist.98"), "new cards");
  EXPECT_EQ(t.ReadFile("boards.98"), "new pictures");
  for (const auto& e : std::filesystem::directory_iterator(t.dir))
    EXPECT_NE(e.path().filename().string().rfind(".kalvado", 0), 0u) << e.path();
}

TEST(FullDisk, ADeletionThatDoesNotFitLeavesTheDealFilesAndSaysSo) {
  TestApp t;
  t.app.config.values["deletion_key"] = "п";
  MakeDealSet(t.app, 5);
  const Files before = ReadSet(t, {"boards.100", "statist.100"});
  t.io.Type("п");
  for (uint8_t k : {kEnter, kEsc, uint8_t{' '}, kEsc, kEnter}) t.io.Press(k);
  {
    FileSizeLimit limit(1000);
    EXPECT_THROW(DeleteDeals(t.app, t.app, t.app.config), KeysExhausted);  // the message waits
  }
  EXPECT_TRUE(t.Shows("Сдачи не удалены, файлы сдач не изменены")) << t.Screen();
  EXPECT_EQ(ReadSet(t, {"boards.100", "statist.100"}), before);
  EXPECT_EQ(t.app.run.DealCount, 5);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(t.dir), {}), 2);
}
