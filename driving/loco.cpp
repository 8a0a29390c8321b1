// The locomotive record's codec, its check value, and the test that a record can work.
#include "driving/loco.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/numbers.h"

namespace {

// Offsets of the fields in the record.
enum Offset : int {
    nameAt = 0,
    maxSpeedAt = 21,
    axleCountAt = 23,
    maxDynamicBrakeAt = 25,
    cabViewXAt = 27,
    powerConstantAt = 29,
    maxTractiveEffortAt = 35,
    locoMassAt = 41,
    adhesiveMassAt = 47,
    locoLengthAt = 53,
    speedoScaleAt = 59,
    unitCountAt = 65,
    resistAAt = 71,
    resistBAt = 77,
    resistCAt = 83,
    resistSpeedOffsetAt = 89,
    eyeHeightAt = 95,
    eyeLateralAt = 101,
    hasLzbAt = 107,
    antiSlipAt = 108,
    sandOnAt = 109,
    multipleUnitAt = 110,
    tractionSoundAt = 111,
    multiTractionAt = 112,
    tiltingAt = 113,
    categoryMaskAt = 114,
    cabShapesAt = 116,
    checkWordAt = 386
};
constexpr int cabShapeBytes = 18;
constexpr int nameCapacity = 20;

// The real fields in record order, with their offsets.
struct RealField {
    int offset;
    double Loco::*field;
};
constexpr RealField realFields[] = {{powerConstantAt, &Loco::powerConstant},
                                    {maxTractiveEffortAt, &Loco::maxTractiveEffort},
                                    {locoMassAt, &Loco::locoMass},
                                    {adhesiveMassAt, &Loco::adhesiveMass},
                                    {locoLengthAt, &Loco::locoLength},
                                    {speedoScaleAt, &Loco::speedoScale},
                                    {unitCountAt, &Loco::unitCount},
                                    {resistAAt, &Loco::resistA},
                                    {resistBAt, &Loco::resistB},
                                    {resistCAt, &Loco::resistC},
                                    {resistSpeedOffsetAt, &Loco::resistSpeedOffset},
                                    {eyeHeightAt, &Loco::eyeHeight},
                                    {eyeLateralAt, &Loco::eyeLateral}};

struct FlagField {
    int offset;
    bool Loco::*field;
};
constexpr FlagField flagFields[] = {{hasLzbAt, &Loco::hasLzb},
                                    {antiSlipAt, &Loco::antiSlip},
                                    {sandOnAt, &Loco::storedSandOn},
                                    {multipleUnitAt, &Loco::multipleUnit},
                                    {tractionSoundAt, &Loco::tractionSound},
                                    {multiTractionAt, &Loco::multiTraction},
                                    {tiltingAt, &Loco::tilting}};

struct WordField {
    int offset;
    std::int16_t Loco::*field;
};
constexpr WordField wordFields[] = {{maxSpeedAt, &Loco::maxSpeed},
                                    {axleCountAt, &Loco::axleCount},
                                    {maxDynamicBrakeAt, &Loco::maxDynamicBrake},
                                    {cabViewXAt, &Loco::cabViewX}};

void PutWord(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value & 0xFF);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}
std::uint16_t GetWord(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

// CRC-16/CCITT-FALSE over one range, continuing from `crc`.
std::uint16_t Crc16(std::uint16_t crc, const std::uint8_t* bytes, int from, int to) {
    for (int i = from; i <= to; ++i) {
        crc ^= static_cast<std::uint16_t>(bytes[i] << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? static_cast<std::uint16_t>((crc << 1) ^ 0x1021)
                                 : static_cast<std::uint16_t>(crc << 1);
    }
    return crc;
}

}  // namespace

LocoRecordBytes EncodeLoco(const Loco& loco) {
    LocoRecordBytes bytes{};
    bytes[nameAt] = static_cast<std::uint8_t>(loco.seriesName.Length());
    std::copy_n(loco.seriesName.Data(), nameCapacity, bytes.begin() + nameAt + 1);
    for (const WordField& w : wordFields)
        PutWord(&bytes[w.offset], static_cast<std::uint16_t>(loco.*w.field));
    for (const RealField& r : realFields) {
        const Real48Bytes real = EncodeReal48(loco.*r.field);
        std::copy(real.begin(), real.end(), bytes.begin() + r.offset);
    }
    for (const FlagField& f : flagFields) bytes[f.offset] = loco.*f.field ? 1 : 0;
    PutWord(&bytes[categoryMaskAt], loco.categoryMask);
    for (int s = 0; s < cabShapeCount; ++s) {
        const CabShape& shape = loco.cabShapes[s];
        std::uint8_t* at = &bytes[cabShapesAt + s * cabShapeBytes];
        at[0] = shape.kind;
        at[1] = shape.colour;
        for (int p = 0; p < 4; ++p) {
            PutWord(at + 2 + 4 * p, static_cast<std::uint16_t>(shape.x[p]));
            PutWord(at + 4 + 4 * p, static_cast<std::uint16_t>(shape.y[p]));
        }
    }
    PutWord(&bytes[checkWordAt], loco.checkWord);
    return bytes;
}

Loco DecodeLoco(const std::uint8_t* bytes) {
    Loco loco;
    std::copy_n(bytes + nameAt + 1, nameCapacity, loco.seriesName.Data());
    loco.seriesName.SetLength(bytes[nameAt]);
    for (const WordField& w : wordFields)
        loco.*w.field = static_cast<std::int16_t>(GetWord(bytes + w.offset));
    for (const RealField& r : realFields) loco.*r.field = DecodeReal48(bytes + r.offset);
    for (const FlagField& f : flagFields) loco.*f.field = bytes[f.offset] != 0;
    loco.categoryMask = GetWord(bytes + categoryMaskAt);
    for (int s = 0; s < cabShapeCount; ++s) {
        CabShape& shape = loco.cabShapes[s];
        const std::uint8_t* at = bytes + cabShapesAt + s * cabShapeBytes;
        shape.kind = at[0];
        shape.colour = at[1];
        for (int p = 0; p < 4; ++p) {
            shape.x[p] = static_cast<std::int16_t>(GetWord(at + 2 + 4 * p));
            shape.y[p] = static_cast<std::int16_t>(GetWord(at + 4 + 4 * p));
        }
    }
    loco.checkWord = GetWord(bytes + checkWordAt);
    return loco;
}

std::uint16_t LocoCheckWord(const std::uint8_t* bytes) {
    std::uint16_t crc = 0xFFFF;
    crc = Crc16(crc, bytes, maxSpeedAt, speedoScaleAt - 1);
    crc = Crc16(crc, bytes, unitCountAt, sandOnAt - 1);
    crc = Crc16(crc, bytes, multipleUnitAt, checkWordAt - 1);
    return crc;
}

LocoRecordBytes SealLocoRecord(const Loco& loco) {
    LocoRecordBytes bytes = EncodeLoco(loco);
    PutWord(&bytes[checkWordAt], LocoCheckWord(bytes.data()));
    return bytes;
}

std::string_view LocoRecordFault(const Loco& loco) {
    if (loco.axleCount < 1) return "axleCount below 1";
    if (loco.maxSpeed < 1) return "maxSpeed below 1";
    if (!(loco.powerConstant > 0)) return "powerConstant not above 0";
    if (!(loco.maxTractiveEffort > 0)) return "maxTractiveEffort not above 0";
    if (!(loco.locoMass > 0)) return "locoMass not above 0";
    // Far above any real vehicle or multiple unit; a mass so large that taking a wagon off no
    // longer changes the train's mass would keep the train-mass check from ever ending.
    if (!(loco.locoMass <= maxLocoMass)) return "locoMass above 10000 t";
    if ((loco.categoryMask & 0x3FF) == 0) return "no train category";
    return {};
}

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
    return {x1, 0, std::max(x1, std::min(x1 + cabViewWidth, cabScreenMaxX)), cabViewHeight};
}

std::optional<LocoFileRecord> ReadLocoRecord(const std::uint8_t* data, std::size_t size) {
    if (size < static_cast<std::size_t>(locoRecordBytes)) return std::nullopt;
    LocoFileRecord record{DecodeLoco(data), false};
    if (!LocoRecordFault(record.loco).empty()) return std::nullopt;
    record.authentic = LocoCheckWord(data) == record.loco.checkWord;
    return record;
}

std::optional<LocoFileRecord> ReadLocoFile(std::string_view path) {
    bool present = false;
    return ReadLocoFile(path, present);
}

std::optional<LocoFileRecord> ReadLocoFile(std::string_view path, bool& present) {
    RecordFile file;
    present = file.Open(path, locoRecordBytes);
    if (!present) return std::nullopt;
    LocoRecordBytes bytes{};
    const bool read = file.Read(bytes.data());
    file.Close();
    if (!read) return std::nullopt;
    return ReadLocoRecord(bytes.data(), bytes.size());
}

CabLayout CabLayoutOf(const Loco& loco) {
    return {loco.cabShapes, loco.eyeLateral};
}
