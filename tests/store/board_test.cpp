#include <gtest/gtest.h>

#include "store/board.h"

TEST(Board, DealerFollowsTheRotationOfFourBelowAndAboveBoardOne) {
  const struct {
    int board;
    char dealer;
  } cases[] = {{1, 'N'}, {2, 'E'}, {3, 'S'}, {4, 'W'}, {5, 'N'}, {16, 'W'}, {17, 'N'}, {0, 'W'}, {-1, 'S'}};
  for (const auto& c : cases) EXPECT_EQ(HandLetter(BoardDealer(c.board)), c.dealer) << c.board;
}

TEST(Board, StrainLettersAndNamesAgree) {
  for (const char letter : {'S', 'H', 'D', 'C', 'N'}) {
    const std::optional<ContractStrain> strain = StrainOfLetter(letter);
    ASSERT_TRUE(strain) << letter;
    EXPECT_EQ(kStrainNames[static_cast<int>(*strain)][0], letter);
  }
  EXPECT_EQ(StrainOfLetter('S'), ContractStrain::kSpades);
  EXPECT_EQ(StrainOfLetter('C'), ContractStrain::kClubs);
  EXPECT_FALSE(StrainOfLetter('T'));
  EXPECT_FALSE(StrainOfLetter('s')) << "letters are taken as written";
}
