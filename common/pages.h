// The two display pages of a drawing loop: selecting and clearing the page to draw, and
// exchanging the page numbers; and the solid bar.
#pragma once

#include <cstdint>

class Graphics;

// Makes `page` the page to draw, sets the viewport (x1, y1)-(x2, y2) with clipping and fills
// the bar (x1, y1)-(x2, y2) in `colour`, solid. The bar is in coordinates relative to the new
// viewport, so on the screen it covers (2 x1, 2 y1)-(x2, y2), clipped: the whole viewport only
// when x1 = y1 = 0.
void SelectPageAndClear(Graphics& graphics, int page, int x1, int y1, int x2, int y2, int colour);

// The bar (x1, y1)-(x2, y2) filled solid in `colour`.
void SolidBar(Graphics& graphics, int colour, int x1, int y1, int x2, int y2);

// Exchanges the page to draw and the page to show.
void SwapPages(std::int16_t& a, std::int16_t& b);
