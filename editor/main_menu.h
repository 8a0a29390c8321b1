// The editor's main menu page.
#pragma once

#include <cstdint>

class Machine;

// Draws the main menu and returns the chosen key: Esc, "1", "3", "4", "5", "7", "L" or "N"
// (letters upper-cased; other keys are ignored). Leaves the small font at size 4.
void EditorMainMenu(Machine& machine, std::uint8_t& key);
