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
