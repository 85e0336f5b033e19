// The deal set in use: the picture file (DealPicture records) and the card
// file (DealCards records), board k at record k - 1 of both, and each
// board's scored flag, read from the card file once when it is opened and
// kept in memory while it stays open. Commands open, reopen, copy and close
// the pair here and ask here whether a board is scored.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "store/records.h"

struct Store;

// The year's names of the pair: "boards" and "statist" + YearSuffix.
std::string PictureFileName(const Store& store);
std::string CardFileName(const Store& store);
// The files in use, relative to the data directory (an imported picture
// file may lie below it): the open ones, or the year's when closed.
std::string PictureFileInUse(const Store& store);
std::string CardFileInUse(const Store& store);

// Opens the picture file (under the name it is bound to, at first the
// year's) and the year's card file anew; sets DealCount. False, both
// closed, when either is missing.
bool OpenDealFiles(Store& store);
// The year's pair opened anew, the picture file bound to the year's name
// again: a new set has just been put in place. On a failure both are closed
// and `failed` names the file that did not open.
FileResult OpenYearDealFiles(Store& store, std::string& failed);
// The picture file opened anew as `name` in `dir` (an import binds it so to
// its output for the rest of the run).
FileResult OpenPictureFile(Store& store, const std::filesystem::path& dir, std::string_view name);
// The card file opened anew as `name` in `dir`, its scored flags read.
FileResult OpenCardFile(Store& store, const std::filesystem::path& dir, std::string_view name);
// Closes the picture file; the card file stays as it is.
void ClosePictureFile(Store& store);
// Closes both files; no board is scored any more.
void CloseDealFiles(Store& store);

// The board's record of the picture file in use (board k at record k - 1);
// a board the file does not hold is an I/O error.
DealPicture ReadPictureRecord(Store& store, int board);
// The same records as they are stored, of the picture and of the card file.
void ReadPictureBytes(Store& store, int board, std::array<uint8_t, kDealPictureSize>& bytes);
void ReadCardBytes(Store& store, int board, std::array<uint8_t, kDealCardsSize>& bytes);
// The records the card file holds (it may hold fewer boards than the picture
// file after an import); 0 when it is closed.
long long CardRecordCount(const Store& store);

// Copies the picture file in use record by record to the new file
// `copy_name`, put in place once complete; the picture file is rewound.
FileResult CopyPictureFile(Store& store, std::string_view copy_name);

// Whether the board's scored flag is set (1) in the card file in use. A
// board beyond the file, or any board without a card file, is not scored.
bool BoardScored(const Store& store, int board);
// Whether any board of the card file in use carries a flag at all (any
// value but 0): the deals of an event already played.
bool AnyBoardFlagged(const Store& store);
// Sets the board's scored flag in its card record on the disk (the rest of
// the record rewritten as it was), then in memory. A card file that is not
// open or holds no record for the board is left alone.
void SetBoardScored(Store& store, int board);
// The scored flags of the card file in use over those of `deals`, its
// records read whole (board k at k - 1); without an open card file the
// records keep the flags they were read with.
void TakeScoredFlags(const Store& store, std::vector<DealCards>& deals);
