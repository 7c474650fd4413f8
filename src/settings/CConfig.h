#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "files/ReadFile.h"

namespace vexmora {

// A settings file is a few hundred bytes; even with the longest text every key may hold (32 KB)
// it stays under 1 MiB. A larger file is not ours and is read as missing, so that a stray huge
// file can neither exhaust memory nor slow the start and every saved option (each key read reads
// the whole file); the program says so (FileStatus).
inline constexpr std::size_t kMaxSettingsFileBytes = std::size_t{1} << 20;

// The settings file "Korrimet.ini" of this installation, in SettingsFolder (Paths.h): beside the
// program when the program may write there (never in a system folder such as /usr/bin), else in
// $XDG_CONFIG_HOME/vexmora/ (~/.config/vexmora/ when that is unset or not an absolute path). The
// folder is created by the first write. Empty when there is nowhere to keep settings.
std::string SettingsFilePath();

// The choice SettingsFilePath makes, with the program's folder and the environment passed in.
std::string ChooseSettingsPath(std::string_view programFolder, std::string_view xdgConfigHome,
                               std::string_view home);

// Reads and writes single keys of the settings file (an INI file, see IniFile). A short-lived
// object: nothing is cached, every call reads the file, and every write replaces the whole file
// at once (a temporary file in the same folder, synced, then renamed over the old one), so the
// file is always either the old or the new version.
class CConfig {
public:
    // The settings file of this installation.
    CConfig();
    // Any settings file; tests use files in temporary folders.
    explicit CConfig(std::string path);
    virtual ~CConfig() = default;

    // The key's decimal value: optional blanks and sign, then the leading digits (0 when there
    // are none; saturated at the int range). The default when the file, the section or the key is
    // missing or unreadable, or the value is empty.
    int GetInt(std::string_view section, std::string_view key, int defaultValue) const;

    // The key's text, at most 32766 bytes. The default when the file, the section or the key is
    // missing or unreadable.
    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view defaultValue) const;

    // Sets the key, keeping every other line of the file as it was; adds the section when it is
    // missing and creates the file and its folder when they are missing. False, with the file
    // left as it was, when the file cannot be read or replaced or the text cannot be stored
    // (IniFile::CanWrite). Callers may ignore the result.
    bool WriteString(std::string_view section, std::string_view key, std::string_view value) const;

    // WriteString with the value as decimal text.
    bool WriteInt(std::string_view section, std::string_view key, int value) const;

    // Whether the file can be used: Read when it can, Missing when there is none (all defaults, and
    // the first write creates it); otherwise why every key reads as its default and no write is
    // made (not a regular file, cannot be read, more than kMaxSettingsFileBytes).
    ReadFileStatus FileStatus() const;

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace vexmora
