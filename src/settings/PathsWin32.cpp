#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/WideText.h"
#include "settings/Paths.h"

namespace vexmora {
namespace {

// Rooted ("\tiles", "/tiles"), on a drive ("C:\tiles", and "C:tiles", which names the drive's
// current folder and must not be put under another folder) or a network share ("\\host\share").
bool IsAbsolutePath(std::string_view path) {
    if (!path.empty() && (path.front() == '/' || path.front() == '\\'))
        return true;
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

}  // namespace

// The folder with '/' separators, as the rest of the program joins paths; Windows takes both.
std::string ProgramFolder() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return {};
        if (length < buffer.size()) {
            std::string path = NarrowToUtf8(std::wstring_view(buffer.data(), length));
            std::replace(path.begin(), path.end(), '\\', '/');
            const std::size_t slash = path.rfind('/');
            return slash == std::string::npos ? std::string() : path.substr(0, slash);
        }
        buffer.resize(buffer.size() * 2);  // the path was cut off
    }
}

std::string MakeAbsolutePath(std::string_view folder, std::string_view path) {
    if (IsAbsolutePath(path))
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
