// The machine over the headless backend: keys, clock, speaker, screen modes, printer, exits.
#include "platform/machine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/headless/headless_backend.h"
#include "tests/temp_directory.h"

namespace {

// Drives a Machine over a backend that plays keyboard, clock, speaker, printer and window from a
// script, then compares what the backend recorded. HeadlessRig joins the two: tests queue keys and
// set conditions on its backend, and act as the program on its machine. Time is virtual and
// advances in delays and idle steps, which also release scripted keys and present frames. Keys
// must therefore be queued before the read that wants them, and a changed screen needs an Idle
// before its frame is looked at.
TEST(Keyboard, ExtendedKeysArriveAsZeroThenScanCodeTogether) {
    HeadlessRig rig;
    rig.backend.Keys("aÄ");
    rig.backend.ExtendedKey(scan::f1);
    rig.backend.Key(27);
    Machine& m = rig.machine;
    EXPECT_FALSE(m.KeyPressed());  // scripted keys come only when the program waits
    EXPECT_EQ(m.ReadKey(), 'a');
    EXPECT_EQ(m.ReadKey(), 0x8E);  // Ä in CP437
    EXPECT_EQ(m.ReadKey(), 0);
    EXPECT_TRUE(m.KeyPressed());  // the scan code is already waiting
    EXPECT_EQ(m.ReadKey(), scan::f1);
    EXPECT_EQ(m.ReadKey(), 27);
    // Four keys gave five reads, as the extended one counts twice.
    EXPECT_EQ(rig.backend.KeysLeft(), 0u);
}

TEST(Keyboard, TimedKeysComeAtTheirTimeEvenWithoutAWait) {
    HeadlessRig rig({8, 0, 0, 0});
    const std::int64_t start = rig.backend.NowMs();
    rig.backend.KeyAt(start + 1000, {'x', 0});
    rig.backend.Key('y');  // waits behind the timed key
    // Stops one millisecond before the key is due, so the next delay of 1 hits its time exactly.
    rig.machine.Delay(999);
    EXPECT_FALSE(rig.machine.KeyPressed());
    rig.machine.Delay(1);
    EXPECT_TRUE(rig.machine.KeyPressed());
    EXPECT_EQ(rig.machine.ReadKey(), 'x');
    // The untimed key became next in line, yet it is released only by the wait inside the
    // following ReadKey.
    EXPECT_FALSE(rig.machine.KeyPressed());
    EXPECT_EQ(rig.machine.ReadKey(), 'y');
}

TEST(Keyboard, DelaysReleaseNoScriptedKey) {
    HeadlessRig rig;
    rig.backend.Key('k');
    // 225 ms pass in small steps, and the key still stays back: time alone does not release it, an
    // idle step does.
    for (int i = 0; i < 45; ++i) rig.machine.Delay(5);
    EXPECT_FALSE(rig.machine.KeyPressed());
    rig.machine.Idle();
    EXPECT_TRUE(rig.machine.KeyPressed());
}

TEST(Clock, VirtualTimeMovesOnlyInDelaysAndIdleSteps) {
    HeadlessRig rig({23, 59, 50, 0});
    Machine& m = rig.machine;
    // 23 x 3600 + 59 x 60 + 50 = 86390.
    EXPECT_EQ(m.SecondsOfDay(), 86390.0);
    m.KeyPressed();
    EXPECT_EQ(m.SecondsOfDay(), 86390.0);
    m.Delay(15000);                   // a long wait takes no real time: the clock only counts it
    const TimeOfDay t = m.GetTime();  // past midnight, the day starts again
    EXPECT_EQ(t.hours, 0);
    EXPECT_EQ(t.minutes, 0);
    EXPECT_EQ(t.seconds, 5);
    EXPECT_EQ(t.hundredths, 0);
    m.Idle();
    // The backend's clock runs on past midnight, unlike the time of day: 86390 s and 15 s make
    // 86405000 ms. The idle step adds up to 10 ms.
    EXPECT_GT(rig.backend.NowMs(), 86405000);
    EXPECT_LE(rig.backend.NowMs(), 86405010);
    rig.backend.AdvanceMs(1234);
    // Hundredths are cut off, not rounded: 239 ms give 23.
    EXPECT_EQ(m.GetTime().hundredths, 23);  // 00:00:06.239
    const Date d = m.GetDate();
    EXPECT_EQ(d.year, 2026);
    EXPECT_EQ(d.month, 6);
    EXPECT_EQ(d.day, 15);
}

TEST(Speaker, TonesAreLoggedWithTheirTimes) {
    HeadlessRig rig;
    rig.machine.Sound(400);
    rig.machine.Delay(75);
    rig.machine.Sound(300);
    rig.machine.Delay(75);
    rig.machine.NoSound();
    ASSERT_EQ(rig.backend.tones.size(), 3u);
    const std::int64_t t0 = rig.backend.tones[0].timeMs;
    EXPECT_EQ(rig.backend.tones[0].frequencyHz, 400);
    EXPECT_EQ(rig.backend.tones[1].frequencyHz, 300);
    EXPECT_EQ(rig.backend.tones[1].timeMs - t0, 75);
    // Silence is logged as a tone of frequency 0, so the end of the last tone can be read from the
    // list as well.
    EXPECT_EQ(rig.backend.tones[2].frequencyHz, 0);
    EXPECT_EQ(rig.backend.tones[2].timeMs - t0, 150);
}

// A full recorder drops its older half, so that a long run keeps its memory bounded and the
// latest entries.
TEST(Recorders, AreBoundedAndKeepTheLatestEntries) {
    HeadlessRig rig;
    rig.backend.SetRecorderLimit(10);
    for (int i = 1; i <= 25; ++i) rig.machine.Sound(100 + i);
    EXPECT_LE(rig.backend.tones.size(), 10u);
    // Kept and dropped entries add up to the 25 tones made, so no loss goes uncounted.
    EXPECT_EQ(rig.backend.tones.size() + rig.backend.droppedTones, 25u);
    EXPECT_EQ(rig.backend.Tone(), 125);

    ASSERT_EQ(rig.machine.OpenGraphics(), GraphicsResult::Ok);
    Graphics& graphics = rig.machine.graphics;
    for (int i = 0; i < 25; ++i) graphics.OutTextXY(10, 10, "alt");
    // Separates old from new: 25 texts before it, 8 after it, 33 in all. Entries are dropped on
    // both sides of this point, and the summary must still find where the shown page began.
    graphics.ClearDevice();
    for (int i = 0; i < 8; ++i) graphics.OutTextXY(10, 10, "neu");
    EXPECT_LE(rig.backend.texts.size(), 10u);
    EXPECT_EQ(rig.backend.texts.size() + rig.backend.droppedTexts, 33u);
    EXPECT_EQ(rig.backend.texts.back().text, "neu");
    // The summary of the shown page still starts at its clearing.
    const std::string summary = rig.backend.ScreenSummary();
    EXPECT_EQ(summary.find("alt"), std::string::npos) << summary;
    EXPECT_NE(summary.find("neu"), std::string::npos) << summary;
}

// WaitUntil idles at least once, so a loop that ends every pass with it never spins.
TEST(Clock, WaitUntilIdlesAtLeastOnceAndUntilItsTime) {
    HeadlessRig rig;
    Machine& m = rig.machine;
    const std::int64_t start = rig.backend.NowMs();
    // The condition holds from the start, and yet the clock has to move.
    m.WaitUntil([] { return true; });
    EXPECT_GT(rig.backend.NowMs(), start);
    const double end = m.SecondsOfDay() + 0.0302;
    m.WaitUntil([&] { return m.SecondsOfDay() > end; });
    EXPECT_GT(m.SecondsOfDay(), end);
    // The condition is tested again after short idle steps, so the wait overshoots its end by less
    // than 10 ms.
    EXPECT_LT(m.SecondsOfDay(), end + 0.01);
    // Passes with nothing left to wait for still pass time: no spinning loop.
    EXPECT_NO_THROW(for (int pass = 0; pass < 100000; ++pass) m.WaitUntil([] { return true; }));
}

TEST(Screen, WindowShowsTheConsoleInTextModeAndTheShownPageInGraphics) {
    HeadlessRig rig;
    Machine& m = rig.machine;
    m.console.TextBackground(4);
    // The background colour reaches the screen only with the clearing, which fills the cells with
    // it.
    m.console.ClrScr();
    m.Idle();
    ASSERT_EQ(rig.backend.LastFrame().size(), 640u * 350u);
    EXPECT_EQ(rig.backend.LastFrame()[100 * 640 + 100], 0xAA0000u);  // red console background
    const int presents = rig.backend.PresentCount();
    m.Idle();
    // An idle step compares before it presents; a still picture costs no new frame.
    EXPECT_EQ(rig.backend.PresentCount(), presents);  // nothing changed: nothing presented

    ASSERT_EQ(m.OpenGraphics(), GraphicsResult::Ok);
    EXPECT_TRUE(m.InGraphicsMode());
    m.graphics.SetActivePage(1);
    m.graphics.SetFillStyle(FillStyle::Solid, 2);
    // Goes to the active page 1 while page 0 stays on display, so the next frame must still be
    // black.
    m.graphics.Bar(0, 0, 639, 349);
    m.Idle();
    EXPECT_EQ(rig.backend.LastFrame()[100 * 640 + 100], 0x000000u);  // page 0 is shown
    m.graphics.SetVisualPage(1);
    m.Idle();
    EXPECT_NE(rig.backend.LastFrame()[100 * 640 + 100], 0x000000u);
    m.CloseGraphics();
    m.Idle();
    // The console kept its contents during graphics mode and comes back red without being redrawn.
    EXPECT_EQ(rig.backend.LastFrame()[100 * 640 + 100], 0xAA0000u);
}

TEST(Screen, GraphicsFailsWhenNoWindowCanOpen) {
    HeadlessRig rig;
    rig.backend.SetDisplayAvailable(false);
    EXPECT_EQ(rig.machine.OpenGraphics(), GraphicsResult::NotDetected);
    EXPECT_EQ(rig.machine.LastGraphicsResult(), GraphicsResult::NotDetected);
    EXPECT_FALSE(rig.machine.InGraphicsMode());
    // Registering a driver needs no window, so it succeeds even here.
    EXPECT_EQ(rig.machine.RegisterDriver("EGAVGA"), GraphicsResult::Ok);
}

TEST(Printer, RecordsBytesWhileReady) {
    HeadlessRig rig;
    EXPECT_TRUE(rig.machine.PrinterWrite(std::string_view("\r\n\xC9\xCD", 4)));
    rig.backend.printerReady = false;
    EXPECT_FALSE(rig.machine.PrinterWrite("lost"));
    // The refused text left no trace, and the bytes beyond ASCII arrive unchanged.
    EXPECT_EQ(rig.backend.printed, std::string_view("\r\n\xC9\xCD", 4));
}

// A printer that takes one byte at every `every`-th attempt and nothing in between.
class TricklePrinter : public HeadlessBackend {
public:
    explicit TricklePrinter(int every) : every(every) {}
    std::ptrdiff_t PrinterWrite(std::string_view bytes) override {
        // Returning 0 means that no byte was taken, and the caller has to offer the same bytes
        // again. With every = 3 the attempts 3, 6, 9 and 12 succeed.
        if (++attempts % every != 0) return 0;
        // Passes on one byte however many are offered, and the result tells the caller how far it
        // got.
        return HeadlessBackend::PrinterWrite(bytes.substr(0, 1));
    }

private:
    int every, attempts = 0;
};

// The printer's bytes are waited for on the virtual clock: a slow printer gets them all, in
// order; one that takes no byte for 3 seconds is not ready.
TEST(Printer, WaitsAFewSecondsForEachByte) {
    struct Case {
        int every;  // attempts 10 ms apart
        bool ok;
        std::int64_t minMs, maxMs;
    };
    // The limit of 3 seconds applies to one byte, not to the whole text. At 250 attempts a byte
    // takes about 2.5 s, so four take about 10 s and succeed. At 400 the first byte would need
    // about 4 s, and the machine gives up after 3.
    const Case cases[] = {
        {1, true, 0, 50}, {3, true, 80, 150}, {250, true, 9900, 10100}, {400, false, 3000, 3100}};
    const std::string_view bytes("\r\n\xC9\xCD", 4);
    for (const Case& c : cases) {
        TricklePrinter backend(c.every);
        Machine machine(backend);
        const std::int64_t start = backend.NowMs();
        EXPECT_EQ(machine.PrinterWrite(bytes), c.ok) << c.every;
        EXPECT_EQ(backend.printed, c.ok ? bytes : "") << c.every;
        EXPECT_GE(backend.NowMs() - start, c.minMs) << c.every;
        EXPECT_LE(backend.NowMs() - start, c.maxMs) << c.every;
    }
    HeadlessRig rig;
    rig.backend.printerStalled = true;
    EXPECT_FALSE(rig.machine.PrinterWrite("\r\n"));
    // The rig's clock starts at noon, so exactly the 3 seconds of waiting have been added.
    EXPECT_EQ(rig.backend.NowMs(), 12 * 3600 * 1000 + 3000);
}

TEST(Program, ExitAndStdoutAreRecorded) {
    HeadlessRig rig;
    rig.machine.WriteStdout(Cp437<30>("EGA/VGA: Grafik nicht gefunden"));
    EXPECT_EQ(rig.backend.stdoutLines, std::vector<std::string>{"EGA/VGA: Grafik nicht gefunden"});
    try {
        // Exit leaves by throwing ProgramExit with the code, so the line after it is reached only
        // if it failed to.
        rig.machine.Exit(1);
        FAIL() << "Exit returned";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.code, 1);
    }
}

TEST(Random, RandomizeSeedsFromTheTimeOfDay) {
    // The third clock is one hundredth of a second ahead, the smallest step the time of day has;
    // that must already give another state.
    HeadlessRig a({10, 20, 30, 40}), b({10, 20, 30, 40}), c({10, 20, 30, 41});
    a.machine.Randomize();
    b.machine.Randomize();
    c.machine.Randomize();
    EXPECT_EQ(a.machine.random.State(), b.machine.random.State());
    EXPECT_NE(a.machine.random.State(), c.machine.random.State());
}

TEST(Script, ExhaustedWaitNamesWhatIsOnScreen) {
    HeadlessRig rig;
    // Limits how long a wait may idle without a key, here 60 virtual seconds. After that ReadKey
    // throws instead of waiting on.
    rig.backend.SetMaxIdleMs(60 * 1000);
    rig.machine.console.WriteLn(Cp437<30>("Lokomotive wählen"));
    rig.backend.Keys("1");
    EXPECT_EQ(rig.machine.ReadKey(), '1');
    try {
        rig.machine.ReadKey();
        FAIL() << "the wait did not fail";
    } catch (const ScriptExhausted& e) {
        // The message holds readable UTF-8, although the console was given CP437 bytes.
        EXPECT_NE(std::string(e.what()).find("Lokomotive wählen"), std::string::npos) << e.what();
    }
    EXPECT_GE(rig.backend.NowMs(), 12 * 3600 * 1000 + 60 * 1000);
    EXPECT_LT(rig.backend.NowMs(), 12 * 3600 * 1000 + 61 * 1000);

    ASSERT_EQ(rig.machine.OpenGraphics(), GraphicsResult::Ok);
    rig.machine.graphics.OutTextXY(320, 100, Cp437<20>("Weiter ==> [Taste]"));
    try {
        rig.machine.ReadKey();
        FAIL() << "the wait did not fail";
    } catch (const ScriptExhausted& e) {
        // In graphics mode the message names the texts drawn, with the point they were given.
        EXPECT_NE(std::string(e.what()).find("Weiter ==> [Taste]@320,100"), std::string::npos)
            << e.what();
    }
}

TEST(Script, ConsoleScreensAreRecordedAtEachWait) {
    HeadlessRig rig;
    rig.backend.Keys("abc");
    Console& console = rig.machine.console;
    console.Write("eins");
    rig.machine.ReadKey();
    console.Write("");  // a write that changes nothing records nothing new
    rig.machine.ReadKey();
    console.ClrScr();
    console.Write("zwei");
    rig.machine.ReadKey();
    // Three waits, two screens: the second wait found the console unchanged.
    ASSERT_EQ(rig.backend.consoleScreens.size(), 2u);
    // A recorded row ends after its last character, without the blanks that fill the rest of the
    // line.
    EXPECT_EQ(rig.backend.consoleScreens[0].substr(0, 5), "eins\n");
    EXPECT_EQ(rig.backend.consoleScreens[1].substr(0, 5), "zwei\n");
}

TEST(Script, LoopsThatNeverWaitFailInsteadOfHanging) {
    HeadlessRig rig;
    // Polling does not move the virtual clock, so the backend has to end such a loop with an
    // exception.
    EXPECT_THROW(for (;;) rig.machine.KeyPressed(), ScriptExhausted);
    const double end = rig.machine.SecondsOfDay() + 1;
    // The end lies one second ahead on a clock that stands still here, so the condition alone
    // would never become false.
    EXPECT_THROW(while (rig.machine.SecondsOfDay() < end){}, ScriptExhausted);
}

// Reads the PNG back: checks every chunk's CRC, inflates the stored blocks, checks the
// Adler-32 and compares the pixels with the last frame.
TEST(Snapshot, SavePngWritesTheLastFrame) {
    HeadlessRig rig;
    rig.machine.console.TextBackground(2);
    rig.machine.console.ClrScr();
    rig.machine.console.Write("PNG");
    // Presents the console; SavePng writes the last frame presented.
    rig.machine.Idle();
    const TempDirectory directory;
    const std::string path = directory.File("snapshot.png");
    ASSERT_TRUE(rig.backend.SavePng(path));
    std::ifstream in(path, std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    auto u8 = [&](std::size_t i) { return static_cast<std::uint8_t>(png[i]); };
    // PNG stores its numbers with the highest byte first.
    auto be32 = [&](std::size_t i) {
        return std::uint32_t{u8(i)} << 24 | std::uint32_t{u8(i + 1)} << 16 |
               std::uint32_t{u8(i + 2)} << 8 | u8(i + 3);
    };
    // The CRC-32 of PNG, bit by bit: it starts with all bits set and is inverted at the end.
    auto crc = [&](std::size_t from, std::size_t n) {
        std::uint32_t c = ~0u;
        for (std::size_t i = from; i < from + n; ++i) {
            c ^= u8(i);
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        return ~c;
    };
    std::string idat;
    std::size_t at = 8;
    std::vector<std::string> types;
    // A chunk has 12 bytes besides its data: length, type and CRC, 4 each.
    while (at + 12 <= png.size()) {
        const std::uint32_t n = be32(at);
        types.push_back(png.substr(at + 4, 4));
        // The CRC covers the type and the data but not the length, hence n + 4 bytes from at + 4.
        EXPECT_EQ(crc(at + 4, n + 4), be32(at + 8 + n)) << types.back();
        if (types.back() == "IHDR") {
            EXPECT_EQ(be32(at + 8), 640u);
            EXPECT_EQ(be32(at + 12), 350u);
        }
        if (types.back() == "IDAT") idat += png.substr(at + 8, n);
        at += 12 + n;
    }
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    std::string raw;
    // Skips the two bytes of the zlib header.
    std::size_t p = 2;
    for (bool last = false; !last;) {
        // The lowest bit marks the last block. A stored block has a header of 5 bytes: the flags,
        // the length with its low byte first, and the length inverted. At most 65535 bytes fit in
        // one, so the image needs at least 11.
        last = idat[p] & 1;
        const std::size_t n =
            static_cast<std::uint8_t>(idat[p + 1]) | static_cast<std::uint8_t>(idat[p + 2]) << 8;
        raw += idat.substr(p + 5, n);
        p += 5 + n;
    }
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    // After the last block p stands on the checksum of the unpacked data, highest byte first,
    // unlike the block lengths.
    const auto adler = static_cast<std::uint32_t>(static_cast<std::uint8_t>(idat[p])) << 24 |
                       static_cast<std::uint32_t>(static_cast<std::uint8_t>(idat[p + 1])) << 16 |
                       static_cast<std::uint32_t>(static_cast<std::uint8_t>(idat[p + 2])) << 8 |
                       static_cast<std::uint8_t>(idat[p + 3]);
    EXPECT_EQ(adler, b << 16 | a);
    // A row is one filter byte and 640 x 3 colour bytes, 1921 in all; 350 rows make 672350.
    ASSERT_EQ(raw.size(), 350u * (1 + 640 * 3));
    const std::vector<std::uint32_t>& frame = rig.backend.LastFrame();
    bool same = true;
    for (int y = 0; y < 350 && same; ++y)
        for (int x = 0; x < 640 && same; ++x) {
            // Steps over the filter byte of the row: pixel (1, 0) starts at 0 + 1 + 3 = 4.
            const std::size_t q = y * (1 + 640 * 3) + 1 + x * 3;
            same = (std::uint32_t{static_cast<std::uint8_t>(raw[q])} << 16 |
                    std::uint32_t{static_cast<std::uint8_t>(raw[q + 1])} << 8 |
                    static_cast<std::uint8_t>(raw[q + 2])) == frame[y * 640 + x];
        }
    EXPECT_TRUE(same);
    std::remove(path.c_str());
}

}  // namespace
