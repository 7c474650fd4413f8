#include <cstdlib>

#include "settings/CConfig.h"
#include "settings/Paths.h"

namespace vexmora {

std::string SettingsFilePath() {
    const char* xdgConfigHome = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    return ChooseSettingsPath(ProgramFolder(), xdgConfigHome ? xdgConfigHome : "", home ? home : "");
}

}  // namespace vexmora
