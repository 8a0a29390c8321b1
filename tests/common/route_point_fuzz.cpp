// Fuzzes the route-point decoder with arbitrary records: no crash, and a decoded point written
// and read again stays the same record.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/route.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint8_t record[routePointBytes] = {};
    std::memcpy(record, data, size < sizeof record ? size : sizeof record);
    std::uint8_t once[routePointBytes], twice[routePointBytes];
    EncodeRoutePoint(DecodeRoutePoint(record), once);
    EncodeRoutePoint(DecodeRoutePoint(once), twice);
    if (std::memcmp(once, twice, sizeof once) != 0) __builtin_trap();
    Route route;
    const int index = static_cast<int>(record[0]) * 100 - 12800 + record[1];
    route[index] = DecodeRoutePoint(record);  // any index, inside or outside the route
    return 0;
}
