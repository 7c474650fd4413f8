#include "platform/x11/X11Capture.h"

#include <X11/Xlib-xcb.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "platform/x11/X11ErrorTrap.h"

namespace vexmora {
namespace {

// Where a colour channel sits in a pixel value, from its mask.
struct Channel {
    int shift = 0;
    int bits = 0;
    explicit Channel(unsigned long mask) {
        if (mask == 0)
            return;
        while (!((mask >> shift) & 1))
            ++shift;
        while ((mask >> (shift + bits)) & 1)
            ++bits;
    }
    std::uint8_t From(unsigned long pixel) const {
        if (bits == 0)
            return 0;
        const unsigned long value = (pixel >> shift) & ((1ul << bits) - 1);
        return static_cast<std::uint8_t>(bits >= 8 ? value >> (bits - 8)
                                                   : (value * 255) / ((1ul << bits) - 1));
    }
};

bool IsLittleEndianBgrx(const XImage& image) {
    return image.bits_per_pixel == 32 && image.byte_order == LSBFirst && image.red_mask == 0xFF0000 &&
           image.green_mask == 0xFF00 && image.blue_mask == 0xFF;
}

// Packs a row of 32-bit B, G, R, X pixels into 24-bit B, G, R.
void PackRowPlain(const std::uint8_t* from, std::uint8_t* to, int width) {
    for (int x = 0; x < width; ++x) {
        to[x * 3] = from[x * 4];
        to[x * 3 + 1] = from[x * 4 + 1];
        to[x * 3 + 2] = from[x * 4 + 2];
    }
}

#if defined(__x86_64__) || defined(__i386__)
// The same with one byte shuffle per four pixels, which keeps the pass near the speed of a
// plain copy. Each store writes 16 bytes of which the first 12 count, so the loop stops while
// two pixels of room remain and the plain loop finishes the row.
__attribute__((target("ssse3"))) void PackRowSsse3(const std::uint8_t* from, std::uint8_t* to, int width) {
    const __m128i dropFourthBytes = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    int x = 0;
    for (; x + 6 <= width; x += 4) {
        const __m128i pixels =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + static_cast<std::size_t>(x) * 4));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + static_cast<std::size_t>(x) * 3),
                         _mm_shuffle_epi8(pixels, dropFourthBytes));
    }
    PackRowPlain(from + static_cast<std::size_t>(x) * 4, to + static_cast<std::size_t>(x) * 3, width - x);
}

using PackRowFunction = void (*)(const std::uint8_t*, std::uint8_t*, int);
PackRowFunction ChoosePackRow() {
    return __builtin_cpu_supports("ssse3") ? PackRowSsse3 : PackRowPlain;
}
#else
using PackRowFunction = void (*)(const std::uint8_t*, std::uint8_t*, int);
PackRowFunction ChoosePackRow() {
    return PackRowPlain;
}
#endif

// Copies rows [firstRow, endRow) of an XImage into the bitmap, the image's top-left pixel going
// to (left, top).
void CopyRows(const XImage& image, int firstRow, int endRow, Bitmap& out, int left, int top) {
    if (IsLittleEndianBgrx(image)) {
        static const PackRowFunction PackRow = ChoosePackRow();
        for (int y = firstRow; y < endRow; ++y) {
            const auto* from = reinterpret_cast<const std::uint8_t*>(image.data) +
                               static_cast<std::size_t>(y) * image.bytes_per_line;
            PackRow(from, out.Row(top + y) + static_cast<std::size_t>(left) * 3, image.width);
        }
        return;
    }
    // Any other visual: per pixel through the masks. Slow, but such servers are rare.
    const Channel red(image.red_mask), green(image.green_mask), blue(image.blue_mask);
    XImage& mutableImage = const_cast<XImage&>(image);  // XGetPixel takes a non-const image
    for (int y = firstRow; y < endRow; ++y) {
        std::uint8_t* row = out.Row(top + y);
        for (int x = 0; x < image.width; ++x) {
            const unsigned long pixel = XGetPixel(&mutableImage, x, y);
            std::uint8_t* p = row + static_cast<std::size_t>(left + x) * 3;
            p[0] = blue.From(pixel);
            p[1] = green.From(pixel);
            p[2] = red.From(pixel);
        }
    }
}

// Rows per request of a shared-memory grab: small enough that packing one band overlaps the
// server filling the next, large enough that the requests cost little.
constexpr int kBandRows = 64;

}  // namespace

X11Capture::X11Capture(Display* display)
    : m_display(display),
      m_root(DefaultRootWindow(display)),
      m_visual(DefaultVisual(display, DefaultScreen(display))),
      m_depth(DefaultDepth(display, DefaultScreen(display))) {
    m_segment.shmid = -1;
    m_segment.shmaddr = nullptr;
    // The extension can be present and still unusable (a display on another machine), so
    // attach a small segment to find out.
    m_shmAvailable = XShmQueryExtension(m_display) && EnsureSegment(4096);
    m_useShm = m_shmAvailable;
}

X11Capture::~X11Capture() {
    if (m_damage != 0) {
        XDamageDestroy(m_display, m_damage);
        XFixesDestroyRegion(m_display, m_damageParts);
    }
    ReleaseSegment();
}

bool X11Capture::StartFollowingDamage() {
    int damageErrorBase = 0;
    int fixesEventBase = 0;
    int fixesErrorBase = 0;
    int major = 0;
    int minor = 0;
    if (!XDamageQueryExtension(m_display, &m_damageEventBase, &damageErrorBase) ||
        !XDamageQueryVersion(m_display, &major, &minor) || major < 1 ||
        !XFixesQueryExtension(m_display, &fixesEventBase, &fixesErrorBase) ||
        !XFixesQueryVersion(m_display, &major, &minor) || major < 2)
        return false;
    X11ErrorTrap trap(m_display);
    // The root's damage holds what every window draws on the screen, the windows over the game
    // included. Reported only when it stops being empty: one notice per check at most.
    const XID damage = XDamageCreate(m_display, m_root, XDamageReportNonEmpty);
    const XID parts = XFixesCreateRegion(m_display, nullptr, 0);
    if (trap.Failed()) {
        if (damage != 0)
            XDamageDestroy(m_display, damage);
        if (parts != 0)
            XFixesDestroyRegion(m_display, parts);
        return false;
    }
    m_damage = damage;
    m_damageParts = parts;
    return true;
}

void X11Capture::DropDamageNotices() {
    XEvent notice;
    while (XCheckTypedEvent(m_display, m_damageEventBase + XDamageNotify, &notice)) {
    }
}

Damage X11Capture::DamageSinceLastCheck(Rect inclusive) {
    if (!m_damageAsked) {
        m_damageAsked = true;
        StartFollowingDamage();
        return Damage::CannotTell;
    }
    if (m_damage == 0)
        return Damage::CannotTell;
    X11ErrorTrap trap(m_display);
    XDamageSubtract(m_display, m_damage, None, m_damageParts);
    int count = 0;
    XRectangle* parts = XFixesFetchRegion(m_display, m_damageParts, &count);
    const Rect asked{inclusive.left, inclusive.top, inclusive.right + 1, inclusive.bottom + 1};
    bool touched = false;
    for (int i = 0; i < count && !touched; ++i) {
        const XRectangle& part = parts[i];
        touched = part.x < asked.right && part.x + part.width > asked.left && part.y < asked.bottom &&
                  part.y + part.height > asked.top;
    }
    if (parts)
        XFree(parts);
    DropDamageNotices();
    if (trap.Failed())
        return Damage::CannotTell;
    return touched ? Damage::Changed : Damage::Unchanged;
}

ChannelBits X11Capture::CapturedChannelBits() const {
    return {Channel(m_visual->red_mask).bits, Channel(m_visual->green_mask).bits,
            Channel(m_visual->blue_mask).bits};
}

bool X11Capture::SetMethod(X11CaptureMethod method) {
    switch (method) {
        case X11CaptureMethod::Auto:
            m_useShm = m_shmAvailable;
            return true;
        case X11CaptureMethod::SharedMemory:
            if (!m_shmAvailable)
                return false;
            m_useShm = true;
            return true;
        case X11CaptureMethod::GetImage:
            m_useShm = false;
            return true;
    }
    return false;
}

bool X11Capture::EnsureSegment(std::size_t bytes) {
    if (m_segmentBytes >= bytes)
        return true;
    ReleaseSegment();
    const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (id < 0)
        return false;
    void* address = shmat(id, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) {
        shmctl(id, IPC_RMID, nullptr);
        return false;
    }
    m_segment.shmid = id;
    m_segment.shmaddr = static_cast<char*>(address);
    m_segment.readOnly = False;
    X11ErrorTrap trap(m_display);
    const bool attached = XShmAttach(m_display, &m_segment) && !trap.Failed();
    // Once the server holds the segment, mark it for removal: it goes away when both sides
    // detach, even if this process dies.
    shmctl(id, IPC_RMID, nullptr);
    if (!attached) {
        shmdt(address);
        m_segment.shmid = -1;
        m_segment.shmaddr = nullptr;
        return false;
    }
    m_segmentBytes = bytes;
    return true;
}

void X11Capture::ReleaseSegment() {
    if (m_segmentBytes == 0)
        return;
    XShmDetach(m_display, &m_segment);
    XSync(m_display, False);
    shmdt(m_segment.shmaddr);
    m_segment.shmid = -1;
    m_segment.shmaddr = nullptr;
    m_segmentBytes = 0;
}

XImage* X11Capture::CreateShmImage(Rect area) {
    XImage* image =
        XShmCreateImage(m_display, m_visual, static_cast<unsigned>(m_depth), ZPixmap, nullptr, &m_segment,
                        static_cast<unsigned>(area.Width()), static_cast<unsigned>(area.Height()));
    if (!image)
        return nullptr;
    const std::size_t bytes =
        static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(image->height);
    if (!EnsureSegment(bytes)) {
        XDestroyImage(image);
        return nullptr;
    }
    image->data = m_segment.shmaddr;
    return image;
}

bool X11Capture::GrabShmInBands(Rect area, const XImage& image, Bitmap& into, int left, int top) {
    // All bands are asked for at once; each is packed as soon as its reply says the server has
    // written it, while the server goes on with the next.
    xcb_connection_t* connection = XGetXCBConnection(m_display);
    std::vector<xcb_shm_get_image_cookie_t> bands;
    for (int row = 0; row < image.height; row += kBandRows) {
        const int rows = std::min(kBandRows, image.height - row);
        bands.push_back(xcb_shm_get_image(
            connection, static_cast<xcb_drawable_t>(m_root), static_cast<std::int16_t>(area.left),
            static_cast<std::int16_t>(area.top + row), static_cast<std::uint16_t>(image.width),
            static_cast<std::uint16_t>(rows), ~0u, XCB_IMAGE_FORMAT_Z_PIXMAP,
            static_cast<xcb_shm_seg_t>(m_segment.shmseg),
            static_cast<std::uint32_t>(static_cast<std::size_t>(row) * image.bytes_per_line)));
    }
    xcb_flush(connection);
    bool ok = true;
    for (std::size_t band = 0; band < bands.size(); ++band) {
        if (!ok) {
            xcb_discard_reply(connection, bands[band].sequence);
            continue;
        }
        xcb_generic_error_t* error = nullptr;
        xcb_shm_get_image_reply_t* reply = xcb_shm_get_image_reply(connection, bands[band], &error);
        ok = reply != nullptr;
        std::free(reply);
        std::free(error);
        if (ok) {
            const int row = static_cast<int>(band) * kBandRows;
            CopyRows(image, row, std::min(row + kBandRows, image.height), into, left, top);
        }
    }
    return ok;
}

XImage* X11Capture::GrabGetImage(Rect area) {
    return XGetImage(m_display, m_root, area.left, area.top, static_cast<unsigned>(area.Width()),
                     static_cast<unsigned>(area.Height()), AllPlanes, ZPixmap);
}

std::optional<Bitmap> X11Capture::CaptureScreen(Rect inclusive) {
    Bitmap shot;
    if (!CaptureScreenInto(inclusive, shot))
        return std::nullopt;
    return shot;
}

bool X11Capture::CaptureScreenInto(Rect inclusive, Bitmap& into) {
    const int width = inclusive.right - inclusive.left + 1;
    const int height = inclusive.bottom - inclusive.top + 1;
    if (width <= 0 || height <= 0 || !into.Reshape(width, height, 24))
        return false;
    // Only the part on the screen is read; the rest is black. The root cannot be read outside
    // its bounds.
    const int screen = DefaultScreen(m_display);
    const Rect area{std::max(inclusive.left, 0), std::max(inclusive.top, 0),
                    std::min(inclusive.right + 1, DisplayWidth(m_display, screen)),
                    std::min(inclusive.bottom + 1, DisplayHeight(m_display, screen))};
    if (area.Width() != width || area.Height() != height)
        std::memset(into.Data(), 0, into.ByteSize());
    if (area.Width() <= 0 || area.Height() <= 0)
        return true;
    const int left = area.left - inclusive.left;
    const int top = area.top - inclusive.top;
    XImage* image = m_useShm ? CreateShmImage(area) : GrabGetImage(area);
    if (!image)
        return false;
    bool ok = true;
    if (!m_useShm) {
        CopyRows(*image, 0, image->height, into, left, top);
    } else if (IsLittleEndianBgrx(*image)) {
        ok = GrabShmInBands(area, *image, into, left, top);
    } else {
        ok = XShmGetImage(m_display, m_root, image, area.left, area.top, AllPlanes);
        if (ok)
            CopyRows(*image, 0, image->height, into, left, top);
    }
    if (m_useShm)
        image->data = nullptr;  // the segment is kept for the next capture
    XDestroyImage(image);
    return ok;
}

}  // namespace vexmora
