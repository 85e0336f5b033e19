// The title screen, cell by cell.
#include <gtest/gtest.h>

#include <string>

#include "platform/cp866.h"
#include "platform/video.h"
#include "screen/box.h"
#include "shell/title.h"
#include "support/test_app.h"

namespace {

std::string Cells(const TestApp& t, int x, int y, int n) {
  return Cp866ToUtf8(RowBytes(t.app.con.vm, y).substr(x - 1, n));
}

struct TitleScreen : ::testing::Test {
  TestApp t;
  void SetUp() override {
    InitScreenToolkit(t.app);
    ShowTitleScreen(t.app, Cp866("Dudize Dozar  "));
  }
  uint8_t Ch(int x, int y) const { return CharAt(t.app.con.vm, x, y); }
  uint8_t At(int x, int y) const { return AttrAt(t.app.con.vm, x, y); }
};

TEST_F(TitleScreen, TextsAndFrame) {
  // The texts are 35 characters, centred from column 23; the frame's left
  // side covers their first blank.
  EXPECT_EQ(Cells(t, 23, 11, 36), "║ Работает программа Dudize Dozar  ║");
  EXPECT_EQ(Cells(t, 23, 12, 36), "║         Версия  6.03             ║");
  EXPECT_EQ(Cells(t, 23, 15, 36), "║     Выберите режим работы        ║");
  EXPECT_EQ(Cells(t, 23, 10, 36), "╔" + std::string() + [] {
    std::string s;
    for (int i = 0; i < 34; ++i) s += "═";
    return s;
  }() + "╗");
  EXPECT_EQ(Cells(t, 23, 16, 1), "╚");
  EXPECT_EQ(Cells(t, 58, 16, 1), "╝");
  for (int x = 24; x <= 57; ++x) {
    EXPECT_EQ(At(x, 11), 155) << x;
    EXPECT_EQ(At(x, 12), 155) << x;
    EXPECT_EQ(At(x, 15), 158) << x;
  }
  for (int x = 23; x <= 58; ++x) {
    EXPECT_EQ(At(x, 10), 0x9E) << x;
    EXPECT_EQ(At(x, 16), 0x9E) << x;
  }
  EXPECT_EQ(At(23, 13), 0x9E);
  EXPECT_EQ(At(58, 14), 0x9E);
}

TEST_F(TitleScreen, LightShadeFieldOnRowsTwoToTwentyFour) {
  for (int x = 1; x <= 80; ++x) {
    EXPECT_EQ(Ch(x, 1), ' ') << x;
    EXPECT_EQ(Ch(x, 25), ' ') << x;
    EXPECT_EQ(At(x, 1), 0x9F) << x;
    EXPECT_EQ(At(x, 25), 0x9F) << x;
  }
  for (int y = 2; y <= 24; ++y)
    for (int x = 1; x <= 80; ++x) {
      const bool in_frame = x >= 23 && x <= 58 && y >= 10 && y <= 16;
      if (in_frame && !((y == 13 || y == 14) && x > 23 && x < 58)) continue;
      EXPECT_EQ(Ch(x, y), 176) << x << "," << y;
      EXPECT_EQ(At(x, y), 0x9F) << x << "," << y;
    }
  EXPECT_FALSE(t.app.con.vm.blink);  // the light-blue background needs the blink bit off
}

TEST(Title, LongerEventNameStaysCentred) {
  TestApp t;
  InitScreenToolkit(t.app);
  ShowTitleScreen(t.app, Cp866("Кубок города 2026"));
  const std::string row = Cells(t, 1, 11, 80);
  // 38 characters: from column 22 to 59; the frame overwrites 23 and 58.
  EXPECT_EQ(Cells(t, 22, 11, 38), " ║Работает программа Кубок города 20║6");
}

}  // namespace
