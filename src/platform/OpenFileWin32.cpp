#include <fcntl.h>
#include <io.h>

#include "platform/OpenFile.h"
#include "platform/WideText.h"

namespace vexmora {

int OpenForReading(const std::string& path) {
    // Binary, or the runtime would turn CR LF into LF and stop at a Ctrl+Z byte.
    return ::_wopen(WidenUtf8(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

}  // namespace vexmora
