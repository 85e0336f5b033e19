// A whole year's file set from outside bytes: the parameter and colour
// files, the deal files and the tournament files are read as at start-up
// and at the opening of the tournament. A damaged set may be refused with
// the damaged-file message; nothing may crash.
#include <cstddef>
#include <cstdint>

#include "entry/round_flags.h"
#include "fuzz_app.h"
#include "platform/files.h"
#include "store/fileset.h"
#include "shell/open_tournament.h"
#include "shell/year_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzApp f(ScratchDir());
  Pieces in{std::string_view(reinterpret_cast<const char*>(data), size)};
  // A piece for each file; a file without its piece is missing.
  for (const char* name : {"Inf.98", "Colors.98", "boards.98", "statist.98", "penalty.98", "tours.98", "deals.98",
                           "Tabl.98", "names.98", "header.98"}) {
    if (const auto piece = in.Next()) f.Write(name, *piece);
  }
  App& app = f.app;
  // A key for the missing-deals message, then the creation offer, if the set
  // is incomplete, is declined.
  f.io.Type("NNN");
  try {
    OpenParameterFiles(app, app);
    CopyParametersToWorking(app);
    OpenDealFiles(app);
    OpenTournament(app, true);
    if (app.run.TournamentOpen) RefreshRoundFlags(app);
  } catch (const DamagedFile& e) {
    (void)DamagedFileMessage(e);
  } catch (const KeysExhausted&) {
  }
  return 0;
}
