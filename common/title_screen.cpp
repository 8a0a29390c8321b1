// The title page: three groups of lines and the prompt fade in one after the other, then the
// page waits for a key or the timeout.
#include "common/title_screen.h"

#include "common/graphics_start.h"
#include "common/keys.h"
#include "platform/machine.h"

namespace {

constexpr auto topLine1 = Cp437<40>("Eisenbahn-Simulation");
constexpr auto topLine2 = Cp437<40>("mit Fahrplan und Signalen");
constexpr auto creditSuffix = Cp437<20>(" - viel Freude");
constexpr auto continueText = Cp437<20>("Weiter ==> [Taste]");
constexpr int centreX = 320;

// Draws in colour c at level 0 from here on; the caller then draws the group's texts.
void BeginGroup(Machine& machine, std::int16_t c) {
    machine.graphics.SetColor(c);
    SetColourLevel(machine, c, 0);
}

// Raises colour c from level 0 to level 9 in 45 steps of 5 ms.
void FadeIn(Machine& machine, std::int16_t c) {
    for (int i = 1; i <= 45; ++i) {
        machine.Delay(5);
        SetColourLevel(machine, c, static_cast<std::int16_t>(i / 5));
    }
}

}  // namespace

void ShowTitleScreen(Machine& machine, std::string_view title, std::string_view versionText,
                     std::string_view creditText, std::int32_t seconds) {
    Graphics& g = machine.graphics;
    const Text<20> titleCut(title), versionCut(versionText), creditCut(creditText);

    ClearGraphicsScreen(machine);
    g.SetTextJustify(HorizontalJustify::Centre, VerticalJustify::Centre);
    g.SetTextStyle(Font::Triplex, TextDirection::Horizontal, 4);

    BeginGroup(machine, 6);
    machine.Delay(400);
    g.OutTextXY(centreX, 40, topLine1);
    g.OutTextXY(centreX, 70, topLine2);
    FadeIn(machine, 6);

    BeginGroup(machine, 5);
    g.SetTextStyle(Font::Triplex, TextDirection::Horizontal, 6);
    g.OutTextXY(centreX, 140, titleCut);
    g.SetTextStyle(Font::Triplex, TextDirection::Horizontal, 4);
    g.OutTextXY(centreX, 190, versionCut);
    FadeIn(machine, 5);

    BeginGroup(machine, 11);
    g.OutTextXY(centreX, 260, creditCut + creditSuffix);
    FadeIn(machine, 11);

    BeginGroup(machine, 12);
    g.SetTextStyle(Font::Small, TextDirection::Horizontal, 4);
    g.OutTextXY(centreX, 320, continueText);
    FadeIn(machine, 12);

    machine.NoSound();
    WaitKeyOrTimeout(machine, seconds);
}
