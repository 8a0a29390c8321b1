// The kilometre tallies of a drive.
#include "driving/km_tally.h"

namespace {

// +1 for a clean kilometre, minus the mark otherwise.
std::int16_t Scored(std::int16_t score, std::int16_t mark) {
    // A score of 5 with mark 4 becomes 1; scores may fall below 0.
    return static_cast<std::int16_t>(mark == 0 ? score + 1 : score - mark);
}

}  // namespace

void RaiseTo(std::int16_t& v, std::int16_t n) {
    // A 4 already held is not lowered by a later 2.
    if (v < n) v = n;
}

void TallyKilometre(KmTallies& kmTallies, KmFlags& kmFlags, std::int16_t point) {
    switch (point % 20) {
        case 0:
            // The head can stay on one point for several passes; only the first of them counts.
            if (kmFlags.tallied) return;
            ++kmTallies.kmCount;
            kmTallies.overspeedScore = Scored(kmTallies.overspeedScore, kmFlags.overspeedFlag);
            kmTallies.comfortScore = Scored(kmTallies.comfortScore, kmFlags.comfortFlag);
            kmFlags.tallied = true;
            return;
        // Cleared one point late, so that `tallied` holds for as long as the head is on the mark.
        case 1: kmFlags = KmFlags{}; return;
        default: return;
    }
}
