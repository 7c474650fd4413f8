#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "settings/Paths.h"
#include "support/TempFolder.h"

namespace vexmora {
namespace {

TEST(MakeAbsolutePath, ResolvesRelativePathsAgainstTheFolder) {
    struct Case {
        const char* folder;
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"/play//tiles", "sounds/ding.wav", "/play/tiles/sounds/ding.wav"},
        {"/play//tiles", "sounds\\ding.wav", "/play/tiles/sounds/ding.wav"},
        {"/play/tiles/", "Korrimet.wav", "/play/tiles/Korrimet.wav"},
        {"/play/tiles", "/usr/share/ding.wav", "/usr/share/ding.wav"},
        {"/play/tiles", "../ding.wav", "/play/tiles/../ding.wav"},
        {"", "Korrimet.wav", "/Korrimet.wav"},  // a program in the root folder
        {"/play", "", "/play/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeAbsolutePath(c.folder, c.path), c.expected) << c.folder << " + " << c.path;
}

TEST(ProgramPath, IsThisTestProgram) {
    EXPECT_TRUE(std::filesystem::equivalent(ProgramPath(), "/proc/self/exe"));
    EXPECT_EQ(ProgramPath(), ProgramFolder() + "/settings_tests");
}

TEST(ProgramFolder, IsTheFolderOfThisTestProgram) {
    const std::string folder = ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), '/');
    EXPECT_TRUE(std::filesystem::equivalent(folder + "/settings_tests", "/proc/self/exe"));
}

PathEnvironment Environment(std::string programFolder, std::string home, std::string xdgConfigHome = {},
                            std::string xdgDataHome = {}, std::string xdgDataDirs = {}) {
    return {std::move(programFolder), std::move(home),        std::move(xdgConfigHome),
            std::move(xdgDataHome),   std::move(xdgDataDirs), {}};
}

TEST(UserFolders, FromTheXdgVariablesElseUnderHome) {
    struct Case {
        PathEnvironment environment;
        const char* config;
        const char* data;
    };
    const Case cases[] = {
        {Environment("/p", "/home/ann", "/cfg", "/dat"), "/cfg/vexmora", "/dat/vexmora"},
        {Environment("/p", "/home/ann/"), "/home/ann/.config/vexmora", "/home/ann/.local/share/vexmora"},
        // Relative XDG variables are invalid and ignored; so is a relative home.
        {Environment("/p", "/home/ann", "cfg", "dat"), "/home/ann/.config/vexmora",
         "/home/ann/.local/share/vexmora"},
        {Environment("/p", "home/ann"), "", ""},
        {Environment("/p", ""), "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UserConfigFolder(c.environment), c.config) << c.environment.home;
        EXPECT_EQ(UserDataFolder(c.environment), c.data) << c.environment.home;
    }
}

TEST(DataFolders, BesideTheProgramThenTheUsersThenTheInstalledShareThenXdgDataDirs) {
    using Folders = std::vector<std::string>;
    struct Case {
        PathEnvironment environment;
        Folders expected;
    };
    const Case cases[] = {
        {Environment("/opt/game/bin", "/home/ann", "", "/dat", "/a:/b/:relative::/c"),
         {"/opt/game/bin", "/dat/vexmora", "/opt/game/share/vexmora", "/a/vexmora", "/b/vexmora",
          "/c/vexmora"}},
        // Unset XDG_DATA_DIRS means /usr/local/share:/usr/share; the installed share folder is
        // not searched twice.
        {Environment("/usr/bin", "/home/ann"),
         {"/usr/bin", "/home/ann/.local/share/vexmora", "/usr/share/vexmora", "/usr/local/share/vexmora"}},
        {Environment("", ""), {"/usr/local/share/vexmora", "/usr/share/vexmora"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DataFolders(c.environment), c.expected) << c.environment.programFolder;
}

// An installed layout in a fresh folder: prefix/bin holds the program, prefix/share/vexmora the
// data, and the user's and the system's data folders lie beside them.
class FindDataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* folder : {"prefix/bin", "prefix/share/vexmora", "user/vexmora", "system/vexmora"})
            std::filesystem::create_directories(m_root.Folder() / folder);
    }
    std::string Put(const std::string& relative) {
        const std::string path = m_root.File(relative);
        test::WriteBytes(path, "words\n");
        return path;
    }
    PathEnvironment Installed() const {
        return Environment(m_root.File("prefix/bin"), "/home/ann", "", m_root.File("user"),
                           m_root.File("system"));
    }
    test::TempFolder m_root;
};

TEST_F(FindDataFileTest, TakesTheFirstFolderThatHoldsTheFile) {
    // Missing everywhere: the path beside the program, where it was first looked for.
    EXPECT_EQ(FindDataFile("dictionary.dat", Installed()), m_root.File("prefix/bin/dictionary.dat"));
    const std::string system = Put("system/vexmora/dictionary.dat");
    EXPECT_EQ(FindDataFile("dictionary.dat", Installed()), system);
    const std::string installed = Put("prefix/share/vexmora/dictionary.dat");
    EXPECT_EQ(FindDataFile("dictionary.dat", Installed()), installed);
    const std::string usersCopy = Put("user/vexmora/dictionary.dat");
    EXPECT_EQ(FindDataFile("dictionary.dat", Installed()), usersCopy);
    const std::string beside = Put("prefix/bin/dictionary.dat");
    EXPECT_EQ(FindDataFile("dictionary.dat", Installed()), beside);
    // A folder of that name is not the file.
    std::filesystem::create_directories(m_root.Folder() / "prefix/bin/Korrimet.wav");
    const std::string sound = Put("prefix/share/vexmora/Korrimet.wav");
    EXPECT_EQ(FindDataFile("Korrimet.wav", Installed()), sound);
}

TEST(SystemFolders, AreThoseThePackagesOwn) {
    struct Case {
        const char* folder;
        bool system;
    };
    const Case cases[] = {
        {"/usr", true},
        {"/usr/", true},
        {"/usr/bin", true},
        {"/usr/local/bin", true},
        {"/opt/vexmora", true},
        {"/etc/xdg", true},
        {"/bin", true},
        {"/usrx/bin", false},
        {"/home/ann/vexmora", false},
        {"/tmp/build/bin", false},
        {"/usr/bin/../../home/ann", false},
        {"relative/usr", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSystemFolder(c.folder), c.system) << c.folder;
}

// Whoever runs the tests (root on the build machine), nothing under /usr may be written.
TEST(MayWrite, NeverInASystemFolderAndOnlyWhereTheFolderExists) {
    test::TempFolder folder;
    EXPECT_TRUE(MayWriteInFolder(folder.Folder().string()));
    EXPECT_TRUE(MayReplaceFile(folder.File("new.dat")));
    test::WriteBytes(folder.File("old.dat"), "words\n");
    EXPECT_TRUE(MayReplaceFile(folder.File("old.dat")));
    EXPECT_FALSE(MayWriteInFolder(folder.File("missing")));
    EXPECT_FALSE(MayReplaceFile(folder.File("missing/new.dat")));
    EXPECT_FALSE(MayWriteInFolder("/usr/bin"));
    EXPECT_FALSE(MayReplaceFile("/usr/share/vexmora/dictionary.dat"));
    EXPECT_FALSE(MayReplaceFile("/usr/bin/Korrimet.ini"));
    // A link into a system folder would have its target replaced.
    std::filesystem::create_symlink("/usr/bin/env", folder.File("linked.dat"));
    EXPECT_FALSE(MayReplaceFile(folder.File("linked.dat")));
}

TEST(SettingsFolder, BesideTheProgramOnlyWhereItMayWriteElseTheUsersConfigFolder) {
    test::TempFolder folder;
    const std::string program = folder.Folder().string();
    struct Case {
        PathEnvironment environment;
        std::string expected;
    };
    const Case cases[] = {
        {Environment(program, "/home/ann", "/cfg"), program},
        {Environment("/usr/bin", "/home/ann", "/cfg"), "/cfg/vexmora"},
        {Environment("/usr/bin", "/home/ann"), "/home/ann/.config/vexmora"},
        // Nowhere to keep settings: never the system folder.
        {Environment("/usr/bin", ""), ""},
        {Environment(program + "/missing", ""), program + "/missing"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SettingsFolder(c.environment), c.expected) << c.environment.programFolder;
}

}  // namespace
}  // namespace vexmora
