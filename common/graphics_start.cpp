// Graphics start, the ten brightness levels of the 16 colours, and screen clearing.
#include "common/graphics_start.h"

#include <algorithm>
#include <string>

#include "platform/machine.h"

namespace {

// Switches the machine into graphics mode and back to text, and turns a colour and brightness
// level into palette registers. StartGraphics runs the whole sequence: drivers and fonts are
// registered, the mode is opened, and only then are palette, text style and page set, since these
// act on the open screen. ToneOf holds the tone formulas, the Palette functions clamp one
// component each, and SetColourLevel writes the three. The registration flag belongs to the
// caller, so reopening after LeaveGraphics can skip the registration.
constexpr std::string_view driverNames[] = {"CGA", "EGA/VGA", "Herc", "AT&T", "PC 3270"};
constexpr std::string_view fontNames[] = {"Gothic", "SansSerif", "Small", "Triplex"};
// The driver whose failure stands for a screen that cannot be opened at all.
constexpr std::string_view screenDriverName = "EGA/VGA";

// The text is built from the result passed in, so a failed registration is reported exactly as the
// call returned it.
[[noreturn]] void FatalLine(Machine& machine, std::string_view name, GraphicsResult result) {
    std::string line(name);
    line += ": ";
    line += ErrorText(result);
    machine.WriteStdout(line);
    machine.Exit(1);
}

struct Tone {
    int red, green, blue;
};

// The tone of colour c at level b, before clamping.
Tone ToneOf(int c, int b) {
    // Levels are not checked here; sums run in int and may leave 0..63. Daylight goes from 27 at
    // level 0 to 4 * 9 + 27 = 63 at level 9, the top of the range.
    switch (c) {
        case colourRed: return {63, 0, 0};
        case colourYellow: return {63, 53, 0};
        case colourGreen: return {0, 50, 35};
        case colourDaylight: return {4 * b + 27, 4 * b + 27, 4 * b + 27};
        case colourGrass: return {2 * b, 3 * b + 3, b};
        case colourSky: return {4 * b, 4 * b, 6 * b + 8};
        case colourOchre: return {3 * b + 30, 3 * b + 24, 0};
        case colourLamp: {
            // Lit only at the dark levels; the level is compared as an unsigned number.
            const int v = static_cast<unsigned>(b) < 6u ? 63 : 0;
            return {v, v, v};
        }
        case colourBrick: return {4 * b + 5, 2 * b + 5, 2 * b + 5};
        case colourTunnel: return {5, 5, 5};
        case colourEarth: return {4 * b + 4, 3 * b + 3, 2 * b + 2};
        case colourStone: return {4 * b + 4, 4 * b + 4, 4 * b + 4};
        case colourWhite: return {63, 63, 63};
        case colourDarkRed: return {3 * b + 6, 4, 4};
        case colourGrey: return {40, 40, 40};
        default: return {0, 0, 0};
    }
}

// Clamps before narrowing, so a large level cannot wrap in 16 bits: daylight at level 20 gives 107
// and becomes 63.
std::int16_t Component(int value) {
    return static_cast<std::int16_t>(std::clamp(value, 0, 63));
}

}  // namespace

void GraphicsFatal(Machine& machine, std::string_view name) {
    FatalLine(machine, name, machine.LastGraphicsResult());
}

void OpenGraphics(Machine& machine, std::int16_t& registered) {
    if (registered == 0) {
        for (std::string_view name : driverNames)
            if (const GraphicsResult r = machine.RegisterDriver(name); r != GraphicsResult::Ok)
                FatalLine(machine, name, r);
        for (std::string_view name : fontNames)
            if (const GraphicsResult r = machine.RegisterFont(name); r != GraphicsResult::Ok)
                FatalLine(machine, name, r);
        // Set only after every registration has succeeded.
        registered = 1;
    }
    const GraphicsResult result = machine.OpenGraphics();
    if (result != GraphicsResult::Ok) FatalLine(machine, screenDriverName, result);
}

void LeaveGraphics(Machine& machine) {
    machine.CloseGraphics();
    // The colours come before the clear, because ClrScr fills the screen with the current text
    // attribute.
    machine.console.TextBackground(0);
    machine.console.TextColor(7);
    machine.console.ClrScr();
}

void QueryScreenSize(Machine& machine, std::int16_t& maxX, std::int16_t& maxY, double& aspect) {
    int xAspect = 0, yAspect = 0;
    machine.graphics.AspectRatio(xAspect, yAspect);
    // The cast precedes the division; two ints would lose the fraction, giving 0 for 3 / 4 instead
    // of 0.75.
    aspect = static_cast<double>(xAspect) / yAspect;
    maxX = static_cast<std::int16_t>(machine.graphics.MaxX());
    maxY = static_cast<std::int16_t>(machine.graphics.MaxY());
}

void MapPaletteIdentity(Machine& machine) {
    // Without the identity mapping, writing register c would recolour whichever entries point to
    // it, not necessarily colour c.
    for (int i = 0; i < 16; ++i) machine.graphics.SetPalette(i, i);
}

std::int16_t PaletteRed(std::int16_t c, std::int16_t b) {
    return Component(ToneOf(c, b).red);
}
std::int16_t PaletteGreen(std::int16_t c, std::int16_t b) {
    return Component(ToneOf(c, b).green);
}
std::int16_t PaletteBlue(std::int16_t c, std::int16_t b) {
    return Component(ToneOf(c, b).blue);
}

void SetColourLevel(Machine& machine, std::int16_t c, std::int16_t b) {
    // A colour outside 0..15 is ignored, not clamped; the level is passed on unchecked.
    if (c < 0 || c > 15) return;
    machine.graphics.SetRgbPalette(c, PaletteRed(c, b), PaletteGreen(c, b), PaletteBlue(c, b));
}

void SetAllColourLevels(Machine& machine, std::int16_t b) {
    for (std::int16_t c = 0; c < 16; ++c) SetColourLevel(machine, c, b);
}

void ClearGraphicsScreen(Machine& machine) {
    machine.graphics.SetBkColor(0);
    machine.graphics.SetColor(colourGrey);
    machine.graphics.ClearDevice();
}

void StartGraphics(Machine& machine, std::int16_t& registered, std::int16_t& maxX,
                   std::int16_t& maxY, double& aspect) {
    OpenGraphics(machine, registered);
    MapPaletteIdentity(machine);
    SetAllColourLevels(machine, 9);
    machine.graphics.SetTextStyle(Font::Small, TextDirection::Horizontal, 4);
    machine.graphics.SetTextJustify(HorizontalJustify::Centre, VerticalJustify::Centre);
    QueryScreenSize(machine, maxX, maxY, aspect);
    ClearGraphicsScreen(machine);
}
