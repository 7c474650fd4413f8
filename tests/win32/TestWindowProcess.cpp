#include "win32/TestWindowProcess.h"

#include <fstream>

#include "platform/WideText.h"
#include "settings/Paths.h"
#include "win32/TestGameWindow.h"

namespace vexmora::testing {

TestWindowProcess::TestWindowProcess(const std::filesystem::path& screenshot) {
    static int count = 0;
    const std::filesystem::path folder = std::filesystem::path(VEXMORA_TEST_OUTPUT) / "win32";
    std::filesystem::create_directories(folder);
    m_log =
        folder / ("window-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++count) + ".log");
    std::filesystem::remove(m_log);

    const std::string program = ProgramFolder() + "/vexmora-test-window.exe";
    std::wstring commandLine =
        L"\"" + WidenUtf8(program) + L"\" \"" + screenshot.wstring() + L"\" \"" + m_log.wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    m_started = CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &m_process) != 0;
}

TestWindowProcess::~TestWindowProcess() {
    if (!m_started)
        return;
    if (const HWND window = Window())
        PostMessageA(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(m_process.hProcess, 10000) != WAIT_OBJECT_0)
        TerminateProcess(m_process.hProcess, 1);
    CloseHandle(m_process.hThread);
    CloseHandle(m_process.hProcess);
}

HWND TestWindowProcess::Window() const {
    return FindWindowA(kTestWindowClass, kTestWindowTitle);
}

bool TestWindowProcess::WaitUntilShown() {
    if (!m_started)
        return false;
    return WaitUntil([&] {
        const std::vector<std::string> lines = LogLines();
        return !lines.empty() && lines.front() == "ready" && Window() != nullptr;
    });
}

Point TestWindowProcess::ClientOnScreen() const {
    POINT corner{0, 0};
    ClientToScreen(Window(), &corner);
    return {corner.x, corner.y};
}

Point TestWindowProcess::ClientOffset() const {
    RECT outer{};
    GetWindowRect(Window(), &outer);
    const Point client = ClientOnScreen();
    return {client.x - outer.left, client.y - outer.top};
}

std::vector<std::string> TestWindowProcess::LogLines() const {
    std::vector<std::string> lines;
    std::ifstream log(m_log);
    for (std::string line; std::getline(log, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> TestWindowProcess::Events() const {
    std::vector<std::string> lines = LogLines();
    std::erase(lines, "ready");
    return lines;
}

bool TestWindowProcess::WaitForEvents(std::size_t count) const {
    return WaitUntil([&] { return Events().size() >= count; });
}

}  // namespace vexmora::testing
