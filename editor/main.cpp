// The route editor program: the SDL machine and the editor's main program over it.
#include <cstdio>
#include <memory>
#include <string>

#include "editor/editor_main.h"
#include "platform/machine.h"
#include "platform/sdl/sdl_backend.h"

int main() {
    SdlBackend backend;
    Machine machine(backend);
    auto editor = std::make_unique<Editor>(machine);
    const int exitCode = EditorMain(*editor);
    // What the text screen last said (the closing text) stays in the terminal.
    std::string text = machine.console.ScreenText();
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    std::printf("%s\n", text.c_str());
    return exitCode;
}
