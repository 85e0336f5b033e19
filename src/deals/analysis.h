// The double-dummy analysis of a deal set: tricks and par of every board,
// kept in a side file of the data directory so that it is worked out once
// per deal set. The side file is tied to the card records it was made from;
// one that does not match them, or is damaged, is never used.
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "deals/double_dummy.h"
#include "store/records.h"

// The side file of a year: "analysis" + YearSuffix.
std::string AnalysisFileName(std::string_view year_suffix);

struct BoardAnalysis {
  TrickTable tricks;
  ParResult par;  // for the board's dealer and vulnerability
  friend bool operator==(const BoardAnalysis&, const BoardAnalysis&) = default;
};

// Board k of `deals` is deals[k - 1]. `step(done, total)` is called before
// the first batch and after each one; when it returns false the analysis
// stops and nullopt is returned. Every deal must be a full pack.
std::optional<std::vector<BoardAnalysis>> AnalyseDeals(const std::vector<DealCards>& deals,
                                                       const std::function<bool(int, int)>& step);

// The side file: its bytes for a deal set, and the analysis read back from
// them when they belong to exactly these deals and are whole.
std::string EncodeAnalysisFile(const std::vector<DealCards>& deals, const std::vector<BoardAnalysis>& analyses);
std::optional<std::vector<BoardAnalysis>> DecodeAnalysisFile(std::string_view bytes,
                                                             const std::vector<DealCards>& deals);

// The analysis of `deals` from the side file `name` in `dir` when it fits
// them, else worked out (AnalyseDeals) and the side file written anew under
// a new name and renamed into place. nullopt when `step` stopped it.
std::optional<std::vector<BoardAnalysis>> CachedAnalysis(const std::filesystem::path& dir, std::string_view name,
                                                         const std::vector<DealCards>& deals,
                                                         const std::function<bool(int, int)>& step);
