// Publishing the event: the pages of reports/publication.h written into a
// folder, from the menu ("Публикация") or from the command line.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "deals/analysis.h"
#include "platform/config.h"
#include "platform/files.h"
#include "reports/publication.h"

struct Store;
struct Ui;

// The folder the site goes to when none is named, inside the data directory.
inline constexpr const char* kDefaultSiteFolder = "html";

// Every round whose boards all carry the scored flag in `deals`.
void SetRoundFlagsFromCards(Tournament& tour, const std::vector<DealCards>& deals);

// The analysis of `deals` from the year's side file when it belongs to them;
// nothing is worked out here.
std::optional<std::vector<BoardAnalysis>> StoredAnalysis(const std::filesystem::path& dir,
                                                         const std::string& year_suffix,
                                                         const std::vector<DealCards>& deals);

// Each page written under a new name and renamed into place, the folder
// made when it is missing; new files a killed publication left there go
// first. A failure is returned with its page in `failed` (the first such
// page); every other page is in place, old or new.
FileResult WriteSite(const std::filesystem::path& folder, const std::vector<SitePage>& pages, std::string& failed);

// kalvado --publish [year] [DIR] [--before-play]: the year's tournament as a
// site in DIR (relative to `dir`, default html), then the upload command of
// `cfg` when it sets one (reports/site_upload.h). 0, or a non-zero code and
// `message` (UTF-8); a failed upload leaves the site complete and says so.
int PublishFromCommandLine(const std::filesystem::path& dir, uint16_t year, const std::string& folder, bool before_play,
                           std::string& message, const Config& cfg = {});

// Menu command "Публикация": asks for the folder (html offered), and with
// no results whether the seating and hand records go out; writes the site.
void PublishCommand(Ui& ui, Store& store, const Config& config);
