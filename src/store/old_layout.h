// The older file layout of a year's Tabl, tours and penalty files (2-byte
// records, at most 26 pairs) and its conversion to the current layout.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/files.h"
#include "store/records.h"

inline constexpr int kOldMaxPairs = 26;
// Bytes of an old 26 x 26 matrix file (Tabl, penalty).
inline constexpr long long kOldMatrixBytes = 2LL * kOldMaxPairs * kOldMaxPairs;
// Bytes the old tours file holds for `pairs` pairs: 26 values per round 1..pairs.
inline long long OldToursBytes(int pairs) { return 2LL * kOldMaxPairs * pairs; }

// A year's data are in the current layout when the year is after 1995 and its
// penalty file holds exactly one 2048-byte record.
bool IsCurrentLayout(int year, long long penalty_file_bytes);

// The old row-major 26 x 26 matrix of signed 16-bit values as a 32 x 32
// matrix. Rows and columns 1..26 are copied; a cell whose row and column both
// exceed the number of pairs becomes 0; everything else is 0. `old` must hold
// at least kOldMatrixBytes.
Matrix32 ConvertOldMatrix(std::span<const uint8_t> old, int pairs);

// The current tours records of an old tours file: one record per seating
// position (2 x tables), round r from the old values of round r for r up to
// `pairs`, values of pairs above the number of pairs 0, any further record 0.
// `old` must hold at least OldToursBytes(pairs).
std::vector<RoundVp> ConvertOldTours(std::span<const uint8_t> old, int pairs);

struct Store;

// Whether the year's data (the files named for store.run.YearSuffix) are in
// the current layout: by the year and the penalty file's size, except that a
// Tabl and a penalty file of exactly one 2048-byte record each are always
// current data (the old matrices are 1352 bytes, and reading current data as
// old would garble them).
bool YearInCurrentLayout(const Store& store);

// Converts the year's Tabl, tours and penalty files from the old layout:
// each is first kept as a copy with ".OLD" added to its name, then the three
// are replaced together by their current-layout files. Throws DamagedFile,
// before anything is written, when a file is shorter than the old layout
// holds for the year's pairs or the year has more pairs than it can hold;
// returns the failure of a copy or of the replacement (nothing replaced then).
FileResult ConvertOldYearFiles(Store& store);
