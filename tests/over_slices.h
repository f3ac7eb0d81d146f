// Exhaustive checks over all 2^31 outputs or 2^32 states, a slice per thread.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace ostrevin {

// Runs count(first, end) on the slices of [0, total), one thread each, every
// slice but the last starting and ending on a multiple of `step`, and gives
// the sum of what they return (the wrong values found, say).
template <class Count>
std::uint64_t sumOverSlices(std::uint64_t total, Count count, std::uint64_t step = 1) {
    const unsigned threads = std::max(1u, std::min(16u, std::thread::hardware_concurrency()));
    std::atomic<std::uint64_t> sum{0};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            const std::uint64_t first = total * t / threads / step * step;
            const std::uint64_t end = t + 1 == threads ? total : total * (t + 1) / threads / step * step;
            sum += count(first, end);
        });
    }
    for (std::thread& worker : workers) worker.join();
    return sum.load();
}

}  // namespace ostrevin
