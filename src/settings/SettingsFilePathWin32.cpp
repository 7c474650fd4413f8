#include <windows.h>

#include <string>

#include "platform/WideText.h"
#include "settings/CConfig.h"
#include "settings/Paths.h"

namespace vexmora {
namespace {

constexpr char kSettingsFileName[] = "Korrimet.ini";

// A folder's read-only attribute says nothing about the user's right to write in it (Program
// Files is the usual case), so try: a file that is deleted again as soon as it is closed.
bool FolderAcceptsNewFiles(const std::string& folder) {
    const std::wstring probe =
        WidenUtf8(MakeAbsolutePath(folder, ".vexmora-write-test-")) + std::to_wstring(GetCurrentProcessId());
    const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

}  // namespace

// Beside the program when its folder is writable, else in %APPDATA%\vexmora\.
std::string SettingsFilePath() {
    const std::string programFolder = ProgramFolder();
    const std::string besideProgram = MakeAbsolutePath(programFolder, kSettingsFileName);
    if (!programFolder.empty() && FolderAcceptsNewFiles(programFolder))
        return besideProgram;
    const wchar_t* appData = _wgetenv(L"APPDATA");
    if (appData == nullptr || *appData == L'\0')
        return besideProgram;  // nowhere else to go; writes will fail and reads give defaults
    return MakeAbsolutePath(MakeAbsolutePath(NarrowToUtf8(appData), "vexmora"), kSettingsFileName);
}

}  // namespace vexmora
