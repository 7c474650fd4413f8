#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Bitmap.h"
#include "platform/Capture.h"
#include "platform/Desktop.h"

namespace vexmora {

// An in-memory desktop for tests: windows with titles, classes, outer rectangles, pixels,
// stacking, visibility, minimised state, parents and a foreground window, and a screen that
// composites them for capture. It serves as both the Desktop and the Capture of the code under
// test.
//
// Rectangles are outer rectangles in screen pixels (right and bottom exclusive), for child
// windows too. A top-level window starts filled with kDefaultFill; a child window draws nothing
// until it is given pixels. Pixels are 24-bit, the window's top-left pixel first; the parts of a
// window that its pixels do not cover keep whatever lies beneath.
//
// It follows its damage as an X server does: every change that can alter what the screen shows
// (pixels, a window shown, hidden, moved, raised or closed, the screen's size or depth) damages
// the screen rectangles it touches, and DamageSinceLastCheck reports them.
class FakeDesktop final : public Desktop, public Capture {
public:
    static constexpr WindowId kDesktopId = 1;
    static constexpr std::uint32_t kDefaultFill = 0xC0C0C0;

    explicit FakeDesktop(Size screen = {1600, 1200}, std::uint32_t background = 0x000000);

    // --- Building the desktop ---------------------------------------------------------------
    // A visible top-level window in front of all others. Without pixels it is filled with
    // kDefaultFill; given pixels are converted to 24 bits. The foreground does not change.
    WindowId AddWindow(std::string title, std::string className, Rect outer,
                       std::optional<Bitmap> pixels = std::nullopt);
    // A visible child window (on top of its earlier siblings), without pixels.
    WindowId AddChild(WindowId parent, std::string title, std::string className, Rect outer);
    // Destroys the window and its descendants; false when there is no such window.
    bool CloseWindow(WindowId window);

    void SetVisible(WindowId window, bool visible);
    void SetMinimised(WindowId window, bool minimised);
    // The user's minimise has reached the window manager, which has not carried it out yet: the
    // window still reads as not minimised, until the manager's next request (BringToFront),
    // before which it is carried out, as the manager takes requests in order.
    void BeginMinimise(WindowId window);
    void SetTitle(WindowId window, std::string title);
    void SetClassName(WindowId window, std::string className);
    // Moves or resizes; the pixels stay anchored at the top-left corner.
    void SetRect(WindowId window, Rect outer);
    // Replaces the window's pixels (converted to 24 bits); the window is damaged.
    void SetPixels(WindowId window, const Bitmap& pixels);
    // Fills the whole window with a colour (0x00BBGGRR).
    void Fill(WindowId window, std::uint32_t colour);
    // Copies an image into the window with its top-left pixel at a point in window
    // coordinates, clipped to the window. False for an unknown window.
    bool Paint(WindowId window, Point windowPoint, const Bitmap& image);
    // The window's pixels for drawing into them, or null when it has none. The whole window
    // counts as damaged at this call, so draw before the next damage check.
    Bitmap* Pixels(WindowId window);

    // Stacking and focus, as the user would change them.
    void RaiseToFront(WindowId window);
    // The foreground window; the keyboard goes with it.
    void SetForeground(WindowId window);
    // The keyboard goes to this window while the foreground stays, as when a program takes the
    // keyboard itself; until the foreground changes.
    void SetKeyboardFocus(WindowId window) { m_keyboardFocus = window; }
    // When false, BringToFront fails (and still counts the request), as a window manager's
    // focus-stealing prevention might refuse it.
    void SetBringToFrontAllowed(bool allowed) { m_bringToFrontAllowed = allowed; }
    // Every window BringToFront was asked for, in order.
    const std::vector<WindowId>& BringToFrontRequests() const { return m_bringToFrontRequests; }

    Size ScreenSize() const { return m_screen; }
    void SetScreenSize(Size screen);
    // How many captures have been taken.
    int CaptureCount() const { return m_captureCount; }
    // When false, DamageSinceLastCheck says CannotTell, as a capture that does not follow the
    // screen's changes would; true at the start.
    void SetDamageReported(bool reported) { m_damageReported = reported; }

    // --- Desktop ------------------------------------------------------------------------------
    std::vector<WindowId> TopLevelWindows() const override;
    bool IsWindow(WindowId window) const override;
    // True when the window and all its ancestors are shown.
    bool IsVisible(WindowId window) const override;
    bool IsMinimised(WindowId window) const override;
    std::string Title(WindowId window) const override;
    std::string ClassName(WindowId window) const override;
    Rect OuterRect(WindowId window) const override;
    WindowId Parent(WindowId window) const override;
    // The deepest shown window under the point; the desktop window where there is none.
    WindowId WindowAt(Point screen) const override;
    WindowId ForegroundWindow() const override;
    WindowId KeyboardFocusWindow() const override { return m_keyboardFocus.value_or(m_foreground); }
    // Raises the window to the front and makes it the foreground; a minimised window stays so.
    bool BringToFront(WindowId window) override;
    WindowId DesktopWindow() const override { return kDesktopId; }
    std::vector<WindowId> Descendants(WindowId window) const override;

    // --- Capture ------------------------------------------------------------------------------
    std::optional<Bitmap> CaptureScreen(Rect inclusive) override;
    // Captures are cut to these channel bits, as a screen of that depth would return them.
    void SetChannelBits(ChannelBits bits);
    ChannelBits CapturedChannelBits() const override { return m_channelBits; }
    // Changed when a change since the previous call touched the rectangle, Unchanged when none did;
    // CannotTell on the first call and while damage is not reported.
    Damage DamageSinceLastCheck(Rect inclusive) override;

private:
    struct Window {
        std::string title;
        std::string className;
        Rect outer;
        bool visible = true;
        bool minimised = false;
        WindowId parent = kNoWindow;
        std::vector<WindowId> children;  // creation order; later ones lie on top
        std::optional<Bitmap> pixels;
    };

    Window* Find(WindowId window);
    const Window* Find(WindowId window) const;
    WindowId DeepestAt(WindowId window, Point screen) const;
    void CollectDescendants(const Window& window, std::vector<WindowId>& out) const;
    // Draws the window and its shown children into `out`, which shows the screen rectangle
    // `area` (exclusive), clipped to `clip`.
    void Draw(const Window& window, Bitmap& out, Rect area, Rect clip) const;
    // A change that may alter what the screen shows in the rectangle (screen pixels, exclusive).
    void MarkDamaged(Rect screenArea);
    void MarkWindowDamaged(WindowId window);

    Size m_screen;
    std::uint32_t m_background;
    std::map<WindowId, Window> m_windows;
    std::vector<WindowId> m_stacking;  // top-level windows, front-most first
    WindowId m_foreground = kNoWindow;
    std::optional<WindowId> m_keyboardFocus;  // none: with the foreground
    WindowId m_nextId = 0x100;
    bool m_bringToFrontAllowed = true;
    std::vector<WindowId> m_bringToFrontRequests;
    std::vector<WindowId> m_minimising;  // minimises the window manager has yet to carry out
    int m_captureCount = 0;
    ChannelBits m_channelBits;
    bool m_damageReported = true;
    bool m_damageChecked = false;
    std::vector<Rect> m_damage;  // since the latest check, screen pixels, exclusive
};

}  // namespace vexmora
