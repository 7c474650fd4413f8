// Screen capture speed on X11: a 1280 x 1024 window read through shared memory and through
// XGetImage, against one memcpy of the same number of bytes as the floor. Needs a display:
//   scripts/with-display build/bin/bench-capture
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <benchmark/benchmark.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "BenchReporter.h"
#include "platform/x11/X11Backend.h"

namespace {

using vexmora::Rect;
using vexmora::X11Backend;
using vexmora::X11CaptureMethod;

constexpr int kRepetitions = 5;
constexpr int kWidth = 1280;
constexpr int kHeight = 1024;
// What the server hands over for one capture: 32 bits per pixel.
constexpr std::size_t kCapturedBytes = static_cast<std::size_t>(kWidth) * kHeight * 4;

std::uint32_t PatternColour(int x, int y) {
    return static_cast<std::uint32_t>(((x * 3) & 0xFF) << 16 | ((y * 5) & 0xFF) << 8 | ((x ^ y) & 0xFF));
}

// A window of known pixels at the top-left corner of the screen, outside the window manager's
// control so that nothing moves or decorates it.
class PaintedWindow {
public:
    PaintedWindow() : m_display(XOpenDisplay(nullptr)) {
        if (!m_display)
            return;
        const int screen = DefaultScreen(m_display);
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        attributes.event_mask = ExposureMask;
        m_window =
            XCreateWindow(m_display, RootWindow(m_display, screen), 0, 0, kWidth, kHeight, 0, CopyFromParent,
                          InputOutput, CopyFromParent, CWOverrideRedirect | CWEventMask, &attributes);
        XMapRaised(m_display, m_window);
        XEvent event;
        XWindowEvent(m_display, m_window, ExposureMask, &event);
        XImage* image = XCreateImage(m_display, DefaultVisual(m_display, screen),
                                     static_cast<unsigned>(DefaultDepth(m_display, screen)), ZPixmap, 0,
                                     nullptr, kWidth, kHeight, 32, 0);
        image->data =
            static_cast<char*>(std::malloc(static_cast<std::size_t>(image->bytes_per_line) * kHeight));
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                XPutPixel(image, x, y, PatternColour(x, y));
        const GC gc = XCreateGC(m_display, m_window, 0, nullptr);
        XPutImage(m_display, m_window, gc, image, 0, 0, 0, 0, kWidth, kHeight);
        XFreeGC(m_display, gc);
        XDestroyImage(image);
        XSync(m_display, False);
    }
    ~PaintedWindow() {
        if (m_display)
            XCloseDisplay(m_display);
    }
    bool Ok() const { return m_display != nullptr; }

private:
    Display* m_display;
    Window m_window = 0;
};

bool CaptureIsExact(X11Backend& backend) {
    const auto shot = backend.GetCapture().CaptureScreen({0, 0, kWidth - 1, kHeight - 1});
    if (!shot)
        return false;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::uint32_t rgb = PatternColour(x, y);  // 0x00RRGGBB as the server stores it
            const std::uint32_t expected = vexmora::Rgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
            if (shot->Pixel(x, y) != expected)
                return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    auto opened = X11Backend::Open();
    if (!opened.backend) {
        std::fprintf(stderr, "bench-capture: %s\n", opened.error.c_str());
        return 1;
    }
    X11Backend& backend = *opened.backend;
    if (!backend.SharedMemoryAvailable()) {
        std::fprintf(stderr, "bench-capture: the X server offers no usable MIT-SHM\n");
        return 1;
    }
    PaintedWindow window;
    if (!window.Ok()) {
        std::fprintf(stderr, "bench-capture: cannot open a second connection to the display\n");
        return 1;
    }
    for (X11CaptureMethod method : {X11CaptureMethod::SharedMemory, X11CaptureMethod::GetImage}) {
        backend.SetCaptureMethod(method);
        if (!CaptureIsExact(backend)) {
            std::fprintf(stderr, "bench-capture: the %s capture does not match the painted window\n",
                         method == X11CaptureMethod::SharedMemory ? "XShm" : "XGetImage");
            return 1;
        }
    }

    const Rect window1280{0, 0, kWidth - 1, kHeight - 1};
    for (const auto& [name, method] : {std::pair{"CaptureXShm", X11CaptureMethod::SharedMemory},
                                       std::pair{"CaptureXGetImage", X11CaptureMethod::GetImage}}) {
        benchmark::RegisterBenchmark(
            name,
            [&backend, method = method, window1280](benchmark::State& state) {
                backend.SetCaptureMethod(method);
                // As the program captures the game window every tick: into the same bitmap.
                vexmora::Bitmap shot;
                for (auto _ : state) {
                    benchmark::DoNotOptimize(backend.GetCapture().CaptureScreenInto(window1280, shot));
                    benchmark::ClobberMemory();
                }
                state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                                        static_cast<std::int64_t>(kCapturedBytes));
            })
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(kRepetitions)
            ->ReportAggregatesOnly(true);
    }
    std::vector<char> from(kCapturedBytes, 1);
    std::vector<char> to(kCapturedBytes, 0);
    benchmark::RegisterBenchmark("MemcpyFloor",
                                 [&](benchmark::State& state) {
                                     for (auto _ : state) {
                                         std::memcpy(to.data(), from.data(), kCapturedBytes);
                                         benchmark::ClobberMemory();
                                     }
                                     state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                                                             static_cast<std::int64_t>(kCapturedBytes));
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);

    // The server's part alone, without the conversion into a 24-bit bitmap.
    Display* raw = XOpenDisplay(nullptr);
    XShmSegmentInfo segment{};
    XImage* shmImage = XShmCreateImage(raw, DefaultVisual(raw, 0), DefaultDepth(raw, 0), ZPixmap, nullptr,
                                       &segment, kWidth, kHeight);
    segment.shmid = shmget(IPC_PRIVATE, shmImage->bytes_per_line * kHeight, IPC_CREAT | 0600);
    segment.shmaddr = shmImage->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    XShmAttach(raw, &segment);
    XSync(raw, False);
    shmctl(segment.shmid, IPC_RMID, nullptr);
    benchmark::RegisterBenchmark("RawXShmGetImage",
                                 [&](benchmark::State& state) {
                                     for (auto _ : state)
                                         XShmGetImage(raw, DefaultRootWindow(raw), shmImage, 0, 0, AllPlanes);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("RawXGetImage",
                                 [&](benchmark::State& state) {
                                     for (auto _ : state)
                                         XDestroyImage(XGetImage(raw, DefaultRootWindow(raw), 0, 0, kWidth,
                                                                 kHeight, AllPlanes, ZPixmap));
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(kRepetitions)
        ->ReportAggregatesOnly(true);

    // The capture's work is split between this process and the X server, so the time of this
    // process alone would flatter it; plain text, as the output is kept in logs.
    vexmora::BenchReporter reporter(vexmora::BenchReporter::TimeKind::Wall,
                                    benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double shm = reporter.Nanoseconds("CaptureXShm");
    const double getImage = reporter.Nanoseconds("CaptureXGetImage");
    const double floor = reporter.Nanoseconds("MemcpyFloor");
    if (shm <= 0 || getImage <= 0 || floor <= 0)
        return 0;  // a filter left some benchmark out: no ratios to report
    std::printf("target xshm-speedup-vs-xgetimage: %.2f (goal >= 8)\n", getImage / shm);
    std::printf("target xshm-vs-memcpy: %.2f (goal <= 3)\n", shm / floor);
    return 0;
}
