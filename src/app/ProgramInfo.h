#pragma once

#include "vexmora/Version.h"

namespace vexmora {

// The program's name as the user sees it, and its title with the version.
inline constexpr const char* kProgramName = "Vexmora";
inline constexpr const char* kProgramTitle = "Vexmora " VEXMORA_SHORT_VERSION " - Pogo version";

}  // namespace vexmora
