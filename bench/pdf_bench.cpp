// The PDF printer destination on a 30-page deal printout: the stream as the
// printer code sends it (page length, the downloaded suits, then rows of two
// deal diagrams with their headings), laid out by the printer model and
// drawn into a PDF.
#include <benchmark/benchmark.h>

#include "../tests/support/test_app.h"
#include "deals/board_header.h"
#include "deals/deal_build.h"
#include "platform/escp.h"
#include "platform/pdf_render.h"
#include "printer/printer.h"
#include "printer/suit_glyphs.h"

namespace {

constexpr int kPageLines = 65;
constexpr int kRows = 108;  // 18 lines each: 1944 lines, 30 pages of 65

// The suit glyph bytes of a picture as the printed signs the downloaded
// characters replace.
std::string Printable(std::string row) {
  for (char& c : row) {
    if (c == 6) c = '$';
    if (c == 3) c = '#';
    if (c == 4) c = '@';
    if (c == 5) c = '&';
  }
  return row;
}

std::string DealPrintoutStream() {
  TestApp t;
  SendEscape(t.app, 'C', kPageLines);
  EndPrintJob(t.app);
  t.app.run.ItemCode = 18;
  DownloadSuitGlyphs(t.app);
  DealRandom r{4711};
  int board = 1;
  for (int row = 0; row < kRows; ++row) {
    DealPicture pictures[2] = {DrawDealPicture(BuildBoard(r)), DrawDealPicture(BuildBoard(r))};
    PrintLine(t.app, "");
    std::string head;
    for (int b = 0; b < 2; ++b, ++board)
      head += "   " + Cp866("  Сдача  N ") + std::to_string(board) + " " + BoardHeaderText(board);
    PrintLine(t.app, head);
    for (int line = 0; line < kPictureRows; ++line)
      PrintLine(t.app, "   " + Printable(pictures[0].rows[line]) + "   " + Printable(pictures[1].rows[line]));
    PrintLine(t.app, "");
  }
  EndPrintJob(t.app);
  return t.ReadFile("LPT1.PRN");
}

void BM_DealPrintoutToPdf30Pages(benchmark::State& state) {
  const std::string stream = DealPrintoutStream();
  size_t pages = 0, bytes = 0;
  for (auto _ : state) {
    EscpPrinter printer;
    EscpJob job = InterpretEscp(printer, stream, SheetFor(PaperSize::kA4));
    std::string pdf, error;
    if (!RenderPdf(job, PaperSize::kA4, "Board.001", pdf, error)) state.SkipWithError(error.c_str());
    pages = job.pages.size();
    bytes = pdf.size();
  }
  if (pages != 30) state.SkipWithError("not 30 pages");
  state.counters["pages"] = static_cast<double>(pages);
  state.counters["pdf_kB"] = static_cast<double>(bytes) / 1024;
}
BENCHMARK(BM_DealPrintoutToPdf30Pages)->Unit(benchmark::kMillisecond);

// The printer model alone.
void BM_DealPrintoutLayout30Pages(benchmark::State& state) {
  const std::string stream = DealPrintoutStream();
  for (auto _ : state) {
    EscpPrinter printer;
    benchmark::DoNotOptimize(InterpretEscp(printer, stream, SheetFor(PaperSize::kA4)));
  }
}
BENCHMARK(BM_DealPrintoutLayout30Pages)->Unit(benchmark::kMillisecond);

}  // namespace
