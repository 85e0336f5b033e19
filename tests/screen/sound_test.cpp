#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "screen/sound.h"
#include "support/test_app.h"

namespace {

using Tones = std::vector<ToneEvent>;

struct SoundTest : ::testing::Test {
  TestApp t;
  void SetUp() override { t.app.screen.SoundOn = true; }
  const Tones& tones() const { return t.io.tones; }
};

TEST_F(SoundTest, EveryEffectIsSilentWhileSoundIsOff) {
  t.app.screen.SoundOn = false;
  const std::vector<std::pair<const char*, std::function<void(App&)>>> effects = {
      {"Beep", [](App& a) { Beep(a); }},
      {"Click", Click},
      {"PlayNote", [](App& a) { PlayNote(a, 4, 8, 70); }},
      {"AttentionSignal", [](App& a) { AttentionSignal(a, 5); }},
      {"Whoop", Whoop},
      {"GlideUp", GlideUp},
      {"GlideDown", GlideDown},
      {"Siren", Siren},
      {"KeyClick", KeyClick},
      {"Fanfare", Fanfare},
      {"PlaySample", PlaySample},
      {"Zap", Zap},
      {"Blip", Blip},
      {"Glide", [](App& a) { Glide(a, true, 20); }},
      {"TuneFall", [](App& a) { TuneFall(a); }},
      {"TuneChirp", [](App& a) { TuneChirp(a); }},
      {"TuneRise", [](App& a) { TuneRise(a); }},
      {"TuneFailure", [](App& a) { TuneFailure(a); }},
  };
  for (const auto& [name, play] : effects) {
    play(t.app);
    EXPECT_TRUE(tones().empty()) << name;
    EXPECT_EQ(t.io.elapsed_ms, 0) << name;
  }
}

TEST_F(SoundTest, BeepAndAttentionSignalCanSoundRegardlessOfTheSwitch) {
  t.app.screen.SoundOn = false;
  Beep(t.app, true);
  AttentionSignal(t.app, 1, true);
  EXPECT_EQ(tones(), (Tones{{700, 500}, {0, 30}, {782, 70}, {0, 30}, {586, 70}}));
}

TEST_F(SoundTest, PlayNoteWithoutTimeLeavesTheToneSoundingUntilSwitchedOff) {
  EXPECT_EQ(NoteFrequency(4, 8), 782);
  EXPECT_EQ(NoteFrequency(4, 3), 586);
  EXPECT_EQ(NoteFrequency(0, 1), 33);
  PlayNote(t.app, 4, 8, 0);
  EXPECT_EQ(t.app.screen.speaker_hz, 782);
  EXPECT_TRUE(tones().empty());
  SoundWait(t.app, 40);  // it sounds through a later wait
  NoSound(t.app);
  EXPECT_EQ(t.app.screen.speaker_hz, 0);
  SoundWait(t.app, 10);
  EXPECT_EQ(tones(), (Tones{{782, 40}, {0, 10}}));
}

TEST_F(SoundTest, GlideUpAndDownPlaySevenTones) {
  Glide(t.app, true, 20);
  EXPECT_EQ(tones(), (Tones{{200, 20}, {240, 20}, {280, 20}, {320, 20}, {360, 20}, {400, 20}, {440, 20}}));
  t.io.tones.clear();
  Glide(t.app, false, 55);
  EXPECT_EQ(tones(), (Tones{{450, 55}, {410, 55}, {370, 55}, {330, 55}, {290, 55}, {250, 55}, {210, 55}}));
  EXPECT_EQ(t.app.screen.speaker_hz, 0);
}

TEST_F(SoundTest, ToneTablePlayerSoundsStepsSilencesAndStopsAtAZeroStart) {
  PlayToneTable(t.app, {{100, 50, 2, 3}, {-1, 0, 7, 2}, {0, 0, 9, 9}, {900, 0, 9, 9}}, 2);
  const Tones once = {{100, 2}, {150, 2}, {200, 2}, {0, 7}, {0, 7}};
  Tones twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(tones(), twice);
  EXPECT_EQ(t.app.screen.speaker_hz, 0);
}

TEST_F(SoundTest, TuneTablesFollowTheirRecords) {
  TuneFailure(t.app);
  ASSERT_EQ(tones().size(), 416u);
  for (size_t i = 0; i < tones().size(); ++i) ASSERT_EQ(tones()[i], (ToneEvent{1700 - 4 * static_cast<int>(i), 1}));
  t.io.tones.clear();
  TuneFailure(t.app, 5);
  EXPECT_EQ(tones().size(), 5u * 416u);

  t.io.tones.clear();
  TuneChirp(t.app);
  Tones chirp(10, {1800, 3});
  chirp.push_back({2000, 1});
  chirp.push_back({0, 100});
  EXPECT_EQ(tones(), chirp);

  t.io.tones.clear();
  TuneFall(t.app);
  ASSERT_EQ(tones().size(), 106u);
  EXPECT_EQ(tones().front(), (ToneEvent{12000, 6}));
  EXPECT_EQ(tones().back(), (ToneEvent{12000 - 105 * 100, 6}));

  t.io.tones.clear();
  TuneRise(t.app);
  ASSERT_EQ(tones().size(), 10u);
  EXPECT_EQ(tones().back(), (ToneEvent{300 + 9 * 150, 6}));
}

TEST_F(SoundTest, SweepsRunEveryFrequencyWithoutWaits) {
  GlideUp(t.app);
  ASSERT_EQ(tones().size(), 901u);
  EXPECT_EQ(tones().front(), (ToneEvent{500, 0}));
  EXPECT_EQ(tones().back(), (ToneEvent{1400, 0}));
  EXPECT_EQ(t.io.elapsed_ms, 0);

  t.io.tones.clear();
  GlideDown(t.app);
  ASSERT_EQ(tones().size(), 901u);
  EXPECT_EQ(tones().front(), (ToneEvent{1400, 0}));
  EXPECT_EQ(tones().back(), (ToneEvent{500, 0}));

  t.io.tones.clear();
  Siren(t.app);
  EXPECT_EQ(tones().size(), 6u * 901u);

  t.io.tones.clear();
  KeyClick(t.app);
  ASSERT_EQ(tones().size(), 602u);
  EXPECT_EQ(tones()[0].hz, 1000);
  EXPECT_EQ(tones()[300].hz, 700);
  EXPECT_EQ(tones()[301].hz, 700);
  EXPECT_EQ(tones().back().hz, 1000);
}

TEST_F(SoundTest, FixedEffects) {
  AttentionSignal(t.app, 2);
  EXPECT_EQ(tones(), (Tones{{0, 30}, {782, 70}, {0, 30}, {586, 70}, {0, 30}, {782, 70}, {0, 30}, {586, 70}}));

  t.io.tones.clear();
  Fanfare(t.app);
  EXPECT_EQ(tones(), (Tones{{330, 150}, {0, 50}, {330, 150}, {0, 50}, {330, 150}, {0, 50}, {262, 800}, {0, 50},
                            {0, 100}, {294, 150}, {0, 50}, {294, 150}, {0, 50}, {294, 150}, {0, 50}, {247, 800}}));

  t.io.tones.clear();
  Whoop(t.app);
  ASSERT_EQ(tones().size(), 51u);
  EXPECT_EQ(tones().front(), (ToneEvent{110, 3}));
  EXPECT_EQ(tones().back(), (ToneEvent{2217, 3}));

  t.io.tones.clear();
  Click(t.app);
  Beep(t.app);
  EXPECT_EQ(tones(), (Tones{{200, 50}, {700, 500}}));

  t.io.tones.clear();
  Zap(t.app);
  ASSERT_EQ(tones().size(), 50u * 4 + 5);
  EXPECT_EQ(tones()[0], (ToneEvent{1040, 2}));
  EXPECT_EQ(tones()[1], (ToneEvent{8000, 1}));
  EXPECT_EQ(tones()[2], (ToneEvent{100, 1}));
  EXPECT_EQ(tones()[3], (ToneEvent{0, 15}));
  EXPECT_EQ(tones()[196], (ToneEvent{1040 - 20 * 49, 2}));
  EXPECT_EQ((Tones(tones().end() - 5, tones().end())),
            (Tones{{0, 200}, {400, 4}, {300, 4}, {100, 10}, {0, 1000}}));
}

TEST_F(SoundTest, BlipIsARandomLowToneThenSilence) {
  for (int i = 0; i < 50; ++i) {
    t.io.tones.clear();
    Blip(t.app);
    ASSERT_EQ(tones().size(), 2u);
    EXPECT_GE(tones()[0].hz, 200);
    EXPECT_LE(tones()[0].hz, 399);
    EXPECT_EQ(tones()[0].ms, 90);
    EXPECT_EQ(tones()[1], (ToneEvent{0, 50}));
  }
}

TEST_F(SoundTest, SpeakerSampleIsAShortSoundWithoutSilentGaps) {
  PlaySample(t.app);
  ASSERT_FALSE(tones().empty());
  int total = 0;
  for (const ToneEvent& e : tones()) {
    EXPECT_GT(e.hz, 0);
    EXPECT_GT(e.ms, 0);
    total += e.ms;
  }
  EXPECT_GT(total, 50);
  EXPECT_LT(total, 1000);
  EXPECT_EQ(t.app.screen.speaker_hz, 0);
}

}  // namespace
