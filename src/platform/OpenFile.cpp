#include "platform/OpenFile.h"

#include <fcntl.h>

namespace vexmora {

int OpenForReading(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
}

}  // namespace vexmora
