// Benchmarks of the drawing library: filling a page by bar and by polygon (near and far
// corners), short lines, small-font texts, presenting a page, against a plain memset.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/graphics.h"

namespace {

// Times single drawing operations, each on its own page or Graphics object that lives through the
// whole loop. Writing the page's pixels with memset gives the lower bound against which the
// full-page fills can be read. The fills with a changing colour count it up and mask it to 0 to
// 15, so successive iterations write different values. No benchmark checks the picture, so each
// one ends its iteration with a memory barrier for the compiler, which keeps the writes from being
// removed.
void PageMemset(benchmark::State& state) {
    PageImage page;
    int colour = 0;
    for (auto _ : state) {
        std::memset(page.pixels.data(), ++colour & 15, page.pixels.size());
        benchmark::DoNotOptimize(page.pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PageMemset);

void FullPageBar(benchmark::State& state) {
    Graphics g;
    int colour = 0;
    for (auto _ : state) {
        g.SetFillStyle(FillStyle::Solid, ++colour & 15);
        // Both corners belong to the bar, so this covers all 640 by 350 pixels.
        g.Bar(0, 0, 639, 349);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FullPageBar);

void FullPagePatternBar(benchmark::State& state) {
    Graphics g;
    for (auto _ : state) {
        g.SetFillStyle(FillStyle::Interleave, 12);
        g.Bar(0, 0, 639, 349);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(FullPagePatternBar);

void PolygonFill(benchmark::State& state, std::vector<Point> corners) {
    Graphics g;
    int colour = 0;
    for (auto _ : state) {
        g.SetFillStyle(FillStyle::Solid, ++colour & 15);
        g.FillPoly(static_cast<int>(corners.size()), corners.data());
        benchmark::ClobberMemory();
    }
}
// The corners lie one or two pixels outside the page, so every pixel is filled and hardly anything
// is clipped away.
BENCHMARK_CAPTURE(PolygonFill, CoveringPage,
                  std::vector<Point>{{-2, -2}, {641, -1}, {642, 351}, {-1, 352}});
// Fills the same visible page as the case above, so a difference in time comes from the distant
// corners. They still fit in 16 bits.
BENCHMARK_CAPTURE(PolygonFill, CornersAt30000,
                  std::vector<Point>{
                      {-30000, -30000}, {30000, -29000}, {29000, 30000}, {-30000, 29000}});

void ThousandShortLines(benchmark::State& state) {
    Graphics g;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            const int x = (i * 37) % 620, y = (i * 53) % 330;
            g.SetColor(i & 15);
            g.Line(x, y, x + (i % 21) - 10, y + (i % 17) - 8);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ThousandShortLines);

void TwentySmallTexts(benchmark::State& state) {
    Graphics g;
    g.SetTextStyle(Font::Small, TextDirection::Horizontal, 4);
    g.SetTextJustify(HorizontalJustify::Centre, VerticalJustify::Centre);
    for (auto _ : state) {
        // The rows are centred on y = 10 to 314, 16 pixels apart, so all twenty fit on the page.
        for (int i = 0; i < 20; ++i) g.OutTextXY(320, 10 + 16 * i, "Sicherheit Ihrer Fahrt: 100 %");
        benchmark::ClobberMemory();
    }
}
BENCHMARK(TwentySmallTexts);

void PresentPage(benchmark::State& state) {
    Graphics g;
    std::vector<std::uint32_t> rgb(screenWidth * screenHeight);
    // The page is patterned once before the loop, so only its conversion to 32-bit pixels is
    // timed.
    g.SetFillStyle(FillStyle::CloseDot, 5);
    g.Bar(0, 0, 639, 349);
    for (auto _ : state) {
        g.PresentRgb(rgb.data());
        benchmark::DoNotOptimize(rgb.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PresentPage);

}  // namespace
