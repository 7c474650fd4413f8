// The POSIX side of Paths: the program file from /proc, the XDG base folders, the system's
// folders and write access.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>

#include "settings/Paths.h"

namespace vexmora {
namespace {

constexpr std::string_view kProgramSubfolder = "vexmora";

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// $variable when it is absolute (a relative one is invalid by the base-directory rules), else
// fallback under $HOME; then the program's subfolder. Empty when neither is usable.
std::string BaseFolder(std::string_view variable, std::string_view home, std::string_view fallback) {
    std::string base;
    if (IsAbsolutePath(variable))
        base = variable;
    else if (IsAbsolutePath(home))
        base = MakeAbsolutePath(home, fallback);
    else
        return {};
    return MakeAbsolutePath(base, kProgramSubfolder);
}

std::string ParentFolder(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return ".";
    return slash == 0 ? std::string("/") : std::string(path.substr(0, slash));
}

}  // namespace

bool IsAbsolutePath(std::string_view path) {
    return !path.empty() && path.front() == '/';
}

PathEnvironment PathEnvironment::OfThisProcess() {
    return {ProgramFolder(),           Variable("HOME"),          Variable("XDG_CONFIG_HOME"),
            Variable("XDG_DATA_HOME"), Variable("XDG_DATA_DIRS"), {}};
}

std::string ProgramPath() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.string();
}

std::string UserConfigFolder(const PathEnvironment& environment) {
    return BaseFolder(environment.xdgConfigHome, environment.home, ".config");
}

std::string UserDataFolder(const PathEnvironment& environment) {
    return BaseFolder(environment.xdgDataHome, environment.home, ".local/share");
}

std::vector<std::string> DataFolders(const PathEnvironment& environment) {
    std::vector<std::string> folders;
    const auto add = [&folders](std::string folder) {
        if (!folder.empty() && std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(std::move(folder));
    };
    const std::string& program = environment.programFolder;
    add(program);
    add(UserDataFolder(environment));
    if (IsAbsolutePath(program))
        add(std::filesystem::path(MakeAbsolutePath(program, "../share/vexmora")).lexically_normal().string());
    std::string_view dirs = environment.xdgDataDirs;
    if (dirs.empty())
        dirs = "/usr/local/share:/usr/share";
    while (!dirs.empty()) {
        const std::size_t colon = dirs.find(':');
        const std::string_view dir = dirs.substr(0, colon);
        if (IsAbsolutePath(dir))
            add(MakeAbsolutePath(dir, kProgramSubfolder));
        dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
    }
    return folders;
}

bool IsSystemFolder(std::string_view folder) {
    static constexpr std::array<std::string_view, 10> kSystemFolders = {
        "/usr", "/bin", "/sbin", "/lib", "/lib32", "/lib64", "/libx32", "/etc", "/opt", "/snap"};
    const std::string normal = std::filesystem::path(folder).lexically_normal().string();
    for (const std::string_view system : kSystemFolders) {
        if (normal.starts_with(system) && (normal.size() == system.size() || normal[system.size()] == '/'))
            return true;
    }
    return false;
}

bool MayWriteInFolder(std::string_view folder) {
    const std::string path(folder);
    std::error_code error;
    return std::filesystem::is_directory(path, error) && access(path.c_str(), W_OK) == 0 &&
           !IsSystemFolder(path);
}

bool MayReplaceFile(std::string_view path) {
    // A link is judged by the file it leads to, which is the one a replacement writes.
    std::error_code error;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(std::string(path), error);
    const std::string file = error ? std::string(path) : resolved.string();
    if (std::filesystem::exists(file, error) && access(file.c_str(), W_OK) != 0)
        return false;
    return MayWriteInFolder(ParentFolder(file));
}

}  // namespace vexmora
