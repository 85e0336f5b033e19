#include "reports/graphic_table.h"

#include "listing/report_file.h"
#include "platform/canvas.h"
#include "platform/console.h"
#include "platform/cp866.h"
#include "platform/png_image.h"
#include "platform/text.h"
#include "reports/cross_table.h"
#include "scoring/vp.h"
#include "screen/palette.h"
#include "screen/ui.h"
#include "store/names_store.h"
#include "store/store.h"

namespace {

const char* const kPromptText = "Нажмите любую клавишу ";
const char* const kSumText = "Сумма";
const char* const kByeText = "Отд";
const char* const kSavedText = "Таблица записана в файл ";
const char* const kNotSavedText = "Файл не записан: ";

// The picture's colours by role.
constexpr uint8_t kHatch = kDarkGray;  // a pair's own cell
constexpr uint8_t kPromptColour = kLightMagenta;
constexpr uint8_t kLostColour = kBlack, kDrawColour = kGreen, kWonColour = kLightRed, kEmptyColour = kBlue;
constexpr int kSmallFontAbove = 21;  // pairs

}  // namespace

int DrawThreshold(int vp_scale) { return DrawVp(vp_scale); }

namespace {

// The picture's cells hold two characters: VP with decimals are shown
// rounded to the whole VP there (the colour still compares the exact value).
int WholeVp(int stored, int vp_scale) { return VpInHundredths(vp_scale) ? (stored + 50) / 100 : stored; }
int WholeOfHundredths(int hundredths) { return (hundredths + 50) / 100; }
// A bye (hundredths) coloured against the draw like a match.
uint8_t ByeColour(int hundredths, int vp_scale) {
  return CellColour(hundredths, hundredths < 0 ? 0 : VpHundredths(DrawThreshold(vp_scale), vp_scale));
}

}  // namespace

uint8_t CellColour(int vp, int threshold) {
  if (vp < 0) return kEmptyColour;
  if (vp == threshold) return kDrawColour;
  return vp < threshold ? kLostColour : kWonColour;
}

void DrawGraphicTable(Canvas& canvas, const CrossTable& table, int vp_scale) {
  const int pairs = table.pairs;
  const int W = canvas.width, H = canvas.height;
  const int d = DrawThreshold(vp_scale);
  ClearCanvas(canvas, kWhite);
  if (pairs < 1) return;
  const int columns = pairs + (table.with_byes ? 1 : 0);  // the bye's column after the pairs'
  const int h = (H - 20) / (pairs + 1);
  const int w = (W - 234) / (columns + 1);
  for (int i = 1; i <= pairs; ++i) {
    DrawText(canvas, w * (i - 1) + 229, 6, RightAligned(i, 2), kBlue);
    DrawText(canvas, 3, h * i + 6, RightAligned(i, 2), kBlue);
    DrawText(canvas, 25, h * i + 6, table.short_names[static_cast<size_t>(i)], kBlue);
  }
  if (table.with_byes) DrawText(canvas, w * pairs + 229, 6, Cp866(kByeText).substr(0, 2), kBlue);
  DrawText(canvas, w * columns + 229, 6, Cp866(kSumText), kBlue);
  const int bottom = (pairs + 1) * h;
  DrawLine(canvas, 1, 1, 1, bottom, kBlue);
  DrawLine(canvas, 19, 1, 19, bottom, kBlue);
  for (int i = 1; i <= columns + 1; ++i) DrawLine(canvas, w * (i - 1) + 227, 1, w * (i - 1) + 227, bottom, kBlue);
  DrawLine(canvas, W - 2, 1, W - 2, bottom, kBlue);
  for (int i = 1; i <= pairs + 2; ++i) DrawLine(canvas, 1, h * (i - 1) + 1, W - 2, h * (i - 1) + 1, kBlue);
  const CanvasFont font = pairs > kSmallFontAbove ? CanvasFont::kSmall : CanvasFont::k8x8;
  for (int i = 1; i <= pairs; ++i) HatchBar(canvas, w * (i - 1) + 227, h * i + 1, w * i + 227, h * (i + 1) + 1, kHatch);
  for (int j = 1; j <= pairs; ++j) {
    int total = 0;  // hundredths
    for (int i = 1; i <= pairs; ++i) {
      if (i == j) continue;
      const int v = table.vp[static_cast<size_t>(j)][static_cast<size_t>(i)];
      const uint8_t colour = CellColour(v, d);
      if (v >= 0) {
        DrawText(canvas, w * (i - 1) + 228 + 1, h * j + 6, RightAligned(WholeVp(v, vp_scale), 2), colour, font);
        total += VpHundredths(v, vp_scale);
      } else {
        DrawText(canvas, w * (i - 1) + 228, h * j + 6, "  ", colour, font);
      }
    }
    if (table.with_byes) {
      const int v = table.bye[static_cast<size_t>(j)];
      if (v >= 0) {
        DrawText(canvas, w * pairs + 228 + 1, h * j + 6, RightAligned(WholeOfHundredths(v), 2),
                 ByeColour(v, vp_scale), font);
        total += v;
      }
    }
    DrawText(canvas, w * columns + 231, h * j + 6, RightAligned(WholeOfHundredths(total), 3), kBlue, font);
  }
}

void DrawGraphicPrompt(Canvas& canvas, const std::string& caption) {
  DrawText(canvas, 211, 466, Cp866(kPromptText), kPromptColour);
  DrawText(canvas, 3, 466, caption.substr(0, 25), kBlue);
}

void DrawTextTable(Console& con, const CrossTable& table, int vp_scale, const std::string& told) {
  const int pairs = table.pairs;
  const int d = DrawThreshold(vp_scale);
  const int rows = pairs + 4 > 25 ? 50 : 25;
  if (ScreenRows(con) != rows) SetScreenRows(con, rows);
  FullWindow(con);
  for (int y = 1; y <= rows; ++y) FastWrite(con, std::string(80, ' '), y, 1, Attr(kWhite, kBlue));
  const int cw = pairs <= 23 ? 3 : 2;
  const int columns = pairs + (table.with_byes ? 1 : 0);  // the bye's column after the pairs'
  const bool names = 3 + 26 + columns * cw + 6 <= 80;
  const int x0 = names ? 30 : 4;
  const uint8_t head = Attr(kWhite, kBlue);
  FastWrite(con, "NN", 1, 1, head);
  if (names) FastWrite(con, Cp866("П А Р А"), 1, 4, head);
  // Narrow cells take turns of white and light grey so that neighbours stay apart.
  auto cell_background = [&](int j) { return cw == 2 && j % 2 == 0 ? kLightGray : kWhite; };
  for (int j = 1; j <= pairs; ++j)
    FastWrite(con, RightAligned(j, cw), 1, x0 + (j - 1) * cw, Attr(cell_background(j), kBlue));
  if (table.with_byes) FastWrite(con, Cp866(kByeText).substr(0, static_cast<size_t>(cw)), 1, x0 + pairs * cw, head);
  FastWrite(con, Cp866(" ") + Cp866(kSumText), 1, x0 + columns * cw, head);
  for (int i = 1; i <= pairs; ++i) {
    const auto r = static_cast<size_t>(i);
    const int y = i + 1;
    FastWrite(con, RightAligned(i, 2), y, 1, head);
    if (names) FastWrite(con, table.short_names[r], y, 4, head);
    for (int j = 1; j <= pairs; ++j) {
      const int x = x0 + (j - 1) * cw;
      const int v = table.vp[r][static_cast<size_t>(j)];
      if (j == i)
        FastWrite(con, std::string(static_cast<size_t>(cw), '\xB0'), y, x, Attr(cell_background(j), kHatch));
      else if (v >= 0)
        FastWrite(con, RightAligned(WholeVp(v, vp_scale), cw), y, x, Attr(cell_background(j), CellColour(v, d)));
      else
        FastWrite(con, std::string(static_cast<size_t>(cw), ' '), y, x, Attr(cell_background(j), kEmptyColour));
    }
    if (table.with_byes) {
      const int v = table.bye[r];
      FastWrite(con, v >= 0 ? RightAligned(WholeOfHundredths(v), cw) : std::string(static_cast<size_t>(cw), ' '), y,
                x0 + pairs * cw, Attr(kWhite, v >= 0 ? ByeColour(v, vp_scale) : kEmptyColour));
    }
    FastWrite(con, CrossVpText(table, table.vp_sum[r], 6), y, x0 + columns * cw, head);
  }
  FastWrite(con, told.substr(0, 80), rows - 1, 1, head);
  const std::string prompt = Cp866(kPromptText);
  FastWrite(con, prompt, rows, (80 - static_cast<int>(prompt.size())) / 2 + 1, Attr(kWhite, kPromptColour));
}

void GraphicTableCommand(Ui& ui, Store& store, int round) {
  LoadNames(store);
  const CrossTable table = BuildCrossTable(store.tour);
  Canvas canvas;
  DrawGraphicTable(canvas, table, store.tour.wp.vp_scale);
  const std::string png = ReportFileName(ReportKind::kTable, round) + ".png";
  std::string error;
  const bool saved = WritePng(canvas, store.dir / png, error);
  const std::string told = saved ? Cp866(kSavedText) + png : Cp866(kNotSavedText) + png + " (" + error + ")";
  DrawGraphicPrompt(canvas, saved ? png : std::string("-"));

  HideCursor(ui.con);
  FullWindow(ui.con);
  for (int y = 1; y <= ScreenRows(ui.con); ++y) FastWrite(ui.con, std::string(80, ' '), y, 1, 0x00);
  Present(ui.con);
  if (!ui.con.io->ShowPicture(canvas)) DrawTextTable(ui.con, table, store.tour.wp.vp_scale, told);
  GetKey(ui.con);
  if (ScreenRows(ui.con) != 25) SetScreenRows(ui.con, 25);
  FullWindow(ui.con);
}
