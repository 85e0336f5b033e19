// The deal printout with the analysis: beside each deal picture the tricks
// each player takes as declarer in each strain and the par of the board.
#pragma once
#include <string>
#include <vector>

#include "deals/analysis.h"
#include "store/records.h"

// The width of the analysis beside a picture (two blanks, then the grid).
inline constexpr int kAnalysisColumns = 22;

// The lines of the analysis block: the strain heading (no trump, then the
// suit signs as the screen bytes), one line for North, South, East and
// West, then the par ("Пар +420: NS 4S", wrapped); CP866, each
// kAnalysisColumns - 2 wide at most.
std::vector<std::string> AnalysisLines(const BoardAnalysis& a);

// The picture widened by the analysis: every drawn row (2-5, 7-10, 12-15)
// gets two blanks and a line of the block, padded to kAnalysisColumns, so
// that the next deal of a printed row stands aligned; the blank rows stay
// as they are and are left out of the printout as before.
DealPicture PictureWithAnalysis(const DealPicture& picture, const BoardAnalysis& a);
// The same width without analysis (a deal whose picture is not drawn from
// the card file's record).
DealPicture PictureWidened(const DealPicture& picture);
