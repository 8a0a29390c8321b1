// Whole drives of the bundled routes with the bundled locomotives for the tests: the scripted
// drive of the tools, with the locomotive found by its description file, and a failure when the
// set-up or the end leaves keys of its script unused.
#pragma once

#include <string_view>

#include "tools/whole_drive.h"

namespace whole_drive {

// A bundled locomotive as the catalogue loads it.
Loco BundledLoco(std::string_view fileName);

class BundledDrive : public WholeDrive {
public:
    BundledDrive(int routeIndex, std::string_view locoFile, std::string_view setUpKeys,
                 TimeOfDay start = {12, 0, 0, 0}, Date date = {2026, 6, 15, 1},
                 std::uint32_t seed = 1990);
    void End();
};

}  // namespace whole_drive
