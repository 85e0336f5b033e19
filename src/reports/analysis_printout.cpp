#include "reports/analysis_printout.h"


#include "deals/deal_build.h"
#include "platform/cp866.h"
#include "platform/text.h"

namespace {

constexpr int kTextColumns = kAnalysisColumns - 2;
// North, South, East and West down the grid (hands 1..4 = W, N, E, S).
constexpr int kGridHands[4] = {kNorth, kSouth, kEast, kWest};
// No trump first, then spades, hearts, diamonds, clubs.
constexpr int kGridStrains[5] = {kNoTrump, 0, 1, 2, 3};
// The drawn rows of a picture (0-based): North, West and East, South.
constexpr int kDrawnRows[12] = {1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14};

std::string StrainSign(int strain) {
  return strain == kNoTrump ? Cp866("БК") : std::string(1, static_cast<char>(kSuitSign[strain + 1]));
}

std::string ContractText(const ParContract& c) {
  std::string s =
      std::string(kParSeatNames[static_cast<int>(c.seats)]) + " " + std::to_string(c.level) + StrainSign(c.strain);
  if (c.undertricks > 0) s += "X-" + std::to_string(c.undertricks);
  if (c.overtricks > 0) s += "+" + std::to_string(c.overtricks);
  return s;
}

std::string Padded(std::string s, size_t width) {
  if (s.size() < width) s.resize(width, ' ');
  return s;
}

}  // namespace

std::vector<std::string> AnalysisLines(const BoardAnalysis& a) {
  std::vector<std::string> lines;
  std::string heading = "  ";
  for (int strain : kGridStrains) heading += Padded("", 3 - (strain == kNoTrump ? 2 : 1)) + StrainSign(strain);
  lines.push_back(heading);
  for (int hand : kGridHands) {
    std::string row(1, HandLetter(hand));
    row += ' ';
    for (int strain : kGridStrains) {
      row += RightAligned(a.tricks.tricks[hand - 1][strain], 3);
    }
    lines.push_back(row);
  }
  // "Пар +420: NS 4S", the contracts carried on to further lines at ", ".
  if (a.par.contracts.empty()) {
    lines.push_back(Cp866("Пар: пас"));
    return lines;
  }
  std::string line = Cp866("Пар ") + (a.par.score > 0 ? "+" : "") + std::to_string(a.par.score) + ":";
  for (size_t i = 0; i < a.par.contracts.size(); ++i) {
    const std::string piece = " " + ContractText(a.par.contracts[i]) + (i + 1 < a.par.contracts.size() ? "," : "");
    if (line.size() + piece.size() > static_cast<size_t>(kTextColumns)) {
      lines.push_back(line);
      line = " ";
      line += piece.substr(1);
    } else {
      line += piece;
    }
  }
  lines.push_back(line);
  return lines;
}

DealPicture PictureWithAnalysis(const DealPicture& picture, const BoardAnalysis& a) {
  DealPicture out = PictureWidened(picture);
  const std::vector<std::string> lines = AnalysisLines(a);
  for (size_t i = 0; i < lines.size() && i < std::size(kDrawnRows); ++i) {
    std::string& row = out.rows[static_cast<size_t>(kDrawnRows[i])];
    row = Padded(picture.rows[static_cast<size_t>(kDrawnRows[i])], kPictureColumns) + "  " +
          Padded(lines[i].substr(0, kTextColumns), kTextColumns);
  }
  return out;
}

DealPicture PictureWidened(const DealPicture& picture) {
  DealPicture out = picture;
  const std::string blank(kPictureColumns, ' ');
  for (std::string& row : out.rows)
    if (row != blank) row = Padded(row, kPictureColumns + kAnalysisColumns);
  return out;
}
