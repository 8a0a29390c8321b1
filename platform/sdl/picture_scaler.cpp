// The page enlarged into the window's picture by the processor, row by changed row.
#include "platform/sdl/picture_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/graphics.h"

namespace {

// The taps of one axis: `size` page pixels onto `target` picture pixels.
std::vector<PictureScaler::Tap> AxisTaps(int size, int target, bool smooth) {
    std::vector<PictureScaler::Tap> taps(static_cast<std::size_t>(target));
    if (!smooth) {
        // Takes the page pixel under each target pixel's centre: 640 onto 320 picks 1, 3, 5 and so
        // on. The product is 64-bit and the result stays below `size`.
        for (int i = 0; i < target; ++i)
            taps[i].first = taps[i].second =
                static_cast<int>((2LL * i + 1) * size / (2LL * target));
        return taps;
    }
    // Sampled smoothly from the page enlarged by the whole factor that first covers the target.
    const int factor = (target + size - 1) / size;
    const int enlarged = factor * size;
    for (int i = 0; i < target; ++i) {
        // The target pixel's centre, measured in enlarged pixels and clamped to the page's edges.
        // For 640 onto 960 the factor is 2, and i = 1 gives 1.5, halfway between enlarged pixels 1
        // and 2, so page pixels 0 and 1 mix at weight 128.
        const double at =
            std::clamp((i + 0.5) * enlarged / target - 0.5, 0.0, static_cast<double>(enlarged - 1));
        const int j = static_cast<int>(at);
        PictureScaler::Tap& tap = taps[i];
        tap.first = j / factor;
        tap.second = std::min(j + 1, enlarged - 1) / factor;
        int weight = tap.first == tap.second ? 0 : static_cast<int>(std::nearbyint((at - j) * 256));
        // A fraction just under 1 can round up to 256, which means the second pixel alone.
        if (weight >= 256) {
            tap.first = tap.second;
            weight = 0;
        }
        // A pixel that contributes nothing must not stay in the tap, or Take would mark target
        // rows changed on its account.
        if (weight == 0) tap.second = tap.first;
        tap.weight = weight;
    }
    return taps;
}

// Mixes rows of 0xRRGGBB pixels channel by channel, out = (a * (256 - w) + b * w) / 256, with w
// (0..256) for every byte from weight(i). Kept to bytes and 16-bit sums so that the compiler
// turns it into vector code.
template <class Weight>
void MixRow(const std::uint32_t* a, const std::uint32_t* b, Weight weight, int pixels,
            std::uint32_t* out) {
    const auto* a8 = reinterpret_cast<const std::uint8_t*>(a);
    const auto* b8 = reinterpret_cast<const std::uint8_t*>(b);
    auto* out8 = reinterpret_cast<std::uint8_t*>(out);
    const int bytes = pixels * 4;
    for (int i = 0; i < bytes; ++i) {
        const std::uint16_t w = weight(i);
        // The two weights add up to 256, so the sum is at most 255 * 256 = 65280 and fits 16 bits;
        // weight 0 gives back a exactly.
        const auto sum = static_cast<std::uint16_t>(a8[i] * (256 - w) + b8[i] * w);
        out8[i] = static_cast<std::uint8_t>(sum >> 8);
    }
}

}  // namespace

PictureRect FitPicture(int windowWidth, int windowHeight) {
    PictureRect r{0, 0, std::max(windowWidth, 0), std::max(windowHeight, 0)};
    // Cross-multiplied to compare with 4:3 in integers: 1920 x 1080 gives 5760 > 4320, so the
    // height limits and the result is 1440 x 1080 at x = 240.
    if (r.w * 3 > r.h * 4)
        r.w = r.h * 4 / 3;
    else
        r.h = r.w * 3 / 4;
    r.x = (windowWidth - r.w) / 2;
    r.y = (windowHeight - r.h) / 2;
    return r;
}

void PictureScaler::SetTarget(int targetWidth, int targetHeight) {
    width = std::max(targetWidth, 0);
    height = std::max(targetHeight, 0);
    // Growth on either axis makes both smooth; an axis that does not grow then gets factor 1.
    const bool smooth = width > screenWidth || height > screenHeight;
    columns = AxisTaps(screenWidth, width, smooth);
    rows = AxisTaps(screenHeight, height, smooth);
    columnWeights.resize(static_cast<std::size_t>(width) * 4);
    for (int x = 0; x < width; ++x)
        std::fill_n(columnWeights.begin() + x * 4, 4,
                    static_cast<std::uint16_t>(columns[x].weight));
    firstPixels.resize(static_cast<std::size_t>(width));
    secondPixels.resize(static_cast<std::size_t>(width));
    wideRows.assign(static_cast<std::size_t>(width) * screenHeight, 0);
    changedRows.assign(static_cast<std::size_t>(height), 0);
    // wideRows has just been cleared for the new width, so the next Take must rescale even page
    // rows that are unchanged.
    everything = true;
}

bool PictureScaler::Take(const std::uint32_t* newPage) {
    constexpr std::size_t rowBytes = screenWidth * sizeof(std::uint32_t);
    if (page.empty()) page.assign(screenWidth * screenHeight, 0);
    changedPageRows.assign(screenHeight, 0);
    for (int r = 0; r < screenHeight; ++r) {
        const std::uint32_t* in = newPage + r * screenWidth;
        std::uint32_t* kept = page.data() + r * screenWidth;
        // A skipped row keeps its scaled copy in wideRows, which still matches the kept page.
        if (!everything && std::memcmp(in, kept, rowBytes) == 0) continue;
        std::memcpy(kept, in, rowBytes);
        changedPageRows[r] = 1;
        ScalePageRow(r);
    }
    everything = false;
    bool anyRow = false;
    for (int y = 0; y < height; ++y) {
        const Tap& tap = rows[y];
        // A target row is stale when either page row it mixes has changed. The marks are rebuilt
        // by each call, so they must be used before the next Take.
        changedRows[y] = changedPageRows[tap.first] | changedPageRows[tap.second];
        anyRow = anyRow || changedRows[y];
    }
    return anyRow;
}

void PictureScaler::ScalePageRow(int row) {
    const std::uint32_t* in = page.data() + row * screenWidth;
    std::uint32_t* out = wideRows.data() + static_cast<std::size_t>(row) * width;
    // Gathers both taps into contiguous arrays first, so that MixRow can run straight through
    // them.
    for (int x = 0; x < width; ++x) {
        firstPixels[x] = in[columns[x].first];
        secondPixels[x] = in[columns[x].second];
    }
    const std::uint16_t* weights = columnWeights.data();
    MixRow(
        firstPixels.data(), secondPixels.data(), [weights](int i) { return weights[i]; }, width,
        out);
}

// Does the vertical half of the scaling, from rows Take has already widened; `out` needs room for
// `width` pixels.
void PictureScaler::DrawRow(int y, std::uint32_t* out) {
    const Tap& tap = rows[y];
    const std::uint32_t* a = wideRows.data() + static_cast<std::size_t>(tap.first) * width;
    if (tap.weight == 0) {
        std::memcpy(out, a, static_cast<std::size_t>(width) * sizeof(std::uint32_t));
        return;
    }
    const std::uint32_t* b = wideRows.data() + static_cast<std::size_t>(tap.second) * width;
    const auto weight = static_cast<std::uint16_t>(tap.weight);
    MixRow(
        a, b, [weight](int) { return weight; }, width, out);
}
