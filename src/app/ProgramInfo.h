#pragma once

namespace vexmora {

// The program's name as the user sees it, and its title with the version.
inline constexpr const char* kProgramName = "Vexmora";
inline constexpr const char* kProgramTitle = "Vexmora 1.3 - Pogo version";

}  // namespace vexmora
