#pragma once

#include <string>
#include <string_view>

namespace vexmora {

// The program keeps paths and text in UTF-8; the Windows API takes and gives UTF-16.
// Bytes that are not valid UTF-8 become U+FFFD.
std::wstring WidenUtf8(std::string_view text);
std::string NarrowToUtf8(std::wstring_view text);

}  // namespace vexmora
