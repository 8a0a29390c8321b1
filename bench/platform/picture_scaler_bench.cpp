// Costs of the window picture drawn by the processor: a whole new page scaled into the
// picture, and a page on which only a few rows changed.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/graphics.h"
#include "platform/sdl/picture_scaler.h"

namespace {

// Scales a page into a picture of the size given by the arguments and writes all its rows.
void PictureWholePage(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = width * 3 / 4;
    std::vector<std::uint32_t> page(screenWidth * screenHeight);
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(width) * height);
    PictureScaler scaler;
    scaler.SetTarget(width, height);
    std::uint32_t colour = 0;
    for (auto _ : state) {
        colour += 0x010101;
        for (std::size_t i = 0; i < page.size(); i += 7) page[i] = colour;
        scaler.Take(page.data());
        for (int y = 0; y < height; ++y)
            if (scaler.RowChanged(y)) scaler.DrawRow(y, picture.data() + y * width);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PictureWholePage)->Arg(720)->Arg(800)->Arg(1280)->Arg(1920);

// A page on which only the 14 rows of one text line changed: the usual present of a screen
// that updates a clock or a figure.
void PictureOneTextLine(benchmark::State& state) {
    std::vector<std::uint32_t> page(screenWidth * screenHeight);
    std::vector<std::uint32_t> picture(800 * 600);
    PictureScaler scaler;
    scaler.SetTarget(800, 600);
    std::uint32_t colour = 0;
    for (auto _ : state) {
        colour += 0x010101;
        for (int y = 100; y < 114; ++y) page[y * screenWidth + 300] = colour;
        scaler.Take(page.data());
        for (int y = 0; y < 600; ++y)
            if (scaler.RowChanged(y)) scaler.DrawRow(y, picture.data() + y * 800);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(PictureOneTextLine);

}  // namespace
