// Small readers and writers of route points used by the route operations. A point outside
// 1 .. 2040 reads as nothing there (no track, no stop, no signal), and writes to it are dropped.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "common/route.h"

namespace editor_detail {

inline bool Present(const Route& route, int p, int slot) {
    return Route::Valid(p) && route[p].trackPresent[slot];
}
inline int Offset(const Route& route, int p, int slot) {
    return Route::Valid(p) ? route[p].trackOffset[slot] : 0;
}
inline int AbsOffset(const Route& route, int p, int slot) {
    const int offset = Offset(route, p, slot);
    return offset < 0 ? -offset : offset;
}
inline bool CorD(const Route& route, int p) {
    return Present(route, p, trackC) || Present(route, p, trackD);
}
inline bool BothMainTracks(const RoutePoint& point) {
    return point.trackPresent[trackMain1] && point.trackPresent[trackMain2];
}
inline bool BothMainTracks(const Route& route, int p) {
    return Route::Valid(p) && BothMainTracks(route[p]);
}
inline bool StationAt(const Route& route, int p) {
    return Route::Valid(p) && route[p].station;
}
inline bool HaltAt(const Route& route, int p) {
    return Route::Valid(p) && route[p].halt;
}
inline bool MainSignalAt(const Route& route, int p) {
    return Route::Valid(p) && route[p].mainSignal;
}
inline int SceneryAt(const Route& route, int p) {
    return Route::Valid(p) ? route[p].scenery : 0;
}
inline int KindAt(const Route& route, int p) {
    return Route::Valid(p) ? route[p].stationKind : 0;
}
// Whether any point of from .. to satisfies the test.
template <typename Test>
bool AnyOf(int from, int to, Test test) {
    for (int k = from; k <= to; ++k)
        if (test(k)) return true;
    return false;
}

inline void SetTrack(Route& route, int p, int slot, int offset) {
    if (!Route::Valid(p)) return;
    route[p].trackPresent[slot] = true;
    route[p].trackOffset[slot] = static_cast<std::int8_t>(offset);
}
inline void RemoveTrack(Route& route, int p, int slot) {
    if (!Route::Valid(p)) return;
    route[p].trackPresent[slot] = false;
    route[p].trackOffset[slot] = 0;
}
// Tracks C and D removed on from .. to.
inline void RemoveTurnoutTracks(Route& route, int from, int to) {
    for (int p = from; p <= to; ++p) {
        RemoveTrack(route, p, trackC);
        RemoveTrack(route, p, trackD);
    }
}
// The slot present with these offsets on from, from + 1, ...
inline void LayRun(Route& route, int from, int slot, std::initializer_list<int> offsets) {
    int p = from;
    for (int offset : offsets) SetTrack(route, p++, slot, offset);
}
inline void SetScenery(Route& route, int p, int scenery) {
    if (Route::Valid(p)) route[p].scenery = static_cast<std::uint8_t>(scenery);
}

}  // namespace editor_detail
