#include "shell/year_files.h"

#include "shell/app.h"
#include "schedule/seating.h"
#include "screen/box.h"
#include "screen/sound.h"
#include "store/fileset.h"

namespace {

SavedColours ColoursOf(const Ui& ui) { return {ui.screen.std_background, ui.screen.std_text}; }

void Apply(Ui& ui, bool created, const SavedColours& colours) {
  if (created) ClearScreenColors(ui, 7, 15);
  ui.screen.std_background = colours.background;
  ui.screen.std_text = colours.text;
}

}  // namespace

void NameYearFiles(Ui& ui, Store& store) {
  SavedColours colours = ColoursOf(ui);
  const bool created = NameYearFiles(store, colours);
  Apply(ui, created, colours);
}

void OpenParameterFiles(Ui& ui, Store& store) {
  SavedColours colours = ColoursOf(ui);
  const bool created = OpenParameterFiles(store, colours);
  Apply(ui, created, colours);
}

void OpenParameterFilesAfterTitle(Ui& ui, Store& store) {
  SavedColours colours = ColoursOf(ui);
  const MissingParameterFiles missing = ReadParameterFiles(store, colours);
  Apply(ui, missing.colours, colours);
  if (missing.info || missing.colours)
    WhenShown(ui.con, [&store, missing, colours] { CreateParameterFiles(store, missing, colours); });
}

void SaveColours(const Ui& ui, Store& store) { SaveColours(store, ColoursOf(ui)); }

void LoadTournament(Ui& ui, Store& store) {
  LoadTournament(store, [&ui] { Blip(ui); });
  SeatingFromBoardRecords(store);
}
