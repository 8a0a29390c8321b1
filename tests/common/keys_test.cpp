// Tests of the key helpers, the prompts, the printer check, the timed wait and the beep.
#include "common/keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/graphics_start.h"
#include "platform/headless/headless_backend.h"

namespace {

// One scripted key: plain, or extended (0 + scan code).
struct Press {
    std::uint8_t character;
    // Read by Script only when character is 0, so plain keys can leave it out.
    std::uint8_t scanCode = 0;
};
Press Ext(std::uint8_t scanCode) {
    return {0, scanCode};
}

// Queues the keys for the reads to come. They survive the flush at the start of a helper and do
// not show in KeyPressed beforehand, unlike a key from Pending.
void Script(HeadlessBackend& backend, const std::vector<Press>& presses) {
    for (const Press& p : presses)
        if (p.character == 0)
            backend.ExtendedKey(p.scanCode);
        else
            backend.Key(p.character);
}

// A key that is already waiting when the helper starts.
void Pending(HeadlessRig& rig, Press p) {
    // Due at the current virtual time, the key counts as already typed, so a helper that flushes
    // first throws it away.
    rig.backend.KeyAt(rig.backend.NowMs(), {p.character, p.scanCode});
}

TEST(ReadKeyFromSet, TakesTheFirstKeyOfTheSetUpperCased) {
    struct Case {
        const char* name;
        std::optional<Press> pending;  // waiting before the read: always discarded
        std::vector<Press> presses;
        KeySet keys;
        std::uint8_t expected;
        // Scripted keys not yet consumed. It catches a helper that reads past its answer: with x,
        // 1, n, j and the set JN, x and 1 are dropped, n returns N, and j stays, which leaves 1.
        std::size_t keysLeft;
    };
    // The key is upper-cased before the lookup, so the sets hold capitals. An extended key must be
    // dropped with both its bytes: the scan code of Up is 72, the same value as H, and that of
    // Right is 77, the same as M.
    const Case cases[] = {
        {"lower case counts as upper", {}, {{'j'}}, KeySet("JN"), 'J', 0},
        {"keys outside the set are ignored",
         {},
         {{'x'}, {'1'}, {'n'}, {'j'}},
         KeySet("JN"),
         'N',
         1},
        {"Esc and Enter", {}, {{'a'}, {'\r'}}, KeySet("\r\x1b"), '\r', 0},
        {"Esc", {}, {{27}}, KeySet("\r\x1b"), 27, 0},
        {"space", {}, {{'q'}, {' '}}, KeySet("\x1b "), ' ', 0},
        {"pending key discarded", Press{'j'}, {{'n'}}, KeySet("JN"), 'N', 0},
        {"extended Up is not H", {}, {Ext(scan::up), {'q'}}, KeySet("HQ"), 'Q', 0},
        {"extended Right is not M",
         {},
         {Ext(scan::right), Ext(scan::right), {'\r'}},
         KeySet("M\r"),
         '\r',
         0},
        {"umlaut is not upper-cased", {}, {{0x84}, {0x8E}}, KeySet("\x8E"), 0x8E, 0},
        {"sets join", {}, {{'z'}, {'b'}}, KeySet("A") + KeySet("B"), 'B', 0},
        {"added keys", {}, {{'c'}}, KeySet().Add('C').Add("DE"), 'C', 0},
    };
    for (const Case& c : cases) {
        HeadlessRig rig;
        if (c.pending) Pending(rig, *c.pending);
        Script(rig.backend, c.presses);
        EXPECT_EQ(ReadKeyFromSet(rig.machine, c.keys), c.expected) << c.name;
        EXPECT_EQ(rig.backend.KeysLeft(), c.keysLeft) << c.name;
    }
}

TEST(ReadUpperKey, UpperCasesOnlyAToZ) {
    // The backquote and the brace are the direct neighbours of a and z in ASCII, so they catch a
    // range that is one too wide at either end.
    const std::uint8_t cases[][2] = {{'a', 'A'}, {'z', 'Z'}, {'Q', 'Q'},   {'1', '1'},
                                     {'`', '`'}, {'{', '{'}, {0x81, 0x81}, {13, 13}};
    for (const auto& c : cases) {
        HeadlessRig rig;
        rig.backend.Key(c[0]);
        EXPECT_EQ(ReadUpperKey(rig.machine), c[1]) << int(c[0]);
    }
}

// The pending a is flushed, b is returned, and c must remain, since one call takes one key.
TEST(ReadKeyFlushed, DiscardsWaitingKeysThenReadsOne) {
    HeadlessRig rig;
    Pending(rig, {'a'});
    rig.backend.Keys("bc");
    EXPECT_EQ(ReadKeyFlushed(rig.machine), 'b');
    EXPECT_EQ(rig.backend.KeysLeft(), 1u);
}

TEST(PollKey, TakesAWaitingKeyAndNeverBlocks) {
    struct Case {
        const char* name;
        std::optional<Press> waiting;
        // The presets make an untouched output visible. With no key both must keep their values; a
        // plain key overwrites key alone; an extended key sets key to 0 and ext to the scan code.
        // A preset key of 0 must not be mistaken for an extended key just read, or the poll would
        // wait for a second byte.
        std::uint8_t presetKey, presetExt;
        std::uint8_t key, ext;
    };
    const Case cases[] = {
        {"no key leaves both", {}, '~', 'e', '~', 'e'},
        {"no key with preset 0 does not wait", {}, 0, 'e', 0, 'e'},
        {"plain key, ext untouched", Press{'a'}, '~', 'e', 'a', 'e'},
        {"extended key", Ext(scan::f1), '~', 'e', 0, scan::f1},
    };
    for (const Case& c : cases) {
        HeadlessRig rig;
        rig.backend.SetMaxIdleMs(0);  // any wait fails
        if (c.waiting) Pending(rig, *c.waiting);
        std::uint8_t key = c.presetKey, ext = c.presetExt;
        PollKey(rig.machine, key, ext);
        EXPECT_EQ(key, c.key) << c.name;
        EXPECT_EQ(ext, c.ext) << c.name;
        EXPECT_FALSE(rig.machine.KeyPressed()) << c.name;
    }
}

// F10 arrives as two bytes. If the helper took just the first, the scan code would still be
// waiting and KeyPressed would be true; b must stay for the next read.
TEST(WaitForKey, DiscardsWholeExtendedKeysAndWhatWasWaiting) {
    HeadlessRig rig;
    Pending(rig, {'a'});
    rig.backend.ExtendedKey(scan::f10);
    rig.backend.Keys("b");
    WaitForKey(rig.machine);
    EXPECT_FALSE(rig.machine.KeyPressed());
    EXPECT_EQ(rig.backend.KeysLeft(), 1u);
    EXPECT_EQ(ReadKeyFlushed(rig.machine), 'b');
}

TEST(Prompts, ContinueOnTheTextScreen) {
    HeadlessRig rig;
    // Starting in column 5 gives the four leading blanks in the row text expected below.
    rig.machine.console.GotoXY(5, 24);
    rig.backend.Keys("x");
    PromptContinueText(rig.machine);
    EXPECT_EQ(rig.machine.console.RowText(24), "    Weiter ==> [Taste]");
    EXPECT_EQ(rig.machine.console.WhereY(), 24);  // no line end
    EXPECT_EQ(rig.backend.KeysLeft(), 0u);
}

TEST(Prompts, ContinueOnTheGraphicsPage) {
    HeadlessRig rig;
    std::int16_t registered = 0, maxX = 0, maxY = 0;
    double aspect = 0;
    StartGraphics(rig.machine, registered, maxX, maxY, aspect);
    // The prompt is expected to draw in the colour its caller has set, so 14 must come back in the
    // log.
    rig.machine.graphics.SetColor(14);
    rig.backend.ExtendedKey(scan::down);
    PromptContinueAt(rig.machine, 320, 330);
    // An assertion that ends the test, because the lines below index the first entry.
    ASSERT_EQ(rig.backend.texts.size(), 1u);
    const DrawnText& text = rig.backend.texts[0];
    EXPECT_EQ(text.text, "Weiter ==> [Taste]");
    EXPECT_EQ(text.x, 320);
    EXPECT_EQ(text.y, 330);
    EXPECT_EQ(text.colour, 14);
    EXPECT_EQ(text.font, Font::Small);
    EXPECT_FALSE(rig.machine.KeyPressed());
}

TEST(Prompts, AskYesNoWritesTheAnswerAfterThePrompt) {
    struct Case {
        const char* keys;
        bool answer;
        const char* row;
    };
    // Keys other than J and N are skipped without an echo: in the last row Enter, the blanks and y
    // leave no trace before n answers.
    const Case cases[] = {
        {"j", true, "Speichern? [J]/[N] J"},
        {"xN", false, "Speichern? [J]/[N] N"},
        {"\r y n", false, "Speichern? [J]/[N] N"},
    };
    for (const Case& c : cases) {
        HeadlessRig rig;
        rig.machine.console.Write("Speichern?");
        rig.backend.Keys(c.keys);
        EXPECT_EQ(AskYesNo(rig.machine), c.answer) << c.keys;
        EXPECT_EQ(rig.machine.console.RowText(1), c.row) << c.keys;
        // The prompt takes 10 columns, the choice with its blanks 9 and the answer 1, so the
        // cursor stands in column 21.
        EXPECT_EQ(rig.machine.console.WhereX(), 21) << c.keys;
    }
}

// A printer that becomes ready at a given attempt (0: never).
class CountingPrinter : public HeadlessBackend {
public:
    int readyFrom = 0;
    int attempts = 0;
    std::ptrdiff_t PrinterWrite(std::string_view bytes) override {
        ++attempts;
        // Readiness is set before the base class writes, so the attempt numbered readyFrom already
        // succeeds: with 2, the first write fails and the second gets through.
        printerReady = readyFrom > 0 && attempts >= readyFrom;
        return HeadlessBackend::PrinterWrite(bytes);
    }
};

TEST(Printer, WaitForPrinterRetriesUntilReadyOrQuit) {
    struct Case {
        int readyFrom;
        const char* keys;
        bool ok;
        int attempts;
        std::size_t keysLeft;
    };
    // One attempt comes before the request, then one for each W and a last one for Q; other keys
    // cost none. So wwQ on a dead printer makes 1 + 2 + 1 = 4. With readyFrom 3 and wq, the test
    // after Q is the third and succeeds, so the result is true in spite of Q.
    const Case cases[] = {
        {1, "", true, 1, 0},                             // ready at once: no request
        {0, "xq", false, 2, 0},                          // Q gives up after one more test
        {0, "wwQ", false, 4, 0}, {2, "wq", true, 2, 1},  // W: ready now
        {3, "wq", true, 3, 0},                           // ready meanwhile: Q reports it
        {2, "q", true, 2, 0},
    };
    for (const Case& c : cases) {
        // The rig is put together by hand because the machine needs the counting backend.
        CountingPrinter backend;
        Machine machine(backend);
        backend.Attach(machine);
        backend.readyFrom = c.readyFrom;
        backend.Keys(c.keys);
        const std::string label = std::to_string(c.readyFrom) + "/" + c.keys;
        EXPECT_EQ(WaitForPrinter(machine), c.ok) << label;
        EXPECT_EQ(backend.attempts, c.attempts) << label;
        EXPECT_EQ(backend.KeysLeft(), c.keysLeft) << label;
        // The test itself prints a line end, so success leaves exactly one, however many attempts
        // failed before it.
        EXPECT_EQ(backend.printed, c.ok ? "\r\n" : "") << label;
        // More than one attempt means that the first failed, and that is when the request appears
        // on rows 1 and 2.
        const bool asked = c.attempts > 1;
        EXPECT_EQ(machine.console.RowText(1), asked ? "Bitte Drucker druckbereit machen !" : "")
            << label;
        EXPECT_EQ(machine.console.RowText(2),
                  asked ? "Dann : [W]...Weiter  oder  [Q]...(Drucken) abbrechen (Quit)" : "")
            << label;
    }
}

// A printer that takes no byte (a FIFO whose reader does not read) shows the request after a
// few seconds of the virtual clock; Q gives up after one more test.
TEST(Printer, StalledPrinterShowsTheRequest) {
    HeadlessRig rig;
    rig.backend.printerStalled = true;
    rig.backend.Keys("q");
    const std::int64_t start = rig.backend.NowMs();
    EXPECT_FALSE(WaitForPrinter(rig.machine));
    EXPECT_EQ(rig.machine.console.RowText(1), "Bitte Drucker druckbereit machen !");
    EXPECT_EQ(rig.backend.KeysLeft(), 0u);
    EXPECT_EQ(rig.backend.printed, "");
    // The bound covers both stalled tests, the one before the request and the one after Q.
    EXPECT_LT(rig.backend.NowMs() - start, 10000);
}

TEST(Printer, ReadyWritesAnEmptyLine) {
    HeadlessRig rig;
    EXPECT_TRUE(PrinterReady(rig.machine));
    EXPECT_EQ(rig.backend.printed, "\r\n");
    // A failed check must add nothing, so the output still holds the one line end of the first
    // check.
    rig.backend.printerReady = false;
    EXPECT_FALSE(PrinterReady(rig.machine));
    EXPECT_EQ(rig.backend.printed, "\r\n");
}

TEST(WaitKeyOrTimeout, EndsWithAKeyOrOnTheSecondsOfTheDay) {
    constexpr std::int64_t day = 86400000;
    struct Case {
        const char* name;
        TimeOfDay start;
        std::int32_t seconds;
        std::optional<std::int64_t> keyAfterMs;
        std::int64_t endsAfterMs;
    };
    // The wait ends once the second of the day exceeds start plus seconds. From 18:15:00 that is
    // 65700 + 15 = 65715, passed at 65716, after 16000 ms; starting at .99 saves 990 ms of it.
    // From 23:59:50 the limit is 86405, beyond the last second 86399, so a key has to end the
    // wait. From 23:59:40 it is 86395, still reached before midnight.
    const Case cases[] = {
        {"18:15:00, no key", {18, 15, 0, 0}, 15, {}, 16000},
        {"18:15:00.99, no key", {18, 15, 0, 99}, 15, {}, 15010},
        {"no seconds", {18, 15, 0, 0}, 0, {}, 1000},
        {"key", {18, 15, 0, 0}, 15, 3000, 3000},
        {"23:59:50 waits past midnight for a key", {23, 59, 50, 0}, 15, 20 * 60000, 20 * 60000},
        {"23:59:40 ends before midnight", {23, 59, 40, 0}, 15, {}, 16000},
    };
    for (const Case& c : cases) {
        HeadlessRig rig(c.start);
        const std::int64_t startMs = rig.backend.NowMs();
        Pending(rig, {'a'});  // waiting before: discarded, does not end the wait
        if (c.keyAfterMs) rig.backend.KeyAt(startMs + *c.keyAfterMs, {'k', 0});
        WaitKeyOrTimeout(rig.machine, c.seconds);
        EXPECT_EQ(rig.backend.NowMs() - startMs, c.endsAfterMs) << c.name;
        EXPECT_FALSE(rig.machine.KeyPressed()) << c.name;
        EXPECT_LT(rig.backend.NowMs(), startMs + day) << c.name;
    }
}

TEST(Beep, TwoTonesThenSilenceOnlyWhenOn) {
    bool beepOn = false;
    EnableBeep(beepOn);
    EXPECT_TRUE(beepOn);
    {
        HeadlessRig rig;
        // Taken before the call, because the beep moves the virtual clock on by the length of its
        // tones.
        const std::int64_t t0 = rig.backend.NowMs();
        Beep(rig.machine, beepOn);
        // Frequency 0 is silence. Without that last event the second tone would go on sounding.
        const std::vector<std::pair<std::int64_t, int>> expected = {
            {t0, 400}, {t0 + 75, 300}, {t0 + 150, 0}};
        std::vector<std::pair<std::int64_t, int>> tones;
        for (const ToneEvent& e : rig.backend.tones) tones.emplace_back(e.timeMs, e.frequencyHz);
        EXPECT_EQ(tones, expected);
    }
    DisableBeep(beepOn);
    EXPECT_FALSE(beepOn);
    {
        HeadlessRig rig;
        const std::int64_t t0 = rig.backend.NowMs();
        Beep(rig.machine, beepOn);
        // Switched off, the beep still sends the silence, at once and without the two tones or
        // their delay.
        ASSERT_EQ(rig.backend.tones.size(), 1u);
        EXPECT_EQ(rig.backend.tones[0].timeMs, t0);
        EXPECT_EQ(rig.backend.tones[0].frequencyHz, 0);
    }
}

}  // namespace
