// make-routes DIR: writes the bundled routes as route-file sets into DIR (one slot each).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/machine.h"
#include "routefiles/route_files.h"
#include "tools/sample_routes.h"

namespace {

// The machine of a tool run: no window, no keys, no sound.
class ToolBackend : public Backend {
public:
    void Present(const std::uint32_t*) override {}
    bool NextKeyEvent(KeyEvent&) override { return false; }
    void SetTone(int) override {}
    std::int64_t TimeOfDayMs() override { return 0; }
    Date Today() override { return {}; }
    void SleepMs(int) override {}
    [[noreturn]] void Exit(int code) override { std::exit(code); }
    bool CanOpenWindow() override { return false; }
    bool PrinterWrite(std::string_view) override { return false; }
    void WriteStdout(std::string_view line) override {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-routes DIR\n");
        return 2;
    }
    std::string directory = argv[1];
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (!directory.empty() && directory.back() != '/') directory += '/';

    ToolBackend backend;
    auto machine = std::make_unique<Machine>(backend);
    for (int i = 0; i < static_cast<int>(sampleRouteSlots.size()); ++i) {
        RouteBuilder builder;
        const RouteSet& set = BuildSampleRoute(builder, i);
        if (!WriteRouteSet(*machine, directory, sampleRouteSlots[i], set.route, set.sectionNames,
                           set.shortNames, set.name, set.attributes)) {
            std::fprintf(stderr, "make-routes: slot %c could not be written in %s\n",
                         sampleRouteSlots[i], directory.c_str());
            return 1;
        }
    }
    return 0;
}
