// The system's milliseconds since start as an unsigned 32-bit count that
// wraps, the tick the dialog seeds its batches from.
#pragma once

#include <cstdint>

std::uint32_t millisecondsSinceStart();
