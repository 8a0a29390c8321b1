// Compact PNG pictures of a screen area for the screen tests, and their comparison with
// reviewed golden files in a test data folder.
#pragma once

#include <string>

#include "platform/graphics.h"

// The area (x1, y1)-(x2, y2) of a page (corners inclusive) as an 8-bit palette PNG with the
// current palette, each pixel `scale` x `scale`. The encoding is deterministic, so two pictures
// are equal exactly when their files are.
std::string EncodePagePng(const Graphics& graphics, int page, int x1, int y1, int x2, int y2,
                          int scale = 1);

bool WriteFile(const std::string& path, const std::string& bytes);

// Compares the picture with the golden `name`.png. On a difference the picture is written to
// the temporary directory and the message names both files. With KOLUMAR_UPDATE_GOLDENS set
// in the environment the golden is written instead.
std::string CompareWithGoldenIn(const std::string& folder, const std::string& picture,
                                const std::string& name);

#ifdef KOLUMAR_TEST_DATA
// The same with the golden files in the data folder of the tests being built.
inline std::string CompareWithGolden(const std::string& picture, const std::string& name) {
    return CompareWithGoldenIn(KOLUMAR_TEST_DATA, picture, name);
}
#endif
