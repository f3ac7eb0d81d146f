// Feeds a generator chosen u values in place of the random source, so a test
// can walk a case by hand. Running past the list fails the test.
#pragma once

#include <cstddef>
#include <vector>

#include <gtest/gtest.h>

namespace ostrevin {

class FixedFractions {
public:
    FixedFractions(std::vector<double> values) : values(std::move(values)) {}

    double operator()() {
        if (used == values.size()) {
            ADD_FAILURE() << "asked for more than " << values.size() << " fractions";
            return 0.0;
        }
        return values[used++];
    }

    std::size_t taken() const { return used; }

private:
    std::vector<double> values;
    std::size_t used = 0;
};

// u repeated `count` times, for building long lists.
inline std::vector<double> repeated(double u, std::size_t count) {
    return std::vector<double>(count, u);
}

}  // namespace ostrevin
