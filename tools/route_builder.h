// The route builder lives with the test support; tools and tests include it from here too.
#pragma once

#include "tests/support/route_builder.h"
