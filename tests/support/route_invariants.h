// The rules a route satisfies after the consistency pass, checked point by point without
// running the pass: speeds and curvature in their limits, LZB on fast line, tunnel terrain, no
// level crossing on fast line, tracks that run on until they merge, distant signals where the
// main signals ask for them, platforms exactly beside the stops, stop boards, junction marks and
// signal types.
#pragma once

#include <string>
#include <vector>

#include "common/route.h"

// Every broken rule as one line ("point 123: ..."); empty when the route is consistent.
// withRepeaters: repeaters (distances 3, 6, 9 before a main signal) are allowed.
std::vector<std::string> RouteInvariantViolations(const Route& route, bool withRepeaters);

// The first few violations as one message, for test output.
std::string InvariantReport(const std::vector<std::string>& violations);
