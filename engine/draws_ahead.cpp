// The scalar side of a batch's draws made ahead, shared by every kernel.
#include "draws_ahead.h"

namespace ostrevin {

void settleDoubtfulLimits(const std::int32_t* coarse, const std::uint32_t* states,
                          unsigned length, std::uint32_t* limits) {
    for (std::uint32_t t = 0; t < static_cast<std::uint32_t>(WALK_POPULATION); ++t) {
        const std::int32_t scaled = coarse[t] * POOL.left[t];
        if ((scaled & 0xFFFF) > POOL.doubtAbove[t]) {
            const double u = RandomSource::fractionOf(states[t] >> 1);
            limits[t] = std::min(walkLimitOf(walkProductOf(u, POOL.left[t]), length),
                                 static_cast<std::uint32_t>(length));
        }
    }
}

void drawIndexesOf(const std::int32_t* coarse, const std::uint32_t* states,
                   const LookupTable& table, unsigned length, std::uint32_t* indexes) {
    const std::uint32_t size = table.size;
    // (coarse * size + 2^15) / 2^16 + 1 is the index, round(u * size + 1),
    // unless u * size + 1/2 may lie within 2 * size / 2^16 of a whole
    // number, by the low half of the sum.
    const std::uint32_t doubtFrom = 65536 - 2 * size - 1;
    for (unsigned i = 0; i < length; ++i) {
        const std::int32_t scaled = coarse[i] * static_cast<std::int32_t>(size) + 32768;
        const std::int32_t below = scaled >> 16;  // -size for an output of 0
        indexes[i] = ((static_cast<std::uint32_t>(scaled) - 1) & 0xFFFF) < doubtFrom
                         ? static_cast<std::uint32_t>(below > 0 ? below : 0) + 1
                         : drawIndex(table, RandomSource::fractionOf(states[i] >> 1));
    }
}

}  // namespace ostrevin
