// The headless backend of the tests: key script, virtual clock, recorders and PNG dumps.
#include "platform/headless/headless_backend.h"

#include <array>
#include <cstdio>

namespace {

// Virtual milliseconds one Idle call advances; no real time is waited. At the default limit of
// 1,800,000 idle ms, a wait with no keys left runs 360,001 steps before it fails.
constexpr int idleStepMs = 5;
// A program that polls this often without the clock moving is spinning: fail instead of hanging.
constexpr std::int64_t maxPollsWithoutTime = 2'000'000;

// Gives keys a printable form for failure messages: Enter (13) becomes "#13", and an extended key
// with scan code 72 becomes "0+72".
std::string KeyName(const KeyEvent& key) {
    if (key.character == 0) return "0+" + std::to_string(key.scanCode);
    if (key.character < 32) return "#" + std::to_string(key.character);
    return cp437::ToUtf8(std::string(1, static_cast<char>(key.character)));
}

// PNG pieces: CRC-32 of chunks, Adler-32 of the zlib stream.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0) {
    // Built once, on the first call, from the bit-reversed CRC-32 polynomial; later calls only
    // look bytes up.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    // Inverting on entry and exit lets a previous result be passed as crc to continue over more
    // data.
    crc = ~crc;
    for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void PutBig32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(v >> shift);
}

// The length counts only the data, while the CRC covers type and data but not the length. The type
// must have four characters.
void Chunk(std::string& out, const char* type, const std::string& data) {
    PutBig32(out, static_cast<std::uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    PutBig32(out, Crc32(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
}

}  // namespace

// Milliseconds since midnight, so 12:00:00.00 gives 43,200,000.
HeadlessBackend::HeadlessBackend(TimeOfDay start, Date date)
    : nowMs(((start.hours * 60 + start.minutes) * 60 + start.seconds) * 1000LL +
            start.hundredths * 10LL),
      date(date) {}

void HeadlessBackend::Keys(std::string_view utf8) {
    for (char c : cp437::FromUtf8(utf8)) Key(static_cast<std::uint8_t>(c));
}

void HeadlessBackend::Key(std::uint8_t character) {
    script.push_back({{character, 0}, {}});
}

void HeadlessBackend::ExtendedKey(std::uint8_t scanCode) {
    script.push_back({{0, scanCode}, {}});
}

// The time is on the scale of nowMs. A time already passed makes the key due at the next poll,
// once it heads the script.
void HeadlessBackend::KeyAt(std::int64_t timeOfDayMs, KeyEvent key) {
    script.push_back({key, timeOfDayMs});
}

std::size_t HeadlessBackend::KeysLeft() const {
    return script.size() + released.size();
}

// Both sides keep plain pointers to each other, so the backend must stay at its address while the
// machine draws, and the machine must live while this backend idles or builds summaries.
void HeadlessBackend::Attach(Machine& m) {
    machine = &m;
    m.graphics.SetTextObserver(this);
}

namespace {

// Drops the older half of a full recorder; returns how many entries went.
template <class Entry>
std::size_t MakeRoom(std::vector<Entry>& recorder, std::size_t limit) {
    // The limit is at least 2 (SetRecorderLimit), so a full recorder loses at least one entry and
    // the caller's push stays within the limit.
    if (recorder.size() < limit) return 0;
    const std::size_t dropped = recorder.size() / 2;
    recorder.erase(recorder.begin(), recorder.begin() + static_cast<std::ptrdiff_t>(dropped));
    return dropped;
}

}  // namespace

void HeadlessBackend::TextDrawn(int screenX, int screenY, std::string_view text, int colour,
                                Font font, int size, int page) {
    const std::size_t dropped = MakeRoom(texts, recorderLimit);
    droppedTexts += dropped;
    // Page starts are indices into texts, so they move down with the entries: after 50,000 drops,
    // 70,000 becomes 20,000 and 30,000 becomes 0.
    for (std::size_t& start : pageStart) start = start > dropped ? start - dropped : 0;
    texts.push_back({screenX, screenY, cp437::ToUtf8(text), colour, font, size, page});
}

void HeadlessBackend::PageCleared(int page) {
    if (page == 0 || page == 1) pageStart[page] = texts.size();
}

void HeadlessBackend::ReleaseDue() {
    // Looks only at the front, so an untimed or future key holds back everything behind it and
    // script order is kept.
    while (!script.empty() && script.front().atMs && *script.front().atMs <= nowMs) {
        released.push_back(script.front().key);
        script.pop_front();
    }
}

void HeadlessBackend::CountPoll() {
    if (++pollsWithoutTime <= maxPollsWithoutTime) return;
    // Restarted before the throw, so a test that catches the exception can go on using the
    // backend.
    pollsWithoutTime = 0;
    throw ScriptExhausted("the program polls the keyboard or the clock without ever waiting\n" +
                          ScreenSummary());
}

std::int64_t HeadlessBackend::TimeOfDayMs() {
    CountPoll();
    return nowMs;
}

bool HeadlessBackend::NextKeyEvent(KeyEvent& key) {
    CountPoll();
    // Only timed keys come due here; an untimed key needs an Idle call first, so a program that
    // merely polls never receives it.
    ReleaseDue();
    if (released.empty()) return false;
    key = released.front();
    released.pop_front();
    idledMs = 0;
    return true;
}

void HeadlessBackend::Idle() {
    // The change count spares building the screen text at each idle step. The text is still
    // compared, because a change can leave it the same.
    if (machine && machine->console.ChangeCount() != recordedConsoleChange) {
        recordedConsoleChange = machine->console.ChangeCount();
        std::string screen = machine->console.ScreenText();
        if (consoleScreens.empty() || consoleScreens.back() != screen) {
            droppedScreens += MakeRoom(consoleScreens, recorderLimit);
            consoleScreens.push_back(std::move(screen));
        }
    }
    ReleaseDue();
    // Released only when nothing else waits, so the program takes one untimed key before the next
    // appears.
    if (released.empty() && !script.empty() && !script.front().atMs) {
        released.push_back(script.front().key);
        script.pop_front();
    }
    // A timed key still in the script prevents this failure, since idling will bring the clock to
    // it.
    if (released.empty() && script.empty() && idledMs > maxIdleMs) {
        throw ScriptExhausted("the program waits for a key, but the script has none left\n" +
                              ScreenSummary());
    }
    SleepMs(idleStepMs);
    idledMs += idleStepMs;
}

void HeadlessBackend::SleepMs(int ms) {
    if (ms > 0) nowMs += ms;
    pollsWithoutTime = 0;
}

void HeadlessBackend::SetTone(int frequencyHz) {
    droppedTones += MakeRoom(tones, recorderLimit);
    tones.push_back({nowMs, frequencyHz});
}

void HeadlessBackend::Present(const std::uint32_t* rgb) {
    frame.assign(rgb, rgb + screenWidth * screenHeight);
    ++presents;
}

void HeadlessBackend::Exit(int code) {
    throw ProgramExit{code};
}

std::ptrdiff_t HeadlessBackend::PrinterWrite(std::string_view bytes) {
    // Follows the result convention of a write: -1 is failure, 0 is nothing taken, otherwise all
    // bytes are taken. Not ready wins over stalled.
    if (!printerReady) return -1;
    if (printerStalled) return 0;
    printed += bytes;
    return static_cast<std::ptrdiff_t>(bytes.size());
}

void HeadlessBackend::WriteStdout(std::string_view line) {
    stdoutLines.emplace_back(line);
}

std::string HeadlessBackend::ScreenSummary() const {
    std::string out;
    const bool graphicsShown = machine && machine->InGraphicsMode();
    if (machine) {
        const int page = machine->graphics.VisualPage();
        std::string pageTexts;
        // Texts of both pages share one recorder, so the start index skips what was cleared and
        // the page test skips the other page.
        for (std::size_t i = pageStart[page]; i < texts.size(); ++i)
            if (texts[i].page == page)
                pageTexts += "  " + texts[i].text + "@" + std::to_string(texts[i].x) + "," +
                             std::to_string(texts[i].y) + "\n";
        if (!pageTexts.empty())
            out += "texts on graphics page " + std::to_string(page) +
                   (graphicsShown ? " (shown):\n" : " (not shown, text mode):\n") + pageTexts;
        std::string rows;
        for (int row = 1; row <= consoleRows; ++row) {
            const std::string text = machine->console.RowText(row);
            if (!text.empty()) rows += "  " + std::to_string(row) + ": " + text + "\n";
        }
        if (!rows.empty())
            out += std::string(graphicsShown ? "console (not shown, graphics mode):\n"
                                             : "console (shown):\n") +
                   rows;
    }
    if (!released.empty() || !script.empty()) {
        out += "keys left:";
        for (const KeyEvent& key : released) out += " " + KeyName(key);
        for (const Scripted& s : script) out += " " + KeyName(s.key);
        out += "\n";
    }
    return out;
}

bool HeadlessBackend::SavePng(const std::string& path) const {
    // Before the first Present the frame is empty, and no file is made.
    if (frame.size() != static_cast<std::size_t>(screenWidth * screenHeight)) return false;
    // The picture as filtered scan lines (filter 0, then RGB), in stored deflate blocks.
    std::string raw;
    raw.reserve(screenHeight * (1 + 3 * screenWidth));
    for (int y = 0; y < screenHeight; ++y) {
        raw += '\0';
        for (int x = 0; x < screenWidth; ++x) {
            const std::uint32_t p = frame[y * screenWidth + x];
            raw += static_cast<char>(p >> 16);
            raw += static_cast<char>(p >> 8);
            raw += static_cast<char>(p);
        }
    }
    std::string zlib = "\x78\x01";
    for (std::size_t at = 0; at < raw.size() || at == 0;) {
        // A stored block's length has 16 bits. The 672,350 raw bytes become ten blocks of 65,535
        // and a last one of 17,000.
        const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
        const bool last = at + n == raw.size();
        zlib += static_cast<char>(last ? 1 : 0);
        // Length, then its complement, both low byte first, unlike the big-endian numbers of the
        // PNG chunks.
        zlib += static_cast<char>(n & 0xFF);
        zlib += static_cast<char>(n >> 8);
        zlib += static_cast<char>(~n & 0xFF);
        zlib += static_cast<char>((~n >> 8) & 0xFF);
        zlib.append(raw, at, n);
        at += n;
        if (last) break;
    }
    // Adler-32 runs over the uncompressed bytes, without the zlib header or block headers.
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(zlib, b << 16 | a);

    std::string header;
    PutBig32(header, screenWidth);
    PutBig32(header, screenHeight);
    // The explicit length keeps the zero bytes, which would otherwise end the string.
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, no interlace
    std::string png = "\x89PNG\r\n\x1a\n";
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", zlib);
    Chunk(png, "IEND", "");

    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // fclose comes first so the file is closed even after a short write; it can also report
    // buffered data that failed to reach the disk.
    return std::fclose(f) == 0 && ok;
}
