#pragma once

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Geometry.h"

namespace vexmora::testing {

// The test window program (vexmora-test-window.exe, beside the test program) showing one
// screenshot, started by the constructor and closed by the destructor.
class TestWindowProcess {
public:
    explicit TestWindowProcess(const std::filesystem::path& screenshot);
    ~TestWindowProcess();
    TestWindowProcess(const TestWindowProcess&) = delete;
    TestWindowProcess& operator=(const TestWindowProcess&) = delete;

    // Waits until the window has put its picture on the screen; false when it did not within
    // a generous limit (a loaded machine) or the program ended.
    bool WaitUntilShown();
    // The window, found by class and title; NULL before it exists.
    HWND Window() const;
    // Top-left corner of the client area in the window's own coordinates (from the top-left
    // corner of its outer rectangle), and on the screen.
    Point ClientOffset() const;
    Point ClientOnScreen() const;

    // The lines the window has logged so far, "ready" left out.
    std::vector<std::string> Events() const;
    // Waits until at least count events are logged; false when they did not come.
    bool WaitForEvents(std::size_t count) const;

private:
    std::vector<std::string> LogLines() const;

    std::filesystem::path m_log;
    PROCESS_INFORMATION m_process{};
    bool m_started = false;
};

// Waits, pumping this thread's messages, until done() holds or about 20 s have passed.
template <typename Predicate>
bool WaitUntil(Predicate done) {
    for (int round = 0; round < 2000; ++round) {
        if (done())
            return true;
        Sleep(10);
    }
    return done();
}

}  // namespace vexmora::testing
