// The route-name, section-name and course-and-height dialogues with scripted line input.
#include "editor/route_properties.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/graphics_start.h"
#include "platform/headless/headless_backend.h"
#include "tests/support/screens.h"

using test_support::Lines;

namespace {

// Drives three console dialogues on a headless machine with scripted keys, then compares the
// stored values and the text the user saw. Each case builds a fresh Dialog, whose constructor
// starts graphics, and queues its keys before the call, because the dialogue reads them while it
// runs. Afterwards Done checks that the script was used up and graphics mode is back, and Screen
// or Screens turns the console text into lines. Stored names are CP437, so inputs are converted
// from UTF-8 and results compared as UTF-8.
struct Dialog {
    Dialog() {
        StartGraphics(rig->machine, screen.graphicsRegistered, screen.screenMaxX, screen.screenMaxY,
                      screen.aspectRatio);
    }
    // The console as the user saw it after the last answer.
    std::vector<std::string> Screen() const { return Lines(rig->machine.console.ScreenText()); }
    // Every console screen shown at a wait for a key, and the last one.
    std::vector<std::vector<std::string>> Screens() const {
        // The current text is added after the recorded screens, so the result is not empty and
        // front() is valid even if no wait for a key was recorded.
        std::vector<std::vector<std::string>> all;
        for (const std::string& s : rig->backend.consoleScreens) all.push_back(Lines(s));
        all.push_back(Screen());
        return all;
    }
    void Done() const {
        // A key left over means the dialogue asked fewer questions than the case scripted.
        EXPECT_EQ(rig->backend.KeysLeft(), 0u);
        EXPECT_TRUE(rig->machine.InGraphicsMode());  // graphics started again
        EXPECT_EQ(screen.graphicsRegistered, 1);
    }
    // Both members have initialisers, so rig and screen exist before the constructor body passes
    // them to StartGraphics.
    std::unique_ptr<HeadlessRig> rig = std::make_unique<HeadlessRig>();
    EditorScreen screen;
};

// Longer than the 79 characters a route name may have, so the fourth case below shows the cut.
const std::string hundred(100, 'x');

TEST(AskRouteName, KeepsReplacesCutsAndConverts) {
    struct Case {
        const char* old;
        std::string keys;
        std::string name;  // UTF-8
    };
    // Enter alone keeps the old name. A single space counts as a new name here, whereas in the
    // section dialogue a leading space deletes the entry. In "Rheim\bn€" the backspace takes away
    // the m, n replaces it, and the euro sign is stored as a question mark.
    const Case cases[] = {
        {"KBS 100", "\r", "KBS 100"},
        {"KBS 100", "Nebenbahn\r", "Nebenbahn"},
        {"", "\r", ""},
        {"KBS 100", hundred + "\r", std::string(79, 'x')},
        {"KBS 100", "Süd-Ost Äßlingen\r", "Süd-Ost Äßlingen"},
        {"KBS 100", "Rheim\bn€\r", "Rhein?"},  // editing; a character CP437 lacks
        {"KBS 100", " \r", " "},
    };
    for (const Case& c : cases) {
        Dialog d;
        RouteName name(cp437::FromUtf8(c.old));
        d.rig->backend.Keys(c.keys);
        AskRouteName(d.rig->machine, d.screen, name);
        d.Done();
        EXPECT_EQ(name.Utf8(), c.name) << c.keys;
        // The first screen is taken because it still shows the old name above the question; more
        // lines may follow the four compared here, hence the lower bound on the size.
        const auto screen = d.Screens().front();
        ASSERT_GE(screen.size(), 4u) << c.keys;
        EXPECT_EQ(screen[0], c.old);
        EXPECT_EQ(screen[1], "");
        EXPECT_EQ(screen[2], "neuer Name/Bezeichnung der Strecke ? (max. 79 Zeichen)");
        EXPECT_EQ(screen[3], "[Enter] übernimmt obigen (alten) Namen.");
    }
}

TEST(AskSectionNames, BothNamesOnOneScreen) {
    struct Case {
        std::int16_t point;
        int section;
        const char* oldLong;
        const char* oldShort;
        const char* keys;
        const char* newLong;
        const char* newShort;
    };
    // The section is the point divided by ten without remainder: 29 gives 2 and 1990 gives 199.
    // Names are cut to 20 and 3 characters, so "Langenbrückenhausen Ost" keeps the blank after its
    // 19 letters as the twentieth character, and "Lbhx" becomes "Lbh". A leading space empties the
    // entry, whatever follows it.
    const Case cases[] = {
        {20, 1, "", "", "Anfang\rAnf\r", "Anfang", "Anf"},
        {29, 2, "Mitte", "Mit", "\r\r", "Mitte", "Mit"},
        {30, 3, "Mitte", "Mit", " weg\r x\r", "", ""},
        {1990, 199, "", "", "Langenbrückenhausen Ost\rLbhx\r", "Langenbrückenhausen ", "Lbh"},
        {15, 1, "Alt", "Alt", "Groß Öhringen\rGÖ\r", "Groß Öhringen", "GÖ"},
    };
    for (const Case& c : cases) {
        Dialog d;
        SectionNames names{};
        SectionShortNames shortNames{};
        // Converted to CP437 before the cut, so that an umlaut counts as one character and not as
        // two UTF-8 bytes.
        names[c.section] = Text<20>(cp437::FromUtf8(c.oldLong));
        shortNames[c.section] = Text<3>(cp437::FromUtf8(c.oldShort));
        d.rig->backend.Keys(c.keys);
        AskSectionNames(d.rig->machine, d.screen, names, shortNames, c.point);
        d.Done();
        EXPECT_EQ(names[c.section].Utf8(), c.newLong) << c.keys;
        EXPECT_EQ(shortNames[c.section].Utf8(), c.newShort) << c.keys;
        // Every other section must still be empty, which catches a name written under a wrong
        // index.
        for (int k = 0; k < sectionCount; ++k)
            if (k != c.section) {
                ASSERT_TRUE(names[k].Empty() && shortNames[k].Empty()) << c.keys << " " << k;
            }

        // The last screen holds both questions, the short one below the long one.
        std::vector<std::string> expected;
        // With an old name the dialogue shows it first and adds the two hints; without one, only a
        // question without "neuer" is expected.
        if (*c.oldLong) {
            expected = {c.oldLong, "",
                        "neuer Name/Bezeichnung des Streckenabschnitts ? (max. 20 Zeichen)",
                        "[Enter] ohne (neuen) Eintrag übernimmt obigen (alten) Namen.",
                        "Leerzeichen am Anfang löscht den Eintrag"};
        } else {
            expected = {"Name/Bezeichnung des Streckenabschnitts ? (max. 20 Zeichen)"};
        }
        const std::string keys = c.keys;
        // The keys hold two answers, each ended by a carriage return. In "Anfang\rAnf\r" the
        // returns are at 6 and 10, so the short answer starts at 7 and is 10 - 6 - 1 = 3
        // characters long.
        const std::string typedLong = keys.substr(0, keys.find('\r'));
        const std::string typedShort =
            keys.substr(keys.find('\r') + 1, keys.rfind('\r') - keys.find('\r') - 1);
        expected.push_back("         |<-  20 Zeichen  ->|");
        // The echo shows what was typed, cut to the field, and not what is stored: " weg" stays
        // visible although the entry ends up empty.
        expected.push_back("Eingabe :" +
                           cp437::ToUtf8(Text<20>(cp437::FromUtf8(typedLong)).View()));
        expected.push_back("");
        if (*c.oldShort) {
            expected.insert(
                expected.end(),
                {c.oldShort, "", "neue Kurzbezeichnung des Streckenabschnitts ? (max. 3 Zeichen)",
                 "[Enter] ohne (neuen) Eintrag übernimmt obigen (alten) Namen.",
                 "Leerzeichen am Anfang löscht den Eintrag"});
        } else {
            expected.push_back("Kurzbezeichnung des Streckenabschnitts ? (max. 3 Zeichen)");
        }
        expected.push_back("         |=|");
        std::string shortLine =
            "Eingabe :" + cp437::ToUtf8(Text<3>(cp437::FromUtf8(typedShort)).View());
        while (!shortLine.empty() && shortLine.back() == ' ') shortLine.pop_back();
        expected.push_back(shortLine);
        std::vector<std::string> screen = d.Screen();
        // Trailing blanks are dropped from the expected lines, since an echo such as
        // "Langenbrückenhausen " ends in one and the screen lines are compared without them.
        for (std::string& line : expected)
            while (!line.empty() && line.back() == ' ') line.pop_back();
        EXPECT_EQ(screen, expected) << c.keys;
    }
}

TEST(AskCourseAndHeight, ClampsAndAsksAgainAfterNoNumber) {
    struct Case {
        float oldCourse, oldHeight;
        const char* keys;
        float course, height;
        int courseQuestions;
    };
    // A course of 360 becomes 0, negative input becomes 0, and heights above 1999 become 1999.
    // Enter alone gives 0 and does not keep the old value. "Nord" is no number and brings the
    // question again, while "270 Grad" is read as 270. In the last case the height is asked twice,
    // which the course count of 1 does not include.
    const Case cases[] = {
        {90, 100, "360\r2500\r", 0, 1999, 1},
        {90, 100, "-5\r-3\r", 0, 0, 1},
        {90, 100, "359.5\r123.4\r", 359.5f, 123.4f, 1},
        {90, 100, "359.99\r1999\r", 359.99f, 1999, 1},
        {90, 100, "\r\r", 0, 0, 1},
        {45, 100, "Nord\r270 Grad\r12\r", 270, 12, 2},
        {45, 100, "45\rx\r\r", 45, 0, 1},
    };
    for (const Case& c : cases) {
        Dialog d;
        Route route;
        // The last route point carries the start course and the lowest height in its two time
        // fields; the dialogue shows these as the old values.
        route[routePoints].arrivalTime = c.oldCourse;
        route[routePoints].departureTime = c.oldHeight;
        d.rig->backend.Keys(c.keys);
        AskCourseAndHeight(d.rig->machine, d.screen, route);
        d.Done();
        EXPECT_EQ(route.StartCourse(), c.course) << c.keys;
        EXPECT_EQ(route.LowestHeight(), c.height) << c.keys;

        const auto screens = d.Screens();
        // Only screens whose fifth line is the bare question are counted, so screens recorded
        // while an answer is being typed do not count as further questions.
        std::vector<std::string> courseLines;
        for (const auto& s : screens)
            if (s.size() == 5 && s[4] == "Neue Richtung (0..360)")  // asked, nothing typed yet
                courseLines.push_back(s[0]);
        ASSERT_EQ(static_cast<int>(courseLines.size()), c.courseQuestions) << c.keys;
        // The course is printed three characters wide, hence the blank before 45 and 90, the only
        // old courses in the table.
        EXPECT_EQ(courseLines[0], "Kompass-Kurs (Startbahnhof) : " +
                                      std::string(c.oldCourse == 45 ? " 45" : " 90"));
        if (c.courseQuestions > 1) {
            // After an answer that is no number, the repeated question shows 0 as the old course,
            // not the 45 from the route.
            EXPECT_EQ(courseLines[1], "Kompass-Kurs (Startbahnhof) :   0");
        }
        const auto first = screens.front();
        ASSERT_GE(first.size(), 5u);
        EXPECT_EQ(first[2], "(0 = Nord ... 90 = Ost ... 180 = Süd ... 270 = West ... 360 = Nord)");
        // Searching from position 0 only makes rfind a test for the start of the line, so text
        // typed behind the question does not matter.
        EXPECT_EQ(first[4].rfind("Neue Richtung (0..360)", 0), 0u) << first[4];
        std::vector<std::string> height;
        // The first screen that starts with the height line is kept, because later ones may
        // already show a changed value or typed text.
        for (const auto& s : screens)
            if (height.empty() && !s.empty() && s[0].rfind("Höhe", 0) == 0) height = s;
        ASSERT_EQ(height.size(), 3u) << c.keys;
        EXPECT_EQ(height[0], "Höhe des niedrigsten Streckenpunktes :   100 m");
        EXPECT_EQ(height[2].rfind("Neue Höhe (0..1999 m)", 0), 0u) << height[2];
    }
}

}  // namespace
