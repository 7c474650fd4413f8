#include <gtest/gtest.h>

#include <filesystem>

#include "settings/Paths.h"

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

TEST(ProgramFolder, IsTheFolderOfThisTestProgram) {
    const std::string folder = ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), '/');
    EXPECT_TRUE(std::filesystem::equivalent(folder + "/settings_tests", "/proc/self/exe"));
}

}  // namespace
}  // namespace vexmora
