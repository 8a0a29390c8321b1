// Selecting, clearing and exchanging the display pages.
#include "common/pages.h"

#include <utility>

#include "platform/graphics.h"

// Selects the page before viewport and fill, so that the bar lands on it; also draws plain bars.
void SelectPageAndClear(Graphics& graphics, int page, int x1, int y1, int x2, int y2, int colour) {
    graphics.SetActivePage(page);
    graphics.SetViewPort(x1, y1, x2, y2, true);
    graphics.SetFillStyle(FillStyle::Solid, colour);
    graphics.Bar(x1, y1, x2, y2);
}

void SolidBar(Graphics& graphics, int colour, int x1, int y1, int x2, int y2) {
    graphics.SetFillStyle(FillStyle::Solid, colour);
    graphics.Bar(x1, y1, x2, y2);
}

// Only the caller's two numbers change places; no page is selected or shown here.
void SwapPages(std::int16_t& a, std::int16_t& b) {
    std::swap(a, b);
}
