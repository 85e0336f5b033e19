// Victory points for a match total on the tournament's VP scale.
#pragma once
#include <cstdint>
#include <optional>

// Whether scale S has a conversion: 5-9 (8-board table), 10-14 (12-board
// table), 16 (16-board table), or a multiple of 10 from 20 (IMPs capped at
// S). Other values (15, 17-19, 25, ...) have none and must be refused.
bool ScaleHasConversion(int scale);

// VP for a pair's match total (IMPs, compensation included) on `scale`;
// nullopt when the scale has no conversion.
std::optional<int16_t> VpForImps(int total, int scale);
