#include "shell/item_table.h"

#include <utility>

// Each subsystem's commands, declared where they are built.
namespace {

struct ItemEntry {
  uint8_t code;
  Command command;
};

// One line per item code that runs a command.
constexpr ItemEntry kItemTable[] = {
    {0, nullptr},
};

}  // namespace

Command CommandForItem(uint8_t code) {
  for (const auto& e : kItemTable)
    if (e.code == code && e.command) return e.command;
  return nullptr;
}
