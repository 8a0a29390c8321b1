// Whole drives for the tests: the bundled locomotives and the checks of the scripts' keys.
#include <gtest/gtest.h>

#include <string>

#include "tests/simulator/whole_drive.h"
#include "tests/support/loco_fixture.h"

namespace whole_drive {

// Takes the first bundled path that ends with fileName.
Loco BundledLoco(std::string_view fileName) {
    for (const std::string& path : test_support::BundledDescriptions()) {
        if (!path.ends_with(fileName)) continue;
        std::string error;
        const std::optional<Loco> loco = DescribedLoco(test_support::ReadText(path), error);
        EXPECT_TRUE(loco) << error;
        // A description that fails to load is reported above, and the caller still gets a default
        // Loco instead of an access to an empty optional.
        return loco.value_or(Loco{});
    }
    ADD_FAILURE() << fileName << " is not bundled";
    return {};
}

// The base constructor has already run the set-up here, so a key still left was never asked for.
BundledDrive::BundledDrive(int routeIndex, std::string_view locoFile, std::string_view setUpKeys,
                           TimeOfDay start, Date date, std::uint32_t seed)
    : WholeDrive(routeIndex, BundledLoco(locoFile), setUpKeys, start, date, seed) {
    EXPECT_EQ(backend.KeysLeft(), 0u) << backend.ScreenSummary();
}

// Checks again because the end reads keys of its own.
void BundledDrive::End() {
    WholeDrive::End();
    EXPECT_EQ(backend.KeysLeft(), 0u) << backend.ScreenSummary();
}

}  // namespace whole_drive
