// A kill before any file-changing call of a board's save or of a round's
// computation, followed by the next start, leaves every board flagged scored
// with all its results in the result file, and the parameter file's last
// board never ahead of the flags.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "entry/result_save.h"
#include "entry/round_entry.h"
#include "platform/files.h"
#include "support/event_fixture.h"
#include "support/kill_points.h"

namespace {

using event_test::CreateEvent;
using event_test::SetBoard;
using event_test::Word;

constexpr int kTables = 4;  // 8 pairs
constexpr int kBoards = 14;

struct Files {
  std::string cards, deals, inf;
};

Files Read(const TestApp& t) { return {t.ReadFile("statist.98"), t.ReadFile("deals.98"), t.ReadFile("Inf.98")}; }

bool Flagged(const Files& f, int board) {
  const size_t at = static_cast<size_t>(board) * kDealCardsSize - 1;
  return at < f.cards.size() && f.cards[at] == 1;
}

std::string BoardRecords(const Files& f, int board) {
  const size_t size = kTables * kTableResultSize;
  const size_t at = static_cast<size_t>(board - 1) * size;
  return at + size <= f.deals.size() ? f.deals.substr(at, size) : std::string();
}

// The parameter record cut short by a kill would not load: it is the old or the new one whole.
int LastBoard(const Files& f) { return f.inf.size() == kTournamentInfoSize ? Word(f.inf, 2) : -1; }

// One board's sheet in initial mode, then "finish".
void TypeSheet(TestApp& t, const std::vector<std::string>& texts) {
  for (const std::string& text : texts) {
    t.io.Type(text);
    t.io.Press(kEnter);
  }
  t.io.Press(kEnter);
}

// Runs `work` killed before each of its file-changing calls in turn, then
// once to its end; every state after a kill (and the next start) must hold
// each flagged board with the records the finished work leaves for it.
void ExpectFlaggedBoardsWhole(const std::function<void(TestApp&)>& setup, const std::function<void(TestApp&)>& work,
                              int min_points) {
#if !defined(__x86_64__)
  GTEST_SKIP() << "the kill points count system calls of x86-64";
#endif
  const kill_points::TmpDirInMemory in_memory;  // every save flushes: the many runs stay quick
  Files before, after;
  std::vector<Files> killed;
  for (int n = 1; n < 10000; ++n) {
    TestApp t;
    setup(t);
    if (n == 1) before = Read(t);
    const KillOutcome outcome = RunKilledAt(n, [&] { work(t); });
    ASSERT_NE(outcome, KillOutcome::kLost) << "at change " << n;
    FinishReplacements(t.dir);
    if (outcome == KillOutcome::kFinished) {
      after = Read(t);
      break;
    }
    killed.push_back(Read(t));
  }
  ASSERT_GE(static_cast<int>(killed.size()), min_points);
  int newly_flagged = 0;
  for (int b = 1; b <= kBoards; ++b) newly_flagged += Flagged(after, b) && !Flagged(before, b);
  ASSERT_GT(newly_flagged, 0) << "the work scored no board";
  for (size_t i = 0; i < killed.size(); ++i) {
    const Files& now = killed[i];
    int highest_flagged = 0;
    for (int b = 1; b <= kBoards; ++b) {
      if (!Flagged(now, b)) continue;
      highest_flagged = b;
      EXPECT_EQ(BoardRecords(now, b), BoardRecords(after, b))
          << "killed at change " << i + 1 << ": board " << b << " flagged scored without all its results";
    }
    EXPECT_NE(LastBoard(now), -1) << "killed at change " << i + 1;
    EXPECT_LE(LastBoard(now), highest_flagged) << "killed at change " << i + 1 << ": Inf ahead of the flags";
  }
}

}  // namespace

TEST(KillDuringResultEntry, EachStateOfABoardsSaveHasItsFlagOnlyWithAllItsResults) {
  ExpectFlaggedBoardsWhole(
      [](TestApp& t) {
        CreateEvent(t, "8", "2");
        t.io.Press(kEnter);  // board 1
        TypeSheet(t, {"42", "45", "-5", "0"});
      },
      [](TestApp& t) { EnterRound(EntryOf(t.app), 1); },  // ends waiting after the scored board
      5);
}

TEST(KillDuringResultEntry, EachStateOfTheLastBoardAndTheRoundsComputationKeepsTheBoardsWhole) {
  ExpectFlaggedBoardsWhole(
      [](TestApp& t) {
        CreateEvent(t, "8", "2");
        t.app.run.CurrentRound = 1;
        SetBoard(t, 1, {420, 450, -50, 0});
        StoreBoard(t.app, 1);
        t.app.tour.info.last_board = 1;
        SaveTournamentInfo(t.app);
        t.io.Type("2");
        t.io.Press(kEnter);  // board 2, the round's last
        TypeSheet(t, {"10", "-10", "14", "62"});
        t.io.Press(kEnter);        // after the scored board
        t.io.Press(kEnter);        // " Все сдачи тура введены. Сосчитать тур ? " yes
        t.io.PressExt(kScanDown);  // numbers only
        t.io.Press(kEnter);
        t.io.Press(kEsc);  // the listing
      },
      [](TestApp& t) { EnterRound(EntryOf(t.app), 1); }, 20);
}
