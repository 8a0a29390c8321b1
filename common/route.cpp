// Route points: the 59-byte record codec, and the route of 2040 points.
#include "common/route.h"

#include <algorithm>
#include <cstring>

#include "platform/numbers.h"

namespace {

// Offsets of the stored record.
constexpr int offsetPlanTime = 16, offsetSignalClearTime = 20, offsetArrivalTime = 24,
              offsetDepartureTime = 28, offsetAnnouncerText = 37, offsetIndicatorText = 42,
              offsetBoardText = 47, offsetTrackPresent = 51, offsetTrackOffset = 55;

// The time offsets lie 4 bytes apart, so a single has to fill exactly 4 bytes to leave its
// neighbours alone.
void PutSingle(std::uint8_t* bytes, int offset, float value) {
    const auto single = EncodeSingle(value);
    std::copy(single.begin(), single.end(), bytes + offset);
}

// A text as its length byte and 3 characters; the bytes behind the length are 0.
void PutText(std::uint8_t* bytes, int offset, const Text<3>& text) {
    bytes[offset] = static_cast<std::uint8_t>(text.Length());
    // "AB" is stored as 2, 'A', 'B', 0. The length test also keeps text[i] from being read behind
    // the end of the text.
    for (int i = 0; i < 3; ++i) bytes[offset + 1 + i] = i < text.Length() ? text[i] : 0;
}

Text<3> GetText(const std::uint8_t* bytes, int offset) {
    // The clamp keeps the read inside the 4-byte field: a stored length of 200 yields 3 characters
    // and does not run on into the next field.
    const int length = std::min<int>(bytes[offset], 3);
    return Text<3>(std::string_view(reinterpret_cast<const char*>(bytes + offset + 1), length));
}

// Any value other than 0 counts as true, so a stored 255 is written back as 1.
bool GetBool(const std::uint8_t* bytes, int offset) {
    return bytes[offset] != 0;
}

}  // namespace

// Writes each of the 59 bytes, so the caller's buffer needs no clearing but must have room for all
// of them. Positions and masks have to change together with DecodeRoutePoint, which reads the same
// layout.
void EncodeRoutePoint(const RoutePoint& p, std::uint8_t* bytes) {
    // Negative values are stored as two's complement: -3 becomes 253, and the cast to int8_t in
    // DecodeRoutePoint turns it back into -3.
    bytes[0] = static_cast<std::uint8_t>(p.curvature);
    bytes[1] = static_cast<std::uint8_t>(p.gradient);
    // Station kind 9 with scenery 3 gives 0x39. The masks drop higher bits, so a station kind
    // above 15 cannot spill into the scenery nibble.
    bytes[2] = static_cast<std::uint8_t>((p.stationKind & 0x0F) | (p.scenery & 0x0F) << 4);
    bytes[3] = p.lineSpeed;
    bytes[4] = p.turnoutSpeed;
    bytes[5] = p.trackUsed;
    bytes[6] = p.trackSpeed;
    bytes[7] = p.terrain;
    // Platform 5 with both lineside flags gives 0x35. Bits 6 and 7 are written as 0 and ignored on
    // reading, so they do not survive a decode and encode.
    bytes[8] = static_cast<std::uint8_t>((p.platform & 0x0F) | (p.linesideLeft ? 0x10 : 0) |
                                         (p.linesideRight ? 0x20 : 0));
    bytes[9] = p.lzb;
    bytes[10] = p.magnetMark;
    bytes[11] = p.stopHere;
    bytes[12] = p.station;
    bytes[13] = p.crossoverMark;
    bytes[14] = p.halt;
    bytes[15] = p.platformSide;
    PutSingle(bytes, offsetPlanTime, p.planTime);
    PutSingle(bytes, offsetSignalClearTime, p.signalClearTime);
    PutSingle(bytes, offsetArrivalTime, p.arrivalTime);
    PutSingle(bytes, offsetDepartureTime, p.departureTime);
    bytes[32] = p.mainSignal;
    bytes[33] = p.distantSignal;
    bytes[34] = p.distantDistance;
    bytes[35] = p.signalState;
    bytes[36] = p.speedAnnouncer;
    PutText(bytes, offsetAnnouncerText, p.announcerText);
    bytes[41] = p.speedIndicator;
    PutText(bytes, offsetIndicatorText, p.indicatorText);
    bytes[46] = p.board;
    PutText(bytes, offsetBoardText, p.boardText);
    // Presence flags and offsets form two separate runs of four bytes, both in TrackSlot order:
    // track C, slot 2, uses bytes 53 and 57.
    for (int i = 0; i < 4; ++i) {
        bytes[offsetTrackPresent + i] = p.trackPresent[i];
        bytes[offsetTrackOffset + i] = static_cast<std::uint8_t>(p.trackOffset[i]);
    }
}

RoutePoint DecodeRoutePoint(const std::uint8_t* bytes) {
    RoutePoint p;
    p.curvature = static_cast<std::int8_t>(bytes[0]);
    p.gradient = static_cast<std::int8_t>(bytes[1]);
    p.stationKind = bytes[2] & 0x0F;
    p.scenery = bytes[2] >> 4;
    p.lineSpeed = bytes[3];
    p.turnoutSpeed = bytes[4];
    p.trackUsed = bytes[5];
    p.trackSpeed = bytes[6];
    p.terrain = bytes[7];
    p.platform = bytes[8] & 0x0F;
    p.linesideLeft = (bytes[8] & 0x10) != 0;
    p.linesideRight = (bytes[8] & 0x20) != 0;
    p.lzb = GetBool(bytes, 9);
    p.magnetMark = GetBool(bytes, 10);
    p.stopHere = GetBool(bytes, 11);
    p.station = GetBool(bytes, 12);
    p.crossoverMark = GetBool(bytes, 13);
    p.halt = GetBool(bytes, 14);
    p.platformSide = GetBool(bytes, 15);
    p.planTime = static_cast<float>(DecodeSingle(bytes + offsetPlanTime));
    p.signalClearTime = static_cast<float>(DecodeSingle(bytes + offsetSignalClearTime));
    p.arrivalTime = static_cast<float>(DecodeSingle(bytes + offsetArrivalTime));
    p.departureTime = static_cast<float>(DecodeSingle(bytes + offsetDepartureTime));
    p.mainSignal = GetBool(bytes, 32);
    p.distantSignal = GetBool(bytes, 33);
    p.distantDistance = bytes[34];
    p.signalState = bytes[35];
    p.speedAnnouncer = GetBool(bytes, 36);
    p.announcerText = GetText(bytes, offsetAnnouncerText);
    p.speedIndicator = GetBool(bytes, 41);
    p.indicatorText = GetText(bytes, offsetIndicatorText);
    p.board = GetBool(bytes, 46);
    p.boardText = GetText(bytes, offsetBoardText);
    for (int i = 0; i < 4; ++i) {
        p.trackPresent[i] = GetBool(bytes, offsetTrackPresent + i);
        p.trackOffset[i] = static_cast<std::int8_t>(bytes[offsetTrackOffset + i]);
    }
    return p;
}

// make_unique value-initialises the array, so the points start with their default field values.
// The access operators rely on this pointer never being null.
Route::Route() : points(std::make_unique<std::array<RoutePoint, routePoints>>()) {}

// Delegating to the default constructor first gives this route an array of its own; the swap then
// leaves the other with that new array instead of a null pointer.
Route::Route(Route&& other) : Route() {
    points.swap(other.points);
}

Route& Route::operator=(Route&& other) {
    if (this != &other) {
        // After the swap the other holds this route's former points, which ResetAll then replaces.
        // Without the self check, assigning a route to itself would wipe it.
        points.swap(other.points);
        other.ResetAll();
    }
    return *this;
}

// Each route has a single scratch point, so references from two outside accesses, such as [0] and
// [2041], name the same object, and the second access resets what was written through the first.
// It is mutable because the const operator[] also comes through here.
RoutePoint& Route::Fresh() const {
    scratch = RoutePoint();
    return scratch;
}

int Route::EndStation() const {
    // The search begins just behind startStationPoint, and the lowest match wins. The 0 for no
    // match is not a valid point number, so callers can test for it.
    for (int i = 21; i <= 1990; ++i)
        if ((*points)[i - 1].stationKind == endStation) return i;
    return 0;
}

void Route::ResetAll() {
    // Overwrites the points in place, so references to them stay valid but show new values. Point
    // 2040 is included, which sets the version mark, start course and lowest height back to 0.
    points->fill(RoutePoint());
}

void AllocateRoute(Route& route) {
    // The memory already exists from the constructor on, so this only resets the contents.
    route.ResetAll();
}

void ReleaseRoute(Route& route) {
    // The array stays allocated until the Route object is destroyed, so the route can still be
    // indexed and filled again afterwards.
    route.ResetAll();
}
