#include "shell/year_files.h"

#include "app/app.h"
#include "schedule/seating.h"
#include "screen/box.h"
#include "screen/sound.h"
#include "store/fileset.h"

namespace {

SavedColours ColoursOf(const App& app) { return {app.screen.std_background, app.screen.std_text}; }

void Apply(App& app, bool created, const SavedColours& colours) {
  if (created) ClearScreenColors(app, 7, 15);
  app.screen.std_background = colours.background;
  app.screen.std_text = colours.text;
}

}  // namespace

void NameYearFiles(App& app) {
  SavedColours colours = ColoursOf(app);
  const bool created = NameYearFiles(static_cast<Store&>(app), colours);
  Apply(app, created, colours);
}

void OpenParameterFiles(App& app) {
  SavedColours colours = ColoursOf(app);
  const bool created = OpenParameterFiles(static_cast<Store&>(app), colours);
  Apply(app, created, colours);
}

void SaveColours(App& app) { SaveColours(app, ColoursOf(app)); }

void LoadTournament(App& app) {
  LoadTournament(app, [&app] { Blip(app); });
  SeatingFromBoardRecords(app);
}
