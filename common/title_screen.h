// The title page of both programs: its lines fade in group by group, then it waits for a key
// or a timeout.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/text.h"

class Machine;

// The texts the two programs pass as creditText.
inline constexpr auto simulatorCreditText = Cp437<20>("Führerstand am PC");
inline constexpr auto editorCreditText = Cp437<20>("Streckenbau am PC");

// Shows the title page (each text cut after 20 characters) and waits up to `seconds` seconds
// for a key, which is discarded. Leaves colours 5, 6, 11 and 12 at level 9.
void ShowTitleScreen(Machine& machine, std::string_view title, std::string_view versionText,
                     std::string_view creditText, std::int32_t seconds);
