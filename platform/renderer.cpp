// The rasteriser: clipped spans, Bresenham lines, scanline polygons and ellipses.
#include "platform/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using Wide = __int128;

// Division rounding towards minus infinity (b > 0).
std::int64_t FloorDiv(Wide a, Wide b) {
    Wide q = a / b;
    if (a % b != 0 && a < 0) --q;
    return static_cast<std::int64_t>(q);
}

std::int64_t Sign(std::int64_t v) {
    return (v > 0) - (v < 0);
}

// The first i in lo..hi for which the monotone predicate holds (false ... true), hi + 1 if none.
template <typename Pred>
std::int64_t FirstTrue(std::int64_t lo, std::int64_t hi, Pred pred) {
    std::int64_t first = hi + 1;
    while (lo <= hi) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        if (pred(mid)) {
            first = mid;
            hi = mid - 1;
        } else {
            lo = mid + 1;
        }
    }
    return first;
}

// The half-width of row d (|d| <= ry) of an ellipse with radii rx, ry: the largest x whose
// pixel centre lies within the ellipse grown by half a pixel, so that radius 0 is one pixel.
std::int64_t HalfWidth(std::int64_t d, std::int64_t rx, std::int64_t ry) {
    const double t = static_cast<double>(d) / (static_cast<double>(ry) + 0.5);
    const double w = (static_cast<double>(rx) + 0.5) * std::sqrt(std::max(0.0, 1.0 - t * t));
    return static_cast<std::int64_t>(std::floor(w));
}

// Whether the pixel at offset (dx, dy) from the centre lies in the sector from startDeg over
// spanDeg degrees, angles measured on the ellipse scaled to a circle, counter-clockwise.
bool InSector(std::int64_t dx, std::int64_t dy, std::int64_t rx, std::int64_t ry, double startDeg,
              double spanDeg) {
    if (dx == 0 && dy == 0) return true;
    const double u = static_cast<double>(dx) / (static_cast<double>(rx) + 0.5);
    const double v = -static_cast<double>(dy) / (static_cast<double>(ry) + 0.5);
    double a = std::atan2(v, u) * (180.0 / 3.14159265358979323846) - startDeg;
    a = std::fmod(a, 360.0);
    if (a < 0) a += 360.0;
    return a <= spanDeg;
}

}  // namespace

void Raster::Pixel(std::int64_t x, std::int64_t y, std::uint8_t colour) {
    if (x < clip.left || x > clip.right || y < clip.top || y > clip.bottom) return;
    pixels[y * screenWidth + x] = colour;
}

void Raster::Span(std::int64_t y, std::int64_t x1, std::int64_t x2, const AreaPaint& paint) {
    if (y < clip.top || y > clip.bottom) return;
    if (x1 > x2) std::swap(x1, x2);
    x1 = std::max<std::int64_t>(x1, clip.left);
    x2 = std::min<std::int64_t>(x2, clip.right);
    if (x1 > x2) return;
    std::uint8_t* row = pixels + y * screenWidth;
    const std::uint8_t bits = paint.pattern[y & 7];
    if (bits == 0xFF || bits == 0x00 || paint.colour == paint.background) {
        std::memset(row + x1, bits ? paint.colour : paint.background, x2 - x1 + 1);
        return;
    }
    std::uint8_t word[8];
    for (int k = 0; k < 8; ++k) word[k] = (bits >> (7 - k)) & 1 ? paint.colour : paint.background;
    std::int64_t x = x1;
    for (; x <= x2 && (x & 7) != 0; ++x) row[x] = word[x & 7];
    for (; x + 7 <= x2; x += 8) std::memcpy(row + x, word, 8);
    for (; x <= x2; ++x) row[x] = word[x & 7];
}

void Raster::Bar(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                 const AreaPaint& paint) {
    if (y1 > y2) std::swap(y1, y2);
    y1 = std::max<std::int64_t>(y1, clip.top);
    y2 = std::min<std::int64_t>(y2, clip.bottom);
    for (std::int64_t y = y1; y <= y2; ++y) Span(y, x1, x2, paint);
}

// Visits the pixels of the line from a to b that lie inside the clip rectangle and whose
// pattern bit is set. Along the major axis u the minor coordinate is
// v(i) = v0 + floor((2 i dv + n) / (2 n)), the line rounded to the nearest pixel; the visible
// steps are found by bisection, so a line reaching far beyond the page costs only its visible
// part.
template <typename Plot>
void Raster::Walk(Point64 a, Point64 b, std::uint16_t pattern, Plot plot) {
    if (clip.left > clip.right || clip.top > clip.bottom) return;
    const std::int64_t dx = b.x - a.x, dy = b.y - a.y;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const std::int64_t n = xMajor ? std::abs(dx) : std::abs(dy);
    if (n == 0) {
        if (pattern & 0x8000) {
            if (a.x >= clip.left && a.x <= clip.right && a.y >= clip.top && a.y <= clip.bottom)
                plot(a.x, a.y);
        }
        return;
    }
    const std::int64_t su = xMajor ? Sign(dx) : Sign(dy);
    const std::int64_t dv = xMajor ? dy : dx;
    const std::int64_t u0 = xMajor ? a.x : a.y, v0 = xMajor ? a.y : a.x;
    const std::int64_t uMin = xMajor ? clip.left : clip.top,
                       uMax = xMajor ? clip.right : clip.bottom;
    const std::int64_t vMin = xMajor ? clip.top : clip.left,
                       vMax = xMajor ? clip.bottom : clip.right;

    std::int64_t first = 0, last = n;
    const bool inside = a.x >= clip.left && a.x <= clip.right && a.y >= clip.top &&
                        a.y <= clip.bottom && b.x >= clip.left && b.x <= clip.right &&
                        b.y >= clip.top && b.y <= clip.bottom;
    if (!inside) {
        std::int64_t iLo = su > 0 ? uMin - u0 : u0 - uMax;
        std::int64_t iHi = su > 0 ? uMax - u0 : u0 - uMin;
        iLo = std::max<std::int64_t>(iLo, 0);
        iHi = std::min(iHi, n);
        if (iLo > iHi) return;
        const auto v = [&](std::int64_t i) {
            return v0 + FloorDiv(Wide(2) * i * dv + n, Wide(2) * n);
        };
        if (dv >= 0) {
            first = FirstTrue(iLo, iHi, [&](std::int64_t i) { return v(i) >= vMin; });
            last = FirstTrue(iLo, iHi, [&](std::int64_t i) { return v(i) > vMax; }) - 1;
        } else {
            first = FirstTrue(iLo, iHi, [&](std::int64_t i) { return v(i) <= vMax; });
            last = FirstTrue(iLo, iHi, [&](std::int64_t i) { return v(i) < vMin; }) - 1;
        }
        if (first > last) return;
    }

    // The running minor offset q and remainder rem of (2 i dv + n) / (2 n), from step first.
    std::int64_t q = 0, rem = n;
    if (first > 0) {
        const Wide twoN = Wide(2) * n;
        const Wide start = Wide(2) * first * dv + n;
        q = FloorDiv(start, twoN);
        rem = static_cast<std::int64_t>(start - Wide(q) * twoN);
    }
    const std::int64_t twoNn = 2 * n, step = 2 * dv;
    for (std::int64_t i = first; i <= last; ++i) {
        if (pattern & (0x8000 >> (i & 15))) {
            const std::int64_t u = u0 + su * i, w = v0 + q;
            if (xMajor)
                plot(u, w);
            else
                plot(w, u);
        }
        rem += step;
        if (rem >= twoNn) {
            rem -= twoNn;
            ++q;
        } else if (rem < 0) {
            rem += twoNn;
            --q;
        }
    }
}

void Raster::Line(Point64 a, Point64 b, const LinePaint& paint) {
    std::uint8_t* const page = pixels;
    const std::uint8_t colour = paint.colour;
    const auto plot = [page, colour](std::int64_t x, std::int64_t y) {
        page[y * screenWidth + x] = colour;
    };
    if (paint.thickness != 3) {
        Walk(a, b, paint.pattern, plot);
        return;
    }
    const bool xMajor = std::abs(b.x - a.x) >= std::abs(b.y - a.y);
    for (int k = -1; k <= 1; ++k) {
        const std::int64_t ox = xMajor ? 0 : k, oy = xMajor ? k : 0;
        Walk({a.x + ox, a.y + oy}, {b.x + ox, b.y + oy}, paint.pattern, plot);
    }
}

void Raster::AreaLine(Point64 a, Point64 b, const AreaPaint& paint) {
    std::uint8_t* const page = pixels;
    Walk(a, b, 0xFFFF, [page, &paint](std::int64_t x, std::int64_t y) {
        page[y * screenWidth + x] =
            (paint.pattern[y & 7] >> (7 - (x & 7))) & 1 ? paint.colour : paint.background;
    });
}

void Raster::EllipseOutline(Point64 c, std::int64_t rx, std::int64_t ry, std::uint8_t colour) {
    if (rx < 0 || ry < 0) return;
    AreaPaint solid;
    solid.colour = colour;
    const std::int64_t d1 = std::max(-ry, clip.top - c.y), d2 = std::min(ry, clip.bottom - c.y);
    for (std::int64_t d = d1; d <= d2; ++d) {
        const std::int64_t ad = std::abs(d);
        const std::int64_t w = HalfWidth(ad, rx, ry);
        // The row's outline pixels are those beyond the next row outwards.
        const std::int64_t outer = ad == ry ? -1 : HalfWidth(ad + 1, rx, ry);
        const std::int64_t inner = std::min(outer + 1, w);
        Span(c.y + d, c.x + inner, c.x + w, solid);
        Span(c.y + d, c.x - w, c.x - inner, solid);
    }
}

void Raster::EllipseFill(Point64 c, std::int64_t rx, std::int64_t ry, const AreaPaint& paint) {
    if (rx < 0 || ry < 0) return;
    const std::int64_t d1 = std::max(-ry, clip.top - c.y), d2 = std::min(ry, clip.bottom - c.y);
    for (std::int64_t d = d1; d <= d2; ++d) {
        const std::int64_t w = HalfWidth(std::abs(d), rx, ry);
        Span(c.y + d, c.x - w, c.x + w, paint);
    }
}

void Raster::ArcOutline(Point64 c, std::int64_t rx, std::int64_t ry, double startDeg,
                        double spanDeg, std::uint8_t colour) {
    if (rx < 0 || ry < 0) return;
    const std::int64_t d1 = std::max(-ry, clip.top - c.y), d2 = std::min(ry, clip.bottom - c.y);
    for (std::int64_t d = d1; d <= d2; ++d) {
        const std::int64_t ad = std::abs(d);
        const std::int64_t w = HalfWidth(ad, rx, ry);
        const std::int64_t outer = ad == ry ? -1 : HalfWidth(ad + 1, rx, ry);
        const std::int64_t inner = std::min(outer + 1, w);
        for (int side : {-1, 1}) {
            std::int64_t xa = c.x + side * inner, xb = c.x + side * w;
            if (xa > xb) std::swap(xa, xb);
            xa = std::max<std::int64_t>(xa, clip.left);
            xb = std::min<std::int64_t>(xb, clip.right);
            for (std::int64_t x = xa; x <= xb; ++x)
                if (InSector(x - c.x, d, rx, ry, startDeg, spanDeg))
                    pixels[(c.y + d) * screenWidth + x] = colour;
        }
    }
}

void Raster::SectorFill(Point64 c, std::int64_t rx, std::int64_t ry, double startDeg,
                        double spanDeg, const AreaPaint& paint) {
    if (rx < 0 || ry < 0) return;
    const std::int64_t d1 = std::max(-ry, clip.top - c.y), d2 = std::min(ry, clip.bottom - c.y);
    for (std::int64_t d = d1; d <= d2; ++d) {
        const std::int64_t w = HalfWidth(std::abs(d), rx, ry);
        const std::int64_t y = c.y + d;
        const std::int64_t xa = std::max<std::int64_t>(c.x - w, clip.left);
        const std::int64_t xb = std::min<std::int64_t>(c.x + w, clip.right);
        for (std::int64_t x = xa; x <= xb; ++x)
            if (InSector(x - c.x, d, rx, ry, startDeg, spanDeg))
                pixels[y * screenWidth + x] =
                    (paint.pattern[y & 7] >> (7 - (x & 7))) & 1 ? paint.colour : paint.background;
    }
}

PolygonFiller::PolygonFiller() {
    edges.reserve(1024);
    crossings.reserve(1024);
}

// Scanline fill: each edge crosses the rows from its upper corner down to, not including, its
// lower one, at x rounded to the nearest pixel (kept exactly by a running remainder); the
// crossings of a row are paired off (even-odd). The edges are then traced in the area paint,
// so boundary pixels belong to the filling as well. Only the rows inside the clip rectangle
// are visited, so far-away corners cost nothing.
void PolygonFiller::Fill(Raster& raster, const ClipRect& clip, const Point64* points, int count,
                         const AreaPaint& paint) {
    if (count < 1 || clip.left > clip.right || clip.top > clip.bottom) return;
    edges.clear();
    std::int64_t yMin = INT64_MAX, yMax = INT64_MIN;
    for (int i = 0; i < count; ++i) {
        Point64 p = points[i], q = points[(i + 1) % count];
        if (p.y == q.y) continue;
        if (p.y > q.y) std::swap(p, q);
        Edge e{};
        e.yTop = p.y;
        e.yEnd = q.y;
        e.xTop = p.x;
        e.dx = q.x - p.x;
        e.dy = q.y - p.y;
        edges.push_back(e);
        yMin = std::min(yMin, e.yTop);
        yMax = std::max(yMax, e.yEnd - 1);
    }
    yMin = std::max<std::int64_t>(yMin, clip.top);
    yMax = std::min<std::int64_t>(yMax, clip.bottom);
    if (!edges.empty() && yMin <= yMax) {
        for (Edge& e : edges) {
            const std::int64_t k = std::max<std::int64_t>(0, yMin - e.yTop);
            const Wide twoDy = Wide(2) * e.dy;
            const Wide n = Wide(2) * k * e.dx + e.dy;
            e.q = FloorDiv(n, twoDy);
            e.rem = static_cast<std::int64_t>(n - Wide(e.q) * twoDy);
            e.stepQ = FloorDiv(Wide(2) * e.dx, twoDy);
            e.stepR = 2 * e.dx - e.stepQ * 2 * e.dy;
        }
        if (crossings.capacity() < edges.size()) crossings.reserve(edges.size());
        for (std::int64_t y = yMin; y <= yMax; ++y) {
            crossings.clear();
            for (Edge& e : edges) {
                if (y < e.yTop || y >= e.yEnd) continue;
                crossings.push_back(e.xTop + e.q);
                e.q += e.stepQ;
                e.rem += e.stepR;
                if (e.rem >= 2 * e.dy) {
                    e.rem -= 2 * e.dy;
                    ++e.q;
                }
            }
            std::sort(crossings.begin(), crossings.end());
            for (std::size_t k = 0; k + 1 < crossings.size(); k += 2)
                raster.Span(y, crossings[k], crossings[k + 1], paint);
        }
    }
    for (int i = 0; i < count; ++i) raster.AreaLine(points[i], points[(i + 1) % count], paint);
}

Renderer::Renderer() {
    corners.reserve(1024);
}
