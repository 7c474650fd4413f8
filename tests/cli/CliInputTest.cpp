// vexmora-cli given what a careless or hostile user may give it: folders, FIFOs, devices,
// unreadable and oversized files, and an output that cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "support/TinyDisk.h"

namespace vexmora {
namespace {

namespace fs = std::filesystem;

const std::string kData = VEXMORA_TEST_DATA;

struct CliRun {
    int exitCode = -1;
    std::string errors;
};

class CliInputTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vexmora-cli-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    std::string Path(const std::string& name) const { return (m_folder / name).string(); }

    std::string SparseFile(const std::string& name, std::uintmax_t size) const {
        const std::string path = Path(name);
        std::ofstream{path};
        fs::resize_file(path, size);
        return path;
    }

    // Runs `vexmora-cli ARGUMENTS`, its output into `output`, its messages kept.
    CliRun Run(const std::string& arguments, const std::string& output = "/dev/null") const {
        const std::string errors = Path("errors.txt");
        const std::string command = std::string(VEXMORA_BIN_DIR) + "/vexmora-cli " + arguments + " >" +
                                    output + " 2>'" + errors + "' </dev/null";
        const int status = std::system(command.c_str());
        CliRun run;
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(errors);
        run.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return run;
    }

    // A command line from `words`: FILE stands for the quoted file, OUT for a folder for learn's
    // output and IMAGE for a screenshot of the game; every other word is as it is.
    std::string Command(const std::string& words, const std::string& file) const {
        std::istringstream in(words);
        std::string line;
        for (std::string word; in >> word;) {
            if (word == "FILE")
                word = "'" + file + "'";
            else if (word == "OUT")
                word = "'" + Path("learned") + "'";
            else if (word == "IMAGE")
                word = "'" + kData + "/screens/end.png'";
            line += (line.empty() ? "" : " ") + word;
        }
        return line;
    }

    fs::path m_folder;
};

// Every command that reads an input file, with the file's place; the word list of words and
// play is an input file like the others.
const struct {
    const char* name;
    const char* command;
} kFileCommands[] = {
    {"read", "read FILE"},
    {"play", "play FILE"},
    {"play", "play --dict FILE IMAGE"},
    {"ticker", "ticker FILE"},
    {"learn", "learn --out OUT FILE"},
    {"settings", "settings FILE"},
    {"words", "words cat --dict FILE"},
};

TEST_F(CliInputTest, InputsThatAreNotRegularFilesGiveOneLineAndStatusOne) {
    const std::string fifo = Path("fifo");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string unreadable = Path("unreadable.txt");
    std::ofstream(unreadable) << "news";
    ASSERT_EQ(chmod(unreadable.c_str(), 0), 0);
    const bool canReadAnything = access(unreadable.c_str(), R_OK) == 0;  // root

    const struct {
        std::string path;
        const char* reason;
    } kInputs[] = {
        {m_folder.string(), "not a regular file"}, {fifo, "not a regular file"},
        {"/dev/zero", "not a regular file"},       {"/dev/null", "not a regular file"},
        {Path("missing.png"), "no such file"},     {unreadable, "cannot be read"},
    };
    for (const auto& command : kFileCommands) {
        for (const auto& input : kInputs) {
            if (input.path == unreadable && canReadAnything)
                continue;
            const CliRun run = Run(Command(command.command, input.path));
            EXPECT_EQ(run.exitCode, 1) << command.command << " " << input.path;
            EXPECT_EQ(run.errors, "vexmora-cli " + std::string(command.name) + ": " + input.path + ": " +
                                      input.reason + "\n")
                << command.command;
        }
    }
}

TEST_F(CliInputTest, OversizedInputsAreRefusedBeforeTheyAreRead) {
    // Sparse files: their size is what counts, and they take no room on the disk.
    const struct {
        const char* name;
        const char* command;
        std::uintmax_t size;
        const char* limit;
    } kCases[] = {
        {"read", "read FILE", (std::uintmax_t{160} << 20) + 1, "160 MiB"},
        {"play", "play FILE", (std::uintmax_t{160} << 20) + 1, "160 MiB"},
        {"play", "play --dict FILE IMAGE", (std::uintmax_t{32} << 20) + 1, "32 MiB"},
        {"learn", "learn --out OUT FILE", std::uintmax_t{1} << 40, "160 MiB"},
        {"ticker", "ticker FILE", (std::uintmax_t{1} << 20) + 1, "1 MiB"},
        {"settings", "settings FILE", (std::uintmax_t{1} << 20) + 1, "1 MiB"},
        {"words", "words cat --dict FILE", (std::uintmax_t{32} << 20) + 1, "32 MiB"},
    };
    for (const auto& oversized : kCases) {
        const std::string file = SparseFile("big", oversized.size);
        const CliRun run = Run(Command(oversized.command, file));
        EXPECT_EQ(run.exitCode, 1) << oversized.command;
        EXPECT_EQ(run.errors, "vexmora-cli " + std::string(oversized.name) + ": " + file +
                                  ": too large (more than " + oversized.limit + ")\n");
    }
}

TEST_F(CliInputTest, PicturesOfMorePixelsThanAnEightKScreenAreRefusedOnTheirHeader) {
    const std::string picture = kData + "/malformed/too-many-pixels.png";
    for (const char* command : {"read", "play"}) {
        const CliRun run = Run(std::string(command) + " '" + picture + "'");
        EXPECT_EQ(run.exitCode, 1) << command;
        EXPECT_EQ(run.errors, "vexmora-cli " + std::string(command) + ": " + picture +
                                  ": PNG of 8192x4321 pixels is too large\n");
    }
}

TEST_F(CliInputTest, WrongCommandLinesSayWhatIsWrongWithTheUsageAndGiveStatusTwo) {
    const struct {
        const char* name;
        const char* command;
        const char* problem;
    } kCases[] = {
        {"settings", "settings", "FILE missing"},
        {"settings", "settings a b", "more than one FILE"},
        {"read", "read", "IMAGE missing"},
        {"read", "read --scale 2 IMAGE", "unknown option '--scale'"},
        {"read", "read IMAGE IMAGE", "more than one IMAGE"},
        {"layout", "layout --json", "unexpected argument '--json'"},
        {"play", "play", "IMAGE missing"},
        {"play", "play --fast IMAGE", "unknown option"},
        {"play", "play IMAGE --dict", "--dict needs a file"},
        {"words", "words", "LETTERS missing"},
        {"words", "words cat --dict", "option needs a value"},
        {"words", "words cat --order size", "--order takes alpha, length or random"},
        {"ticker", "ticker", "no news file given"},
        {"ticker", "ticker FILE --counter many", "--counter wants an integer, not 'many'"},
        {"learn", "learn --out OUT --bogus FILE", "bad option '--bogus'"},
    };
    const std::string news = kData + "/ticker/news.txt";
    for (const auto& wrong : kCases) {
        const CliRun run = Run(Command(wrong.command, news));
        EXPECT_EQ(run.exitCode, 2) << wrong.command;
        const std::string first = "vexmora-cli " + std::string(wrong.name) + ": " + wrong.problem + "\n";
        EXPECT_EQ(run.errors.substr(0, first.size()), first) << wrong.command;
        const std::string usage = "usage: vexmora-cli " + std::string(wrong.name);
        EXPECT_EQ(run.errors.substr(first.size(), usage.size()), usage) << run.errors;
    }
    // No command, or one that does not exist.
    EXPECT_EQ(Run("").exitCode, 2);
    const CliRun unknown = Run("frobnicate");
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_EQ(unknown.errors.rfind("vexmora-cli: unknown command 'frobnicate'\nusage: ", 0), 0u)
        << unknown.errors;
}

TEST_F(CliInputTest, OutputThatCannotBeWrittenGivesStatusOne) {
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    const std::string settings = Path("Korrimet.ini");
    std::ofstream(settings) << "[SPEED]\nPlaySpeed:=5\n";
    const std::string commands[] = {
        "read '" + kData + "/screens/end.png'",
        "play '" + kData + "/screens/end.png'",
        "ticker '" + kData + "/ticker/news.txt' --now '2025-01-01 08:00:00'",
        "settings '" + settings + "'",
        "learn --out '" + Path("learned") + "' '" + kData + "/learn/unknown-glyphs.bmp'",
        "words cat",
    };
    for (const std::string& command : commands) {
        // The same command succeeds when its output has somewhere to go.
        EXPECT_EQ(Run(command).exitCode, 0) << command;
        const CliRun full = Run(command, "/dev/full");
        EXPECT_EQ(full.exitCode, 1) << command;
        EXPECT_NE(full.errors.find("cannot write the output"), std::string::npos) << full.errors;
    }
}

// learn on a disk with room saves what it learns; on a full one (a tmpfs of a few pages, full, in
// a mount namespace of the test's own: root only) it says so and gives status 1, where it used
// to report what it learned and leave nothing.
TEST_F(CliInputTest, LearnOnAFullDiskSaysSoWithStatusOne) {
    const std::string disk = Path("disk");
    fs::create_directory(disk);
    const std::string command = "learn --out '" + disk + "/learned' '" + kData + "/learn/unknown-glyphs.bmp'";
    for (const bool full : {false, true}) {
        const int status = test::RunOnTinyDisk(disk, 1 << 20, [&] {
            if (full && !test::FillUp(disk))
                return 100;
            const CliRun run = Run(command);
            std::error_code error;
            const bool saved = fs::exists(disk + "/learned/unknown/new_lett_1.bmp", error) &&
                               fs::file_size(disk + "/learned/DebugLog.txt", error) > 0 && !error;
            const bool saidSo = run.errors.find("could not be written") != std::string::npos;
            return run.exitCode * 10 + (saved ? 1 : 0) + (saidSo ? 2 : 0);
        });
        if (status == test::kNoTinyDisk)
            GTEST_SKIP() << "no mount namespace of our own";
        // The exit status, then whether the pictures and the log were saved and the failure said.
        EXPECT_EQ(status, full ? 1 * 10 + 2 : 0 * 10 + 1) << (full ? "full" : "with room");
    }
}

}  // namespace
}  // namespace vexmora
