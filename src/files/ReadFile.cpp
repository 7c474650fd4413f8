#include "files/ReadFile.h"

namespace vexmora {

std::string DescribeReadFailure(ReadFileStatus status, std::size_t maxBytes) {
    switch (status) {
        case ReadFileStatus::Read:
            return "read";
        case ReadFileStatus::Missing:
            return "no such file";
        case ReadFileStatus::NotRegularFile:
            return "not a regular file";
        case ReadFileStatus::Unreadable:
            return "cannot be read";
        case ReadFileStatus::TooLarge:
            break;
    }
    const std::size_t mebibytes = maxBytes >> 20;
    return mebibytes > 0 ? "too large (more than " + std::to_string(mebibytes) + " MiB)"
                         : "too large (more than " + std::to_string(maxBytes) + " bytes)";
}

}  // namespace vexmora
