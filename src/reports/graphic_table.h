// The tournament table as a picture: the cross table drawn on a 640 x 480
// canvas (numbers coloured against the draw threshold, the diagonal
// hatched), saved as Table.NNN.png and shown by the terminal where it can
// show pictures, otherwise as a coloured text table on the text screen.
#pragma once
#include <cstdint>
#include <string>

struct Store;
struct Ui;
struct Canvas;
struct Console;
struct CrossTable;

// The stored VP of a drawn match: 15 on scales below 20, half the scale on
// the capped ones, 10.00 (1000) on the WBF scale.
int DrawThreshold(int vp_scale);
// The colour of a cell: 2 (green) at the threshold, 0 (black) below it,
// 12 (light red) above, 1 (blue) for a match not scored.
uint8_t CellColour(int vp, int threshold);

// The table on a white canvas of any size (the positions follow its width
// and height): numbers, short names, grid, hatched diagonal, cells, totals.
void DrawGraphicTable(Canvas& canvas, const CrossTable& table, int vp_scale);
// The key prompt under the table and, left of it, `caption` (the image's file name).
void DrawGraphicPrompt(Canvas& canvas, const std::string& caption);

// The text version on the text screen (50 rows when the table needs them):
// pair numbers, short names where they fit, the cells in the picture's
// colours on white, the row totals, then `told` and the key prompt.
void DrawTextTable(Console& con, const CrossTable& table, int vp_scale, const std::string& told);

// Menu command: the graphic table, saved as Table.<round>.png (the last round entered).
void GraphicTableCommand(Ui& ui, Store& store, int round);
