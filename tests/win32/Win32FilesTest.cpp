// Files on Windows: the program's folder, paths, the settings file's place, the one-step file
// replacement and reading bytes as they are, with UTF-8 names.
#include <gtest/gtest.h>
#include <windows.h>
// windows.h maps ReplaceFile to ReplaceFileA; the one tested here is the program's own.
#undef ReplaceFile

#include <filesystem>
#include <fstream>
#include <iterator>

#include "files/ReadFile.h"
#include "files/ReplaceFile.h"
#include "platform/WideText.h"
#include "settings/CConfig.h"
#include "settings/Paths.h"

namespace vexmora {
namespace {

namespace fs = std::filesystem;

// A fresh folder under the test output, named with letters outside ASCII.
fs::path FreshFolder(const std::string& name) {
    const fs::path folder =
        fs::path(VEXMORA_TEST_OUTPUT) / "win32" / fs::path(WidenUtf8(name + " \xC3\xA9t\xC3\xA9"));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

std::string Utf8(const fs::path& path) {
    return NarrowToUtf8(path.wstring());
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Win32Paths, ProgramFolderIsTheFolderOfThisTestProgram) {
    const std::string folder = ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.find('\\'), std::string::npos);
    EXPECT_NE(folder.back(), '/');
    wchar_t self[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
    EXPECT_TRUE(fs::equivalent(fs::path(WidenUtf8(folder)) / fs::path(self).filename(), self));
}

TEST(Win32Paths, DrivesRootsAndSharesAreAbsolute) {
    struct Case {
        const char* folder;
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"C:/Games/Vexmora", "sounds\\ding.wav", "C:/Games/Vexmora/sounds/ding.wav"},
        {"C:/Games/Vexmora/", "Korrimet.wav", "C:/Games/Vexmora/Korrimet.wav"},
        {"C:/Games/Vexmora", "D:\\Sounds\\ding.wav", "D:\\Sounds\\ding.wav"},
        {"C:/Games/Vexmora", "d:ding.wav", "d:ding.wav"},
        {"C:/Games/Vexmora", "\\Sounds\\ding.wav", "\\Sounds\\ding.wav"},
        {"C:/Games/Vexmora", "\\\\server\\share\\ding.wav", "\\\\server\\share\\ding.wav"},
        {"C:/Games/Vexmora", "/usr/share/ding.wav", "/usr/share/ding.wav"},
        {"C:/Games/Vexmora", "1:ding.wav", "C:/Games/Vexmora/1:ding.wav"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeAbsolutePath(c.folder, c.path), c.expected) << c.folder << " + " << c.path;
}

// The test program's folder is writable, so the settings file is the one beside it.
TEST(Win32Paths, SettingsFileIsBesideAWritableProgram) {
    EXPECT_EQ(SettingsFilePath(), ProgramFolder() + "/Korrimet.ini");
    const std::vector<std::string> left = [] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(fs::path(WidenUtf8(ProgramFolder()))))
            names.push_back(Utf8(entry.path().filename()));
        return names;
    }();
    for (const std::string& name : left)
        EXPECT_EQ(name.find(".vexmora-write-test"), std::string::npos) << "probe file left behind";
}

// Beside the program when it may write there, else %APPDATA%\vexmora; the word list is looked for
// beside the program, then there.
TEST(Win32Paths, SettingsAndDataFoldersFollowTheProgramsRights) {
    const fs::path writable = FreshFolder("program");
    const std::string program = Utf8(writable);
    const std::string locked = program + "/absent";
    struct Case {
        std::string programFolder;
        std::string appData;
        std::string settings;
    };
    const Case cases[] = {
        {program, "C:/Users/ann/AppData/Roaming", program},
        {locked, "C:/Users/ann/AppData/Roaming", "C:/Users/ann/AppData/Roaming/vexmora"},
        {locked, "relative", locked},
        {locked, "", locked},
    };
    for (const Case& c : cases) {
        PathEnvironment environment;
        environment.programFolder = c.programFolder;
        environment.appData = c.appData;
        EXPECT_EQ(SettingsFolder(environment), c.settings) << c.programFolder << " " << c.appData;
    }
    PathEnvironment environment;
    environment.programFolder = program;
    environment.appData = "D:\\Roaming";
    EXPECT_EQ(DataFolders(environment), (std::vector<std::string>{program, "D:\\Roaming/vexmora"}));

    // A read-only file is not replaced; a new file in a writable folder is.
    const fs::path file = writable / "dictionary.dat";
    ASSERT_TRUE(ReplaceFile(Utf8(file), [](int fd) { return WriteAll(fd, "cat\n"); }));
    EXPECT_TRUE(MayReplaceFile(Utf8(file)));
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(MayReplaceFile(Utf8(file)));
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_TRUE(MayReplaceFile(program + "/new.dat"));
    EXPECT_FALSE(MayReplaceFile(locked + "/new.dat"));
}

TEST(Win32ReplaceFile, ReplacesInOneStepAndKeepsBytesAsTheyAre) {
    const fs::path folder = FreshFolder("replace");
    const fs::path file = folder / fs::path(WidenUtf8("Korrimet \xE2\x82\xAC.ini"));
    const std::string first = "[GENERAL]\r\nPlaySpeed:=4\n\x1a tail";
    ASSERT_TRUE(ReplaceFile(Utf8(file), [&](int fd) { return WriteAll(fd, first); }));
    EXPECT_EQ(ReadBytes(file), first);

    // Read back, the bytes come untranslated: no CR LF turned into LF, no stop at Ctrl+Z.
    const FileContents read = ReadFileWithin(Utf8(file), 1024);
    EXPECT_EQ(read.status, ReadFileStatus::Read);
    EXPECT_EQ(read.bytes, first);
    EXPECT_EQ(ReadFileWithin(Utf8(file), first.size() - 1).status, ReadFileStatus::TooLarge);

    const std::string second = "[GENERAL]\r\nPlaySpeed:=7\r\n";
    ASSERT_TRUE(ReplaceFile(Utf8(file), [&](int fd) { return WriteAll(fd, second); }));
    EXPECT_EQ(ReadBytes(file), second);

    // A failing writer leaves the old file, and no temporary file stays behind in either case.
    EXPECT_FALSE(ReplaceFile(Utf8(file), [](int fd) { return WriteAll(fd, "half") && false; }));
    EXPECT_EQ(ReadBytes(file), second);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST(Win32ReplaceFile, ReadOnlyFilesAndMissingFoldersAreRefused) {
    const fs::path folder = FreshFolder("refuse");
    const fs::path file = folder / "dictionary.dat";
    ASSERT_TRUE(ReplaceFile(Utf8(file), [](int fd) { return WriteAll(fd, "cat\n"); }));
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(ReplaceFile(Utf8(file), [](int fd) { return WriteAll(fd, "dog\n"); }));
    EXPECT_EQ(ReadBytes(file), "cat\n");
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_FALSE(ReplaceFile(Utf8(folder / "absent" / "x.ini"), [](int fd) { return WriteAll(fd, "x"); }));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST(Win32ReplaceFile, SettingsWrittenAndReadBackUnderAUtf8Path) {
    const fs::path folder = FreshFolder("settings");
    CConfig config(Utf8(folder / fs::path(WidenUtf8("sub \xC3\xB8")) / "Korrimet.ini"));
    ASSERT_TRUE(config.WriteInt("GENERAL", "PlaySpeed:", 7));
    ASSERT_TRUE(config.WriteString("GENERAL", "SoundFile:", "sounds\\ding.wav"));
    EXPECT_EQ(config.GetInt("GENERAL", "PlaySpeed:", 4), 7);
    EXPECT_EQ(config.GetString("GENERAL", "SoundFile:", ""), "sounds\\ding.wav");
    EXPECT_EQ(ReadFileWithin(Utf8(folder / "absent.ini"), 1024).status, ReadFileStatus::Missing);
    EXPECT_EQ(ReadFileWithin(Utf8(folder / "absent" / "x.ini"), 1024).status, ReadFileStatus::Missing);
    EXPECT_EQ(ReadFileWithin(Utf8(folder), 1024).status, ReadFileStatus::NotRegularFile);
}

}  // namespace
}  // namespace vexmora
