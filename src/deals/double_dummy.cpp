#include "deals/double_dummy.h"

#include <dds/dll.h>

#include <algorithm>
#include <string>

#include "deals/deal_build.h"

namespace {

// Hand h (1..4 = West, North, East, South) as the library's seat (North 0,
// East 1, South 2, West 3), and back.
int LibraryHand(int hand) { return hand == kWest ? 3 : hand - 2; }
int OurHand(int library_hand) { return library_hand == 3 ? kWest : library_hand + 2; }

// None 0, both 1, North-South 2, East-West 3.
int LibraryVulnerable(Vulnerability v) {
  if (v.ns && v.ew) return 1;
  if (v.ns) return 2;
  if (v.ew) return 3;
  return 0;
}

// The library's holding bits: bit 14 the ace .. bit 2 the deuce.
ddTableDeal LibraryDeal(const DealCards& d) {
  ddTableDeal t{};
  for (int hand = 1; hand <= 4; ++hand) {
    const uint8_t* cards = HandCards(d, hand);
    for (int i = 0; i < 13; ++i) {
      const int code = cards[i];
      t.cards[LibraryHand(hand)][SuitOfCard(code) - 1] |= 1u << (14 - RankOfCard(code));
    }
  }
  return t;
}

std::string LibraryMessage(int code) {
  char line[80] = {};
  ErrorMessage(code, line);
  return std::string(line) + " (" + std::to_string(code) + ")";
}

// The library sizes its thread pool to the machine when it is loaded; this
// asks again for every core, once, before the first solve.
void UseAllCores() {
  static const bool done = [] {
    SetMaxThreads(0);
    return true;
  }();
  (void)done;
}

}  // namespace

// The library's limit for tables with all five strains.
int SolverBatchSize() { return 32; }

int SolverThreads() {
  UseAllCores();
  DDSInfo info{};
  GetDDSInfo(&info);
  return info.noOfThreads;
}

std::vector<TrickTable> SolveTables(const DealCards* deals, int count) {
  if (count < 0 || count > SolverBatchSize()) throw SolverError("batch of " + std::to_string(count) + " deals");
  std::vector<TrickTable> out(static_cast<size_t>(count));
  if (count == 0) return out;
  UseAllCores();
  ddTableDeals in{};
  in.noOfTables = count;
  for (int i = 0; i < count; ++i) {
    if (!CheckDealCards(deals[i])) throw SolverError("deal " + std::to_string(i + 1) + " is not a full pack");
    in.deals[i] = LibraryDeal(deals[i]);
  }
  int filter[DDS_STRAINS] = {0, 0, 0, 0, 0};
  ddTablesRes res{};
  allParResults par{};
  const int rc = CalcAllTables(&in, -1, filter, &res, &par);
  if (rc != RETURN_NO_FAULT) throw SolverError(LibraryMessage(rc));
  for (int i = 0; i < count; ++i)
    for (int strain = 0; strain < kStrains; ++strain)
      for (int seat = 0; seat < 4; ++seat)
        out[i].tricks[OurHand(seat) - 1][strain] = static_cast<uint8_t>(res.results[i].resTable[strain][seat]);
  return out;
}

ParResult DealerPar(const TrickTable& table, int dealer, Vulnerability vulnerable) {
  ddTableResults t{};
  for (int hand = 1; hand <= 4; ++hand)
    for (int strain = 0; strain < kStrains; ++strain)
      t.resTable[strain][LibraryHand(hand)] = table.tricks[hand - 1][strain];
  parResultsMaster master{};
  const int rc = DealerParBin(&t, &master, LibraryHand(dealer), LibraryVulnerable(vulnerable));
  if (rc != RETURN_NO_FAULT) throw SolverError(LibraryMessage(rc));
  ParResult r;
  r.score = static_cast<int16_t>(master.score);
  // A passed-out board comes back as score 0 with one contract of level 0.
  for (int i = 0; i < std::min(master.number, kMaxParContracts); ++i) {
    const contractType& c = master.contracts[i];
    if (c.level < 1 || c.level > 7) continue;
    ParContract p;
    p.level = static_cast<uint8_t>(c.level);
    // The library counts no trump first.
    p.strain = static_cast<uint8_t>(c.denom == 0 ? kNoTrump : c.denom - 1);
    p.seats = static_cast<ParSeats>(std::clamp(c.seats, 0, 5));
    p.undertricks = static_cast<uint8_t>(c.underTricks);
    p.overtricks = static_cast<uint8_t>(c.overTricks);
    r.contracts.push_back(p);
  }
  return r;
}

bool CheckDealCards(const DealCards& deal) {
  std::array<bool, 53> seen{};
  for (int hand = 0; hand < 4; ++hand)
    for (int i = 0; i < 13; ++i) {
      const int code = deal.cards[13 * hand + i];
      if (code < 1 || code > 52 || seen[code]) return false;
      seen[code] = true;
    }
  return true;
}
