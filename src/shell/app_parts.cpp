#include "shell/app_parts.h"

PrinterContext PrinterOf(App& app) { return {app, app.printer, app.config, app.dir}; }

EntryDesk EntryOf(App& app) { return {app, app, app.scoring, app.config, PrinterOf(app)}; }
