// The locomotive record's codec, its check value, and the test that a record can work.
#include "driving/loco.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/numbers.h"

namespace {

// One byte each for kind and colour, then four points of two 2-byte words: 2 + 4 * 4 = 18.
constexpr int cabShapeBytes = 18;
constexpr int nameCapacity = 20;

// The bytes a field of the kind takes in the record.
constexpr int FieldBytes(LocoField::Kind kind) {
    switch (kind) {
        case LocoField::Name: return 1 + nameCapacity;
        case LocoField::Int16:
        case LocoField::Categories:
        case LocoField::Check: return 2;
        case LocoField::Real: return 6;
        case LocoField::Flag: return 1;
        case LocoField::Shapes: return cabShapeCount * cabShapeBytes;
    }
    return 0;
}

// The table's fields follow one another without a gap and fill the record exactly.
constexpr bool FieldsFillTheRecord() {
    // `next` is the offset at which the coming field must start, so the order of the table matters
    // as well as its sizes.
    int next = 0;
    for (const LocoField& field : locoFields) {
        if (field.offset != next) return false;
        next += FieldBytes(field.kind);
    }
    return next == locoRecordBytes;
}
// EncodeLoco and DecodeLoco use the table's offsets without a bounds check. A wrong offset, size
// or order stops the build here.
static_assert(FieldsFillTheRecord());

// The start offsets that bound the check ranges are looked up by field name, so they follow the
// table when its layout changes.
constexpr int maxSpeedAt = LocoFieldOffset("maxSpeed");
constexpr int speedoScaleAt = LocoFieldOffset("speedoScale");
constexpr int unitCountAt = LocoFieldOffset("unitCount");
constexpr int sandOnAt = LocoFieldOffset("sandOn");
constexpr int multipleUnitAt = LocoFieldOffset("multipleUnit");
constexpr int checkWordAt = LocoFieldOffset("checkWord");

// Low byte first, whatever the machine's own order: 0x1234 is stored as 34 12.
void PutWord(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value & 0xFF);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}
std::uint16_t GetWord(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

// CRC-16/CCITT-FALSE over one range, continuing from `crc`.
std::uint16_t Crc16(std::uint16_t crc, const std::uint8_t* bytes, int from, int to) {
    // `to` is included in the range, which is why the callers pass the next field's offset minus
    // 1.
    for (int i = from; i <= to; ++i) {
        crc ^= static_cast<std::uint16_t>(bytes[i] << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? static_cast<std::uint16_t>((crc << 1) ^ 0x1021)
                                 : static_cast<std::uint16_t>(crc << 1);
    }
    return crc;
}

}  // namespace

// Writes the check word just as the loco holds it; a record with changed fields needs
// SealLocoRecord to get a matching one.
LocoRecordBytes EncodeLoco(const Loco& loco) {
    LocoRecordBytes bytes{};
    for (const LocoField& field : locoFields) {
        std::uint8_t* at = &bytes[field.offset];
        switch (field.kind) {
            case LocoField::Name:
                at[0] = static_cast<std::uint8_t>(loco.seriesName.Length());
                // Copies all 20 places, not just the used length, because the field has a fixed
                // size.
                std::copy_n(loco.seriesName.Data(), nameCapacity, at + 1);
                break;
            case LocoField::Int16:
                PutWord(at, static_cast<std::uint16_t>(loco.*field.int16));
                break;
            case LocoField::Real: {
                const Real48Bytes real = EncodeReal48(loco.*field.real);
                std::copy(real.begin(), real.end(), at);
                break;
            }
            case LocoField::Flag: at[0] = loco.*field.flag ? 1 : 0; break;
            case LocoField::Categories: PutWord(at, loco.categoryMask); break;
            case LocoField::Shapes:
                for (const CabShape& shape : loco.cabShapes) {
                    at[0] = shape.kind;
                    at[1] = shape.colour;
                    for (int p = 0; p < 4; ++p) {
                        PutWord(at + 2 + 4 * p, static_cast<std::uint16_t>(shape.x[p]));
                        PutWord(at + 4 + 4 * p, static_cast<std::uint16_t>(shape.y[p]));
                    }
                    // The last word of a shape sits at bytes 16 and 17, so this step lands on the
                    // next shape's kind.
                    at += cabShapeBytes;
                }
                break;
            case LocoField::Check: PutWord(at, loco.checkWord); break;
        }
    }
    return bytes;
}

Loco DecodeLoco(const std::uint8_t* bytes) {
    Loco loco;
    for (const LocoField& field : locoFields) {
        const std::uint8_t* at = bytes + field.offset;
        switch (field.kind) {
            case LocoField::Name:
                std::copy_n(at + 1, nameCapacity, loco.seriesName.Data());
                loco.seriesName.SetLength(at[0]);
                break;
            case LocoField::Int16:
                // The cast brings back the sign: the word 0xFFFF becomes -1.
                loco.*field.int16 = static_cast<std::int16_t>(GetWord(at));
                break;
            case LocoField::Real: loco.*field.real = DecodeReal48(at); break;
            // Any byte other than 0 reads as true, while EncodeLoco writes true as 1.
            case LocoField::Flag: loco.*field.flag = at[0] != 0; break;
            case LocoField::Categories: loco.categoryMask = GetWord(at); break;
            case LocoField::Shapes:
                for (CabShape& shape : loco.cabShapes) {
                    shape.kind = at[0];
                    shape.colour = at[1];
                    for (int p = 0; p < 4; ++p) {
                        shape.x[p] = static_cast<std::int16_t>(GetWord(at + 2 + 4 * p));
                        shape.y[p] = static_cast<std::int16_t>(GetWord(at + 4 + 4 * p));
                    }
                    at += cabShapeBytes;
                }
                break;
            case LocoField::Check: loco.checkWord = GetWord(at); break;
        }
    }
    return loco;
}

// One running CRC over three ranges. The bytes from speedoScale up to unitCount, and from sandOn
// up to multipleUnit, are left out, so changing them does not alter the value.
std::uint16_t LocoCheckWord(const std::uint8_t* bytes) {
    std::uint16_t crc = 0xFFFF;
    crc = Crc16(crc, bytes, maxSpeedAt, speedoScaleAt - 1);
    crc = Crc16(crc, bytes, unitCountAt, sandOnAt - 1);
    crc = Crc16(crc, bytes, multipleUnitAt, checkWordAt - 1);
    return crc;
}

LocoRecordBytes SealLocoRecord(const Loco& loco) {
    LocoRecordBytes bytes = EncodeLoco(loco);
    // The check word lies behind the last range, so the old one in the encoded bytes has no
    // influence on the new one.
    PutWord(&bytes[checkWordAt], LocoCheckWord(bytes.data()));
    return bytes;
}

// Returns the first fault found, or an empty view when the record can work. ReadLocoRecord refuses
// a record with a fault.
std::string_view LocoRecordFault(const Loco& loco) {
    if (loco.axleCount < 1) return "axleCount below 1";
    if (loco.maxSpeed < 1) return "maxSpeed below 1";
    // Written as "not above 0" so that a NaN is refused too; a plain `<= 0` would let it through.
    if (!(loco.powerConstant > 0)) return "powerConstant not above 0";
    if (!(loco.maxTractiveEffort > 0)) return "maxTractiveEffort not above 0";
    if (!(loco.locoMass > 0)) return "locoMass not above 0";
    // Far above any real vehicle or multiple unit; a mass so large that taking a wagon off no
    // longer changes the train's mass would keep the train-mass check from ever ending.
    if (!(loco.locoMass <= maxLocoMass)) return "locoMass above 10000 t";
    // Only the low ten bits count: a mask of 0x0400 alone is the same as no category.
    if ((loco.categoryMask & 0x3FF) == 0) return "no train category";
    return {};
}

// Reports values that do not stop a record from loading: ReadLocoRecord does not ask for them.
std::string_view LocoRecordOddity(const Loco& loco) {
    if (!(loco.adhesiveMass > 0)) return "adhesiveMass not above 0";
    if (loco.adhesiveMass > loco.locoMass) return "adhesiveMass above locoMass";
    if (loco.cabViewX < 0 || loco.cabViewX > cabViewXMax) return "cabViewX outside 0..129";
    for (const CabShape& shape : loco.cabShapes)
        if (IsDrawnCabShape(shape.kind) && shape.colour > 15) return "cab shape colour above 15";
    return {};
}

CabViewport CabViewportOf(const Loco& loco) {
    const int x1 = loco.cabViewX;
    // The right edge is cut at the screen's last column. The outer max covers a cabViewX beyond
    // that column: both edges are then equal, and the right one never lies left of x1.
    return {x1, 0, std::max(x1, std::min(x1 + cabViewWidth, cabScreenMaxX)), cabViewHeight};
}

std::optional<LocoFileRecord> ReadLocoRecord(const std::uint8_t* data, std::size_t size) {
    // Longer data is accepted, and only the first record in it is read.
    if (size < static_cast<std::size_t>(locoRecordBytes)) return std::nullopt;
    LocoFileRecord record{DecodeLoco(data), false};
    if (!LocoRecordFault(record.loco).empty()) return std::nullopt;
    // A wrong check word does not refuse the record, so callers that care must look at
    // `authentic`. The value is computed from the raw bytes, since decoding loses detail: a flag
    // byte of 2 would be encoded again as 1.
    record.authentic = LocoCheckWord(data) == record.loco.checkWord;
    return record;
}

std::optional<LocoFileRecord> ReadLocoFile(std::string_view path) {
    bool present = false;
    return ReadLocoFile(path, present);
}

std::optional<LocoFileRecord> ReadLocoFile(std::string_view path, bool& present) {
    RecordFile file;
    // `present` tells two empty results apart: false when the file could not be opened, true when
    // it was opened but its record was unreadable or refused.
    present = file.Open(path, locoRecordBytes);
    if (!present) return std::nullopt;
    LocoRecordBytes bytes{};
    const bool read = file.Read(bytes.data());
    // Closed before the result is tested, so that a failed read leaves the file closed as well.
    file.Close();
    if (!read) return std::nullopt;
    return ReadLocoRecord(bytes.data(), bytes.size());
}

CabLayout CabLayoutOf(const Loco& loco) {
    // StartDriveState takes this layout anew from the loco, so a mirrored cab is back in its
    // recorded form at the next drive start.
    return {loco.cabShapes, loco.eyeLateral};
}
