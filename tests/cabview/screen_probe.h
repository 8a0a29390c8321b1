// A headless machine with the driving screen's graphics started, and lookups in its text log.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/graphics_start.h"
#include "platform/headless/headless_backend.h"

struct ScreenRig {
    explicit ScreenRig(TimeOfDay start = {12, 0, 0, 0}, Date date = {2026, 6, 15, 1})
        : backend(start, date), machine(backend) {
        backend.Attach(machine);
        StartGraphics(machine, registered, maxX, maxY, aspect);
    }
    HeadlessBackend backend;
    Machine machine;
    Graphics& graphics = machine.graphics;
    std::int16_t registered = 0, maxX = 0, maxY = 0;
    double aspect = 0;

    // The texts drawn since entry `from` of the log (on page `page`, or any page when -1).
    std::vector<DrawnText> TextsSince(std::size_t from, int page = -1) const {
        std::vector<DrawnText> out;
        for (std::size_t i = from; i < backend.texts.size(); ++i)
            if (page < 0 || backend.texts[i].page == page) out.push_back(backend.texts[i]);
        return out;
    }
    // The last text drawn at screen point (x, y) since `from`, or null.
    const DrawnText* TextAt(std::size_t from, int x, int y) const {
        const DrawnText* found = nullptr;
        for (std::size_t i = from; i < backend.texts.size(); ++i)
            if (backend.texts[i].x == x && backend.texts[i].y == y) found = &backend.texts[i];
        return found;
    }
    int Pixel(int page, int x, int y) const { return graphics.Page(page).At(x, y); }
};
