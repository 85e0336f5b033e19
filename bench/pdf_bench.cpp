// The PDF printer destination on a 30-page deal printout: the stream as the
// printer code sends it (page length, the downloaded suits, then the deal
// printout's rows of two diagrams with their headings), laid out by the
// printer model and drawn into a PDF.
#include <benchmark/benchmark.h>

#include "deals/deal_build.h"
#include "platform/escp.h"
#include "platform/pdf_render.h"
#include "printer/printer.h"
#include "printer/suit_glyphs.h"
#include "reports/score_forms.h"
#include "support/test_app.h"

namespace {

constexpr int kPageLines = 65;
constexpr int kPerRow = 2;
constexpr int kPages = 30;

std::string DealPrintoutStream() {
  TestApp t;
  SendEscape(PrinterOf(t.app), 'C', kPageLines);
  EndPrintJob(PrinterOf(t.app));
  DownloadSuitGlyphs(PrinterOf(t.app));
  // Rows of boards as long as they fill no more than 30 pages.
  DealRandom r{4711};
  size_t printed = 0;
  for (int board = 1;; board += kPerRow) {
    std::vector<DealPicture> pictures;
    for (int b = 0; b < kPerRow; ++b) pictures.push_back(DrawDealPicture(BuildBoard(r)));
    const std::vector<std::string> lines = DealRowLines(board, pictures, true);
    if (printed + lines.size() > static_cast<size_t>(kPages * kPageLines)) break;
    for (const std::string& line : lines) PrintLine(PrinterOf(t.app), line);
    printed += lines.size();
  }
  EndPrintJob(PrinterOf(t.app));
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
  if (pages != kPages) state.SkipWithError("not 30 pages");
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
