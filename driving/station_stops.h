// The stops and the timetable of the drive: the cab message's stop sequence, late events, the
// delay with which signals clear, and the ends at the destination, for a stop missed, a start
// before the departure order and a train far behind its timetable.
//
// Words used here:
// - stop record k: the point that carries a stop; a train of length class c stands at it with
//   its head at k - 4 + c, so the stop record of a head at h is h + 4 - c;
// - late test: the comparison of the time of day with a planned time at a main signal or a
//   stopping place, made across midnight.
#pragma once

#include <cstdint>

#include "common/route.h"
#include "driving/drive_state.h"
#include "platform/text.h"

// The texts of the cab message line; the stop sequence compares them byte by byte.
inline constexpr Text<40> waitForOrderText = Cp437<40>("Abfahrauftrag abwarten");
inline constexpr Text<40> departText = Cp437<40>("Abfahren");
inline constexpr Text<40> stopAheadText = Cp437<40>("Halten kurz vor H");
inline constexpr Text<40> runFasterText = Cp437<40>("Fahrzeit kürzen");
inline constexpr Text<40> blankMessageText = Cp437<40>(" ");

// What the step reads of one pass.
struct StationInputs {
    std::int16_t headPoint = 0;
    std::int16_t speedKmh = 0;
    std::int16_t maxSpeed = 0;  // km/h, the train's
    std::int16_t lengthClass = 1;
    double simTime = 0;  // s of day
    std::uint8_t category = 0;
};

// The downgrade message of a freight train: "Gefälle max " + limit in 3 columns + " km/h".
Text<40> DowngradeText(int limit);

// One pass of the stop sequence. Reads and clears `stopHere` of the stop records; writes the
// end of the drive, the late count, the cab message, the departure-order time (s of day) and
// the current delay.
void UpdateStationMessage(Route& route, bool& endFlag, EndReason& endReason,
                          Punctuality& punctuality, double& departureOrderTime, StationInputs in);
