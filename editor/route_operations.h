// The route operations of the editor: the consistency pass, station tracks, turnouts and main
// signals, the fix-up after loading, stations and halts, single and double track, speeds,
// curves and gradients, tunnels, bridges and level crossings, scattered scenery and mirroring.
//
// Every operation works on the route in place. A refusal changes nothing; most refusals sound
// the beep (when the beep switch is on), some are silent, as each operation says. Operations
// that change the route end with the consistency pass (NormalizeRoute) with repeaters on.
//
// Words used here:
// - stop: a point whose `station` or `halt` flag is set (the stop record);
// - slot: a track of a point, 0 main track 1 (right, +2 m), 1 main track 2 (left, -2 m),
//   2 track C (left of a station), 3 track D (right of a station);
// - a point outside 1 .. 2040 reads as nothing there: no track, stop, signal or scenery.
#pragma once

#include <cstdint>

#include "common/route.h"
#include "common/route_names.h"
#include "generator/generator.h"

class Machine;

// What the operations use besides the route and its names.
struct EditTools {
    Machine& machine;               // beep, progress pixels, the side question, the conversion page
    RandomSource& random;           // every draw, in the order the operations make them
    bool& beepOn;                   // the switch of the beep
    const NameParts& namePrefixes;  // the syllables of new station names
    const NameParts& nameSuffixes;
};

// The largest |curvature| a line speed allows: 13 up to 80 km/h ... 1 at 250 km/h and at
// every speed not in the table.
int CurvatureLimit(int lineSpeed);

// Consistency pass.
// Station and turnout signals, crossover marks and distant signals, with progress pixels.
void DeriveSignals(Machine& machine, Route& route);
// Brings the route back into a consistent state after any change: signals, clamps of speeds
// and curvature, turnout speeds per signal block, LZB, tunnel terrain, level crossings on fast
// line, continuous tracks, platforms, boards, repeaters (when withRepeaters), junction signals
// and signal types.
void NormalizeRoute(const EditTools& tools, Route& route, const SectionShortNames& shortNames,
                    bool withRepeaters);

// Station tracks, turnouts and main signals.
// The station record at p with its crossovers (and, for the start station, its sidings); no
// checks, the caller keeps p within 16 .. 2030.
void LayStationTracks(Route& route, int p, int kind);
// A crossover or siding of slot 2 (track C, left) or 3 (track D, right) starting at point c.
void AddTurnout(const EditTools& tools, Route& route, const SectionShortNames& shortNames, int c,
                int slot);
void PlaceMainSignal(const EditTools& tools, Route& route, const SectionShortNames& shortNames,
                     int p);
void RemoveMainSignal(const EditTools& tools, Route& route, const SectionShortNames& shortNames,
                      int p);

// Fix-up after every load and every new route: the line behind the END station, its exit
// signal at 1993, and for a route of version 2.10 (menuKey '1') the conversion page.
void FinishRouteSetup(const EditTools& tools, Route& route, const SectionShortNames& shortNames,
                      std::uint8_t menuKey);

// Stations and halts. kind: 9 END, 2 intermediate, 0 passing station.
void PlaceStation(const EditTools& tools, Route& route, SectionNames& sectionNames,
                  SectionShortNames& shortNames, int point, int kind);
void RemoveStation(const EditTools& tools, Route& route, const SectionShortNames& shortNames,
                   int point);
void PlaceHalt(const EditTools& tools, Route& route, const SectionShortNames& shortNames,
               int point);
void RemoveHalt(const EditTools& tools, Route& route, const SectionShortNames& shortNames,
                int point);

// Single and double track. automatic: the side is drawn at random and a refused start is silent.
void MakeSingleTrack(const EditTools& tools, Route& route, const SectionShortNames& shortNames,
                     int point, bool automatic);
void MakeDoubleTrack(const EditTools& tools, Route& route, const SectionShortNames& shortNames,
                     int point);

// Speed limits, curves and gradients. speed: 80, 90, 100, 110, 120, 130, 140, 160, 200 or 250
// km/h; direction -1 left, 0 straight, +1 right; strength 1 .. 3; delta -2 or +2 per mille.
void SetSpeedLimit(const EditTools& tools, Route& route, const SectionShortNames& shortNames,
                   int point, int speed);
void SetCurve(const EditTools& tools, Route& route, const SectionShortNames& shortNames, int point,
              int direction, int strength);
void ChangeGradient(const EditTools& tools, Route& route, const SectionShortNames& shortNames,
                    int point, int delta);
// The turnout speed of a line speed asked for: 30 up to 100 km/h ... 100 at 250 km/h.
int TurnoutSpeedFor(int lineSpeed);

// Tunnels, bridges and level crossings at a point.
void PlaceTunnel(const EditTools& tools, Route& route, const SectionShortNames& shortNames,
                 int point);
void ShortenTunnel(const EditTools& tools, Route& route, const SectionShortNames& shortNames,
                   int point);
void PlaceBridge(const EditTools& tools, Route& route, const SectionShortNames& shortNames,
                 int point);
void RemoveBridge(const EditTools& tools, Route& route, const SectionShortNames& shortNames,
                  int point);
void PlaceLevelCrossing(const EditTools& tools, Route& route, const SectionShortNames& shortNames,
                        int point);
void RemoveLevelCrossing(const EditTools& tools, Route& route, const SectionShortNames& shortNames,
                         int point);

// Scattered scenery.
// Trees sown anew beside the open line, then the consistency pass.
void ScatterTrees(const EditTools& tools, Route& route, const SectionShortNames& shortNames);
// Terrain levels rolled smoothly along the line (five passes); no consistency pass.
void ScatterTerrain(RandomSource& random, Route& route);
// Lineside buildings on from .. to for the sides asked for; generatorMode puts them near
// platforms. No consistency pass.
void ScatterLinesideObjects(RandomSource& random, Route& route, int from, int to, bool left,
                            bool right, bool generatorMode);

// Mirroring: the stretch from 12 points before the start station to 7 points after the END
// station is reversed; cursor follows its point. Beeps and changes nothing when the stretch
// cannot be mirrored.
void MirrorRoute(const EditTools& tools, Route& route, SectionNames& sectionNames,
                 SectionShortNames& shortNames, std::int16_t& cursor);
// Clears a structure that starts right after point i (used by mirroring).
void ClearObjectBeforeCrossing(Route& route, const SectionShortNames& shortNames, int i);
