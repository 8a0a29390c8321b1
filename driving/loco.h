// The locomotive record: one 388-byte record of a locomotive data file, held in memory, with
// its codec, its check value and the test that a record can work.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/text.h"

inline constexpr int locoRecordBytes = 388;
inline constexpr int cabShapeCount = 15;
inline constexpr int cabViewWidth = 510;    // the cab view spans x 0..510 of its viewport
inline constexpr int cabViewHeight = 145;   // and y 0..145
inline constexpr int cabViewXMax = 129;     // largest cabViewX that keeps the view on screen
inline constexpr int cabScreenMaxX = 639;   // the driving screen's right edge
inline constexpr double maxLocoMass = 1e7;  // kg; a heavier record cannot give a train

// One shape of the cab frame: kind '4' quadrilateral, '3' triangle, 'B' bar, 'L' line,
// 'Z' open polyline; any other kind draws nothing. Points are pixels of the cab view.
struct CabShape {
    std::uint8_t kind = 0;
    std::uint8_t colour = 0;
    std::array<std::int16_t, 4> x{}, y{};
    friend bool operator==(const CabShape&, const CabShape&) = default;
};

// Whether a shape of this kind is drawn at all.
constexpr bool IsDrawnCabShape(std::uint8_t kind) {
    return kind == '4' || kind == '3' || kind == 'B' || kind == 'L' || kind == 'Z';
}

// The fields of the record; reals are held as the values their 6-byte reals decode to.
struct Loco {
    Text<20> seriesName;
    std::int16_t maxSpeed = 0;  // km/h
    std::int16_t axleCount = 0;
    std::int16_t maxDynamicBrake = 0;  // percent
    std::int16_t cabViewX = 0;         // x of the cab view's left edge on the driving screen
    double powerConstant = 0;          // kN * km/h
    double maxTractiveEffort = 0;      // kN
    double locoMass = 0;               // kg
    double adhesiveMass = 0;           // kg
    double locoLength = 0;             // m
    double speedoScale = 0;            // needle degrees per km/h
    double unitCount = 0;              // traction units
    double resistA = 0, resistB = 0, resistC = 0, resistSpeedOffset = 0;
    double eyeHeight = 0;   // m above the rails
    double eyeLateral = 0;  // m, positive right
    bool hasLzb = false;
    bool antiSlip = false;
    bool storedSandOn = false;  // the stored sanding switch; a drive keeps its own
    bool multipleUnit = false;
    bool tractionSound = false;
    bool multiTraction = false;
    bool tilting = false;
    std::uint16_t categoryMask = 0;  // bit n: TrainCategory n allowed
    std::array<CabShape, cabShapeCount> cabShapes{};
    std::uint16_t checkWord = 0;

    bool AllowsCategory(int category) const { return (categoryMask >> category) & 1; }
};

// The cab as the driver sees it: the frame's shapes and the eye's side offset. A drive takes
// a copy of its locomotive's at its start; the cab mirror changes that copy, never the record.
struct CabLayout {
    std::array<CabShape, cabShapeCount> cabShapes{};
    double eyeLateral = 0;  // m, positive right
    friend bool operator==(const CabLayout&, const CabLayout&) = default;
};
CabLayout CabLayoutOf(const Loco& loco);

// One field of the record: its name (also its key in the plain-text descriptions the tool that
// makes locomotive files reads), its offset in the record, what it holds and where in a `Loco`.
struct LocoField {
    enum Kind {
        Name,        // seriesName: length byte and 20 characters
        Int16,       // little-endian 16-bit integer
        Real,        // 6-byte real
        Flag,        // one byte, 0 false
        Categories,  // categoryMask, 16-bit word
        Shapes,      // cabShapes: 15 shapes of 18 bytes
        Check        // checkWord, 16-bit word
    };
    std::string_view name;
    int offset;
    Kind kind;
    std::int16_t Loco::*int16 = nullptr;
    double Loco::*real = nullptr;
    bool Loco::*flag = nullptr;
};

// The record's fields in file order: the one list that the codec and the description reader of
// the tool both walk.
inline constexpr LocoField locoFields[] = {
    {"seriesName", 0, LocoField::Name},
    {"maxSpeed", 21, LocoField::Int16, &Loco::maxSpeed},
    {"axleCount", 23, LocoField::Int16, &Loco::axleCount},
    {"maxDynamicBrake", 25, LocoField::Int16, &Loco::maxDynamicBrake},
    {"cabViewX", 27, LocoField::Int16, &Loco::cabViewX},
    {"powerConstant", 29, LocoField::Real, nullptr, &Loco::powerConstant},
    {"maxTractiveEffort", 35, LocoField::Real, nullptr, &Loco::maxTractiveEffort},
    {"locoMass", 41, LocoField::Real, nullptr, &Loco::locoMass},
    {"adhesiveMass", 47, LocoField::Real, nullptr, &Loco::adhesiveMass},
    {"locoLength", 53, LocoField::Real, nullptr, &Loco::locoLength},
    {"speedoScale", 59, LocoField::Real, nullptr, &Loco::speedoScale},
    {"unitCount", 65, LocoField::Real, nullptr, &Loco::unitCount},
    {"resistA", 71, LocoField::Real, nullptr, &Loco::resistA},
    {"resistB", 77, LocoField::Real, nullptr, &Loco::resistB},
    {"resistC", 83, LocoField::Real, nullptr, &Loco::resistC},
    {"resistSpeedOffset", 89, LocoField::Real, nullptr, &Loco::resistSpeedOffset},
    {"eyeHeight", 95, LocoField::Real, nullptr, &Loco::eyeHeight},
    {"eyeLateral", 101, LocoField::Real, nullptr, &Loco::eyeLateral},
    {"hasLzb", 107, LocoField::Flag, nullptr, nullptr, &Loco::hasLzb},
    {"antiSlip", 108, LocoField::Flag, nullptr, nullptr, &Loco::antiSlip},
    {"sandOn", 109, LocoField::Flag, nullptr, nullptr, &Loco::storedSandOn},
    {"multipleUnit", 110, LocoField::Flag, nullptr, nullptr, &Loco::multipleUnit},
    {"tractionSound", 111, LocoField::Flag, nullptr, nullptr, &Loco::tractionSound},
    {"multiTraction", 112, LocoField::Flag, nullptr, nullptr, &Loco::multiTraction},
    {"tilting", 113, LocoField::Flag, nullptr, nullptr, &Loco::tilting},
    {"categoryMask", 114, LocoField::Categories},
    {"cabShapes", 116, LocoField::Shapes},
    {"checkWord", 386, LocoField::Check},
};

// The offset of the field of this name in the record; a name that is not a field does not
// compile.
consteval int LocoFieldOffset(std::string_view name) {
    for (const LocoField& field : locoFields)
        if (field.name == name) return field.offset;
    throw "not a field of the locomotive record";
}

using LocoRecordBytes = std::array<std::uint8_t, locoRecordBytes>;

// The 388 stored bytes, field by field (little-endian; reals as 6-byte reals; booleans 0 or 1;
// the name's bytes behind its length as held).
LocoRecordBytes EncodeLoco(const Loco& loco);
// Reads 388 bytes; a name length above 20 is clamped.
Loco DecodeLoco(const std::uint8_t* bytes);

// The loco-data check value of a record's bytes (CRC-16/CCITT-FALSE over bytes 21..58,
// 65..108 and 110..385, in that order).
std::uint16_t LocoCheckWord(const std::uint8_t* bytes);

// The record's bytes with its check value computed and stored in place of checkWord.
LocoRecordBytes SealLocoRecord(const Loco& loco);

// Why a record cannot work: what would crash, hang or divide by zero (no axle, no speed, no
// mass, power or tractive effort above 0, a mass above 10000 t, no category 0..9); empty when
// it can.
std::string_view LocoRecordFault(const Loco& loco);
// What is odd about a record that works (no adhesive mass above 0 or more than the mass, the
// cab view partly off the screen, a drawn cab shape with a colour outside 0..15); empty when
// nothing is. Such a record loads; the tool that makes locomotive files refuses it.
std::string_view LocoRecordOddity(const Loco& loco);

// The cab view's viewport on the driving screen: from cabViewX, 510 wide and 145 high, its
// right edge clipped to the screen (a viewport wholly off the screen stays empty there).
struct CabViewport {
    int x1, y1, x2, y2;
};
CabViewport CabViewportOf(const Loco& loco);

// A record as read from a file: the locomotive and whether its check value matched.
struct LocoFileRecord {
    Loco loco;
    bool authentic = false;
};

// The first record of a file's bytes; nothing when there are fewer than 388 bytes or the record
// cannot work.
std::optional<LocoFileRecord> ReadLocoRecord(const std::uint8_t* data, std::size_t size);
// The first record of the file at `path` (found case-insensitively); nothing when the file
// cannot be opened, is shorter than one record or holds a record that cannot work.
std::optional<LocoFileRecord> ReadLocoFile(std::string_view path);
// The same; `present` tells whether the file opened at all (a present file that yields nothing
// is unreadable, not missing).
std::optional<LocoFileRecord> ReadLocoFile(std::string_view path, bool& present);
