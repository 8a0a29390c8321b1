// Plain-text locomotive descriptions: parsing, and writing the sealed records.
#include "tools/loco_text.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <vector>

#include "platform/numbers.h"

namespace {

// Line feeds are missing here because ParseLocoText has already cut the text at them. The carriage
// return is included, so a file with CRLF line ends parses like any other.
constexpr std::string_view blanks = " \t\r";
constexpr double largestReal = 1.0e38;  // well inside the 6-byte real's range

// The result is a view into the caller's text, so it lives only as long as that text. Input of
// blanks alone gives an empty view.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// Eats the front of its own copy of the view, so a run of blanks counts as one separator and no
// empty word comes out: "4 12  0 0" gives four words.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    for (;;) {
        const auto first = s.find_first_not_of(blanks);
        if (first == std::string_view::npos) return words;
        s.remove_prefix(first);
        const auto end = s.find_first_of(blanks);
        words.push_back(s.substr(0, end));
        if (end == std::string_view::npos) return words;
        s.remove_prefix(end);
    }
}

// from_chars stops at the first character it cannot use, so the end comparison is what refuses
// "12x". By then value may already hold 12, so look at the result first. Empty text, leading
// blanks and a leading plus sign fail too.
bool ParseInt(std::string_view s, long& value) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size();
}

// Goes through long so that the range can be tested before narrowing: 40000 is refused instead of
// wrapping to -25536. The value is left alone on failure.
bool ParseInt16(std::string_view s, std::int16_t& value) {
    long v = 0;
    if (!ParseInt(s, v) || v < std::numeric_limits<std::int16_t>::min() ||
        v > std::numeric_limits<std::int16_t>::max())
        return false;
    value = static_cast<std::int16_t>(v);
    return true;
}

bool ParseReal(std::string_view s, double& value) {
    double v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars also reads "inf" and "nan". NaN needs the finiteness test, as every comparison
    // with largestReal is false for it.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v) ||
        std::fabs(v) > largestReal)
        return false;
    // Rounding happens here, so the record checks in ParseLocoText judge the value that will be
    // stored, not the finer double.
    value = RoundToReal48(v);
    return true;
}

bool ParseFlag(std::string_view s, bool& value) {
    if (s == "yes")
        value = true;
    else if (s == "no")
        value = false;
    else
        return false;
    return true;
}

// UTF-8 to code page 437; false when a character is malformed or not in the code page.
bool ParseName(std::string_view s, Text<20>& name) {
    std::string bytes;
    // The loop has no step of its own: DecodeUtf8 moves i past the character it reads.
    for (std::size_t i = 0; i < s.size();) {
        const int c = cp437::FromUnicode(cp437::DecodeUtf8(s, i));
        if (c < 0) return false;
        bytes += static_cast<char>(c);
    }
    // The limit counts converted bytes, not UTF-8 bytes: twenty umlauts take 40 bytes in the text
    // but 20 in the code page, and fit.
    if (bytes.size() > 20) return false;
    name = Text<20>(bytes);
    return true;
}

// Category labels in bit order.
constexpr std::string_view categoryLabels[] = {"ICE", "IC-Airport", "IC",     "IR", "RE",
                                               "SE",  "RB",         "S-Bahn", "Sg", "Gag"};

// A label's place in categoryLabels is its bit, so "IC RE" sets bits 2 and 4 and gives 20.
// Reordering the table would change the stored masks. A repeated label does no harm, an empty list
// is refused, and after a failure the mask may be partly filled.
bool ParseCategories(std::string_view s, std::uint16_t& mask) {
    mask = 0;
    const auto words = Words(s);
    if (words.empty()) return false;
    for (std::string_view word : words) {
        int bit = -1;
        for (int i = 0; i < 10; ++i)
            if (categoryLabels[i] == word) bit = i;
        if (bit < 0) return false;
        mask = static_cast<std::uint16_t>(mask | (1u << bit));
    }
    return true;
}

// Zero stands for an unknown kind, and ParseShape relies on that to refuse it.
int PointsOfKind(char kind) {
    switch (kind) {
        case '4':
        case 'Z': return 4;
        case '3': return 3;
        case 'B':
        case 'L': return 2;
        default: return 0;
    }
}

bool ParseShape(std::string_view s, CabShape& shape, std::string& why) {
    const auto words = Words(s);
    if (words.size() < 2 || words[0].size() != 1 || PointsOfKind(words[0][0]) == 0) {
        why = "shape: kind must be one of 4 3 B L Z";
        return false;
    }
    const int points = PointsOfKind(words[0][0]);
    long colour = 0;
    if (!ParseInt(words[1], colour) || colour < 0 || colour > 15) {
        why = "shape: colour must be 0..15";
        return false;
    }
    // The count must match exactly: kind 4 takes 2 + 2 * 4 = 10 words, kind L takes 6. The
    // coordinate loop below indexes the words without a test of its own and depends on this one.
    if (static_cast<int>(words.size()) != 2 + 2 * points) {
        why = "shape: kind " + std::string(words[0]) + " needs " + std::to_string(points) +
              " points (x y each)";
        return false;
    }
    // Starting from an empty shape leaves the points that a smaller kind does not use at their
    // defaults.
    shape = CabShape{};
    shape.kind = static_cast<std::uint8_t>(words[0][0]);
    shape.colour = static_cast<std::uint8_t>(colour);
    for (int p = 0; p < points; ++p)
        if (!ParseInt16(words[2 + 2 * p], shape.x[p]) ||
            !ParseInt16(words[3 + 2 * p], shape.y[p])) {
            why = "shape: point coordinates must be whole numbers";
            return false;
        }
    return true;
}

// The record's fields a description sets by their own names: whole numbers, reals and flags.
// Each must be given, except the flags (default no) and the reals with a default.
bool SetByName(const LocoField& field) {
    return field.kind == LocoField::Int16 || field.kind == LocoField::Real ||
           field.kind == LocoField::Flag;
}
bool Required(const LocoField& field) {
    // unitCount may be left out because ParseLocoText presets it to 1. The two names must match
    // those in locoFields.
    return (field.kind == LocoField::Int16 || field.kind == LocoField::Real) &&
           field.name != "speedoScale" && field.name != "unitCount";
}
// These keys have their own branches in ApplySetting, so Required does not cover them. "shape" is
// not listed, so its absence is not reported as a missing key.
constexpr std::string_view otherRequired[] = {"file", "seriesName", "categories"};

// Applies one `key = value` line; false with `why` set when it is faulty.
bool ApplySetting(std::string_view key, std::string_view value, LocoDescription& d, int& shapes,
                  std::string& why) {
    if (key == "shape") {
        // Tested before the index is used and raised, so shapes fill cabShapes in line order and
        // never run past its end.
        if (shapes == cabShapeCount) {
            why = "more than 15 shapes";
            return false;
        }
        return ParseShape(value, d.loco.cabShapes[shapes++], why);
    }
    if (key == "file") {
        if (!IsLocoFileName(value)) {
            why = "file must be LOK + group (0 1 2 4 6 A..T) + letter A..Z + .V29";
            return false;
        }
        d.fileName = Text<12>(value);
        return true;
    }
    if (key == "seriesName") {
        if (!ParseName(value, d.loco.seriesName)) {
            why = "seriesName must be at most 20 characters of code page 437";
            return false;
        }
        return true;
    }
    if (key == "categories") {
        if (!ParseCategories(value, d.loco.categoryMask)) {
            why = "categories: labels are ICE IC-Airport IC IR RE SE RB S-Bahn Sg Gag";
            return false;
        }
        return true;
    }
    for (const LocoField& field : locoFields) {
        // A field of another kind is passed over even when its name matches, and the key ends up
        // as unknown.
        if (!SetByName(field) || field.name != key) continue;
        bool ok = false;
        switch (field.kind) {
            // Each table entry carries member pointers, and the kind tells which one applies. A
            // new kind accepted by SetByName needs its own case here, or it would be parsed as a
            // flag.
            case LocoField::Int16: ok = ParseInt16(value, d.loco.*field.int16); break;
            case LocoField::Real: ok = ParseReal(value, d.loco.*field.real); break;
            default: ok = ParseFlag(value, d.loco.*field.flag); break;
        }
        if (!ok)
            why =
                std::string(key) + (field.kind == LocoField::Int16  ? ": a whole number is expected"
                                    : field.kind == LocoField::Real ? ": a number is expected"
                                                                    : ": yes or no is expected");
        return ok;
    }
    why = "unknown key " + std::string(key);
    return false;
}

}  // namespace

bool IsLocoFileName(std::string_view name) {
    constexpr std::string_view groups = "01246ABCDEFGHIJKLMNOPQRST";
    // The length test must come first: it keeps the accesses to name[3] and name[4] in range.
    return name.size() == 9 && name.substr(0, 3) == "LOK" &&
           groups.find(name[3]) != std::string_view::npos && name[4] >= 'A' && name[4] <= 'Z' &&
           name.substr(5) == ".V29";
}

bool ParseLocoText(std::string_view text, LocoDescription& description, std::string& error) {
    // Everything is collected in a local description and copied out at the very end, so the
    // caller's one is unchanged after any failure.
    LocoDescription d;
    d.loco.unitCount = 1;
    std::set<std::string, std::less<>> seen;
    int shapes = 0;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // The comment is cut off before the line is split, so no value can contain '#', not even a
        // series name.
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        // The first equals sign splits the line; later ones belong to the value.
        const auto equals = line.find('=');
        std::string why;
        if (equals == std::string_view::npos) {
            why = "key = value expected";
        } else {
            const std::string_view key = Trim(line.substr(0, equals));
            const std::string_view value = Trim(line.substr(equals + 1));
            // insert reports false for a key already in the set. Shapes are exempt because each
            // line adds another one.
            if (key != "shape" && !seen.insert(std::string(key)).second)
                why = "key " + std::string(key) + " given twice";
            else
                ApplySetting(key, value, d, shapes, why);
        }
        // ApplySetting's return value is not used: a non-empty why is the only sign of failure, so
        // every failing path there must set it.
        if (!why.empty()) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return false;
        }
    }
    // Keys may come in any order, so missing ones can be found only after the whole text is read.
    // The first one in table order is reported.
    for (const LocoField& field : locoFields)
        if (Required(field) && !seen.contains(field.name)) {
            error = "missing key " + std::string(field.name);
            return false;
        }
    for (std::string_view key : otherRequired)
        if (!seen.contains(key)) {
            error = "missing key " + std::string(key);
            return false;
        }
    // The bundled records are made to be plain: odd values are refused like faults.
    std::string_view fault = LocoRecordFault(d.loco);
    // Oddities are looked for only in a record without faults, so a fault is the one reported when
    // both exist.
    if (fault.empty()) fault = LocoRecordOddity(d.loco);
    if (!fault.empty()) {
        error = "the locomotive cannot work: " + std::string(fault);
        return false;
    }
    description = d;
    return true;
}

bool WriteLocoFile(const std::string& path, const Loco& loco) {
    const LocoRecordBytes bytes = SealLocoRecord(loco);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Closing writes out what is still buffered, so a full disk shows in the stream state only
    // after this. A failed open shows there as well.
    out.close();
    return static_cast<bool>(out);
}

bool WriteLocoText(const std::string& directory, std::string_view text, std::string& error) {
    LocoDescription description;
    // Parsing comes first, so a faulty description creates or replaces no file.
    if (!ParseLocoText(text, description, error)) return false;
    const std::string path = directory + "/" + std::string(description.fileName.View());
    if (!WriteLocoFile(path, description.loco)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
