#include "settings/Paths.h"

#include <algorithm>
#include <filesystem>

namespace vexmora {

std::string ProgramFolder() {
    const std::string path = ProgramPath();
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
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

std::string UserConfigFolder() {
    return UserConfigFolder(PathEnvironment::OfThisProcess());
}

std::string UserDataFolder() {
    return UserDataFolder(PathEnvironment::OfThisProcess());
}

std::string FindDataFile(std::string_view name, const PathEnvironment& environment) {
    for (const std::string& folder : DataFolders(environment)) {
        const std::string path = MakeAbsolutePath(folder, name);
        std::error_code error;
        // From UTF-8 explicitly: Windows would read a plain string in its 8-bit code page.
        if (std::filesystem::is_regular_file(std::u8string(path.begin(), path.end()), error))
            return path;
    }
    return environment.programFolder.empty() ? std::string(name)
                                             : MakeAbsolutePath(environment.programFolder, name);
}

std::string FindDataFile(std::string_view name) {
    return FindDataFile(name, PathEnvironment::OfThisProcess());
}

std::string SettingsFolder(const PathEnvironment& environment) {
    const std::string& program = environment.programFolder;
    if (!program.empty() && MayWriteInFolder(program))
        return program;
    if (std::string user = UserConfigFolder(environment); !user.empty())
        return user;
    // Nowhere better: beside the program, where writes fail and reads give the defaults, unless
    // that is a system folder, which is never written.
    return IsSystemFolder(program) ? std::string() : program;
}

}  // namespace vexmora
