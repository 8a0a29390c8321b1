// Fuzz target: any bytes as a locomotive file (reader, listing row, multiple traction) and as a
// plain-text description.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "driving/loco.h"
#include "simulator/loco_catalogue.h"
#include "simulator/multiple_traction.h"
#include "tools/loco_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const auto record = ReadLocoRecord(data, size)) {
        const Loco& loco = record->loco;
        if (loco.seriesName.Length() > 20 || !LocoRecordFault(loco).empty()) __builtin_trap();
        const TextExpr row = LocoListingRow('A', loco);
        if (row.Length() < 40) __builtin_trap();
        // Decoding and encoding again is stable.
        const LocoRecordBytes bytes = EncodeLoco(loco);
        if (EncodeLoco(DecodeLoco(bytes.data())) != bytes) __builtin_trap();
        Loco triple = loco;
        ApplyMultipleTraction(triple, 3);
        if (triple.axleCount < loco.axleCount) __builtin_trap();
    }
    LocoDescription description;
    std::string error;
    if (ParseLocoText(std::string_view(reinterpret_cast<const char*>(data), size), description,
                      error) &&
        !LocoRecordFault(description.loco).empty())
        __builtin_trap();
    return 0;
}
