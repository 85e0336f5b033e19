// The item table: which command each menu item code runs.
#pragma once
#include <cstdint>

#include "shell/app.h"

// The command of an item code, or nullptr for a code that runs nothing.
Command CommandForItem(uint8_t code);
