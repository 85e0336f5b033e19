// The PDF destinations: the printer stream of real printouts rendered as the
// printer would print it, read back with poppler's tools.
#include <gtest/gtest.h>

#include "platform/printer_port.h"
#include "printer/printer.h"
#include "printer/suit_glyphs.h"
#include "schedule/schedule_report.h"
#include "schedule/seating.h"
#include "support/setup_fixture.h"
#include "printer/pdf_tools.h"

using namespace setup_test;
using namespace pdf_test;

namespace {

std::vector<std::string> Utf8Lines(const std::vector<std::string>& cp866) {
  std::vector<std::string> out;
  for (const auto& l : cp866) out.push_back(RightTrimmed(Cp866ToUtf8(l)));
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

void NamesTyped(TestApp& t) {
  CreateThroughSchedule(t, {"8", "16", "4", false, nullptr});
  TypeFromTerminal(t, "Иванов - Петров|Москва");
  t.io.Press(kEnter);
  TypeFromTerminal(t, "Smith & Jones ╔═╗");
  t.io.PressExt(kScanF10);
  DispatchChoice(t.app, {3, kEnter});
}

}  // namespace

TEST(PdfPrinter, NamesListPrintsAsItsReportFileReads) {
  TestApp t;
  t.app.config.values["printer"] = "pdf:out.pdf";
  NamesTyped(t);
  t.io.PressExt(kScanF5);
  t.io.Press(kEnter);  // the printer is on
  DispatchChoice(t.app, {16, kEnter});
  EXPECT_TRUE(t.io.keys.empty());
  std::vector<std::string> report;
  ASSERT_TRUE(ReadTextLines(t.dir, "Names.000", report));
  ASSERT_EQ(PageCount(t.Path("out.pdf")), 1);
  auto pages = PageLines(t.Path("out.pdf"));
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0], Utf8Lines(report));
  EXPECT_EQ(t.app.printer.port.skipped_codes, 0);
}
