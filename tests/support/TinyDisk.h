#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>

namespace vexmora::test {

// The exit status RunOnTinyDisk gives when the system allows no mount namespace of our own (only
// root may make one).
constexpr int kNoTinyDisk = 77;

// Runs `body` in a child process in which `folder` is a fresh tmpfs of `bytes` bytes (whole pages),
// mounted in a mount namespace of the child's own, so nobody else sees it and it goes with the
// child. The child's exit status: body's result, kNoTinyDisk, or -1 when it did not exit.
inline int RunOnTinyDisk(const std::string& folder, std::size_t bytes, const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        const std::string options = "mode=0755,size=" + std::to_string(bytes);
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
            ::_exit(kNoTinyDisk);
        ::_exit(body());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Fills the file system that holds folder with one file of zeros until not a byte more fits; false
// when it stops for another reason.
inline bool FillUp(const std::string& folder) {
    const int fd = ::open((folder + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const char zeros[4096] = {};
    ssize_t count = 0;
    while ((count = ::write(fd, zeros, sizeof zeros)) > 0) {
    }
    const bool full = count < 0 && errno == ENOSPC;
    ::close(fd);
    return full;
}

}  // namespace vexmora::test
