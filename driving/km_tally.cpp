// The kilometre tallies of a drive.
#include "driving/km_tally.h"

namespace {

// Two index sets: the first addresses kmFlags, the second kmTallies.
constexpr int tallied = 0, overspeedMark = 1, comfortMark = 2;
constexpr int kmCount = 0, overspeedScore = 1, comfortScore = 2;

// +1 for a clean kilometre, minus the mark otherwise.
std::int16_t Scored(std::int16_t score, std::int16_t mark) {
    // A score of 10 becomes 11 without a mark and 6 with a mark of 4.
    return static_cast<std::int16_t>(mark == 0 ? score + 1 : score - mark);
}

}  // namespace

void RaiseTo(std::int16_t& v, std::int16_t n) {
    if (v < n) v = n;
}

void TallyKilometre(std::array<std::int16_t, 3>& kmTallies, std::array<std::int16_t, 3>& kmFlags,
                    std::int16_t point) {
    switch (point % 20) {
        case 0:
            // Several passes can see the same point, so the flag lets only the first one count.
            if (kmFlags[tallied] != 0) return;
            ++kmTallies[kmCount];
            kmTallies[overspeedScore] = Scored(kmTallies[overspeedScore], kmFlags[overspeedMark]);
            kmTallies[comfortScore] = Scored(kmTallies[comfortScore], kmFlags[comfortMark]);
            kmFlags[tallied] = 1;
            return;
        case 1:
            // The head must be seen on this point, or the next kilometre mark is taken as already
            // tallied.
            kmFlags = {0, 0, 0};
            return;
        default:
            return;
    }
}
