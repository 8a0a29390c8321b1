// Hand-made lines and locomotives for the tests of the train set-up, the track choice and the
// mass check.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/route.h"
#include "driving/loco.h"

namespace train_fixture {

// Track slots as the route points hold them.
inline constexpr int main1 = 0, main2 = 1, trackC = 2, trackD = 3;

// A single-track line (main track 1 only), straight and level, line speed `speed` and
// turnout speed 40 km/h; start station at stop record 20 and END station at stop record
// `end`. Track offsets: main 1 +2 m, main 2 -2 m, C -6 m, D +6 m.
void PlainLine(Route& route, int end = 1900, int speed = 80);

// A stop record at k; kind 0 passing, 1 start, 2..8 intermediate, 9 END.
void AddStation(Route& route, int k, std::uint8_t kind, bool withC = false, bool withD = false);
void AddHalt(Route& route, int k);

// A siding on slot `track` from point `from` to point `to`, meeting `joins` (a main slot) at
// both ends: present from..to, offset equal to the main track's at from and to.
void AddSiding(Route& route, int track, int from, int to, int joins = main1);

void SetGradient(Route& route, int from, int to, int perMille);

// A locomotive that allows every category: 80 t, 19 m, maximum speed 250 km/h, 4 axles,
// power constant 4000 kN km/h (190 kN at the start), tractive effort 300 kN, adhesive mass
// 80 t, running resistance 2000 N at standstill.
Loco PlainLoco();

}  // namespace train_fixture
