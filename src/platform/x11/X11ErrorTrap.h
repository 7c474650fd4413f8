#pragma once

#include <X11/Xlib.h>

namespace vexmora {

// Xlib reports protocol errors (a window that closed between two calls, say) to one
// process-wide handler, whose default prints and exits. Install() replaces it with one that
// only records the error; an X11ErrorTrap then tells whether any request sent since the trap
// was made has failed.
class X11ErrorTrap {
public:
    // Installs the recording handler (once; later calls do nothing).
    static void Install();
    // Errors recorded for the display since the handler was installed.
    static unsigned long ErrorCount(Display* display);
    // Drops what was recorded for a display that is being closed (its address may be reused).
    static void Forget(Display* display);

    explicit X11ErrorTrap(Display* display);
    // Waits for the server to process every request sent so far; true when one sent since the
    // trap was made failed.
    bool Failed();

private:
    Display* m_display;
    unsigned long m_firstSerial;
};

}  // namespace vexmora
