// make-routes DIR: writes the bundled routes, hand-laid and generated, as route-file sets into
// DIR (one slot each).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "routefiles/route_files.h"
#include "tools/generated_routes.h"
#include "tools/sample_routes.h"

// Builds and writes the sample routes, then the generated ones, each into the slot whose letter
// has the same index in its slot string. The first failed write ends the run with 1, leaving
// earlier slots written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-routes DIR\n");
        return 2;
    }
    std::string directory = argv[1];
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    // The directory is passed on as a prefix, so it must end in a slash.
    if (!directory.empty() && directory.back() != '/') directory += '/';

    for (int i = 0; i < static_cast<int>(sampleRouteSlots.size()); ++i) {
        // Created anew in each pass, so no layout carries over. `set` refers into it, so it must
        // live until the write.
        RouteBuilder builder;
        const RouteSet& set = BuildSampleRoute(builder, i);
        if (!WriteRouteSet(directory, sampleRouteSlots[i], set)) {
            std::fprintf(stderr, "make-routes: slot %c could not be written in %s\n",
                         sampleRouteSlots[i], directory.c_str());
            return 1;
        }
    }
    for (int i = 0; i < static_cast<int>(generatedRouteSlots.size()); ++i) {
        RouteSet set;
        BuildGeneratedRoute(i, set);
        if (!WriteRouteSet(directory, generatedRouteSlots[i], set)) {
            std::fprintf(stderr, "make-routes: slot %c could not be written in %s\n",
                         generatedRouteSlots[i], directory.c_str());
            return 1;
        }
    }
    return 0;
}
