/*
 * Checks the PBN writer and reader directly on strings, with no data directory or keys. The export
 * side compares one game with a text written by hand, tests the single tag values and runs larger
 * sets through the rule checker, which is itself tried on broken files. The import side reads
 * exported and handwritten text and compares the encoded card records, the form in which deals are
 * stored. Faulty input has to give an exact message and no deals.
 */
#include <gtest/gtest.h>


#include "deal_fixtures.h"
#include "deals/deal_build.h"
#include "deals/pbn.h"
#include "pbn_rules.h"
#include "platform/cp866.h"
#include "reports/pbn_export.h"

namespace {

// The hands are given in the order West, North, East, South, and the suits 1 to 4 are spades,
// hearts, diamonds and clubs.
DealCards WholeSuits() { return MakeDeal(WholeSuit(1), WholeSuit(2), WholeSuit(3), WholeSuit(4)); }

// One generator is seeded once and carried from board to board; seeding it inside the loop would
// start each board from the same state.
std::vector<DealCards> RandomSet(int n, uint32_t seed) {
  DealRandom r{seed};
  std::vector<DealCards> v;
  for (int i = 0; i < n; ++i) v.push_back(BuildBoard(r));
  return v;
}

}  // namespace

TEST(PbnExport, OneGameAsWrittenByHand) {
  // Board 1: North deals, nobody vulnerable. Whole suits: West spades,
  // North hearts, East diamonds, South clubs (tricks worked out in the
  // analysis tests).
  BoardAnalysis a;
  // Hand numbers start at 1, hence the subtraction. The five places are spades, hearts, diamonds,
  // clubs and no trump, so East and West take 13 tricks in spades and in diamonds.
  for (int hand : {kWest, kEast}) a.tricks.tricks[hand - 1] = {13, 0, 13, 0, 0};
  for (int hand : {kNorth, kSouth}) a.tricks.tricks[hand - 1] = {0, 13, 0, 13, 0};
  // The score is seen from North-South and is therefore negative when East-West make their
  // contract: 7 x 30 for the tricks, 300 for game and 1000 for the grand slam give 1510.
  a.par = {-1510, {{7, 0, ParSeats::kEastWest, 0, 0}}};
  // The title holds quotes and a backslash, which must each get a backslash in front in the Event
  // tag. In the trick string the seats come as N, S, E, W, each with no trump first and then
  // spades to clubs; 13 is written as the hex digit d, so North reads 00d0d.
  const std::string text = PbnFile("Кубок \"Зимы\" \\ 1998", "1998.??.??", {WholeSuits()}, {a});
  const std::string expected =
      "% PBN 2.1\r\n% EXPORT\r\n%Content-type: text/x-pbn; charset=UTF-8\r\n% Creator: Kalvado\r\n"
      "\r\n"
      "[Event \"Кубок \\\"Зимы\\\" \\\\ 1998\"]\r\n"
      "[Site \"?\"]\r\n[Date \"1998.??.??\"]\r\n[Board \"1\"]\r\n"
      "[West \"?\"]\r\n[North \"?\"]\r\n[East \"?\"]\r\n[South \"?\"]\r\n"
      "[Dealer \"N\"]\r\n[Vulnerable \"None\"]\r\n"
      "[Deal \"N:.AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432 AKQJT98765432...\"]\r\n"
      "[Scoring \"Butler\"]\r\n[Declarer \"?\"]\r\n[Contract \"?\"]\r\n[Result \"?\"]\r\n"
      "[DoubleDummyTricks \"00d0d00d0d0d0d00d0d0\"]\r\n"
      "[OptimumScore \"NS -1510\"]\r\n"
      "[ParContract \"EW 7S\"]\r\n"
      "[OptimumResultTable \"Declarer;Denomination\\2R;Result\\2R\"]\r\n"
      "N NT  0\r\nN  S  0\r\nN  H 13\r\nN  D  0\r\nN  C 13\r\n"
      "S NT  0\r\nS  S  0\r\nS  H 13\r\nS  D  0\r\nS  C 13\r\n"
      "E NT  0\r\nE  S 13\r\nE  H  0\r\nE  D 13\r\nE  C  0\r\n"
      "W NT  0\r\nW  S 13\r\nW  H  0\r\nW  D 13\r\nW  C  0\r\n";
  EXPECT_EQ(text, expected);
  EXPECT_EQ(ExportRuleBroken(text), "");
}

TEST(PbnExport, RuleCheckerCatchesBrokenFiles) {
  // An analysis left at its defaults still has to give a file that keeps all the rules, because
  // the broken variants are made from it by one change each.
  BoardAnalysis a;
  const std::string good = PbnFile("e", "2026.12.22", {WholeSuits()}, {a});
  ASSERT_EQ(ExportRuleBroken(good), "");
  // Changes the first place where the text occurs. The text must be there: if it is not found,
  // replace throws.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  // In order: a missing mandatory tag, an unknown vulnerability, a hand of 12 cards, a line end
  // without CR, a table row with one space too few, and two spaces after a tag name.
  for (const std::string& bad : {replaced("[Site \"?\"]\r\n", ""), replaced("\"None\"", "\"Both\""),
                                 replaced("AKQJT98765432...", "AKQJT9876543..."), replaced("\r\n[Deal", "\n[Deal"),
                                 replaced("W  C  0", "W  C 0"), replaced("[Date \"", "[Date  \"")})
    EXPECT_NE(ExportRuleBroken(bad), "") << bad;
}

TEST(PbnExport, TagTexts) {
  EXPECT_EQ(PbnDate(2026, 12, 3), "2026.12.03");
  // A month and day of zero mean that only the year is known.
  EXPECT_EQ(PbnDate(1998, 0, 0), "1998.??.??");
  EXPECT_EQ(PbnParContract({}), "Pass");
  EXPECT_EQ(PbnOptimumScore({}), "NS 0");
  // The fields of a contract are level, suit counted from 0, seats, tricks down and tricks over.
  // Five hearts going three down is written with an X for doubled; several contracts are joined by
  // a comma.
  EXPECT_EQ(PbnParContract({-500, {{5, 1, ParSeats::kNorthSouth, 3, 0}}}), "NS 5HX-3");
  EXPECT_EQ(PbnParContract({-460, {{3, kNoTrump, ParSeats::kWest, 0, 1}, {5, 3, ParSeats::kEastWest, 0, 0}}}),
            "W 3NT+1, EW 5C");
}

TEST(PbnExport, DealSetFollowsTheRotationAndTheDate) {
  // Dealer and vulnerability repeat after 16 boards, so 17 is the smallest set that shows the
  // cycle starting again.
  const auto deals = RandomSet(17, 99);
  // The callback returns true at each step, which lets the analysis run to its end; the result is
  // checked before it is used.
  const auto analyses = AnalyseDeals(deals, [](int, int) { return true; });
  ASSERT_TRUE(analyses);
  const DateTime today{2026, 12, 22, 12, 0, 0, 0};
  const std::string title = Cp866("Открытый чемпионат");
  const std::string text = DealSetPbn(title, 2026, today, deals, *analyses);
  EXPECT_EQ(ExportRuleBroken(text), "");
  // The full date is written only when the year of the deals is the current one; the same set for
  // 1998 gets question marks below.
  EXPECT_NE(text.find("[Event \"Открытый чемпионат\"]\r\n[Site \"?\"]\r\n[Date \"2026.12.22\"]"), std::string::npos);
  EXPECT_NE(DealSetPbn(title, 1998, today, deals, *analyses).find("[Date \"1998.??.??\"]"), std::string::npos);
  // Boards 4, 7, 16 and 17 (as board 1) of the rotation.
  for (const char* game : {"[Board \"4\"]\r\n[West \"?\"]\r\n[North \"?\"]\r\n[East \"?\"]\r\n[South \"?\"]\r\n"
                           "[Dealer \"W\"]\r\n[Vulnerable \"All\"]",
                           "[Board \"7\"]\r\n[West \"?\"]\r\n[North \"?\"]\r\n[East \"?\"]\r\n[South \"?\"]\r\n"
                           "[Dealer \"S\"]\r\n[Vulnerable \"All\"]",
                           "[Board \"16\"]\r\n[West \"?\"]\r\n[North \"?\"]\r\n[East \"?\"]\r\n[South \"?\"]\r\n"
                           "[Dealer \"W\"]\r\n[Vulnerable \"EW\"]",
                           "[Board \"17\"]\r\n[West \"?\"]\r\n[North \"?\"]\r\n[East \"?\"]\r\n[South \"?\"]\r\n"
                           "[Dealer \"N\"]\r\n[Vulnerable \"None\"]"})
    EXPECT_NE(text.find(game), std::string::npos) << game;
}

TEST(PbnImport, ExportedSetReadsBackToTheSameRecords) {
  // 170 is the highest board number the reader accepts, so this is the largest set that can make
  // the round trip.
  const auto deals = RandomSet(170, 4242);
  // With no analyses given the games are still written and must be readable.
  std::vector<BoardAnalysis> none;
  const PbnDeals back = ReadPbnDeals(PbnFile("x", "2026.12.22", deals, none));
  ASSERT_EQ(back.error, "");
  ASSERT_EQ(back.deals.size(), deals.size());
  for (size_t k = 0; k < deals.size(); ++k)
    EXPECT_EQ(EncodeDealCards(back.deals[k]), EncodeDealCards(deals[k])) << "board " << k + 1;
}

TEST(PbnImport, HandWrittenFile) {
  // Boards out of order, other seats first, lower-case letters, comments
  // (one holding a tag), a directive, an auction section, games without an
  // empty line between them, tabs and a BOM.
  const std::string text =
      "\xEF\xBB\xBF% written by hand\n"
      "; the club's Tuesday\n"
      "[Event \"Tuesday\"]\n"
      "[Board \"2\"]\n"
      "[Dealer \"E\"]\n"
      "[Deal \"e:...akqjt98765432 akqjt98765432... .akqjt98765432.. ..akqjt98765432.\"]\n"
      "{ A comment over\n two lines [Deal \"N:nonsense\"] }\n"
      "[Auction \"E\"]\n"
      "Pass Pass 7C Pass\n"
      "\n"
      "[Event \"#\"]\r\n"
      "[Board \"1\"]\t[Deal \"W:AKQJT98765432... .AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432\"]\r\n"
      "[Board \"3\"]\r\n"
      "[Deal   \"S:K62.AQ9.J7.T9854 T85.KJ7.K962.Q73 943.T8643.Q85.A6 AQJ7.52.AT43.KJ2\"]\r\n";
  ASSERT_TRUE(LooksLikePbn(text));
  const PbnDeals r = ReadPbnDeals(text);
  ASSERT_EQ(r.error, "");
  // The deals come back in order of board number and not in file order, so board 1 is at index 0
  // although board 2 is written first. The Deal tag inside the braces must be skipped, or its text
  // would be taken for a hand.
  ASSERT_EQ(r.deals.size(), 3u);
  EXPECT_EQ(EncodeDealCards(r.deals[0]), EncodeDealCards(WholeSuits()));
  // East clubs, South spades, West hearts, North diamonds.
  EXPECT_EQ(EncodeDealCards(r.deals[1]), EncodeDealCards(MakeDeal(WholeSuit(2), WholeSuit(3), WholeSuit(4), WholeSuit(1))));
  // Board 3, South first: South K62.AQ9.J7.T9854, West T85.KJ7.K962.Q73,
  // North 943.T8643.Q85.A6, East AQJ7.52.AT43.KJ2.
  const DealCards d = r.deals[2];
  // The writer starts from North whichever seat the source named first, so the hands appear turned
  // round but unchanged.
  EXPECT_EQ(PbnDeal(d), "N:943.T8643.Q85.A6 AQJ7.52.AT43.KJ2 K62.AQ9.J7.T9854 T85.KJ7.K962.Q73");
  // The cards of a hand are stored in ascending order of their values, whatever order the text
  // had; records are compared byte by byte, so the order matters.
  EXPECT_TRUE(std::is_sorted(d.cards.begin(), d.cards.begin() + 13));
  EXPECT_EQ(d.scored, 0);
}

TEST(PbnImport, RecognisedByContent) {
  // The header alone is enough, and so is a tag that follows blank lines and comments. Empty text
  // or a comment that never ends does not count as PBN.
  struct Case {
    std::string text;
    bool pbn;
  } cases[] = {
      {"% PBN 2.1\r\n", true},
      {"\r\n  ; note\r\n{ c }\r\n[Board \"1\"]", true},
      {"\r\n          $ AKQ\r\n", false},  // a text picture
      {"", false},
      {"{ never closed", false},
  };
  for (const auto& c : cases) EXPECT_EQ(LooksLikePbn(c.text), c.pbn) << c.text;
}

TEST(PbnImport, BadFilesNameTheBoardOrLine) {
  // A correct game of two lines, put in front of a fault to show that one bad place spoils the
  // whole file and that lines are counted from the start of the text.
  const std::string ok1 = "[Board \"1\"]\n[Deal \"N:.AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432 AKQJT98765432...\"]\n";
  struct Case {
    std::string text, message;
  } cases[] = {
      {"[Board \"1\"]\n[Deal \"N:.AKQJT9876543.. ..AKQJT98765432. ...AKQJT98765432 AKQJT98765432...2\"]\n",
       "Сдача 1: у N 12 карт вместо 13"},
      {"[Board \"1\"]\n[Deal \"N:.AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432 AKQJT9876543..A\"]\n",
       "Сдача 1: карта ♦A два раза"},
      {"[Board \"1\"]\n[Deal \"N:- ..AKQJT98765432. ...AKQJT98765432 AKQJT98765432...\"]\n",
       "Сдача 1: рука N не указана (-)"},
      {"[Board \"1\"]\n[Deal \"N:.AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432\"]\n",
       "Сдача 1: в раскладе не четыре руки"},
      {"[Board \"1\"]\n[Deal \"X:.AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432 AKQJT98765432...\"]\n",
       "Сдача 1: расклад должен начинаться с N:, E:, S: или W:"},
      {"[Board \"1\"]\n[Deal \"N:.AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432 AKQJT9876543Z...\"]\n",
       "Сдача 1: у W неверная карта Z"},
      {"[Board \"1\"]\n[Deal \"N:.AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432 AKQJT98765432....\"]\n",
       "Сдача 1: у W больше четырех мастей"},
      {ok1 + "\n[Event \"x\"]\n[Deal \"N:.AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432 AKQJT98765432...\"]\n",
       "Строка 5: у сдачи нет номера (тега Board)"},
      {ok1 + "\n" + ok1, "Сдача 1: номер повторяется (строки 1 и 4)"},
      {"[Board \"171\"]\n[Deal \"N:.AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432 AKQJT98765432...\"]\n",
       "Сдача 171: номер больше 170"},
      {"[Board \"one\"]\n", "Строка 1: неверный номер сдачи \"one\""},
      {"[Board \"2\"]\n[Dealer \"E\"]\n", "Сдача 2: нет расклада (тега Deal)"},
      {"[Board \"3\"]\n[Deal \"N:.AKQJT98765432.. ..AKQJT98765432. ...AKQJT98765432 AKQJT98765432...\"]\n",
       "Нет сдачи 1 (в файле сдачи до 3)"},
      {ok1 + "[Note \"x\x01y\"]\n", "Строка 3: это не текстовый файл"},
      {ok1 + "{ a comment\nnever closed\n", "Строка 3: комментарий { не закрыт"},
      {ok1 + "[Event \"unclosed]\n", "Строка 3: испорченный тег"},
      {"% PBN 2.1\n[Event \"nothing\"]\n", "В файле нет ни одной сдачи (тега Deal)"},
  };
  for (const auto& c : cases) {
    const PbnDeals r = ReadPbnDeals(c.text);
    // The reader gives its messages in code page 866, so they are converted before the comparison
    // with the UTF-8 text here.
    EXPECT_EQ(Cp866ToUtf8(r.error), c.message) << c.text;
    // After an error no deals are handed back, not even the good ones read before it.
    EXPECT_TRUE(r.deals.empty()) << c.text;
  }
}
