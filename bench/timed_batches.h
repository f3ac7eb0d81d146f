// One Generate of the largest batch (40 passwords of 20 characters, all keys,
// case-sensitive), timed for each mode and method. In the engine's namespace,
// so that bench/compare can build it a second time against an older engine,
// renamed, and time both in one program.
#pragma once

#include <cstdint>

namespace ostrevin {
namespace bench {

constexpr int BATCH_KINDS = 4;

extern const char* const BATCH_NAMES[BATCH_KINDS];

// Nanoseconds per Generate over `count` batches of kind `kind` from
// consecutive ticks. `checksum` takes in every batch's text.
double timeBatches(int kind, std::uint32_t firstTick, int count, std::uint32_t& checksum);

}  // namespace bench
}  // namespace ostrevin
