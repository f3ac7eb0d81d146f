// Zero-terminated single-byte text in a buffer of fixed capacity. Appends
// stop at capacity, so no setting, however it was set, can write past the end.
#pragma once

#include <cstddef>

namespace ostrevin {

template <std::size_t Capacity>
class FixedText {
public:
    static constexpr std::size_t capacity = Capacity;

    void clear() {
        used = 0;
        bytes[0] = '\0';
    }

    void append(char c) {
        if (used + 1 < Capacity) {
            bytes[used++] = c;
            bytes[used] = '\0';
        }
    }

    // As a generator's sink: takes every character and never stops it.
    bool take(char c) {
        append(c);
        return true;
    }

    // Room for `count` more characters at the end, for the caller to write
    // in place; nullptr, and the text unchanged, when they would not fit.
    char* extend(std::size_t count) {
        if (count >= Capacity - used) return nullptr;
        char* room = bytes + used;
        used += count;
        bytes[used] = '\0';
        return room;
    }

    void append(const char* text) {
        while (*text != '\0') append(*text++);
    }

    const char* c_str() const { return bytes; }
    std::size_t size() const { return used; }

private:
    char bytes[Capacity] = {};
    std::size_t used = 0;
};

constexpr std::size_t OUTPUT_CAPACITY = 1064;
constexpr std::size_t PASSWORD_CAPACITY = 40;

using OutputText = FixedText<OUTPUT_CAPACITY>;
using PasswordText = FixedText<PASSWORD_CAPACITY>;

}  // namespace ostrevin
