#include <gtest/gtest.h>

#include <string>

#include "platform/text.h"

TEST(Text, NumbersAndTextsAreAlignedAndNeverCutExceptByPadding) {
  EXPECT_EQ(RightAligned(7, 3), "  7");
  EXPECT_EQ(RightAligned(-12, 2), "-12");     // longer than the width: whole
  EXPECT_EQ(RightAligned(1234, 3), "1234");
  EXPECT_EQ(FixedDecimals(0.25, 4, 2), "0.25");
  EXPECT_EQ(FixedDecimals(2.5, 6, 1), "   2.5");
  EXPECT_EQ(FixedDecimals(-0.125, 1, 2), "-0.12");  // printf's rounding, never a cut
  EXPECT_EQ(RightAlignedText("4S", 5), "   4S");
  EXPECT_EQ(RightAlignedText("3NT X", 3), "3NT X");
  EXPECT_EQ(PaddedTo("Ab", 4), "Ab  ");
  EXPECT_EQ(PaddedTo("Abcdef", 4), "Abcd");  // the padding also cuts
}
