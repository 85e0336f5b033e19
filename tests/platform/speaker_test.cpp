// The speaker's square wave, and a speaker without a device keeping time.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "platform/speaker.h"

TEST(Speaker, SquareWaveHasTheToneFrequency) {
  // 1000 Hz at 8000 frames a second: 4 frames up, 4 down.
  std::vector<short> s(16);
  SquareWave(s.data(), 16, 0, 1000, 8000, 100);
  const std::vector<short> expected = {100, 100, 100, 100, -100, -100, -100, -100,
                                       100, 100, 100, 100, -100, -100, -100, -100};
  EXPECT_EQ(s, expected);
  // Continuing from a later phase gives the same wave.
  std::vector<short> later(4);
  SquareWave(later.data(), 4, 6, 1000, 8000, 100);
  EXPECT_EQ(later, (std::vector<short>{-100, -100, 100, 100}));
  // Zero Hz and tones above half the rate are silence.
  SquareWave(s.data(), 16, 0, 0, 8000, 100);
  EXPECT_EQ(s, std::vector<short>(16, 0));
  SquareWave(s.data(), 16, 0, 5000, 8000, 100);
  EXPECT_EQ(s, std::vector<short>(16, 0));
}

TEST(Speaker, ToneTakesItsDurationWithOrWithoutADevice) {
  Speaker sp;
  const auto t0 = std::chrono::steady_clock::now();
  sp.Tone(440, 60);
  sp.Tone(0, 40);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
  // A device returns once the rest fits its short buffer.
  EXPECT_GE(ms, sp.HasDevice() ? 40 : 100);
  EXPECT_LT(ms, 1000);
}

TEST(Speaker, PlaysOnAnAlsaDeviceWithoutStallingOrReportingErrors) {
  Speaker sp("null");
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < 5; ++i) sp.Tone(700 + 100 * i, 20);
  sp.Tone(0, 20);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
#ifdef KALVADO_HAVE_ALSA
  EXPECT_TRUE(sp.HasDevice());
#endif
  // 120 ms of sound, less what the device may still hold when Tone returns.
  EXPECT_GE(ms, 89);
  EXPECT_LT(ms, 1000);
  // A device name that does not exist leaves a silent speaker that keeps time.
  Speaker none("no-such-kalvado-device");
  const auto t1 = std::chrono::steady_clock::now();
  none.Tone(440, 50);
  EXPECT_FALSE(none.HasDevice());
  EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t1).count(), 50);
}

#ifdef KALVADO_HAVE_ALSA
TEST(Speaker, ShortTonesAndTonesWithoutWaitSoundAtOnce) {
  // Far less than the device's buffer: the device is started all the same,
  // so the tone is heard now and not only when the next one fills it.
  for (const int ms : {0, 5}) {
    Speaker sp("null");
    sp.Tone(782, ms);
    ASSERT_TRUE(sp.HasDevice());
    EXPECT_TRUE(sp.Playing()) << ms << " ms";
  }
}
#endif
