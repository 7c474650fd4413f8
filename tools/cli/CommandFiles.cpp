#include <cstdio>

#include "cli/Commands.h"

namespace vexmora::cli {

std::optional<std::string> ReadInputFile(const char* command, const std::string& path, std::size_t maxBytes) {
    FileContents file = ReadFileWithin(path, maxBytes);
    if (file.status != ReadFileStatus::Read) {
        std::fprintf(stderr, "vexmora-cli %s: %s: %s\n", command, path.c_str(),
                     DescribeReadFailure(file.status, maxBytes).c_str());
        return std::nullopt;
    }
    return std::move(file.bytes);
}

int UsageError(const char* command, const std::string& problem) {
    std::fprintf(stderr, "vexmora-cli %s: %s\nusage: vexmora-cli %s\n", command, problem.c_str(),
                 CommandUsage(command));
    return 2;
}

int FinishOutput(const char* command, int status) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "vexmora-cli %s: cannot write the output\n", command);
        return 1;
    }
    return status;
}

}  // namespace vexmora::cli
