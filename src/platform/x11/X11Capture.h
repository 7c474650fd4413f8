#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstddef>

#include "platform/Capture.h"
#include "platform/x11/X11Backend.h"

namespace vexmora {

// Screen capture on X11 from the root window, through a shared-memory segment when the server
// offers MIT-SHM (the pixels never cross the connection) or through XGetImage. Damage is
// followed through the DAMAGE extension on the root window, which reports what any window draws.
class X11Capture final : public Capture {
public:
    explicit X11Capture(Display* display);
    ~X11Capture() override;
    X11Capture(const X11Capture&) = delete;
    X11Capture& operator=(const X11Capture&) = delete;

    std::optional<Bitmap> CaptureScreen(Rect inclusive) override;
    bool CaptureScreenInto(Rect inclusive, Bitmap& into) override;
    // From the default visual's channel masks (5, 6, 5 on a 16-bit screen).
    ChannelBits CapturedChannelBits() const override;
    // From the damage the server recorded on the root window since the previous call; the first
    // call starts following it, and a server without DAMAGE and XFIXES 2 cannot tell.
    Damage DamageSinceLastCheck(Rect inclusive) override;

    bool SetMethod(X11CaptureMethod method);
    X11CaptureMethod Method() const {
        return m_useShm ? X11CaptureMethod::SharedMemory : X11CaptureMethod::GetImage;
    }
    bool SharedMemoryAvailable() const { return m_shmAvailable; }

private:
    // Makes the shared segment hold at least `bytes`; false when that fails.
    bool EnsureSegment(std::size_t bytes);
    void ReleaseSegment();
    // An XImage of the screen area's size over the shared segment, not yet filled; null on failure.
    XImage* CreateShmImage(Rect area);
    // Fills the bitmap from the screen area (exclusive rectangle, on the screen) through the
    // shared segment, band by band, the image's top-left pixel going to (left, top); 32-bit
    // little-endian pixels only.
    bool GrabShmInBands(Rect area, const XImage& image, Bitmap& into, int left, int top);
    // The screen area as an XImage read over the connection; null on failure.
    XImage* GrabGetImage(Rect area);
    // Creates the root window's damage record; false when the server cannot follow damage.
    bool StartFollowingDamage();
    // Drops the notices the damage record sends when it fills: it is read by asking, not by them.
    void DropDamageNotices();

    Display* m_display;
    Window m_root;
    Visual* m_visual;
    int m_depth;
    bool m_shmAvailable = false;
    bool m_useShm = false;
    XShmSegmentInfo m_segment{};
    std::size_t m_segmentBytes = 0;
    bool m_damageAsked = false;
    int m_damageEventBase = 0;
    XID m_damage = 0;       // the DAMAGE record of the root window; 0 while damage is not followed
    XID m_damageParts = 0;  // the XFIXES region each check takes the damage into
};

}  // namespace vexmora
