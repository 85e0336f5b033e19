#include "deals/analysis.h"

#include <algorithm>
#include <cstring>

#include "deals/board_header.h"
#include "platform/files.h"

namespace {

constexpr char kMagic[4] = {'K', 'D', 'D', 'A'};
constexpr uint16_t kVersion = 1;
constexpr size_t kHeaderSize = 4 + 2 + 2 + 8;
// Cards, tricks, par score, contract count, the contracts (level, strain,
// seats, undertricks, overtricks).
constexpr size_t kContractSize = 5;
constexpr size_t kBoardSize = 52 + 4 * kStrains + 2 + 1 + kMaxParContracts * kContractSize;
constexpr size_t kTrailerSize = 8;

uint64_t Fnv1a(std::string_view bytes, uint64_t h = 1469598103934665603ull) {
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// The key of a deal set: a hash of the 52 cards of every record in order
// (the scored flags change while the event is played, the deals do not).
uint64_t DealSetKey(const std::vector<DealCards>& deals) {
  uint64_t h = Fnv1a({});
  for (const DealCards& d : deals) h = Fnv1a({reinterpret_cast<const char*>(d.cards.data()), d.cards.size()}, h);
  return h;
}

void Put16(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}
void Put64(std::string& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
uint16_t Get16(std::string_view in, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(in[at]) | static_cast<uint8_t>(in[at + 1]) << 8);
}
uint64_t Get64(std::string_view in, size_t at) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(in[at + i]);
  return v;
}

}  // namespace

std::string AnalysisFileName(std::string_view year_suffix) { return "analysis" + std::string(year_suffix); }

std::optional<std::vector<BoardAnalysis>> AnalyseDeals(const std::vector<DealCards>& deals,
                                                       const std::function<bool(int, int)>& step) {
  const int total = static_cast<int>(deals.size());
  std::vector<BoardAnalysis> out;
  out.reserve(deals.size());
  if (!step(0, total)) return std::nullopt;
  const int batch = SolverBatchSize();
  for (int first = 0; first < total; first += batch) {
    const int n = std::min(batch, total - first);
    const std::vector<TrickTable> tables = SolveTables(&deals[first], n);
    for (int i = 0; i < n; ++i) {
      const int board = first + i + 1;
      out.push_back({tables[i], DealerPar(tables[i], BoardDealer(board), BoardVulnerability(board))});
    }
    if (!step(first + n, total)) return std::nullopt;
  }
  return out;
}

std::string EncodeAnalysisFile(const std::vector<DealCards>& deals, const std::vector<BoardAnalysis>& analyses) {
  std::string out(kMagic, sizeof kMagic);
  Put16(out, kVersion);
  Put16(out, static_cast<uint16_t>(deals.size()));
  Put64(out, DealSetKey(deals));
  for (size_t k = 0; k < deals.size(); ++k) {
    out.append(reinterpret_cast<const char*>(deals[k].cards.data()), deals[k].cards.size());
    const BoardAnalysis& a = analyses[k];
    for (const auto& hand : a.tricks.tricks)
      for (uint8_t t : hand) out += static_cast<char>(t);
    Put16(out, static_cast<uint16_t>(a.par.score));
    const size_t n = std::min<size_t>(a.par.contracts.size(), kMaxParContracts);
    out += static_cast<char>(n);
    for (size_t i = 0; i < kMaxParContracts; ++i) {
      const ParContract c = i < n ? a.par.contracts[i] : ParContract{0, 0, ParSeats::kNorth, 0, 0};
      out += static_cast<char>(c.level);
      out += static_cast<char>(c.strain);
      out += static_cast<char>(c.seats);
      out += static_cast<char>(c.undertricks);
      out += static_cast<char>(c.overtricks);
    }
  }
  Put64(out, Fnv1a(out));
  return out;
}

std::optional<std::vector<BoardAnalysis>> DecodeAnalysisFile(std::string_view bytes,
                                                             const std::vector<DealCards>& deals) {
  const size_t expected = kHeaderSize + deals.size() * kBoardSize + kTrailerSize;
  if (deals.size() > UINT16_MAX || bytes.size() != expected) return std::nullopt;
  if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0 || Get16(bytes, 4) != kVersion ||
      Get16(bytes, 6) != deals.size() || Get64(bytes, 8) != DealSetKey(deals))
    return std::nullopt;
  if (Get64(bytes, expected - kTrailerSize) != Fnv1a(bytes.substr(0, expected - kTrailerSize))) return std::nullopt;

  std::vector<BoardAnalysis> out(deals.size());
  size_t at = kHeaderSize;
  for (size_t k = 0; k < deals.size(); ++k) {
    if (std::memcmp(bytes.data() + at, deals[k].cards.data(), 52) != 0) return std::nullopt;
    at += 52;
    BoardAnalysis& a = out[k];
    for (auto& hand : a.tricks.tricks)
      for (uint8_t& t : hand) {
        t = static_cast<uint8_t>(bytes[at++]);
        if (t > 13) return std::nullopt;
      }
    a.par.score = static_cast<int16_t>(Get16(bytes, at));
    at += 2;
    const size_t n = static_cast<uint8_t>(bytes[at++]);
    if (n > kMaxParContracts) return std::nullopt;
    for (size_t i = 0; i < kMaxParContracts; ++i, at += kContractSize) {
      if (i >= n) continue;
      ParContract c;
      c.level = static_cast<uint8_t>(bytes[at]);
      c.strain = static_cast<uint8_t>(bytes[at + 1]);
      const uint8_t seats = static_cast<uint8_t>(bytes[at + 2]);
      c.undertricks = static_cast<uint8_t>(bytes[at + 3]);
      c.overtricks = static_cast<uint8_t>(bytes[at + 4]);
      if (c.level < 1 || c.level > 7 || c.strain >= kStrains || seats > 5 || c.undertricks > 13 || c.overtricks > 6)
        return std::nullopt;
      c.seats = static_cast<ParSeats>(seats);
      a.par.contracts.push_back(c);
    }
  }
  return out;
}

std::optional<std::vector<BoardAnalysis>> CachedAnalysis(const std::filesystem::path& dir, std::string_view name,
                                                         const std::vector<DealCards>& deals,
                                                         const std::function<bool(int, int)>& step) {
  std::string bytes;
  if (const auto found = FindFile(dir, name); found && ReadWholeFile(*found, bytes))
    if (auto kept = DecodeAnalysisFile(bytes, deals)) return kept;

  auto fresh = AnalyseDeals(deals, step);
  if (!fresh) return std::nullopt;
  // A side file that cannot be written only costs the next use its time.
  ReplaceFile(dir, name, EncodeAnalysisFile(deals, *fresh));
  return fresh;
}
