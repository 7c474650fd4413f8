#pragma once

#include <cstdint>

namespace vexmora {

// Identity of a window on the desktop; 0 is no window.
using WindowId = std::uint64_t;
inline constexpr WindowId kNoWindow = 0;

}  // namespace vexmora
