// make-locos OUTDIR file.txt...: writes the locomotive data file of each plain-text
// description into OUTDIR.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tools/loco_text.h"

// Parses each description in turn and writes its record at once, stopping at the first fault, so
// files written before that stay in OUTDIR. Exit code 2 means wrong usage and 1 a failed input or
// output.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make-locos OUTDIR file.txt...\n");
        return 2;
    }
    const std::string outDir = argv[1];
    std::error_code ec;
    // With `ec` passed, a failure doesn't throw; it shows up later as a file that cannot be
    // written.
    std::filesystem::create_directories(outDir, ec);
    std::set<std::string> written;
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "%s: cannot be read\n", argv[i]);
            return 1;
        }
        std::stringstream text;
        text << in.rdbuf();
        LocoDescription description;
        std::string error;
        if (!ParseLocoText(text.str(), description, error)) {
            std::fprintf(stderr, "%s: %s\n", argv[i], error.c_str());
            return 1;
        }
        const std::string name(description.fileName.View());
        // Compares the names given inside the texts, not the input paths, as a repeated name would
        // overwrite the earlier record.
        if (!written.insert(name).second) {
            std::fprintf(stderr, "%s: %s is described twice\n", argv[i], name.c_str());
            return 1;
        }
        const std::string path = outDir + "/" + name;
        if (!WriteLocoFile(path, description.loco)) {
            std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
