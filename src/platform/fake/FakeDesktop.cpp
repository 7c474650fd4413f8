#include "platform/fake/FakeDesktop.h"

#include <algorithm>
#include <cstring>

namespace vexmora {
namespace {

Rect Intersect(Rect a, Rect b) {
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
    return r;
}

bool Contains(Rect r, Point p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// A 24-bit copy of any bitmap the Bitmap type can hold.
Bitmap To24Bit(const Bitmap& source) {
    if (source.BitsPerPixel() == 24)
        return source;
    Bitmap out = *Bitmap::Create(source.Width(), source.Height(), 24);
    for (int y = 0; y < source.Height(); ++y)
        for (int x = 0; x < source.Width(); ++x)
            out.SetPixel(x, y, source.Pixel(x, y));
    return out;
}

Bitmap Filled(int width, int height, std::uint32_t colour) {
    Bitmap out =
        *Bitmap::Create(std::clamp(width, 0, Bitmap::kMaxSide), std::clamp(height, 0, Bitmap::kMaxSide), 24);
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x)
            out.SetPixel(x, y, colour);
    return out;
}

}  // namespace

FakeDesktop::FakeDesktop(Size screen, std::uint32_t background)
    : m_screen(screen), m_background(background) {}

FakeDesktop::Window* FakeDesktop::Find(WindowId window) {
    const auto it = m_windows.find(window);
    return it == m_windows.end() ? nullptr : &it->second;
}

const FakeDesktop::Window* FakeDesktop::Find(WindowId window) const {
    const auto it = m_windows.find(window);
    return it == m_windows.end() ? nullptr : &it->second;
}

WindowId FakeDesktop::AddWindow(std::string title, std::string className, Rect outer,
                                std::optional<Bitmap> pixels) {
    const WindowId id = m_nextId++;
    Window window;
    window.title = std::move(title);
    window.className = std::move(className);
    window.outer = outer;
    window.pixels = pixels ? To24Bit(*pixels) : Filled(outer.Width(), outer.Height(), kDefaultFill);
    m_windows.emplace(id, std::move(window));
    m_stacking.insert(m_stacking.begin(), id);
    MarkDamaged(outer);
    return id;
}

WindowId FakeDesktop::AddChild(WindowId parent, std::string title, std::string className, Rect outer) {
    Window* parentWindow = Find(parent);
    if (!parentWindow)
        return kNoWindow;
    const WindowId id = m_nextId++;
    parentWindow->children.push_back(id);
    Window window;
    window.title = std::move(title);
    window.className = std::move(className);
    window.outer = outer;
    window.parent = parent;
    m_windows.emplace(id, std::move(window));
    MarkDamaged(outer);
    return id;
}

bool FakeDesktop::CloseWindow(WindowId window) {
    Window* found = Find(window);
    if (!found)
        return false;
    if (Window* parent = Find(found->parent)) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
    }
    std::vector<WindowId> doomed{window};
    CollectDescendants(*found, doomed);
    for (WindowId id : doomed)
        MarkWindowDamaged(id);
    for (WindowId id : doomed) {
        m_windows.erase(id);
        m_stacking.erase(std::remove(m_stacking.begin(), m_stacking.end(), id), m_stacking.end());
        if (m_foreground == id)
            m_foreground = kNoWindow;
    }
    return true;
}

void FakeDesktop::SetVisible(WindowId window, bool visible) {
    if (Window* w = Find(window)) {
        w->visible = visible;
        MarkDamaged(w->outer);
    }
}

void FakeDesktop::SetMinimised(WindowId window, bool minimised) {
    if (Window* w = Find(window)) {
        w->minimised = minimised;
        MarkDamaged(w->outer);
    }
}

void FakeDesktop::BeginMinimise(WindowId window) {
    if (Find(window))
        m_minimising.push_back(window);
}

void FakeDesktop::SetTitle(WindowId window, std::string title) {
    if (Window* w = Find(window))
        w->title = std::move(title);
}

void FakeDesktop::SetClassName(WindowId window, std::string className) {
    if (Window* w = Find(window))
        w->className = std::move(className);
}

void FakeDesktop::SetRect(WindowId window, Rect outer) {
    if (Window* w = Find(window)) {
        MarkDamaged(w->outer);
        w->outer = outer;
        MarkDamaged(outer);
    }
}

void FakeDesktop::SetPixels(WindowId window, const Bitmap& pixels) {
    if (Window* w = Find(window)) {
        w->pixels = To24Bit(pixels);
        MarkDamaged(w->outer);
    }
}

void FakeDesktop::Fill(WindowId window, std::uint32_t colour) {
    if (Window* w = Find(window)) {
        w->pixels = Filled(w->outer.Width(), w->outer.Height(), colour);
        MarkDamaged(w->outer);
    }
}

bool FakeDesktop::Paint(WindowId window, Point windowPoint, const Bitmap& image) {
    Window* w = Find(window);
    if (!w)
        return false;
    if (!w->pixels)
        w->pixels = Filled(w->outer.Width(), w->outer.Height(), kDefaultFill);
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            w->pixels->SetPixel(windowPoint.x + x, windowPoint.y + y, image.Pixel(x, y));
    const Point at{w->outer.left + windowPoint.x, w->outer.top + windowPoint.y};
    MarkDamaged(Intersect({at.x, at.y, at.x + image.Width(), at.y + image.Height()}, w->outer));
    return true;
}

Bitmap* FakeDesktop::Pixels(WindowId window) {
    Window* w = Find(window);
    if (!w || !w->pixels)
        return nullptr;
    MarkDamaged(w->outer);
    return &*w->pixels;
}

void FakeDesktop::RaiseToFront(WindowId window) {
    const auto it = std::find(m_stacking.begin(), m_stacking.end(), window);
    if (it != m_stacking.end()) {
        std::rotate(m_stacking.begin(), it, it + 1);
        MarkWindowDamaged(window);
    }
}

void FakeDesktop::SetScreenSize(Size screen) {
    MarkDamaged({0, 0, std::max(screen.width, m_screen.width), std::max(screen.height, m_screen.height)});
    m_screen = screen;
}

void FakeDesktop::SetChannelBits(ChannelBits bits) {
    m_channelBits = bits;
    MarkDamaged({0, 0, m_screen.width, m_screen.height});
}

void FakeDesktop::MarkDamaged(Rect screenArea) {
    if (screenArea.Width() > 0 && screenArea.Height() > 0)
        m_damage.push_back(screenArea);
}

void FakeDesktop::MarkWindowDamaged(WindowId window) {
    if (const Window* w = Find(window))
        MarkDamaged(w->outer);
}

Damage FakeDesktop::DamageSinceLastCheck(Rect inclusive) {
    const bool told = m_damageReported && m_damageChecked;
    m_damageChecked = true;
    const Rect asked{inclusive.left, inclusive.top, inclusive.right + 1, inclusive.bottom + 1};
    const bool touched = std::any_of(m_damage.begin(), m_damage.end(), [&](Rect damaged) {
        const Rect common = Intersect(damaged, asked);
        return common.Width() > 0 && common.Height() > 0;
    });
    m_damage.clear();
    if (!told)
        return Damage::CannotTell;
    return touched ? Damage::Changed : Damage::Unchanged;
}

void FakeDesktop::SetForeground(WindowId window) {
    m_foreground = Find(window) ? window : kNoWindow;
    m_keyboardFocus.reset();
}

std::vector<WindowId> FakeDesktop::TopLevelWindows() const {
    return m_stacking;
}

bool FakeDesktop::IsWindow(WindowId window) const {
    return Find(window) != nullptr;
}

bool FakeDesktop::IsVisible(WindowId window) const {
    const Window* w = Find(window);
    if (!w)
        return false;
    for (; w; w = Find(w->parent)) {
        if (!w->visible)
            return false;
    }
    return true;
}

bool FakeDesktop::IsMinimised(WindowId window) const {
    const Window* w = Find(window);
    return w && w->minimised;
}

std::string FakeDesktop::Title(WindowId window) const {
    const Window* w = Find(window);
    return w ? w->title : std::string();
}

std::string FakeDesktop::ClassName(WindowId window) const {
    const Window* w = Find(window);
    return w ? w->className : std::string();
}

Rect FakeDesktop::OuterRect(WindowId window) const {
    const Window* w = Find(window);
    return w ? w->outer : Rect{};
}

WindowId FakeDesktop::Parent(WindowId window) const {
    const Window* w = Find(window);
    return w ? w->parent : kNoWindow;
}

WindowId FakeDesktop::DeepestAt(WindowId window, Point screen) const {
    const Window& w = m_windows.at(window);
    for (auto it = w.children.rbegin(); it != w.children.rend(); ++it) {
        const Window& child = m_windows.at(*it);
        if (child.visible && Contains(child.outer, screen))
            return DeepestAt(*it, screen);
    }
    return window;
}

WindowId FakeDesktop::WindowAt(Point screen) const {
    for (WindowId id : m_stacking) {
        const Window& w = m_windows.at(id);
        if (w.visible && !w.minimised && Contains(w.outer, screen))
            return DeepestAt(id, screen);
    }
    return kDesktopId;
}

WindowId FakeDesktop::ForegroundWindow() const {
    return m_foreground;
}

bool FakeDesktop::BringToFront(WindowId window) {
    m_bringToFrontRequests.push_back(window);
    for (WindowId minimising : m_minimising)
        SetMinimised(minimising, true);
    m_minimising.clear();
    Window* w = Find(window);
    if (!w || !m_bringToFrontAllowed || w->minimised)
        return false;
    RaiseToFront(window);
    m_foreground = window;
    m_keyboardFocus.reset();
    return true;
}

void FakeDesktop::CollectDescendants(const Window& window, std::vector<WindowId>& out) const {
    for (WindowId child : window.children) {
        out.push_back(child);
        CollectDescendants(m_windows.at(child), out);
    }
}

std::vector<WindowId> FakeDesktop::Descendants(WindowId window) const {
    std::vector<WindowId> out;
    if (const Window* w = Find(window))
        CollectDescendants(*w, out);
    return out;
}

void FakeDesktop::Draw(const Window& window, Bitmap& out, Rect area, Rect clip) const {
    if (!window.visible || window.minimised)
        return;
    const Rect windowClip = Intersect(clip, window.outer);
    if (window.pixels) {
        const Bitmap& pixels = *window.pixels;
        const Rect covered{window.outer.left, window.outer.top, window.outer.left + pixels.Width(),
                           window.outer.top + pixels.Height()};
        const Rect drawn = Intersect(Intersect(windowClip, covered), area);
        const std::size_t rowBytes = static_cast<std::size_t>(drawn.Width()) * 3;
        for (int y = drawn.top; y < drawn.bottom && rowBytes > 0; ++y) {
            const std::uint8_t* from = pixels.Row(y - window.outer.top) +
                                       static_cast<std::size_t>(drawn.left - window.outer.left) * 3;
            std::uint8_t* to = out.Row(y - area.top) + static_cast<std::size_t>(drawn.left - area.left) * 3;
            std::memcpy(to, from, rowBytes);
        }
    }
    for (WindowId child : window.children)
        Draw(m_windows.at(child), out, area, windowClip);
}

std::optional<Bitmap> FakeDesktop::CaptureScreen(Rect inclusive) {
    const int width = inclusive.right - inclusive.left + 1;
    const int height = inclusive.bottom - inclusive.top + 1;
    if (width <= 0 || height <= 0)
        return std::nullopt;
    std::optional<Bitmap> out = Bitmap::Create(width, height, 24);
    if (!out)
        return std::nullopt;
    ++m_captureCount;
    const Rect area{inclusive.left, inclusive.top, inclusive.right + 1, inclusive.bottom + 1};
    const Rect screen{0, 0, m_screen.width, m_screen.height};
    const Rect onScreen = Intersect(area, screen);
    // The bitmap starts black, which is also what lies off the screen.
    for (int y = onScreen.top; y < onScreen.bottom && m_background != 0; ++y)
        for (int x = onScreen.left; x < onScreen.right; ++x)
            out->SetPixel(x - area.left, y - area.top, m_background);
    for (auto it = m_stacking.rbegin(); it != m_stacking.rend(); ++it)
        Draw(m_windows.at(*it), *out, area, screen);
    if (m_channelBits != ChannelBits{})
        CutToChannelBits(*out, m_channelBits);
    return out;
}

}  // namespace vexmora
