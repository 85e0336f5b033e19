// Driving the set-up of a tournament of 1998 headless: start-up, the offer to
// create the missing files, the parameter form and the first command.
#pragma once
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "platform/term_keys.h"
#include "shell/dispatch.h"
#include "shell/startup.h"
#include "store/records.h"
#include "support/test_app.h"

namespace setup_test {

inline void Start(TestApp& t) { StartUp(t.app, uint16_t{1998}); }

// A deal set of `deals` boards for 1998 (contents do not matter here).
inline void MakeDealFiles(TestApp& t, int deals) {
  t.WriteFile("boards.98", std::string(static_cast<size_t>(deals) * kDealPictureSize, ' '));
  t.WriteFile("statist.98", std::string(static_cast<size_t>(deals) * kDealCardsSize, '\0'));
}

// The form's first three lines typed, each ended with Enter, the last with F10.
inline void TypeForm(TestApp& t, const std::string& pairs, const std::string& scale, const std::string& boards) {
  t.io.Type(pairs);
  t.io.Press(kEnter);
  t.io.Type(scale);
  t.io.Press(kEnter);
  t.io.Type(boards);
  t.io.PressExt(kScanF10);
}

struct Creation {
  std::string pairs, scale, boards;
  bool deal_file = false;
  std::function<void(TestApp&)> seating_keys;  // keys of the seating screens, if any
};

// First start of the year, the full schedule (item 2) chosen: the missing
// files are offered, Yes, the form, the files created, then the schedule
// shown and not printed. Every key given is used.
inline void CreateThroughSchedule(TestApp& t, const Creation& c) {
  if (c.deal_file) MakeDealFiles(t, 170);
  Start(t);
  t.io.Press(kEnter);  // "Хотите создать сейчас": the default Yes
  TypeForm(t, c.pairs, c.scale, c.boards);
  t.io.Press(kEnter);  // "Для работы понадобится файл из ..."
  if (c.seating_keys) c.seating_keys(t);
  if (!c.deal_file) t.io.Press(kEnter);  // " Н е  с о з д а н  ф а й л   с д а ч !"
  t.io.Press(kEnter);                    // "Вывести на принтер": the default No
  DispatchChoice(t.app, {2, kEnter});
}

// The pair numbers of one table result record in deals.98.
inline std::pair<int, int> DealsSeat(const std::string& deals, int board, int table, int tables) {
  const size_t at = (static_cast<size_t>(board - 1) * tables + (table - 1)) * kTableResultSize;
  if (at + 2 > deals.size()) return {-1, -1};
  return {static_cast<uint8_t>(deals[at]), static_cast<uint8_t>(deals[at + 1])};
}
inline std::pair<int, int> DealsSeat(const TestApp& t, int board, int table, int tables) {
  return DealsSeat(t.ReadFile("deals.98"), board, table, tables);
}

// UTF-8 bytes as the terminal sends them, through the key decoder into the key queue.
inline void TypeFromTerminal(TestApp& t, std::string_view bytes) {
  while (!bytes.empty()) {
    const DecodeResult r = DecodeKey(bytes, true);
    if (r.status == DecodeStatus::kKey) t.io.Press(r.key);
    bytes.remove_prefix(std::max<size_t>(r.used, 1));
  }
}

}  // namespace setup_test
