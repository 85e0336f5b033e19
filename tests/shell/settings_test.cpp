// The settings dialog: the stepping rules with their edges, how it ends,
// what it shows and the parameter and colour files it rewrites.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "entry/sheet_editor.h"
#include "platform/config.h"
#include "platform/cp866.h"
#include "platform/video.h"
#include "screen/box.h"
#include "scoring/vp.h"
#include "shell/settings_dialog.h"
#include "shell/year_files.h"
#include "store/fileset.h"
#include "store/records.h"
#include "support/test_app.h"

namespace {

std::string Cells(const TestApp& t, int x, int y, int n) {
  return Cp866ToUtf8(RowBytes(t.app.con.vm, y).substr(x - 1, n));
}

// A fresh year 2026 with its parameter and colour files created.
struct Rig {
  TestApp t;
  Rig() {
    InitScreenToolkit(t.app);
    t.app.run.CurrentYear = 2026;
    OpenParameterFiles(t.app, t.app);
    CopyParametersToWorking(t.app);
  }
  TournamentInfo InfOnDisk() const {
    const std::string bytes = t.ReadFile("Inf.126");
    EXPECT_EQ(bytes.size(), kTournamentInfoSize);
    if (bytes.size() < kTournamentInfoSize) return {};
    return DecodeTournamentInfo(reinterpret_cast<const uint8_t*>(bytes.data()));
  }
  std::pair<int, int> ColoursOnDisk() const {
    const std::string b = t.ReadFile("Colors.126");
    EXPECT_EQ(b.size(), 4u);
    if (b.size() < 4) return {-1, -1};
    auto word = [&](int i) { return static_cast<int16_t>(uint8_t(b[i]) | uint8_t(b[i + 1]) << 8); };
    return {word(0), word(2)};
  }
  // Down to the line, then the steps ('L' or 'R'), then F10.
  void RunDialog(int line, const std::string& steps) {
    for (int i = 1; i < line; ++i) t.io.PressExt(kScanDown);
    for (char c : steps) t.io.PressExt(c == 'L' ? kScanLeft : kScanRight);
    t.io.PressExt(kScanF10);
    SettingsDialog(t.app, t.app, t.app.config, t.app.menu);
  }
};

struct Settings : ::testing::Test, Rig {};

TEST_F(Settings, FirstStartCreatesInfAndColorsWithDefaults) {
  EXPECT_EQ(InfOnDisk().pairs, 0);
  EXPECT_EQ(ColoursOnDisk(), std::make_pair(7, 15));
}

TEST(SettingsSteps, RulesAndTheirEdges) {
  struct Case {
    const char* what;
    std::function<void(App&)> setup;
    int line;
    const char* steps;
    std::function<int(const App&)> value;
    int expected;
  };
  const auto penalty = [](const App& a) { return static_cast<int>(a.tour.wp.PenaltyUnit * 100 + 0.5); };
  const auto discard = [](const App& a) { return a.tour.wp.discard_count; };
  const auto scale = [](const App& a) { return a.tour.wp.vp_scale; };
  const auto bg = [](const App& a) { return a.screen.std_background; };
  const auto fg = [](const App& a) { return a.screen.std_text; };
  const auto own = [](const App& a) { return a.tour.wp.own_result_excluded ? 1 : 0; };
  const auto sound = [](const App& a) { return a.screen.SoundOn ? 1 : 0; };
  const auto set_penalty = [](double p) { return [p](App& a) { a.tour.wp.PenaltyUnit = p; }; };
  const auto set_discard = [](int pairs, int d) {
    return [pairs, d](App& a) {
      a.tour.wp.pairs = pairs;
      a.tour.wp.discard_count = d;
    };
  };
  const auto set_scale = [](int s) { return [s](App& a) { a.tour.wp.vp_scale = s; }; };
  const auto set_bg = [](int c) { return [c](App& a) { a.screen.std_background = c; }; };
  const auto set_fg = [](int c) { return [c](App& a) { a.screen.std_text = c; }; };
  const auto none = [](App&) {};
  const Case cases[] = {
      {"sound on", none, 1, "R", sound, 1},
      {"sound on and off", none, 1, "RL", sound, 0},
      {"penalty 0.25 L", set_penalty(0.25), 2, "L", penalty, 0},
      {"penalty 0.25 LL", set_penalty(0.25), 2, "LL", penalty, 25},
      {"penalty 3.00 R", set_penalty(3.0), 2, "R", penalty, 325},
      {"penalty 3.00 RR", set_penalty(3.0), 2, "RR", penalty, 300},
      {"penalty above 3 reset", set_penalty(7.5), 2, "", penalty, 25},
      {"penalty below 0 reset", set_penalty(-1), 2, "R", penalty, 50},
      {"penalty not a number reset", set_penalty(std::nan("")), 2, "", penalty, 25},
      {"own result excluded", none, 3, "R", own, 1},
      {"own result back", none, 3, "LR", own, 0},
      // Four tables leave a datum one result after one discard at each end;
      // eight tables after three; a count stored beyond that is fitted.
      {"discard 8 pairs 0 RR", set_discard(8, 0), 4, "RR", discard, 1},
      {"discard 8 pairs 2 stored", set_discard(8, 2), 4, "", discard, 1},
      {"discard 0 L", set_discard(8, 0), 4, "L", discard, 0},
      {"discard 16 pairs up to 3", set_discard(16, 2), 4, "RRRR", discard, 3},
      {"discard 32 pairs up to 5", set_discard(32, 2), 4, "RRRR", discard, 5},
      {"discard 10 pairs 2 with the own result out", set_discard(10, 2), 3, "R", discard, 1},
      {"discard 10 pairs 2 with the own result in", set_discard(10, 2), 4, "R", discard, 2},
      {"discard of a year without a tournament", set_discard(0, 2), 4, "", discard, 2},
      {"scale 100 R", set_scale(100), 5, "R", scale, kWbfScale},
      {"scale 100 RR", set_scale(100), 5, "RR", scale, 8},
      {"scale 8 L", set_scale(8), 5, "L", scale, kWbfScale},
      {"scale 8 LL", set_scale(8), 5, "LL", scale, 100},
      {"scale WBF R", set_scale(kWbfScale), 5, "R", scale, 8},
      {"scale 9 R", set_scale(9), 5, "R", scale, 19},
      {"scale 9 L", set_scale(9), 5, "L", scale, 100},
      {"scale 8 RRRR", set_scale(8), 5, "RRRR", scale, 40},
      {"scale 40 LLL", set_scale(40), 5, "LLL", scale, 12},
      {"scale 12 L", set_scale(12), 5, "L", scale, 8},
      {"background 15 R", set_bg(15), 6, "R", bg, 0},
      {"background 0 L", set_bg(0), 6, "L", bg, 15},
      {"background 7 R", set_bg(7), 6, "R", bg, 8},
      {"background out of range", set_bg(40), 6, "R", bg, 0},
      {"text 15 R", set_fg(15), 7, "R", fg, 0},
      {"text 0 L", set_fg(0), 7, "L", fg, 15},
  };
  for (const auto& c : cases) {
    Rig s;
    c.setup(s.t.app);
    s.RunDialog(c.line, c.steps);
    EXPECT_EQ(c.value(s.t.app), c.expected) << c.what;
    const TournamentInfo inf = s.InfOnDisk();
    EXPECT_EQ(static_cast<int>(FromSixByteReal(inf.penalty_unit) * 100 + 0.5), penalty(s.t.app)) << c.what;
    EXPECT_EQ(inf.discard_count, discard(s.t.app)) << c.what;
    EXPECT_EQ(inf.vp_scale, scale(s.t.app)) << c.what;
    EXPECT_EQ(inf.own_result_excluded, own(s.t.app)) << c.what;
    EXPECT_EQ(s.ColoursOnDisk(), std::make_pair(bg(s.t.app), fg(s.t.app))) << c.what;
  }
}

TEST(SettingsStep, WithoutBrightBackgroundsTheBackgroundWrapsAtSeven) {
  SettingValues v;
  v.highest_background = 7;
  v.background = 7;
  StepSetting(v, 6, +1);
  EXPECT_EQ(v.background, 0);
  StepSetting(v, 6, -1);
  EXPECT_EQ(v.background, 7);
}

TEST_F(Settings, EscDoesNotEndItAnyKeyOnTheLastLineDoes) {
  t.io.Press(kEsc);
  t.io.Press(kEnter);
  EXPECT_THROW(SettingsDialog(t.app, t.app, t.app.config, t.app.menu), KeysExhausted);

  Rig s2;
  s2.t.io.PressExt(kScanEnd);
  s2.t.io.Press(kEsc);  // on line 10: ends
  EXPECT_NO_THROW(SettingsDialog(s2.t.app, s2.t.app, s2.t.app.config, s2.t.app.menu));

  Rig s3;
  s3.t.io.PressExt(kScanUp);  // wraps to line 10
  s3.t.io.PressExt(kScanRight);
  EXPECT_NO_THROW(SettingsDialog(s3.t.app, s3.t.app, s3.t.app.config, s3.t.app.menu));
  EXPECT_EQ(s3.t.app.screen.std_background, 7);  // nothing stepped on line 10
}

TEST_F(Settings, ShowsItsLinesAndTheColourSample) {
  t.io.PressExt(kScanDown);
  t.io.PressExt(kScanDown);
  t.io.PressExt(kScanDown);
  t.io.PressExt(kScanDown);
  t.io.PressExt(kScanDown);
  t.io.PressExt(kScanRight);  // background 7 -> 8
  EXPECT_THROW(SettingsDialog(t.app, t.app, t.app.config, t.app.menu), KeysExhausted);
  EXPECT_EQ(Cells(t, 30, 10, 18), "Измените параметры");
  EXPECT_EQ(Cells(t, 33, 24, 15), "Настройка : → ←");
  const char* lines[] = {" Звуковые эффекты  Выкл",   " Размер штрафа     0.25 VP", " Свой учитывается  Да ",
                         " Отбрасываемые записи  2",  " Шкала подсчета      8",    " Цвет фона         DarkGray     ",
                         " Цвет текста       White        ", " Проверка результатов Вкл ",
                         " Название турнира   I n v i t a t i o n", " Очки за отдых     ничья   ",
                         " F10 - конец настройки "};
  for (int i = 0; i < 11; ++i)
    EXPECT_EQ(Cells(t, 21, 12 + i, static_cast<int>(Cp866(lines[i]).size())), lines[i]) << i;
  EXPECT_EQ(Cells(t, 20, 11, 1), "╔");
  EXPECT_EQ(AttrAt(t.app.con.vm, 21, 12), 3 * 16 + 1);  // line 1 in the list colours
  EXPECT_EQ(AttrAt(t.app.con.vm, 21, 17), 79);          // line 6 still highlighted
  for (int y = 2; y <= 8; ++y)
    for (int x = 60; x <= 77; ++x) ASSERT_EQ(AttrAt(t.app.con.vm, x, y), 0x8F) << x << "," << y;
  EXPECT_NE(AttrAt(t.app.con.vm, 78, 2), 0x8F);
  EXPECT_FALSE(t.app.con.vm.blink);
}

TEST_F(Settings, TheWbfScaleFollows100AndIsNamed) {
  t.app.tour.wp.vp_scale = 100;
  for (int i = 0; i < 4; ++i) t.io.PressExt(kScanDown);
  t.io.PressExt(kScanRight);
  EXPECT_THROW(SettingsDialog(t.app, t.app, t.app.config, t.app.menu), KeysExhausted);
  EXPECT_EQ(Cells(t, 21, 16, 22), " Шкала подсчета    WBF");
  EXPECT_EQ(t.app.tour.wp.vp_scale, kWbfScale);
}

// The sit-out's score: draw -> own average -> 0, 1, ... the most VP of the
// scale -> draw; written into the year's Bye file only once it is changed.
TEST(SettingsSteps, TheSitOutScore) {
  struct Case {
    int scale;
    ByeSetting start;
    const char* steps;
    ByeSetting expected;
    const char* shown;
  } cases[] = {
      {16, {}, "R", {ByeRule::kOwnAverage, 0}, "среднее "},
      {16, {}, "RR", {ByeRule::kFixed, 0}, "0 VP    "},
      {16, {}, "RRRRRRRRRRRRRR", {ByeRule::kFixed, 1200}, "12 VP   "},
      {16, {}, "L", {ByeRule::kFixed, 2500}, "25 VP   "},
      {16, {ByeRule::kFixed, 2500}, "R", {}, "ничья   "},
      {40, {}, "L", {ByeRule::kFixed, 4000}, "40 VP   "},
      {kWbfScale, {}, "L", {ByeRule::kFixed, 2000}, "20.00 VP"},
      {kWbfScale, {ByeRule::kFixed, 1000}, "L", {ByeRule::kFixed, 900}, "9.00 VP "},
      {16, {ByeRule::kFixed, 0}, "L", {ByeRule::kOwnAverage, 0}, "среднее "},
      {16, {ByeRule::kOwnAverage, 0}, "L", {}, "ничья   "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    Rig r;
    r.t.app.tour.wp.vp_scale = c.scale;
    r.t.app.tour.bye = c.start;
    for (int i = 1; i < 10; ++i) r.t.io.PressExt(kScanDown);
    for (const char* k = c.steps; *k; ++k) r.t.io.PressExt(*k == 'L' ? kScanLeft : kScanRight);
    EXPECT_THROW(SettingsDialog(r.t.app, r.t.app, r.t.app.config, r.t.app.menu), KeysExhausted);
    EXPECT_EQ(r.t.app.tour.bye, c.expected);
    EXPECT_EQ(Cells(r.t, 21, 21, 27), std::string(" Очки за отдых     ") + c.shown);
  }
  // Nothing changed: no Bye file; a change is written and read back.
  Rig quiet;
  quiet.RunDialog(10, "RL");
  EXPECT_LT(quiet.t.Size("Bye.126"), 0);
  Rig r;
  r.RunDialog(10, "RR");
  EXPECT_EQ(r.t.ReadFile("Bye.126"), std::string("\x01\x00\x00", 3));
  r.RunDialog(10, "L");
  EXPECT_EQ(r.t.ReadFile("Bye.126"), std::string("\x02\x00\x00", 3));
  r.t.app.tour.bye = {};
  OpenParameterFiles(r.t.app, r.t.app);
  EXPECT_EQ(r.t.app.tour.bye, (ByeSetting{ByeRule::kOwnAverage, 0}));
}

TEST_F(Settings, RestoresTheScreenAndTheMenuNoiseFollowsTheSound) {
  for (int x = 1; x <= 80; ++x) PutCell(t.app.con.vm, x, 12, 'x', 0x21);
  const auto before = t.app.con.vm.cells;
  RunDialog(1, "R");
  EXPECT_EQ(t.app.con.vm.cells, before);
  EXPECT_TRUE(t.app.screen.SoundOn);
  EXPECT_TRUE(t.app.menu.noise);
}

TEST_F(Settings, TheScoreCheckIsKeptInTheConfigurationFile) {
  t.WriteFile("kalvado.cfg", "# ours\nprinter = lpt\nscore_check = on\n");
  RunDialog(8, "R");
  EXPECT_EQ(t.ReadFile("kalvado.cfg"), "# ours\nprinter = lpt\nscore_check = off\n");
  EXPECT_EQ(ConfigValue(t.app.config, "score_check"), "off");

  // Read back at the next start, it shows off; without any file it is on.
  Rig next;
  next.t.app.config = LoadConfig(t.dir, nullptr);
  next.t.io.PressExt(kScanF1);  // a key the list ignores: the dialog stays open
  EXPECT_THROW(SettingsDialog(next.t.app, next.t.app, next.t.app.config, next.t.app.menu), KeysExhausted);
  EXPECT_EQ(Cells(next.t, 21, 19, 26), " Проверка результатов Выкл");
  Rig fresh;
  fresh.RunDialog(8, "");
  EXPECT_FALSE(fresh.t.Size("kalvado.cfg") >= 0) << "nothing written when nothing changed";
  EXPECT_TRUE(ScoreCheckOn(fresh.t.app.config));
  fresh.RunDialog(8, "R");
  EXPECT_EQ(fresh.t.ReadFile("kalvado.cfg"), "score_check = off\n");
}

TEST(SettingsText, ColourNames) {
  EXPECT_EQ(ColourName(0), "Black        ");
  EXPECT_EQ(ColourName(13), "LightMagenta ");
  EXPECT_EQ(ColourName(15), "White        ");
  EXPECT_EQ(ColourName(16), std::string(13, ' '));
  EXPECT_EQ(ColourName(-1), std::string(13, ' '));
}

}  // namespace

TEST_F(Settings, TheTitleIsEditedWithEnterAndWrittenOnlyWhenChanged) {
  for (int i = 1; i < 9; ++i) t.io.PressExt(kScanDown);
  t.io.PressExt(kScanF10);
  SettingsDialog(t.app, t.app, t.app.config, t.app.menu);
  EXPECT_FALSE(FileExists(t.dir, "header.126")) << "an unchanged title writes nothing";

  t.WriteFile("header.126", "Old\r\n25.12.2026\r\n");
  t.app.tour.title = "Old";
  for (int i = 1; i < 9; ++i) t.io.PressExt(kScanDown);
  t.io.Press(kEnter);
  t.io.Type("Кубок Деда Мороза");
  t.io.Press(kEnter);
  t.io.PressExt(kScanF10);
  SettingsDialog(t.app, t.app, t.app.config, t.app.menu);
  EXPECT_EQ(t.ReadFile("header.126"), Cp866("Кубок Деда Мороза") + "\r\n25.12.2026\r\n");
  EXPECT_EQ(t.app.tour.title, Cp866("Кубок Деда Мороза"));
}
