// One keystroke in the score sheet of a 16-table board: the terminal's bytes
// decoded into a key, the sheet's step, the changed line and field drawn,
// and the bytes that bring an 80 x 25 terminal up to date. The keys cycle
// through typing "42" and Enter on rows 1-15 (the automatic zero and the
// copy-down into the next row), then PgUp; counters give the bytes sent per
// keystroke on average and at most.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "entry/sheet_editor.h"
#include "platform/headless.h"
#include "platform/term_keys.h"
#include "platform/term_render.h"
#include "shell/app.h"

namespace {

void BM_SheetKeystroke(benchmark::State& state) {
  const ColourMode mode = static_cast<ColourMode>(state.range(0));
  HeadlessBackend io;
  auto app = std::make_unique<App>();
  app->con.io = &io;
  app->tour.wp.pairs = 32;
  const int board = 1;
  for (int k = 1; k <= 16; ++k) {
    app->tour.grid.at(board, k).ns_pair = static_cast<uint8_t>(2 * k - 1);
    app->tour.grid.at(board, k).ew_pair = static_cast<uint8_t>(2 * k);
  }
  SheetModel m = MakeSheet(std::span<TableResult>(&app->tour.grid.at(board, 1), 16), 32, false);
  DrawSheet(*app, app->tour, m);
  DrawSheetField(*app, m);
  Viewport view;
  TermImage last = ComposeImage(app->con.vm, 80, 25, view);

  // What the terminal sends: "4", "2", CR per row, then ESC [ 5 ~ (PgUp).
  std::vector<std::string> input;
  for (int r = 0; r < 15; ++r) {
    input.push_back("4");
    input.push_back("2");
    input.push_back("\r");
  }
  input.push_back("\x1b[5~");

  size_t next = 0;
  long long keys = 0, bytes = 0, most = 0;
  for (auto _ : state) {
    const std::string& sent = input[next];
    next = (next + 1) % input.size();
    const DecodeResult d = DecodeKey(sent, true);
    const SheetStep step = SheetKey(m, d.key);
    if (step.field_ended) DrawSheetRow(*app, app->tour, m, step.left_row);
    DrawSheetField(*app, m);
    TermImage image = ComposeImage(app->con.vm, 80, 25, view);
    const std::string out = RenderUpdate(image, &last, mode);
    benchmark::DoNotOptimize(out.data());
    last = std::move(image);
    ++keys;
    bytes += static_cast<long long>(out.size());
    most = std::max<long long>(most, static_cast<long long>(out.size()));
  }
  state.counters["bytes_per_key"] = keys ? static_cast<double>(bytes) / static_cast<double>(keys) : 0;
  state.counters["most_bytes"] = static_cast<double>(most);
}
BENCHMARK(BM_SheetKeystroke)
    ->Arg(static_cast<int>(ColourMode::kTrueColour))
    ->Arg(static_cast<int>(ColourMode::k256))
    ->Arg(static_cast<int>(ColourMode::k16))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
