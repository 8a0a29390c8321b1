// Graphics start, the brightness levels of the 16 colours and screen clearing, shared by both
// programs.
//
// A brightness level is 0 (darkest) to 9 (normal daylight); colour tones are 6-bit red, green
// and blue per colour 0..15 and level.
#pragma once

#include <cstdint>
#include <string_view>

class Machine;

// The 16 colours of the graphics pages, named by the tone they have in daylight (level 9).
// Red, yellow, green, white (13), almost black (10) and grey (15) keep their tone at every
// level; the others darken with the level, and the lamp colour lights up only in the dark.
enum PaletteColour : std::int16_t {
    colourBlack = 0,
    colourRed = 1,
    colourYellow = 2,
    colourGreen = 3,
    colourDaylight = 4,  // white in daylight
    colourGrass = 5,
    colourSky = 6,
    colourOchre = 7,
    colourLamp = 8,  // white at levels 0..5, else black
    colourBrick = 9,
    colourTunnel = 10,  // almost black
    colourEarth = 11,
    colourStone = 12,
    colourWhite = 13,
    colourDarkRed = 14,
    colourGrey = 15
};

// Writes "<name>: <error text of the current graphics result>" as one line to standard output
// and ends the program with exit code 1.
[[noreturn]] void GraphicsFatal(Machine& machine, std::string_view name);
// Registers the built-in drivers and fonts when registered is 0 (then sets it to 1), then
// switches to the 640 x 350 mode with two pages. When no window can be opened the program ends
// as for a display driver that cannot be registered ("EGA/VGA: ...", exit code 1).
void OpenGraphics(Machine& machine, std::int16_t& registered);
// Back to text mode: text background 0, text colour 7, text screen cleared.
void LeaveGraphics(Machine& machine);
// maxX, maxY: the largest coordinates; aspect: x aspect / y aspect.
void QueryScreenSize(Machine& machine, std::int16_t& maxX, std::int16_t& maxY, double& aspect);
// Palette entry i := register i for i = 0..15, so that setting register i changes colour i.
void MapPaletteIdentity(Machine& machine);

// The tone of colour c at level b (0..63 each; levels outside 0..9 are clamped into 0..63).
std::int16_t PaletteRed(std::int16_t c, std::int16_t b);
std::int16_t PaletteGreen(std::int16_t c, std::int16_t b);
std::int16_t PaletteBlue(std::int16_t c, std::int16_t b);
// Palette register c := the tone of colour c at level b.
void SetColourLevel(Machine& machine, std::int16_t c, std::int16_t b);
// SetColourLevel for all 16 colours.
void SetAllColourLevels(Machine& machine, std::int16_t b);

// Background 0, drawing colour 15, active page cleared.
void ClearGraphicsScreen(Machine& machine);
// OpenGraphics, identity palette at level 9, small stroked font size 4 centred both ways,
// screen size and aspect read, page cleared.
void StartGraphics(Machine& machine, std::int16_t& registered, std::int16_t& maxX,
                   std::int16_t& maxY, double& aspect);
