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

TEST(Text, LatinLettersCompareWithoutTheirCaseAndCyrillicOnesAsTheyAre) {
  EXPECT_EQ(AsciiLower("Tabl.98 PDF"), "tabl.98 pdf");
  EXPECT_EQ(AsciiLower("\x80\xA0"), "\x80\xA0");  // CP866 А а untouched
  EXPECT_TRUE(SameIgnoringCase("INF.98", "Inf.98"));
  EXPECT_FALSE(SameIgnoringCase("Inf.98", "Inf.9"));
  EXPECT_FALSE(SameIgnoringCase("\x80", "\xA0"));
  EXPECT_TRUE(StartsIgnoringCase("PDF:out", "pdf"));
  EXPECT_FALSE(StartsIgnoringCase("pd", "pdf"));
}
