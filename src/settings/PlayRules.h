#pragma once

#include <array>
#include <cstdint>

namespace vexmora {

// The PlaySpeed setting: the pause between the moves the player makes, and AutoPlay's step
// period, are PlaySpeed x kPlaySpeedUnitMs. A value outside the range is taken as the default.
inline constexpr int kMinPlaySpeed = 1;
inline constexpr int kMaxPlaySpeed = 10;
inline constexpr int kDefaultPlaySpeed = 4;
inline constexpr std::uint32_t kPlaySpeedUnitMs = 301;

// The PlayTime setting: 0 to 5 stop AutoPlay after that choice's hours, kPlayTimeNeverStop never.
inline constexpr std::array<int, 6> kPlayTimeHours{1, 2, 4, 8, 16, 24};
inline constexpr int kPlayTimeNeverStop = static_cast<int>(kPlayTimeHours.size());

}  // namespace vexmora
