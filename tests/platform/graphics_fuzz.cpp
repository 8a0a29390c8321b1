// Fuzz target of the drawing library: any sequence of calls with any coordinates, styles and
// texts must neither crash, nor read or write outside the pages, nor hang.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/graphics.h"

namespace {

// Turns the fuzzer's bytes into a run of up to 63 drawing calls on one Graphics that lives across
// runs. Input is the cursor: it hands out bytes in order and zeros once they are used up, so a
// call begun near the end still gets all its arguments. One byte picks the call and the bytes
// after it become its arguments, while the loop ends at the last byte or at the call limit.
struct Input {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    int Byte() { return at < size ? data[at++] : 0; }
    // Builds the value from four bytes, the highest first. If bit 30 is clear, the remainder keeps
    // the sign and lies in -39999 to 39999: the bytes 00 01 86 A0 make 100000, which becomes
    // 20000.
    int Int() {
        std::int32_t v = 0;
        for (int k = 0; k < 4; ++k)
            v = static_cast<std::int32_t>((static_cast<std::uint32_t>(v) << 8) | Byte());
        // Mostly coordinates near the page, sometimes anything an int holds.
        return (v & 0x40000000) ? v : v % 40000;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The object outlives the call, so Reset has to run before the first drawing call. Otherwise
    // an input would start with the styles and pixels the previous one left, and a crash could not
    // be repeated from its input.
    static Graphics g;
    g.Reset();
    Input in{data, size};
    Point points[8];
    int calls = 0;
    while (in.at < size && ++calls < 64) {
        switch (in.Byte() % 16) {
            case 0: g.SetViewPort(in.Int(), in.Int(), in.Int(), in.Int(), in.Byte() & 1); break;
            case 1: g.Bar(in.Int(), in.Int(), in.Int(), in.Int()); break;
            case 2: g.Line(in.Int(), in.Int(), in.Int(), in.Int()); break;
            // The remainder allows radii from -99999 to 99999, negative ones included.
            case 3: g.Circle(in.Int(), in.Int(), in.Int() % 100000); break;
            case 4: g.PieSlice(in.Int(), in.Int(), in.Int(), in.Int(), in.Int() % 100000); break;
            case 5:
            case 6: {
                // Gives 1 to 8 corners, the capacity of points. A polygon of one or two corners is
                // a wanted case too.
                const int n = in.Byte() % 8 + 1;
                // Braces evaluate from left to right, so the first coordinate takes the earlier
                // four bytes.
                for (int i = 0; i < n; ++i) points[i] = {in.Int(), in.Int()};
                if (in.Byte() & 1)
                    g.FillPoly(n, points);
                else
                    g.DrawPoly(n, points);
                break;
            }
            case 7: g.SetFillStyle(static_cast<FillStyle>(in.Byte() % 14), in.Byte()); break;
            case 8:
                g.SetLineStyle(static_cast<LineStyle>(in.Byte() % 5), in.Int(), in.Byte() % 4);
                break;
            case 9:
                g.SetTextStyle(static_cast<Font>(in.Byte() % 5),
                               static_cast<TextDirection>(in.Byte() % 2), in.Byte() % 12);
                g.SetTextJustify(static_cast<HorizontalJustify>(in.Byte() % 3),
                                 static_cast<VerticalJustify>(in.Byte() % 3));
                break;
            case 10: {
                const std::size_t n = std::min<std::size_t>(in.Byte() % 32, size - in.at);
                const std::string_view text(reinterpret_cast<const char*>(data + in.at), n);
                in.at += n;
                g.OutTextXY(in.Int(), in.Int(), text);
                break;
            }
            case 11:
                g.PutPixel(in.Int(), in.Int(), in.Byte());
                (void)g.GetPixel(in.Int(), in.Int());
                break;
            case 12:
                g.MoveTo(in.Int(), in.Int());
                g.LineTo(in.Int(), in.Int());
                break;
            case 13:
                g.SetActivePage(in.Byte() % 3);
                g.SetVisualPage(in.Byte() % 3);
                break;
            case 14:
                g.SetRgbPalette(in.Byte() % 18, in.Byte(), in.Byte(), in.Byte());
                g.SetPalette(in.Byte() % 18, in.Byte() % 18);
                break;
            case 15:
                g.Rectangle(in.Int(), in.Int(), in.Int(), in.Int());
                g.ClearViewPort();
                break;
        }
    }
    // libFuzzer expects 0 from a run that ended normally.
    return 0;
}
