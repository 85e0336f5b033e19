// The 8 x 8 code page 866 screen font: 256 glyphs of 8 rows, one byte a row,
// the leftmost dot in the top bit. The build makes it from the same console
// font as the resident font loader's 8 x 8 table (fontdrv/).
#pragma once
#include <cstdint>

extern const uint8_t kScreenFont8x8[256 * 8];
