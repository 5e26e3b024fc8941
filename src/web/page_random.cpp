// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/page_random.h"

#include <ctime>

namespace korvane {

// The mask leaves 65536 possible seeds, 0 to 65535.
void PageRandom::seedFromClock() { seed(static_cast<uint32_t>(std::time(nullptr)) & 0xFFFFu); }

}  // namespace korvane
