#pragma once

#include <memory>
#include <string>

#include "platform/Capture.h"
#include "platform/Desktop.h"
#include "platform/Input.h"

namespace vexmora {

// How the X11 capture reads the screen: through a shared-memory segment (MIT-SHM), which
// avoids sending the pixels over the connection, or through plain XGetImage, which works on
// every server. Auto picks shared memory when the server offers it and it works.
enum class X11CaptureMethod { Auto, SharedMemory, GetImage };

// The platform on an X11 display: the desktop's windows (EWMH where a window manager provides
// it, plain X11 otherwise), screen capture and XTest input, all over one connection that this
// object owns; whatever button or key its input still holds is released when it goes. X errors (a window
// closing mid-call) are caught inside and become failed calls. Use it from one thread.
//
// This header carries no X11 types, so Qt code can include it.
class X11Backend {
public:
    struct OpenResult {
        std::unique_ptr<X11Backend> backend;  // null on failure
        std::string error;                    // why it failed, for the user
    };

    // Connects to the display named (empty: the DISPLAY environment variable). Fails with a
    // readable error when there is no display to connect to or XTest is missing.
    static OpenResult Open(const std::string& displayName = {});

    ~X11Backend();
    X11Backend(const X11Backend&) = delete;
    X11Backend& operator=(const X11Backend&) = delete;

    Desktop& GetDesktop();
    Capture& GetCapture();
    Input& GetInput();

    // Chooses the capture method; false (and no change) when shared memory is asked for but the
    // server does not offer it.
    bool SetCaptureMethod(X11CaptureMethod method);
    // The method in use: SharedMemory or GetImage.
    X11CaptureMethod CaptureMethod() const;
    // True when the server offers MIT-SHM and a segment could be attached.
    bool SharedMemoryAvailable() const;
    // True when an EWMH window manager is running now.
    bool WindowManagerRunning() const;
    // X errors caught on this connection since it was opened.
    unsigned long ErrorCount() const;

private:
    struct Impl;
    explicit X11Backend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

}  // namespace vexmora
