// Record layouts against bytes written out by hand.
#include "store/records.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Turns the fixed arrays of the encoders into vectors, so records of different sizes compare with
// handwritten bytes, and a wrong size fails the comparison instead of the build.
template <size_t N>
Bytes ToBytes(const std::array<uint8_t, N>& a) {
  return Bytes(a.begin(), a.end());
}

// The parentheses matter: braces would choose the list constructor rather than n zero bytes.
Bytes Zeros(size_t n) { return Bytes(n, 0); }

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Byte 0 is the exponent with a bias of 129, bytes 1 to 5 hold the fraction with its low byte
// first, and the top bit of byte 5 is the sign; the leading 1 is not stored. For 3.25 = 1.625 * 2
// the exponent is 130 = 0x82 and the fraction 0.625 = 80 / 128, hence 0x50. For -1.5 the sign 0x80
// joins the fraction 0x40 to give 0xC0.
TEST(SixByteReal, ValuesTheProgramUses) {
  struct Case {
    double value;
    Bytes bytes;
  };
  const Case cases[] = {
      {0.0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},  {0.25, {0x7F, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {0.5, {0x80, 0x00, 0x00, 0x00, 0x00, 0x00}},  {0.75, {0x80, 0x00, 0x00, 0x00, 0x00, 0x40}},
      {1.0, {0x81, 0x00, 0x00, 0x00, 0x00, 0x00}},  {1.25, {0x81, 0x00, 0x00, 0x00, 0x00, 0x20}},
      {1.5, {0x81, 0x00, 0x00, 0x00, 0x00, 0x40}},  {2.0, {0x82, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {3.0, {0x82, 0x00, 0x00, 0x00, 0x00, 0x40}},  {3.25, {0x82, 0x00, 0x00, 0x00, 0x00, 0x50}},
      {-0.25, {0x7F, 0x00, 0x00, 0x00, 0x00, 0x80}}, {-1.5, {0x81, 0x00, 0x00, 0x00, 0x00, 0xC0}},
      {0.1, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},  // the nearest 6-byte real
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(ToBytes(ToSixByteReal(c.value).bytes), c.bytes);
    SixByteReal r;
    std::copy(c.bytes.begin(), c.bytes.end(), r.bytes.begin());
    // 0.1 has no finite binary fraction, so it comes back rounded; the other values fit the format
    // and must be exactly equal.
    if (c.value == 0.1)
      EXPECT_NEAR(FromSixByteReal(r), 0.1, 1e-12);
    else
      EXPECT_EQ(FromSixByteReal(r), c.value);
  }
}

// The range is -3.25 to 3.25 in steps of 0.25. Quarters need few fraction bits, so an exact
// comparison is right here.
TEST(SixByteReal, EveryQuarterUpTo325RoundTripsExactly) {
  for (int q = -13; q <= 13; ++q) {
    const double v = q * 0.25;
    EXPECT_EQ(FromSixByteReal(ToSixByteReal(v)), v) << v;
  }
  SixByteReal zero_exponent;  // exponent 0 means zero whatever the other bytes hold
  zero_exponent.bytes = {0x00, 0x12, 0x34, 0x56, 0x78, 0x9A};
  EXPECT_EQ(FromSixByteReal(zero_exponent), 0.0);
}

TEST(Records, TournamentInfoDefaultAndFilledRecord) {
  const Bytes defaults = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x7F, 0x00, 0x00, 0x00,
                          0x00, 0x00, 0x09, 0x08, 0x99, 0x01, 0x08, 0x02, 0x00};
  EXPECT_EQ(ToBytes(EncodeTournamentInfo(TournamentInfo{})), defaults);

  // Words are stored low byte first: 0x2C, 0x01 is 0x012C = 300. The board total has a single
  // byte, 0x96 = 150, so it cannot pass 255. The six bytes from offset 6 are the penalty unit.
  const Bytes filled = {0x07, 0x00, 0x2C, 0x01, 0x01, 0x10, 0x81, 0x00, 0x00, 0x00,
                        0x00, 0x40, 0x0A, 0x1E, 0x96, 0x00, 0x08, 0x01, 0x01};
  const TournamentInfo r = DecodeTournamentInfo(filled.data());
  EXPECT_EQ(r.last_round, 7);
  EXPECT_EQ(r.last_board, 300);
  EXPECT_EQ(r.names_entered, 1);
  EXPECT_EQ(r.pairs, 16);
  EXPECT_EQ(FromSixByteReal(r.penalty_unit), 1.5);
  EXPECT_EQ(r.boards_per_match, 10);
  EXPECT_EQ(r.vp_scale, 30);
  EXPECT_EQ(r.total_boards, 150);
  EXPECT_EQ(r.auto_seating, 0);
  EXPECT_EQ(r.tables, 8);
  EXPECT_EQ(r.discard_count, 1);
  EXPECT_EQ(r.own_result_excluded, 1);
  EXPECT_EQ(ToBytes(EncodeTournamentInfo(r)), filled);
}

// The 24 bytes are two pair numbers, score and datum as words, a length byte with 15 characters of
// contract, and the IMPs as a word. Negative words are in two's complement: -10398 is 65536 -
// 10398 = 0xD762, stored as 0x62, 0xD7.
TEST(Records, TableResult) {
  // NS 5, EW 12, a director's score -10398, datum 9999, contract "3<diamond>E=", imps -7.
  const Bytes golden = Cat({{0x05, 0x0C, 0x62, 0xD7, 0x0F, 0x27, 0x04, 0x33, 0x04, 0x45, 0x3D},
                            Zeros(11),
                            {0xF9, 0xFF}});
  ASSERT_EQ(golden.size(), 24u);
  TableResult r;
  r.ns_pair = 5;
  r.ew_pair = 12;
  r.score = -10398;
  r.datum = 9999;
  // The literal is split because a hex escape takes every hex digit after it: "\x04E" would be the
  // one character 0x4E.
  r.contract = "3\x04" "E=";
  r.imps = -7;
  EXPECT_EQ(ToBytes(EncodeTableResult(r)), golden);
  const TableResult back = DecodeTableResult(golden.data());
  EXPECT_EQ(back.ns_pair, 5);
  EXPECT_EQ(back.ew_pair, 12);
  EXPECT_EQ(back.score, -10398);
  EXPECT_EQ(back.datum, 9999);
  EXPECT_EQ(back.contract, "3\x04" "E=");
  EXPECT_EQ(back.imps, -7);

  // A new record: 15 blanks; a damaged length byte is cut to the capacity.
  const Bytes fresh = Cat({{0x01, 0x02, 0, 0, 0, 0, 0x0F}, Bytes(15, ' '), {0, 0}});
  TableResult n;
  n.ns_pair = 1;
  n.ew_pair = 2;
  EXPECT_EQ(ToBytes(EncodeTableResult(n)), fresh);
  Bytes damaged = fresh;
  // Byte 6 is the contract's length. Taken as it stands, 200 would reach past the 15 characters
  // and the end of the 24-byte record.
  damaged[6] = 200;
  EXPECT_EQ(DecodeTableResult(damaged.data()).contract, std::string(15, ' '));
}

// Pairs count from 1 in memory but from offset 0 on disk: pair p starts at byte 2 * (p - 1), so
// pair 32 has bytes 62 and 63.
TEST(Records, RoundVpAndMatrices) {
  Bytes round(64, 0);
  round[0] = 0x14;                  // pair 1: 20
  round[2] = 0xFD, round[3] = 0xFF;  // pair 2: -3
  round[63] = 0x01;                 // pair 32: 256
  RoundVp vp;
  vp.vp[1] = 20;
  vp.vp[2] = -3;
  vp.vp[32] = 256;
  EXPECT_EQ(ToBytes(EncodeRoundVp(vp)), round);
  const RoundVp back = DecodeRoundVp(round.data());
  EXPECT_EQ(back.vp[1], 20);
  EXPECT_EQ(back.vp[2], -3);
  EXPECT_EQ(back.vp[32], 256);

  // Cells are stored row by row: [i, j] starts at 2 * ((i - 1) * 32 + j - 1), which gives 64 for
  // [2, 1] and 62 for [1, 32]. Swapped rows and columns would survive encoding and decoding, so
  // the raw bytes are checked too.
  Bytes matrix(2048, 0);
  matrix[64] = matrix[65] = 0xFF;                      // [2, 1] = -1
  matrix[62] = 0x05;                                   // [1, 32] = 5
  matrix[2046] = 0x34, matrix[2047] = 0x12;            // [32, 32] = 0x1234
  Matrix32 m;
  m.at[2][1] = -1;
  m.at[1][32] = 5;
  m.at[32][32] = 0x1234;
  EXPECT_EQ(ToBytes(EncodeMatrix(m)), matrix);
  const Matrix32 mb = DecodeMatrix(matrix.data());
  EXPECT_EQ(mb.at[2][1], -1);
  EXPECT_EQ(mb.at[1][2], 0);
  EXPECT_EQ(mb.at[1][32], 5);
  EXPECT_EQ(mb.at[32][32], 0x1234);
}

TEST(Records, ParticipantNameColoursAndCards) {
  // "Иванов" in code page 866, then zeros up to 37 bytes.
  const Bytes name = Cat({{0x06, 0x88, 0xA2, 0xA0, 0xAD, 0xAE, 0xA2}, Zeros(30)});
  const std::string ivanov = "\x88\xA2\xA0\xAD\xAE\xA2";
  EXPECT_EQ(ToBytes(EncodeName(ivanov)), name);
  EXPECT_EQ(DecodeName(name.data()), ivanov);
  // A name record is a length byte and 36 characters, so 40 characters lose the last four and the
  // length is stored as 36.
  const Bytes long_name = ToBytes(EncodeName(std::string(40, 'x')));
  EXPECT_EQ(long_name[0], 36);
  EXPECT_EQ(DecodeName(long_name.data()), std::string(36, 'x'));

  EXPECT_EQ(ToBytes(EncodeColourWord(7)), (Bytes{0x07, 0x00}));
  EXPECT_EQ(ToBytes(EncodeColourWord(15)), (Bytes{0x0F, 0x00}));
  const Bytes c = {0x0E, 0x00};
  EXPECT_EQ(DecodeColourWord(c.data()), 14);

  Bytes cards(53);
  // Different values in all 52 places, so that a shifted or swapped card shows up.
  for (int i = 0; i < 52; ++i) cards[i] = static_cast<uint8_t>(i + 1);
  cards[52] = 1;
  DealCards d;
  for (int i = 0; i < 52; ++i) d.cards[i] = static_cast<uint8_t>(i + 1);
  d.scored = 1;
  EXPECT_EQ(ToBytes(EncodeDealCards(d)), cards);
  const DealCards db = DecodeDealCards(cards.data());
  EXPECT_EQ(db.cards[13], 14);  // North's first card
  EXPECT_EQ(db.scored, 1);
}

// A picture is 15 rows of 37 bytes, a length byte and 36 characters, so row 14 starts at 14 * 37 =
// 518. Short and unset rows are filled with blanks and stored with length 36, so "x" is not read
// back as "x" but with 35 blanks after it.
TEST(Records, DealPictureRowsAreStoredWith36Characters) {
  DealPicture p;
  p.rows[0] = "x";
  p.rows[14] = std::string(36, '7');
  const Bytes b = ToBytes(EncodeDealPicture(p));
  ASSERT_EQ(b.size(), 555u);
  const Bytes row0 = Cat({{36, 'x'}, Bytes(35, ' ')});
  EXPECT_EQ(Bytes(b.begin(), b.begin() + 37), row0);
  const Bytes row1 = Cat({{36}, Bytes(36, ' ')});
  EXPECT_EQ(Bytes(b.begin() + 37, b.begin() + 74), row1);
  const Bytes row14 = Cat({{36}, Bytes(36, '7')});
  EXPECT_EQ(Bytes(b.begin() + 518, b.end()), row14);
  const DealPicture back = DecodeDealPicture(b.data());
  EXPECT_EQ(back.rows[0], "x" + std::string(35, ' '));
  EXPECT_EQ(back.rows[14], std::string(36, '7'));
}

}  // namespace
