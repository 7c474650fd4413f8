#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "words/DictionaryStore.h"

namespace vexmora {
namespace {

using test::ReadBytes;
using test::TempFolder;

std::vector<std::string> Words(const DictionaryStore& store) {
    std::vector<std::string> words;
    store.ForEachWord([&](std::string_view word) { words.emplace_back(word); });
    return words;
}

struct LoadCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> words;
};

TEST(DictionaryStore, Load_SplitsAtEveryNonLetter_KeepsCaseAndTwoToSevenLetterWords) {
    const LoadCase cases[] = {
        {"punctuation", "Cat, dog's", {"Cat", "dog"}},
        {"crlf", "ab\r\ncd\r\nef\r\n", {"ab", "cd", "ef"}},
        {"lf", "ab\ncd\nef\n", {"ab", "cd", "ef"}},
        {"cr", "ab\rcd\ref", {"ab", "cd", "ef"}},
        {"lengths", "a\nab\nabcdefg\nabcdefgh\n", {"ab", "abcdefg"}},
        {"digits and blanks", "ab1cd 2ef\tgh-ij", {"ab", "cd", "ef", "gh", "ij"}},
        {"nul bytes", std::string("ab\0cd\0\0ef", 9), {"ab", "cd", "ef"}},
        {"no final line end", "xy\nzw", {"xy", "zw"}},
        {"utf-8 stays whole", "caf\xc3\xa9\nnaive\n", {"caf\xc3\xa9", "naive"}},
        {"duplicates kept", "ab\nab\n", {"ab", "ab"}},
        {"empty", "", {}},
        {"only separators", "\r\n\r\n,,", {}},
        {"one letter at the end", "ab\nc", {"ab"}},
    };
    TempFolder folder;
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        DictionaryStore store;
        ASSERT_EQ(store.Load(folder.Write("d.dat", c.bytes)), LoadResult::Loaded);
        EXPECT_TRUE(store.Loaded());
        EXPECT_FALSE(store.Missing());
        EXPECT_EQ(Words(store), c.words);
    }
}

TEST(DictionaryStore, Load_BinaryAndHugeFiles_LoadWithoutCrash) {
    TempFolder folder;
    std::string binary;
    for (int i = 0; i < 4096; ++i)
        binary.push_back(static_cast<char>((i * 131 + 7) & 0xff));
    const std::string oneHugeWord(kMaxWordListBytes - 1, 'x');
    const std::string* inputs[] = {&binary, &oneHugeWord};
    for (const std::string* bytes : inputs) {
        DictionaryStore store;
        ASSERT_EQ(store.Load(folder.Write("d.dat", *bytes)), LoadResult::Loaded);
        EXPECT_EQ(store.Size(), bytes->size());
        store.ForEachWord([](std::string_view word) {
            EXPECT_GE(word.size(), 2u);
            EXPECT_LE(word.size(), 7u);
        });
    }
    DictionaryStore store;
    ASSERT_EQ(store.Load(folder.Write("d.dat", oneHugeWord)), LoadResult::Loaded);
    EXPECT_TRUE(Words(store).empty());
    ASSERT_TRUE(store.Save(folder.File("d.dat"), ""));
    EXPECT_EQ(ReadBytes(folder.File("d.dat")), "");
}

TEST(DictionaryStore, Load_OverTheSizeCap_IsTooLargeAndKeepsNothing) {
    TempFolder folder;
    DictionaryStore store;
    ASSERT_EQ(store.Load(folder.Write("small.dat", "cat dog")), LoadResult::Loaded);
    // Sparse files: the size counts, not what is written.
    for (const std::uintmax_t size : {std::uintmax_t{kMaxWordListBytes} + 1, std::uintmax_t{300} << 20}) {
        const std::string path = folder.Write("big.dat", "");
        std::filesystem::resize_file(path, size);
        EXPECT_EQ(store.Load(path), LoadResult::TooLarge) << size;
        EXPECT_FALSE(store.Loaded());
        EXPECT_FALSE(store.Missing());
    }
}

TEST(DictionaryStore, Load_UnopenablePaths_AreMissingAndLeaveNothingLoaded) {
    TempFolder folder;
    const std::string fifo = folder.File("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string paths[] = {folder.File("absent.dat"), folder.Folder().string(), fifo, ""};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        DictionaryStore store;
        ASSERT_EQ(store.Load(folder.Write("good.dat", "ab\n")), LoadResult::Loaded);
        EXPECT_EQ(store.Load(path), LoadResult::Missing);
        EXPECT_TRUE(store.Missing());
        EXPECT_FALSE(store.Loaded());
        EXPECT_TRUE(Words(store).empty());
        // The next good load clears the flag.
        EXPECT_EQ(store.Load(folder.File("good.dat")), LoadResult::Loaded);
        EXPECT_FALSE(store.Missing());
    }
}

TEST(DictionaryStore, Load_FileWithoutReadPermission_IsMissing) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    TempFolder folder;
    const std::string path = folder.Write("d.dat", "ab\n");
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    DictionaryStore store;
    EXPECT_EQ(store.Load(path), LoadResult::Missing);
    EXPECT_TRUE(store.Missing());
}

TEST(DictionaryStore, Save_WritesTwoToSevenLetterWordsInStoreOrderThenTheExtraWord) {
    TempFolder folder;
    const std::string path = folder.Write("d.dat", "zebra\nCat, dog's\r\nabcdefgh\rq\nab");
    DictionaryStore store;
    ASSERT_EQ(store.Load(path), LoadResult::Loaded);
    ASSERT_TRUE(store.Save(path, ""));
    EXPECT_EQ(ReadBytes(path), "zebra\r\nCat\r\ndog\r\nab\r\n");
    ASSERT_TRUE(store.Save(path, "NewOne"));
    EXPECT_EQ(ReadBytes(path), "zebra\r\nCat\r\ndog\r\nab\r\nNewOne\r\n");
}

TEST(DictionaryStore, Save_ReadOnlyFileIsLeftAlone) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes every file";
    TempFolder folder;
    const std::string path = folder.Write("d.dat", "cat\ndog\n");
    DictionaryStore store;
    ASSERT_EQ(store.Load(path), LoadResult::Loaded);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_FALSE(store.Save(path, "bird"));
    EXPECT_EQ(ReadBytes(path), "cat\ndog\n");
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Folder()), {}), 1);
}

TEST(DictionaryStore, Remove_BlanksEveryCopyCaseSensitively) {
    TempFolder folder;
    const std::string path = folder.Write("d.dat", "cat\ndog\ncat\nCat\ncat\nabcdefgh\n");
    DictionaryStore store;
    ASSERT_EQ(store.Load(path), LoadResult::Loaded);
    EXPECT_TRUE(store.Remove("cat"));
    EXPECT_FALSE(store.Remove("cat"));
    EXPECT_FALSE(store.Remove("abcdefgh"));  // too long to take part
    EXPECT_FALSE(store.Remove(""));
    EXPECT_EQ(Words(store), (std::vector<std::string>{"dog", "Cat"}));
    ASSERT_TRUE(store.Save(path, ""));
    EXPECT_EQ(ReadBytes(path), "dog\r\nCat\r\n");
}

TEST(DictionaryStore, NotLoaded_RemoveAndSaveRefuseAndLeaveTheFile) {
    TempFolder folder;
    const std::string path = folder.Write("d.dat", "cat\ndog\n");
    DictionaryStore store;
    EXPECT_FALSE(store.Remove("cat"));
    EXPECT_FALSE(store.Save(path, "extra"));
    ASSERT_EQ(store.Load(path), LoadResult::Loaded);
    store.Discard();
    EXPECT_FALSE(store.Loaded());
    EXPECT_FALSE(store.Save(path, ""));
    EXPECT_EQ(ReadBytes(path), "cat\ndog\n");
}

TEST(DictionaryStore, Save_FailedReplace_LeavesTargetAndNoTemporaryFile) {
    TempFolder folder;
    const std::string source = folder.Write("d.dat", "cat\n");
    DictionaryStore store;
    ASSERT_EQ(store.Load(source), LoadResult::Loaded);
    // A non-empty folder in the way cannot be replaced by a file.
    const std::string blocked = folder.File("blocked");
    std::filesystem::create_directory(blocked);
    folder.Write("blocked/keep", "x");
    EXPECT_FALSE(store.Save(blocked, ""));
    EXPECT_EQ(ReadBytes(blocked + "/keep"), "x");
    EXPECT_FALSE(store.Save(folder.File("no/such/folder/d.dat"), ""));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Folder()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"blocked", "d.dat"}));
}

TEST(DictionaryStore, Save_KeepsPermissionsAndSymbolicLinks) {
    TempFolder folder;
    const std::string real = folder.Write("real.dat", "cat\n");
    ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
    const std::string link = folder.File("link.dat");
    std::filesystem::create_symlink(real, link);
    DictionaryStore store;
    ASSERT_EQ(store.Load(link), LoadResult::Loaded);
    ASSERT_TRUE(store.Save(link, "dog"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(real), "cat\r\ndog\r\n");
    struct stat status {};
    ASSERT_EQ(::stat(real.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST(DictionaryStore, DictionaryFilePath_DefaultNameLivesInTheProgramFolder) {
    EXPECT_EQ(DictionaryFilePath("dictionary.dat", "/opt/vexmora"), "/opt/vexmora/dictionary.dat");
    EXPECT_EQ(DictionaryFilePath("Dictionary.dat", "/opt/vexmora"), "Dictionary.dat");
    EXPECT_EQ(DictionaryFilePath("/home/u/words.txt", "/opt/vexmora"), "/home/u/words.txt");
    EXPECT_EQ(DictionaryFilePath("dictionary.dat", ""), "dictionary.dat");
}

}  // namespace
}  // namespace vexmora
