// Byte images of the year's records: little-endian, field by field.
#include "store/records.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

void PutWord(uint8_t* out, int16_t v) {
  const auto u = static_cast<uint16_t>(v);
  out[0] = static_cast<uint8_t>(u & 0xFF);
  out[1] = static_cast<uint8_t>(u >> 8);
}

int16_t GetWord(const uint8_t* in) {
  return static_cast<int16_t>(static_cast<uint16_t>(in[0] | (in[1] << 8)));
}

}  // namespace

SixByteReal ToSixByteReal(double value) {
  SixByteReal r;
  if (value == 0.0 || !std::isfinite(value)) return r;  // all zero: the value 0
  const bool negative = value < 0;
  int ex = 0;
  const double fr = std::frexp(std::fabs(value), &ex);  // fr in [0.5, 1)
  int e = ex + 128;                                     // 2^(ex-1) * (2 fr), bias 129
  double frac = (2.0 * fr - 1.0) * 549755813888.0;      // 2^39
  auto f = static_cast<uint64_t>(std::llround(frac));
  if (f >= (uint64_t{1} << 39)) {  // rounded up to the next power of two
    f = 0;
    ++e;
  }
  if (e <= 0) return r;  // too small for the format: zero
  if (e > 255) {         // too large: the largest value of the sign
    e = 255;
    f = (uint64_t{1} << 39) - 1;
  }
  r.bytes[0] = static_cast<uint8_t>(e);
  for (int i = 1; i <= 5; ++i) r.bytes[i] = static_cast<uint8_t>((f >> (8 * (i - 1))) & 0xFF);
  if (negative) r.bytes[5] |= 0x80;
  return r;
}

double FromSixByteReal(const SixByteReal& r) {
  const int e = r.bytes[0];
  if (e == 0) return 0.0;
  uint64_t f = 0;
  for (int i = 5; i >= 1; --i) f = (f << 8) | r.bytes[i];
  const bool negative = (f >> 39) & 1;
  f &= (uint64_t{1} << 39) - 1;
  const double m = 1.0 + static_cast<double>(f) / 549755813888.0;
  const double v = std::ldexp(m, e - 129);
  return negative ? -v : v;
}

void EncodeString(uint8_t* out, size_t cap, const std::string& s) {
  const size_t n = std::min(cap, s.size());
  std::memset(out, 0, cap + 1);
  out[0] = static_cast<uint8_t>(n);
  std::memcpy(out + 1, s.data(), n);
}

std::string DecodeString(const uint8_t* in, size_t cap) {
  const size_t n = std::min<size_t>(cap, in[0]);  // a damaged length byte is cut to the capacity
  return std::string(reinterpret_cast<const char*>(in + 1), n);
}

std::array<uint8_t, kTournamentInfoSize> EncodeTournamentInfo(const TournamentInfo& r) {
  std::array<uint8_t, kTournamentInfoSize> b{};
  PutWord(&b[0], r.last_round);
  PutWord(&b[2], r.last_board);
  b[4] = r.names_entered;
  b[5] = r.pairs;
  std::copy(r.penalty_unit.bytes.begin(), r.penalty_unit.bytes.end(), b.begin() + 6);
  b[12] = r.boards_per_match;
  b[13] = r.vp_scale;
  b[14] = r.total_boards;
  b[15] = r.auto_seating;
  b[16] = r.tables;
  b[17] = r.discard_count;
  b[18] = r.own_result_excluded;
  return b;
}

TournamentInfo DecodeTournamentInfo(const uint8_t* in) {
  TournamentInfo r;
  r.last_round = GetWord(in);
  r.last_board = GetWord(in + 2);
  r.names_entered = in[4];
  r.pairs = in[5];
  std::copy(in + 6, in + 12, r.penalty_unit.bytes.begin());
  r.boards_per_match = in[12];
  r.vp_scale = in[13];
  r.total_boards = in[14];
  r.auto_seating = in[15];
  r.tables = in[16];
  r.discard_count = in[17];
  r.own_result_excluded = in[18];
  return r;
}

std::array<uint8_t, kTableResultSize> EncodeTableResult(const TableResult& r) {
  std::array<uint8_t, kTableResultSize> b{};
  b[0] = r.ns_pair;
  b[1] = r.ew_pair;
  PutWord(&b[2], r.score);
  PutWord(&b[4], r.datum);
  EncodeString(&b[6], 15, r.contract);
  PutWord(&b[22], r.imps);
  return b;
}

TableResult DecodeTableResult(const uint8_t* in) {
  TableResult r;
  r.ns_pair = in[0];
  r.ew_pair = in[1];
  r.score = GetWord(in + 2);
  r.datum = GetWord(in + 4);
  r.contract = DecodeString(in + 6, 15);
  r.imps = GetWord(in + 22);
  return r;
}

std::array<uint8_t, kRoundVpSize> EncodeRoundVp(const RoundVp& r) {
  std::array<uint8_t, kRoundVpSize> b{};
  for (int p = 1; p <= kMaxPairs; ++p) PutWord(&b[2 * (p - 1)], r.vp[p]);
  return b;
}

RoundVp DecodeRoundVp(const uint8_t* in) {
  RoundVp r;
  for (int p = 1; p <= kMaxPairs; ++p) r.vp[p] = GetWord(in + 2 * (p - 1));
  return r;
}

std::array<uint8_t, kMatrixSize> EncodeMatrix(const Matrix32& m) {
  std::array<uint8_t, kMatrixSize> b{};
  for (int i = 1; i <= kMaxPairs; ++i)
    for (int j = 1; j <= kMaxPairs; ++j) PutWord(&b[64 * (i - 1) + 2 * (j - 1)], m.at[i][j]);
  return b;
}

Matrix32 DecodeMatrix(const uint8_t* in) {
  Matrix32 m;
  for (int i = 1; i <= kMaxPairs; ++i)
    for (int j = 1; j <= kMaxPairs; ++j) m.at[i][j] = GetWord(in + 64 * (i - 1) + 2 * (j - 1));
  return m;
}

std::array<uint8_t, kParticipantNameSize> EncodeName(const std::string& name) {
  std::array<uint8_t, kParticipantNameSize> b{};
  EncodeString(b.data(), 36, name);
  return b;
}

std::string DecodeName(const uint8_t* in) { return DecodeString(in, 36); }

std::array<uint8_t, kDealPictureSize> EncodeDealPicture(const DealPicture& p) {
  std::array<uint8_t, kDealPictureSize> b{};
  for (size_t i = 0; i < p.rows.size(); ++i) {
    std::string row = p.rows[i].substr(0, 36);
    row.resize(36, ' ');  // every row is stored with length 36
    EncodeString(&b[37 * i], 36, row);
  }
  return b;
}

DealPicture DecodeDealPicture(const uint8_t* in) {
  DealPicture p;
  for (size_t i = 0; i < p.rows.size(); ++i) p.rows[i] = DecodeString(in + 37 * i, 36);
  return p;
}

std::array<uint8_t, kDealCardsSize> EncodeDealCards(const DealCards& c) {
  std::array<uint8_t, kDealCardsSize> b{};
  std::copy(c.cards.begin(), c.cards.end(), b.begin());
  b[52] = c.scored;
  return b;
}

DealCards DecodeDealCards(const uint8_t* in) {
  DealCards c;
  std::copy(in, in + 52, c.cards.begin());
  c.scored = in[52];
  return c;
}

std::array<uint8_t, kColourRecordSize> EncodeColourWord(int16_t colour) {
  std::array<uint8_t, kColourRecordSize> b{};
  PutWord(b.data(), colour);
  return b;
}

int16_t DecodeColourWord(const uint8_t* in) { return GetWord(in); }
