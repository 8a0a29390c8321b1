// Trackside boards: gradient changes, stop names, stop boards, passing stations, speed boards.
#include <cstdlib>
#include <string_view>

#include "generator/generator.h"

namespace {

constexpr auto fallText = Cp437<3>("\\/");
constexpr auto riseText = Cp437<3>("/\\");
constexpr auto startText = Cp437<3>("SBf");
constexpr auto endText = Cp437<3>("EBf");
constexpr auto otherStationText = Cp437<3>("ZBf");
constexpr auto haltText = Cp437<3>("Hp");
constexpr auto passingText = Cp437<3>("Übf");
constexpr std::uint8_t announcementMark = 253, limitMark = 251;

void SetBoard(RoutePoint& point, const Text<3>& text) {
    point.board = true;
    point.boardText = text;
}

// Track C or D lies 3 to 7 m from the centre line on this point (within a turnout); with
// `present` only a track that is there counts.
bool InTurnout(const RoutePoint& p, bool present) {
    for (int slot = 2; slot <= 3; ++slot) {
        const int offset = std::abs(p.trackOffset[slot]);
        if ((!present || p.trackPresent[slot]) && offset >= 3 && offset <= 7) return true;
    }
    return false;
}

// The short name of a section, or the fallback when it is empty.
Text<3> NameOr(const SectionShortNames& shortNames, int section, const Text<3>& fallback) {
    return shortNames[section].Empty() ? fallback : shortNames[section];
}

// The first point from `start` backwards that lies in no turnout and has no board; point 1 at the
// latest.
int FreePoint(const Route& route, int start) {
    int m = start;
    while (m >= 2 && (InTurnout(route[m], false) || route[m].board)) --m;
    return m;
}

// A speed board: the mark followed by the speed in tens.
Text<3> SpeedText(std::uint8_t mark, int speed) {
    Text<3> text = Text<3>::Char(mark);
    const int tens = speed / 10;
    if (tens >= 10) text += static_cast<char>('0' + tens / 10);
    text += static_cast<char>('0' + tens % 10);
    return text;
}

}  // namespace

void PlaceBoards(Route& route, const SectionShortNames& sectionShortNames) {
    for (int i = 5; i <= 2020; ++i) {
        RoutePoint& point = route[i];
        const int before = route[i - 1].gradient;
        if (before != point.gradient && before == route[i - 2].gradient &&
            !InTurnout(point, true)) {
            if (route[i + 2].gradient < before - 4)
                SetBoard(point, fallText);
            else if (route[i + 2].gradient > before + 4)
                SetBoard(point, riseText);
        }

        for (int k = 6; k >= 3; --k) {
            const RoutePoint& stop = route[i + k];
            const int section = (i + k - 3) / 10;
            if (stop.station && stop.stationKind > 0) {
                const Text<3>& fallback = stop.stationKind == startStation ? startText
                                          : stop.stationKind == endStation ? endText
                                                                           : otherStationText;
                SetBoard(point, NameOr(sectionShortNames, section, fallback));
            }
            if (stop.halt && k < 6) SetBoard(point, NameOr(sectionShortNames, section, haltText));
        }

        for (int k = 1; k <= 4; ++k) {
            const RoutePoint& stop = route[i - k + 3];
            if ((stop.station && stop.stationKind > 0) || (stop.halt && k < 4)) {
                Text<3> text("H");
                text += static_cast<char>('0' + k);
                SetBoard(point, text);
            }
        }

        const RoutePoint& ahead = route[i + 3];
        const RoutePoint& behind = route[i - 1];
        if ((ahead.station && ahead.stationKind == passingStation) ||
            (behind.station && behind.stationKind == passingStation))
            SetBoard(point, NameOr(sectionShortNames, i / 10, passingText));
    }

    for (int i = 10; i <= 2010; ++i) {
        const int speed = route[i + 20].lineSpeed;
        if (speed < route[i + 19].lineSpeed && speed < 160)
            SetBoard(route[FreePoint(route, i)], SpeedText(announcementMark, speed));
    }
    for (int i = 10; i <= 2010; ++i) {
        const int speed = route[i].lineSpeed;
        if (speed < route[i - 1].lineSpeed && speed < 160)
            SetBoard(route[FreePoint(route, i)], SpeedText(limitMark, speed));
    }
}
