#include "settings/Paths.h"

#include <unistd.h>

#include <algorithm>
#include <vector>

namespace vexmora {

std::string ProgramFolder() {
    // The kernel's link to the program file; grow the buffer until the whole path fits.
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return {};
        if (static_cast<std::size_t>(length) < buffer.size()) {
            const std::string path(buffer.data(), static_cast<std::size_t>(length));
            const std::size_t slash = path.rfind('/');
            return slash == std::string::npos ? std::string() : path.substr(0, slash);
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::string MakeAbsolutePath(std::string_view folder, std::string_view path) {
    if (!path.empty() && path.front() == '/')
        return std::string(path);
    std::string result;
    result.reserve(folder.size() + path.size() + 1);
    for (const char c : std::string(folder) + '/') {
        if (c != '/' || result.empty() || result.back() != '/')
            result += c;
    }
    std::string relative(path);
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return result + relative;
}

}  // namespace vexmora
