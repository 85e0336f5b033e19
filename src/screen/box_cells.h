// Cell helpers shared by the toolkit's own files; not for other units.
#pragma once
#include <cstdint>

struct Ui;

// A cell at a position of the current window, in the text attribute; outside
// the window nothing is written. Never moves the cursor, never scrolls.
void WindowCell(Ui& ui, int x, int y, uint8_t ch);
// Recolours choice row `row` of the current box over the box width.
void PaintChoiceRow(Ui& ui, int row, uint8_t attr);
// Writes the current page of the choice lines into the current box.
void WriteChoicePage(Ui& ui);
