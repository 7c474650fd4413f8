#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vexmora {

// Where the program finds its data files and keeps the user's files. Every part of the program
// asks here, so the rules live in one place: data beside the program (a build folder or an
// unpacked copy), else where the system installs it; settings beside the program only when it
// may write there, else in the user's configuration folder; the user's own files in the user's
// data folder. Nothing is ever written into a system folder.
//
// Paths.cpp holds the rules; the system's side (where the program file is, the user's folders,
// which folders belong to the system) is in PathsPosix.cpp or PathsWin32.cpp, chosen by CMake.
// On Windows the user's folder for both settings and files is %APPDATA%\vexmora, and the data
// folders are the program's folder and that one. Paths are UTF-8 with '/' separators.

// What the folders are derived from. Tests fill one in; the program takes OfThisProcess().
struct PathEnvironment {
    std::string programFolder;
    std::string home;           // $HOME
    std::string xdgConfigHome;  // $XDG_CONFIG_HOME (ignored unless absolute)
    std::string xdgDataHome;    // $XDG_DATA_HOME (ignored unless absolute)
    std::string xdgDataDirs;    // $XDG_DATA_DIRS, ':'-separated (unset: /usr/local/share:/usr/share)
    std::string appData;        // %APPDATA% (Windows only; ignored unless absolute)

    // The running program's folder and this process's environment variables, read now.
    static PathEnvironment OfThisProcess();
};

// The path of the running program file; empty when the system does not say where it is.
std::string ProgramPath();
// The folder of the running program file, without a trailing '/'; empty when unknown.
std::string ProgramFolder();

// Whether path names a place without a folder to start from: "/..." on POSIX; on Windows also
// "\...", a drive ("C:\x", and "C:x", the drive's current folder) or a share ("\\host\share").
bool IsAbsolutePath(std::string_view path);

// path resolved against folder: an absolute path comes back unchanged; a relative one is appended
// to the folder, whose doubled separators are merged ("/play//tiles" and "sounds/ding.wav" give
// "/play/tiles/sounds/ding.wav"). Backslashes in a relative path count as separators, because
// settings files written on Windows hold paths such as "sounds\ding.wav".
std::string MakeAbsolutePath(std::string_view folder, std::string_view path);

// The user's folder for the program's settings ($XDG_CONFIG_HOME/vexmora, else
// ~/.config/vexmora); empty when neither variable is usable.
std::string UserConfigFolder(const PathEnvironment& environment);
std::string UserConfigFolder();
// The user's folder for the program's files: bug reports, the learning log, the user's own copy
// of the word list ($XDG_DATA_HOME/vexmora, else ~/.local/share/vexmora); empty when unknown.
std::string UserDataFolder(const PathEnvironment& environment);
std::string UserDataFolder();

// The folders searched for a data file, in order: the program's folder, the user's data folder,
// ../share/vexmora beside the program's folder, then vexmora under each $XDG_DATA_DIRS entry.
std::vector<std::string> DataFolders(const PathEnvironment& environment);
// The first of DataFolders holding a file called name; when none does, the path beside the
// program, so that a message about the missing file names the place it was first looked for.
std::string FindDataFile(std::string_view name, const PathEnvironment& environment);
std::string FindDataFile(std::string_view name);

// The folder of the settings file: the program's folder when the program may write there,
// else UserConfigFolder; the program's folder when there is no user folder and it is not a
// system folder; empty when there is nowhere to keep settings.
std::string SettingsFolder(const PathEnvironment& environment);

// Whether folder is, or lies inside, a folder the system's packages own (such as /usr or
// /opt). The program writes nothing there, even when it runs with the rights to.
bool IsSystemFolder(std::string_view folder);
// Whether the program may create and replace files in folder: it exists, this process has write
// access, and it is not a system folder.
bool MayWriteInFolder(std::string_view folder);
// Whether the program may replace the file at path (which need not exist): its folder allows it
// and an existing file is writable for this process. A symbolic link is judged by its target.
bool MayReplaceFile(std::string_view path);

}  // namespace vexmora
