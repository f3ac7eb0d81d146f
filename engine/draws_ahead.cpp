// The scalar side of a batch's draws made ahead, shared by every kernel.
#include "draws_ahead.h"

namespace ostrevin {

void settleDoubtfulLimits(const std::int32_t* coarse, const std::uint32_t* states,
                          unsigned length, std::uint32_t* limits) {
    for (std::uint32_t t = 0; t < static_cast<std::uint32_t>(WALK_POPULATION); ++t) {
        const std::int32_t scaled = coarse[t] * POOL.left[t];
        if ((scaled & COARSE_LOW_BITS) > POOL.doubtAbove[t]) {
            const double u = RandomSource::fractionOf(states[t] >> 1);
            limits[t] = std::min(walkLimitOf(walkProductOf(u, POOL.left[t]), length),
                                 static_cast<std::uint32_t>(length));
        }
    }
}

void drawIndexesOf(const std::int32_t* coarse, const std::uint32_t* states,
                   const LookupTable& table, unsigned length, std::uint32_t* indexes) {
    const std::uint32_t size = table.size;
    // (coarse * size + 2^19) / 2^20 + 1 is the index, round(u * size + 1),
    // unless u * size + 1/2 may lie within 2 * size / 2^20 of a whole
    // number (or on one), by the low bits of the sum.
    const std::uint32_t doubtFrom = static_cast<std::uint32_t>(COARSE_ONE) - 2 * size - 1;
    for (unsigned i = 0; i < length; ++i) {
        const std::int32_t scaled = coarse[i] * static_cast<std::int32_t>(size) + COARSE_ONE / 2;
        const std::int32_t below = scaled >> COARSE_BITS;  // -size for an output of 0
        indexes[i] = ((static_cast<std::uint32_t>(scaled) - 1) & COARSE_LOW_BITS) < doubtFrom
                         ? static_cast<std::uint32_t>(below > 0 ? below : 0) + 1
                         : drawIndex(table, RandomSource::fractionOf(states[i] >> 1));
    }
}

}  // namespace ostrevin
