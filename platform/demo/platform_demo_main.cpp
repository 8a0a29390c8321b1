// A small program over the window machine: a graphics page, and on a key (with the beep) the
// text console; every key is logged to standard output as its DOS codes. Enter on the text
// page goes back to the graphics page; Esc ends it.
#include <string>

#include "platform/machine.h"
#include "platform/numbers.h"
#include "platform/sdl/sdl_backend.h"

namespace {

void DrawGraphicsPage(Graphics& g) {
    g.ClearDevice();
    for (int c = 0; c < 16; ++c) {
        g.SetFillStyle(FillStyle::Solid, c);
        g.Bar(20 + c * 38, 250, 50 + c * 38, 300);
    }
    g.SetColor(14);
    g.Rectangle(0, 0, g.MaxX(), g.MaxY());
    g.SetColor(10);
    g.Circle(320, 150, 60);
    g.SetFillStyle(FillStyle::Interleave, 9);
    g.PieSlice(320, 150, 0, 135, 50);
    g.SetColor(15);
    g.SetTextJustify(HorizontalJustify::Centre, VerticalJustify::Centre);
    g.SetTextStyle(Font::Triplex, TextDirection::Horizontal, 4);
    g.OutTextXY(320, 40, "KOLUMAR"_cp);
    g.SetTextStyle(Font::Small, TextDirection::Horizontal, 4);
    g.OutTextXY(320, 75, Cp437<40>("Grafikseite: Fahrplan, Führerstand"));
    g.OutTextXY(320, 325, Cp437<20>("Weiter ==> [Taste]"));
}

void WriteTextPage(Console& console) {
    console.TextBackground(0);
    console.TextColor(7);
    console.ClrScr();
    console.TextColor(15);
    console.WriteLn(Cp437<40>("KOLUMAR - Textseite"));
    console.TextColor(7);
    console.WriteLn();
    console.WriteLn(Cp437<60>("Zuggewicht  (t)     : ") + StrInt(412, 4));
    console.WriteLn(Cp437<60>("Höchstgeschw.(km/h) : ") + StrInt(160, 4));
    console.WriteLn(Cp437<60>("╔══════╤══════╗"));
    console.WriteLn(Cp437<60>("║ Äöüß │ 12:05║"));
    console.WriteLn(Cp437<60>("╚══════╧══════╝"));
    for (int c = 1; c < 16; ++c) {
        console.TextColor(c);
        console.Write(Cp437<4>("█▓▒"));
    }
    console.TextColor(7);
    console.WriteLn();
    console.WriteLn();
    console.Write(Cp437<60>("Tasten (Esc beendet, andere zeigen ihren Code): "));
}

// Reads one key, logs it ("key 0 72" for an extended key), and returns its first byte.
std::uint8_t ReadAndLog(Machine& machine) {
    const std::uint8_t key = machine.ReadKey();
    std::string line = "key " + std::to_string(key);
    if (key == 0) line += " " + std::to_string(machine.ReadKey());
    machine.WriteStdout(line);
    return key;
}

}  // namespace

int main() {
    SdlBackend backend("KOLUMAR");
    Machine machine(backend);
    for (;;) {
        if (machine.OpenGraphics() != GraphicsResult::Ok) {
            machine.WriteStdout(Cp437<9>("EGA/VGA: ") + ErrorText(machine.LastGraphicsResult()));
            machine.Exit(1);
        }
        DrawGraphicsPage(machine.graphics);
        if (ReadAndLog(machine) == 27) machine.Exit(0);
        // The two-tone beep of the programs on the way to the text page.
        machine.Sound(400);
        machine.Delay(75);
        machine.Sound(300);
        machine.Delay(75);
        machine.NoSound();
        machine.CloseGraphics();
        WriteTextPage(machine.console);
        for (;;) {
            const std::uint8_t key = ReadAndLog(machine);
            if (key == 27) machine.Exit(0);
            if (key == 13) break;
            if (key >= 32) machine.console.Write(static_cast<char>(key));
        }
    }
}
