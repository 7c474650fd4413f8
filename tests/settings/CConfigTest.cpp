#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <string>

#include "files/ReplaceFile.h"
#include "settings/CConfig.h"
#include "support/TempFolder.h"
#include "support/TinyDisk.h"

namespace vexmora {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

class CConfigTest : public ::testing::Test {
protected:
    TempFolder m_folder;
    std::string m_path = m_folder.File("Korrimet.ini");

    int FilesInFolder() const {
        int count = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_folder.Folder()))
            ++count;
        return count;
    }
};

TEST_F(CConfigTest, GetInt_ReadsLeadingDecimalNumber) {
    struct Case {
        const char* stored;
        int expected;
    };
    const Case cases[] = {
        {"7", 7},
        {"-3", -3},
        {"+5", 5},
        {" 12 ", 12},
        {"4abc", 4},
        {"abc", 0},
        {"-", 0},
        {"0x10", 0},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
        {"", 42},  // an empty value reads as missing
    };
    for (const Case& c : cases) {
        WriteBytes(m_path, std::string("[SPEED]\nPlaySpeed:=") + c.stored + "\n");
        EXPECT_EQ(CConfig(m_path).GetInt("SPEED", "PlaySpeed:", 42), c.expected) << '"' << c.stored << '"';
    }
}

TEST_F(CConfigTest, Get_GivesDefaultsForFilesThatCannotBeRead) {
    const std::string folderPath = m_folder.File("folder");
    std::filesystem::create_directory(folderPath);
    const std::string fifoPath = m_folder.File("fifo");
    ASSERT_EQ(mkfifo(fifoPath.c_str(), 0600), 0);
    WriteBytes(m_path, "[SPEED]\nPlaySpeed:=7\n");
    for (const std::string& path :
         {m_folder.File("missing.ini"), folderPath, fifoPath, m_path + "/below-a-file"}) {
        CConfig config(path);
        EXPECT_EQ(config.GetInt("SPEED", "PlaySpeed:", 4), 4) << path;
        EXPECT_EQ(config.GetString("SOUND", "SoundFile:", "Korrimet.wav"), "Korrimet.wav") << path;
    }
}

TEST_F(CConfigTest, GetString_CutsAtTheProfileBufferSize) {
    WriteBytes(m_path, "[SOUND]\nSoundFile:=" + std::string(40000, 'x') + "\nNext:=1\n");
    CConfig config(m_path);
    EXPECT_EQ(config.GetString("SOUND", "SoundFile:", ""), std::string(32766, 'x'));
    EXPECT_EQ(config.GetInt("SOUND", "Next:", 0), 1);
}

TEST_F(CConfigTest, Write_CreatesFolderAndFileThenReadsBack) {
    const std::string path = m_folder.File("config/vexmora/Korrimet.ini");
    CConfig config(path);
    EXPECT_TRUE(config.WriteInt("SPEED", "PlaySpeed:", 7));
    EXPECT_TRUE(config.WriteString("SOUND", "SoundFile:", "sounds/ding.wav"));
    EXPECT_TRUE(config.WriteInt("SPEED", "PlaySpeed:", -2));
    EXPECT_EQ(ReadBytes(path), "[SPEED]\nPlaySpeed:=-2\n[SOUND]\nSoundFile:=sounds/ding.wav\n");
    EXPECT_EQ(config.GetInt("SPEED", "PlaySpeed:", 4), -2);
    EXPECT_EQ(config.GetString("SOUND", "SoundFile:", ""), "sounds/ding.wav");
}

TEST_F(CConfigTest, Write_KeepsUnknownLinesPermissionsAndNoTemporaryFiles) {
    const std::string before = "; written by hand\r\n[SPEED]\r\nPlaySpeed:=4\r\n[MINE]\r\nkey=value\r\n";
    WriteBytes(m_path, before);
    chmod(m_path.c_str(), 0600);
    EXPECT_TRUE(CConfig(m_path).WriteInt("SPEED", "PlaySpeed:", 9));
    EXPECT_EQ(ReadBytes(m_path), "; written by hand\r\n[SPEED]\r\nPlaySpeed:=9\r\n[MINE]\r\nkey=value\r\n");
    struct stat info {};
    ASSERT_EQ(stat(m_path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(FilesInFolder(), 1);
}

TEST_F(CConfigTest, Write_ThroughSymbolicLinkReplacesTheTarget) {
    const std::string target = m_folder.File("real.ini");
    WriteBytes(target, "[A]\nx=1\n");
    std::filesystem::create_symlink(target, m_path);
    EXPECT_TRUE(CConfig(m_path).WriteInt("SPEED", "PlaySpeed:", 5));
    EXPECT_TRUE(std::filesystem::is_symlink(m_path));
    EXPECT_EQ(ReadBytes(target), "[A]\nx=1\n[SPEED]\nPlaySpeed:=5\n");
}

TEST_F(CConfigTest, Write_ThroughLinkToAMissingFileCreatesTheTarget) {
    // Relative links are taken from the link's folder; a chain of links is followed to its end.
    std::filesystem::create_directory(m_folder.File("dotfiles"));
    std::filesystem::create_symlink("dotfiles/vexmora.ini", m_folder.File("middle.ini"));
    std::filesystem::create_symlink("middle.ini", m_path);
    EXPECT_TRUE(CConfig(m_path).WriteInt("SPEED", "PlaySpeed:", 5));
    EXPECT_TRUE(std::filesystem::is_symlink(m_path));
    EXPECT_TRUE(std::filesystem::is_symlink(m_folder.File("middle.ini")));
    EXPECT_EQ(ReadBytes(m_folder.File("dotfiles/vexmora.ini")), "[SPEED]\nPlaySpeed:=5\n");
}

TEST_F(CConfigTest, Write_RemovesTemporaryFilesThatKilledSavesLeft) {
    WriteBytes(m_path, "[SPEED]\nPlaySpeed:=4\n");
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    const struct {
        const char* name;
        bool stale;
    } kFiles[] = {
        {".Korrimet.ini.a1B2c3", true},    {".Korrimet.ini.ZZZZZZ", true},
        {".Korrimet.ini.a1B2c", false},    // not a name we make
        {".Korrimet.ini.a1B2c3d", false},  // nor this
        {".Korrimet.ini.a1-2c3", false},   {"Korrimet.ini.a1B2c3", false},
        {".dictionary.dat.a1B2c3", false},  // another file's
    };
    for (const auto& file : kFiles) {
        WriteBytes(m_folder.File(file.name), std::string(1000, 'x'));
        std::filesystem::last_write_time(m_folder.File(file.name), old);
    }
    // A save going on right now: a fresh temporary file.
    WriteBytes(m_folder.File(".Korrimet.ini.Fresh1"), "half");

    EXPECT_TRUE(CConfig(m_path).WriteInt("SPEED", "PlaySpeed:", 9));
    for (const auto& file : kFiles)
        EXPECT_EQ(std::filesystem::exists(m_folder.File(file.name)), !file.stale) << file.name;
    EXPECT_TRUE(std::filesystem::exists(m_folder.File(".Korrimet.ini.Fresh1")));
}

// A writable file in a folder that takes no new files: the one-step replace cannot work there,
// so the file is rewritten where it is. Run in a child process without root's rights, since root
// may create files in any folder.
TEST_F(CConfigTest, Write_FolderTakingNoNewFiles_RewritesTheFileInPlace) {
    const std::string folder = m_folder.File("locked");
    std::filesystem::create_directory(folder);
    const std::string path = folder + "/Korrimet.ini";
    WriteBytes(path, "; by hand\n[SPEED]\nPlaySpeed:=4\n[MINE]\nkey=a long value that gets shorter\n");
    ASSERT_EQ(chmod(m_folder.Folder().c_str(), 0755), 0);
    ASSERT_EQ(chmod(path.c_str(), 0666), 0);
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);

    const struct {
        const char* name;
        bool folderWritable;
        ReplaceWay expected;
    } kCases[] = {
        {"read-only folder", false, ReplaceWay::RewrittenInPlace},
        {"writable folder", true, ReplaceWay::Replaced},
    };
    for (const auto& c : kCases) {
        ASSERT_EQ(chmod(folder.c_str(), c.folderWritable ? 0777 : 0555), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                _exit(3);
            ReplaceWay way = ReplaceWay::Replaced;
            const std::string text = "; by hand\n[SPEED]\nPlaySpeed:=9\n[MINE]\nkey=short\n";
            const bool written = ReplaceFile(
                path, [&](int fd) { return WriteAll(fd, text); }, way);
            _exit(!written ? 2 : way == ReplaceWay::RewrittenInPlace ? 1 : 0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_NE(WEXITSTATUS(status), 2) << c.name << ": not written";
        ASSERT_NE(WEXITSTATUS(status), 3) << c.name << ": could not drop root's rights";
        EXPECT_EQ(WEXITSTATUS(status) == 1 ? ReplaceWay::RewrittenInPlace : ReplaceWay::Replaced, c.expected)
            << c.name;
        EXPECT_EQ(ReadBytes(path), "; by hand\n[SPEED]\nPlaySpeed:=9\n[MINE]\nkey=short\n") << c.name;
        ASSERT_EQ(chmod(path.c_str(), 0666), 0);
        WriteBytes(path, "; by hand\n[SPEED]\nPlaySpeed:=4\n[MINE]\nkey=a long value that gets shorter\n");
    }
    chmod(folder.c_str(), 0755);
}

// The in-place rewrite on a disk that fills up: a new text that just fits is written, one byte
// more and the save fails with the old file as it was, down to the user's keys after the first
// 4 KB. Two disks: the file size limit of the process (RLIMIT_FSIZE, for every user) and a full
// tmpfs of a few pages (root only: it is mounted in a mount namespace of the child's own). Each
// case runs in a child without root's rights, as the folder must refuse new files.
TEST(ReplaceFileInPlace, FullDisk_FitsToTheByteElseLeavesTheOldFile) {
    TempFolder scratch;
    const std::string folder = scratch.File("disk");
    std::filesystem::create_directory(folder);
    ASSERT_EQ(chmod(scratch.Folder().c_str(), 0755), 0);
    const std::string path = folder + "/locked/Korrimet.ini";
    const std::string old = "; " + std::string(5000, '-') + "\n[SPEED]\nPlaySpeed:=3\n";

    constexpr std::size_t kPage = 4096;
    constexpr rlim_t kLimit = 2 * kPage;
    constexpr std::size_t kOldPages = 3;  // the tmpfs case's old file
    enum class Disk { FileSizeLimit, FullTmpfs };
    const struct {
        const char* name;
        Disk disk;
        std::size_t newBytes;
        bool fits;
    } kCases[] = {
        {"within the limit", Disk::FileSizeLimit, kLimit, true},
        {"one byte over the limit", Disk::FileSizeLimit, kLimit + 1, false},
        {"the old file's pages", Disk::FullTmpfs, kOldPages * kPage, true},
        {"one byte more than its pages", Disk::FullTmpfs, kOldPages * kPage + 1, false},
    };
    // What the child finds afterwards.
    enum : int { kNewText = 0, kOldText = 1, kDamaged = 2, kOtherWay = 3, kNoSetUp = 4 };
    for (const auto& c : kCases) {
        const std::string text = "; " + std::string(c.newBytes - 3, '+') + "\n";
        const std::string before =
            c.disk == Disk::FullTmpfs ? old + std::string(kOldPages * kPage - old.size(), '\n') : old;
        const auto rewrite = [&]() -> int {
            std::error_code error;
            std::filesystem::create_directory(folder + "/locked", error);
            WriteBytes(path, before);
            if (c.disk == Disk::FullTmpfs && !test::FillUp(folder))
                return kNoSetUp;
            if (chmod(path.c_str(), 0666) != 0 || chmod((folder + "/locked").c_str(), 0555) != 0 ||
                (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)))
                return kNoSetUp;
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{kLimit, kLimit};
            if (c.disk == Disk::FileSizeLimit && setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return kNoSetUp;
            ReplaceWay way = ReplaceWay::Replaced;
            const bool written = ReplaceFile(
                path, [&](int fd) { return WriteAll(fd, text); }, way);
            if (written && way != ReplaceWay::RewrittenInPlace)
                return kOtherWay;
            const std::string after = ReadBytes(path);
            return after == text ? kNewText : after == before ? kOldText : kDamaged;
        };
        int status = -1;
        if (c.disk == Disk::FullTmpfs) {
            status = test::RunOnTinyDisk(folder, 16 * kPage, rewrite);
            if (status == test::kNoTinyDisk) {
                std::cout << "[  SKIPPED ] " << c.name << ": no mount namespace of our own\n";
                continue;
            }
        } else {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0)
                _exit(rewrite());
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            status = WEXITSTATUS(status);
            std::filesystem::permissions(folder + "/locked", std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add);
        }
        ASSERT_NE(status, kNoSetUp) << c.name;
        ASSERT_NE(status, kOtherWay) << c.name;
        EXPECT_EQ(status, c.fits ? kNewText : kOldText) << c.name << (status == kDamaged ? ": damaged" : "");
    }
}

TEST_F(CConfigTest, Write_RefusedLeavesTheOldFile) {
    const std::string before = "[SOUND]\nSoundFile:=old.wav\n";
    WriteBytes(m_path, before);
    CConfig config(m_path);
    EXPECT_FALSE(config.WriteString("SOUND", "SoundFile:", "x\n[SPEED]\nPlaySpeed:=1"));
    EXPECT_FALSE(config.WriteString("SOUND", "Sound=File:", "x"));
    EXPECT_EQ(ReadBytes(m_path), before);

    // A folder where the file should be is not replaced, nor is a file too large to be ours.
    const std::string folderPath = m_folder.File("folder.ini");
    std::filesystem::create_directory(folderPath);
    EXPECT_FALSE(CConfig(folderPath).WriteInt("SPEED", "PlaySpeed:", 1));
    EXPECT_TRUE(std::filesystem::is_directory(folderPath));
    const std::string huge = m_folder.File("huge.ini");
    WriteBytes(huge, "[SPEED]\n");
    std::filesystem::resize_file(huge, 20u << 20);
    EXPECT_FALSE(CConfig(huge).WriteInt("SPEED", "PlaySpeed:", 1));
    EXPECT_EQ(std::filesystem::file_size(huge), 20u << 20);
    // A file below a regular file cannot be created.
    EXPECT_FALSE(CConfig(m_path + "/sub.ini").WriteInt("SPEED", "PlaySpeed:", 1));
}

TEST_F(CConfigTest, Write_ReadOnlyFileIsLeftAlone) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write any file";
    const std::string before = "[SPEED]\nPlaySpeed:=4\n";
    WriteBytes(m_path, before);
    chmod(m_path.c_str(), 0444);
    EXPECT_FALSE(CConfig(m_path).WriteInt("SPEED", "PlaySpeed:", 9));
    EXPECT_EQ(ReadBytes(m_path), before);
}

TEST_F(CConfigTest, Write_FailingMidwayLeavesTheOldFileAndNoTemporaryFile) {
    const std::string before = "[SPEED]\nPlaySpeed:=4\n[MINE]\nkey=value\n";
    WriteBytes(m_path, before);
    // Limit the size of files this process may write, so that writing the new text fails part
    // way, as a full disk would; this works for every user, root included.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = CConfig(m_path).WriteString("SOUND", "SoundFile:", std::string(8000, 'x'));
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(ReadBytes(m_path), before);
    EXPECT_EQ(FilesInFolder(), 1);
}

TEST(SettingsPath, BesideTheProgramWhenWritableElseInTheConfigFolder) {
    TempFolder folder;
    const std::string program = folder.Folder().string();
    const std::string missing = folder.File("gone");
    struct Case {
        std::string programFolder, xdgConfigHome, home, expected;
    };
    const Case cases[] = {
        {program, "/xdg", "/home/u", program + "/Korrimet.ini"},
        {missing, "/xdg", "/home/u", "/xdg/vexmora/Korrimet.ini"},
        {missing, "", "/home/u", "/home/u/.config/vexmora/Korrimet.ini"},
        {missing, "relative/xdg", "/home/u/", "/home/u/.config/vexmora/Korrimet.ini"},
        {"", "/xdg/", "/home/u", "/xdg/vexmora/Korrimet.ini"},
        {missing, "", "", missing + "/Korrimet.ini"},
        // A system folder is never written, even by a program that has the rights to.
        {"/usr/bin", "/xdg", "/home/u", "/xdg/vexmora/Korrimet.ini"},
        {"/usr/bin", "", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseSettingsPath(c.programFolder, c.xdgConfigHome, c.home), c.expected)
            << c.programFolder;
}

}  // namespace
}  // namespace vexmora
