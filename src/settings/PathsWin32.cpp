// The Windows side of Paths: the program file from GetModuleFileNameW, %APPDATA% for the user's
// folder, and write access found by trying, since a folder's attributes do not tell it.
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/WideText.h"
#include "settings/Paths.h"

namespace vexmora {
namespace {

constexpr std::string_view kProgramSubfolder = "vexmora";

// UTF-8 with '/' separators, as the rest of the program joins paths; Windows takes both.
std::string ProgramSidePath(std::wstring_view path) {
    std::string text = NarrowToUtf8(path);
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

std::string Variable(const wchar_t* name) {
    const wchar_t* value = _wgetenv(name);
    return value ? ProgramSidePath(value) : std::string();
}

std::string ParentFolder(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? std::string(".") : std::string(path.substr(0, slash));
}

}  // namespace

bool IsAbsolutePath(std::string_view path) {
    if (!path.empty() && (path.front() == '/' || path.front() == '\\'))
        return true;
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

PathEnvironment PathEnvironment::OfThisProcess() {
    PathEnvironment environment;
    environment.programFolder = ProgramFolder();
    environment.appData = Variable(L"APPDATA");
    return environment;
}

std::string ProgramPath() {
    std::wstring buffer(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return {};
        if (length < buffer.size())
            return ProgramSidePath(std::wstring_view(buffer.data(), length));
        buffer.resize(buffer.size() * 2);  // the path was cut off
    }
}

std::string UserConfigFolder(const PathEnvironment& environment) {
    return IsAbsolutePath(environment.appData) ? MakeAbsolutePath(environment.appData, kProgramSubfolder)
                                               : std::string();
}

std::string UserDataFolder(const PathEnvironment& environment) {
    return UserConfigFolder(environment);
}

std::vector<std::string> DataFolders(const PathEnvironment& environment) {
    std::vector<std::string> folders;
    for (std::string folder : {environment.programFolder, UserDataFolder(environment)}) {
        if (!folder.empty() && std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(std::move(folder));
    }
    return folders;
}

// Windows keeps its own folders (and Program Files) from ordinary users by their rights, which
// MayWriteInFolder tries, rather than by where they are.
bool IsSystemFolder(std::string_view) {
    return false;
}

// A folder's read-only attribute says nothing about the user's right to write in it (Program
// Files is the usual case), so try: a file that is deleted again as soon as it is closed.
bool MayWriteInFolder(std::string_view folder) {
    const std::wstring probe =
        WidenUtf8(MakeAbsolutePath(folder, ".vexmora-write-test-")) + std::to_wstring(GetCurrentProcessId());
    const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

bool MayReplaceFile(std::string_view path) {
    const DWORD attributes = GetFileAttributesW(WidenUtf8(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) != 0)
        return false;
    return MayWriteInFolder(ParentFolder(path));
}

}  // namespace vexmora
