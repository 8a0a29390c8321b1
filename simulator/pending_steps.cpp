// The steps of the drive that do nothing yet.
#include "simulator/pending_steps.h"

namespace pending {

// Gives the steps bodies that return at once, so the code calling them links and runs with nothing
// changed. An argument passed by reference comes back with the value it went in with, nothing is
// drawn and no key is awaited. The parameters have no names because no body reads them. Their
// types must match the header exactly: a type changed only here would define a separate overload,
// and a call made through the header would then fail to link.
void UpdateSignalAspects(Route&, bool, std::int16_t, std::int16_t, double, double) {}
void UpdateStationMessage(Route&, bool&, std::int16_t&, std::int16_t&, Text<40>&, double&, double&,
                          std::int16_t, std::int16_t, std::int16_t, std::int16_t, double,
                          std::uint8_t) {}
void VigilanceMagnetStep(RoutePoint&, RoutePoint&, RoutePoint&, TrainData&, bool&, bool&, bool&,
                         bool&, double&, double&, double, std::int16_t, bool) {}
// Brake command and power setting are among the references, so with this body the values the
// caller has put there stand.
void LzbSupervision(Route&, Loco&, std::int16_t&, std::int16_t&, std::int16_t&, std::int16_t&,
                    std::int16_t&, std::int16_t&, std::int16_t&, std::int16_t&, std::int16_t&,
                    std::int16_t&, bool&, std::int16_t, std::int16_t, std::int16_t, std::int16_t,
                    std::int16_t, double, double, double, double, double, bool) {}
// Both flags and the five numbers stay as they were. RunDrive therefore sets the drive's
// tiltSupervision to false itself.
void ResetLzbState(std::int16_t&, std::int16_t&, std::int16_t&, std::int16_t&, std::int16_t&, bool&,
                   bool&) {}
void TallyKilometre(std::array<std::int16_t, 3>&, std::array<std::int16_t, 3>&, std::int16_t) {}
void ShowRunEvaluation(Machine&, Route&, std::array<std::int16_t, 3>&, std::int16_t, std::int16_t,
                       std::int16_t, std::int16_t, std::int16_t, double, double, double, double,
                       std::uint8_t) {}
void ShowRunDiagrams(Machine&, Route&, std::array<float, routePoints + 1>&,
                     std::array<std::int16_t, routePoints + 1>&,
                     std::array<std::int16_t, routePoints + 1>&, const Loco&, double, std::int16_t,
                     std::int16_t, std::int16_t, std::int16_t) {}
void DaylightPaletteStep(Machine&, std::int16_t&, std::int16_t&, double, double, double, double,
                         bool) {}
// The two results keep the caller's values, so they need a value before the call if they are read
// after it.
void ComputeSunTimes(Machine&, double&, double&) {}
// Takes no number from the random source, so the sequence goes on as if this had not been called.
void MakeSceneryBytes(RandomSource&, std::array<std::uint8_t, 160>&) {}
void DrawCabFahrplanHeader(Machine&, const Loco&, const TrainData&) {}
void DrawCabFahrplanList(Machine&, const Route&, std::int16_t) {}
void DrawInstrumentDials(Machine&, const Loco&, double) {}
void UpdateInstruments(Machine&, const Loco&, const TrainData&, const Text<40>&, const Text<20>&,
                       double, double, double, double, std::int16_t, std::int16_t, std::int16_t,
                       std::int16_t, bool, bool, bool, bool, bool, bool, bool, bool, std::int16_t,
                       std::int16_t, std::int16_t, std::int16_t, std::int8_t, std::int16_t, bool,
                       bool, bool, bool, std::uint8_t) {}
void ComputeCabRowFactors(double, double, std::int16_t, bool) {}
void ComputeCabRowOffsets(const Route&, std::int16_t) {}
void ComputeCabRowGeometry(const Route&, const Loco&, std::int16_t) {}
void DrawCabView(Machine&, const Route&, const std::array<std::uint8_t, 160>&, std::int16_t,
                 std::int16_t, bool, bool, std::uint8_t, double) {}
void DrawCabOverlay(Machine&, bool, bool, bool, bool, bool, bool, bool, double, double, double,
                    const Loco&) {}

}  // namespace pending
