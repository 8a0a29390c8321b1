// Small hand-made routes, trains and locomotives for the timetable, its screens and the
// printed route book.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/route.h"
#include "driving/loco.h"
#include "driving/train.h"

namespace timetable_fixture {

// A double-track line, straight and level, with `speed` km/h as line speed and speed in force
// at every point, the start station at point 20 (stopped at) and the END station at stop
// record `end` (stopped at). No LZB, no signals.
void PlainLine(Route& route, int end, int speed = 100);

// A stop record k with its short name on point k - 3.
void AddStation(Route& route, int k, std::uint8_t kind, bool stopHere, std::string_view shortName);
void AddHalt(Route& route, int k, bool stopHere, std::string_view shortName = "Hp");

void SetSpeed(Route& route, int from, int to, int speed);  // line speed and speed in force
void SetGradient(Route& route, int from, int to, int perMille);
void SetLzb(Route& route, int from, int to);

// A locomotive without running resistance, as a multiple unit (no wagon resistance), whose
// tractive effort and adhesion never bind: traction is bounded only by the plan's acceleration.
Loco IdealLoco(double powerConstant = 1000);

// A train of the category with the given mass, length and maximum speed.
TrainData Train(std::uint8_t category, double mass, double length, std::int16_t maxSpeed);

}  // namespace timetable_fixture
