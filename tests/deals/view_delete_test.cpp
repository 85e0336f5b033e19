/*
 * Drives the commands that show and delete deals with queued keys, then checks the screen, the
 * deal count in memory and the two files on disk. Pictures and card records are parallel: record n
 * of boards.100 and record n of statist.100 belong to the same board, so a deletion must drop the
 * same positions from both. Deletion first needs a configured key and that key pressed, and then
 * takes one key for each board. A run short of keys ends in KeysExhausted, which shows where the
 * command was waiting.
 */
#include <gtest/gtest.h>

#include "deal_fixtures.h"
#include "deals/view_delete.h"
#include "support/test_app.h"

namespace {

// The board numbers of the pictures in the picture file, and the first card
// and scored flag of each card record.
struct SetOnDisk {
  std::vector<std::string> titles;
  std::vector<std::string> cards;
};
SetOnDisk Read(const TestApp& t) {
  SetOnDisk s;
  const std::string pictures = t.ReadFile("boards.100");
  // Only whole 555-byte records are read. The title is the 36 characters after the record's first
  // byte.
  for (size_t at = 0; at + 555 <= pictures.size(); at += 555) {
    std::string title = pictures.substr(at + 1, 36);
    // For a title of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
    // string is erased.
    title.erase(title.find_last_not_of(' ') + 1);
    s.titles.push_back(title);
  }
  const std::string cards = t.ReadFile("statist.100");
  for (size_t at = 0; at + 53 <= cards.size(); at += 53) s.cards.push_back(cards.substr(at, 53));
  return s;
}
// Builds the record expected for board k of a made set, all 53 bytes with the scored flag last, so
// that comparing records covers the flag too.
std::string CardRecord(int k) {
  const auto bytes = EncodeDealCards(NumberedCards(k));
  return std::string(bytes.begin(), bytes.end());
}

// With a start position of 0, rfind can match only at the beginning and does not search the rest
// of the string.
bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

void WithKey(TestApp& t) { t.app.config.values["deletion_key"] = "п"; }

}  // namespace

TEST(ViewDeals, ShowsTheBoardAndOffersTheNext) {
  TestApp t;
  MakeDealSet(t.app, 5);
  t.io.Type("5");
  t.io.Press(kEnter);
  EXPECT_THROW(ViewDeals(t.app, t.app), KeysExhausted);  // waiting in the field again
  EXPECT_TRUE(StartsWith(t.Row(1), "Сдача 5 DLR : N,VUL :  NS ")) << t.Row(1);
  EXPECT_TRUE(StartsWith(t.Row(2), "board 5"));
  EXPECT_TRUE(StartsWith(t.Row(9), "     ♠ A"));
  // The field offers the number after the shown board even when the set ends there; the count is
  // checked only once a number is entered.
  EXPECT_TRUE(t.Shows("Введите номер сдачи ( 0/ESC - выход ) 6")) << t.Screen();
}

TEST(ViewDeals, NumberAboveTheCountIsRefused) {
  TestApp t;
  MakeDealSet(t.app, 5);
  t.io.Type("5");
  t.io.Press(kEnter);
  t.io.Press(kEnter);  // 6 as offered
  EXPECT_THROW(ViewDeals(t.app, t.app), KeysExhausted);
  EXPECT_TRUE(t.Shows("Число недопустимое. Нажмите клавишу..."));
}

TEST(ViewDeals, ZeroOrEscEnds) {
  for (bool esc : {false, true}) {
    TestApp t;
    MakeDealSet(t.app, 5);
    t.io.Press(kEnter);  // board 1
    if (esc) {
      t.io.Press(kEsc);
    } else {
      t.io.Type("0");
      t.io.Press(kEnter);
    }
    // A plain return is part of the check: had the command asked for another key, KeysExhausted
    // would have failed the test.
    ViewDeals(t.app, t.app);
    EXPECT_FALSE(t.Shows("board")) << esc;  // the screen is cleared when it ends
  }
}

TEST(DeleteDeals, WithoutAConfiguredKeyNothingChanges) {
  TestApp t;
  MakeDealSet(t.app, 3);
  const std::string before = t.ReadFile("boards.100");
  EXPECT_THROW(DeleteDeals(t.app, t.app, t.app.config), KeysExhausted);  // the message waits for a key
  EXPECT_TRUE(t.Shows("deletion_key")) << t.Screen();
  EXPECT_TRUE(t.Shows("KALVADO_DELETION_KEY"));

  TestApp u;
  MakeDealSet(u.app, 3);
  // This key only closes the message. The command then returns without asking about any board, or
  // it would run out of keys.
  u.io.Press(kEnter);
  DeleteDeals(u.app, u.app, u.app.config);
  EXPECT_EQ(u.ReadFile("boards.100"), before);
  EXPECT_EQ(u.app.run.DealCount, 3);
  EXPECT_FALSE(FileExists(u.dir, "brd"));
}

TEST(DeletionAccessKey, OneCharacterOfTheCodePage) {
  // The length is counted in characters, not bytes: "п" is two bytes in UTF-8 but one in the code
  // page, so it is accepted, while "xy" is refused. A value that is not valid UTF-8 is taken as a
  // code page byte as it stands.
  struct Case {
    std::string value;
    std::optional<uint8_t> key;
  } cases[] = {
      {"x", 'x'},          {"п", 0xAF},          {"\xAF", 0xAF} /* the file in CP866 */,
      {"?", '?'},          {"€", std::nullopt},  {"xy", std::nullopt},
      {"", std::nullopt},  {"\xD0", 0xD0} /* a lone byte, not UTF-8 */,
  };
  for (const auto& c : cases) {
    TestApp t;
    t.app.config.values["deletion_key"] = c.value;
    EXPECT_EQ(DeletionAccessKey(t.app.config), c.key) << c.value;
  }
  // A setting that is absent gives the same result as an empty one.
  TestApp t;
  EXPECT_EQ(DeletionAccessKey(t.app.config), std::nullopt);
}

TEST(DeleteDeals, KeyOutsideTheCodePageIsNoKey) {
  // A sign the code page lacks must not turn into "?" and unlock deletion.
  TestApp t;
  t.app.config.values["deletion_key"] = "€";
  MakeDealSet(t.app, 3);
  EXPECT_THROW(DeleteDeals(t.app, t.app, t.app.config), KeysExhausted);  // the message waits for a key
  EXPECT_TRUE(t.Shows("deletion_key")) << t.Screen();

  TestApp u;
  u.app.config.values["deletion_key"] = "€";
  MakeDealSet(u.app, 3);
  const std::string before = u.ReadFile("boards.100");
  u.io.Press('?');
  DeleteDeals(u.app, u.app, u.app.config);  // the message takes the key
  EXPECT_EQ(u.ReadFile("boards.100"), before);
  EXPECT_EQ(u.app.run.DealCount, 3);
  EXPECT_FALSE(FileExists(u.dir, "brd"));
}

TEST(DeleteDeals, WrongFirstKeyEndsTheCommand) {
  // Only the first key counts: the right key after a wrong one is a board key.
  for (Key first : {CharKey('X'), ExtKey(kScanF10), CharKey(0xAF) /* п */}) {
    TestApp t;
    t.app.config.values["deletion_key"] = "x";
    MakeDealSet(t.app, 3);
    const std::string before = t.ReadFile("boards.100") + t.ReadFile("statist.100");
    t.io.Press(first);
    t.io.Press('x');
    DeleteDeals(t.app, t.app, t.app.config);
    EXPECT_EQ(t.ReadFile("boards.100") + t.ReadFile("statist.100"), before);
    EXPECT_EQ(t.app.run.DealCount, 3);
    EXPECT_FALSE(FileExists(t.dir, "brd"));
    EXPECT_EQ(t.io.keys.size(), 1u);  // the second key was never read
  }
}

TEST(DeleteDeals, DropsBoardsTwoAndFourOfFive) {
  TestApp t;
  WithKey(t);
  MakeDealSet(t.app, 5);
  t.io.Type("п");
  // One key for each board in turn: Esc drops it, Enter and space keep it. The space is written as
  // uint8_t because a braced list in a range-for needs a single element type.
  for (uint8_t k : {kEnter, kEsc, uint8_t{' '}, kEsc, kEnter}) t.io.Press(k);
  DeleteDeals(t.app, t.app, t.app.config);
  EXPECT_EQ(t.app.run.DealCount, 3);
  const SetOnDisk s = Read(t);
  EXPECT_EQ(s.titles, (std::vector<std::string>{"board 1", "board 3", "board 5"}));
  EXPECT_EQ(s.cards, (std::vector<std::string>{CardRecord(1), CardRecord(3), CardRecord(5)}));
  // The flag has to move with its cards: record 3 of the old file is now at index 1, and byte 52
  // follows the 52 cards.
  EXPECT_EQ(s.cards[1][52], 1);  // the scored flag of former board 3, now board 2
  EXPECT_TRUE(StartsWith(t.Row(24), "  2 сдач удалено")) << t.Row(24);
  EXPECT_FALSE(FileExists(t.dir, "brd"));
  EXPECT_FALSE(FileExists(t.dir, "tmp1"));
  EXPECT_TRUE(IsOpen(t.app.files.boards));
  EXPECT_EQ(t.app.files.boards.position, 0);
  EXPECT_EQ(RecordCount(t.app.files.statist), 3);
}

TEST(DeleteDeals, FTenAtBoardOneKeepsAll) {
  TestApp t;
  WithKey(t);
  MakeDealSet(t.app, 10);
  const std::string before = t.ReadFile("boards.100") + t.ReadFile("statist.100");
  t.io.Type("п");
  // One F10 settles all ten boards: the one being asked about and those after it are kept without
  // further keys.
  t.io.PressExt(kScanF10);
  DeleteDeals(t.app, t.app, t.app.config);
  EXPECT_EQ(t.app.run.DealCount, 10);
  EXPECT_EQ(t.ReadFile("boards.100") + t.ReadFile("statist.100"), before);
  EXPECT_TRUE(t.Shows("Минуточку..."));
}

TEST(DeleteDeals, DroppingEveryBoardLeavesEmptyFiles) {
  TestApp t;
  WithKey(t);
  MakeDealSet(t.app, 4);
  t.io.Type("п");
  for (int i = 0; i < 4; ++i) t.io.Press(kEsc);
  DeleteDeals(t.app, t.app, t.app.config);
  EXPECT_EQ(t.app.run.DealCount, 0);
  // The files are emptied but not removed, and the card file is still open afterwards.
  EXPECT_EQ(t.Size("boards.100"), 0);
  EXPECT_EQ(t.Size("statist.100"), 0);
  EXPECT_TRUE(IsOpen(t.app.files.statist));
}
