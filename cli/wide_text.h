// Wide text (UTF-16 on Windows, UTF-32 elsewhere) as UTF-8 bytes and back. A
// lone surrogate keeps its own three bytes, as in WTF-8, so that any name
// the system gives comes back the same.
#pragma once

#include <cstddef>
#include <string>

namespace ostrevin {

std::string utf8Of(const wchar_t* text, std::size_t size);
std::wstring wideOf(const std::string& utf8);

}  // namespace ostrevin
