// The code points of wide text, paired surrogates joined, written in UTF-8;
// and read back, split again into surrogates where wchar_t has 16 bits.
#include "wide_text.h"

#include <cstdint>

namespace ostrevin {

namespace {

// Where wchar_t is wider, the surrogate branches never run and each unit stands for a whole code
// point.
constexpr bool SIXTEEN_BITS = sizeof(wchar_t) == 2;

bool isHighSurrogate(std::uint32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(std::uint32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// A lone surrogate is not rejected but falls in the three-byte branch: 0xD800 becomes ED A0 80.
void appendUtf8(std::uint32_t code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

void appendWide(std::uint32_t code, std::wstring& out) {
    if (SIXTEEN_BITS && code >= 0x10000) {
        // Taking off 0x10000 leaves 20 bits, ten for each half: 0x1F600 leaves 0xF600, giving
        // 0xD83D and 0xDE00.
        code -= 0x10000;
        out += static_cast<wchar_t>(0xD800 + (code >> 10));
        out += static_cast<wchar_t>(0xDC00 + (code & 0x3FF));
    } else {
        out += static_cast<wchar_t>(code);
    }
}

}  // namespace

std::string utf8Of(const wchar_t* text, std::size_t size) {
    std::string out;
    for (std::size_t i = 0; i < size; ++i) {
        std::uint32_t code = static_cast<std::uint32_t>(text[i]);
        // The bound is tested before the next unit is read, so a high surrogate at the end passes
        // through alone.
        if (SIXTEEN_BITS && isHighSurrogate(code) && i + 1 < size &&
            isLowSurrogate(static_cast<std::uint32_t>(text[i + 1]))) {
            code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<std::uint32_t>(text[i + 1]) - 0xDC00);
            // The low half is already in the code; without this step it would be written again as
            // a lone surrogate.
            ++i;
        }
        appendUtf8(code, out);
    }
    return out;
}

std::wstring wideOf(const std::string& utf8) {
    std::wstring out;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte alone sets the length, so the input is expected to be well formed, as
        // utf8Of writes it.
        const std::size_t size = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask drops the length marker: 0x1F, 0x0F or 0x07 for sizes 2, 3 and 4. ASCII skips
        // it, as 0x3F would turn 0x41 into 0x01.
        std::uint32_t code = size == 1 ? lead : lead & (0x7F >> size);
        for (std::size_t k = 1; k < size && i + k < utf8.size(); ++k) {
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        appendWide(code, out);
        i += size;
    }
    return out;
}

}  // namespace ostrevin
