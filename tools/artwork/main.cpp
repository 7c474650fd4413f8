// vexmora-artwork: draws the program's own pictures (the main window's skin, its stone buttons,
// the status display's arrow, the dictionary editor's button strips and the icons) and writes
// them as resources/bitmaps/N.bmp (24 bits) and resources/icons/N.png; the application icon also
// in the sizes of the desktop's icon theme and as SVG, resources/icons/app/SIZE.png and
// scalable.svg, which are installed with the program.
//
//   QT_QPA_PLATFORM=offscreen vexmora-artwork RESOURCES_FOLDER
//
// The output is committed; run it again only when the artwork changes. It draws with the
// DejaVu fonts, which the project's package list installs.
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Skin geometry: the main window's client area and where its parts sit on it.
constexpr int kSkinWidth = 227;
constexpr int kSkinHeight = 328;
const QRect kDisplayPanel(8, 11, 212, 77);   // status display, board picture 210 x 70 at (1, 6)
const QRect kListFrame(7, 90, 213, 90);      // ordering buttons (14 high) and word list (8, 104, 211, 75)
const QRect kStatsPanel(4, 185, 219, 36);    // counters, text rows 190 to 218
const QRect kButtonsPanel(5, 231, 217, 72);  // the four stone buttons, rows 236 and 268
constexpr int kBottomStripTop = 304;         // activity line and elapsed time, rows 308 to 325

const QColor kJadeTop(0x23, 0x61, 0x4e);
const QColor kJadeBottom(0x12, 0x3b, 0x30);
const QColor kGold(0xc9, 0xa2, 0x4e);
const QColor kGoldDark(0x7a, 0x5c, 0x22);
const QColor kIvory(0xf6, 0xef, 0xdc);
const QColor kIvoryShade(0xe6, 0xdb, 0xbe);
const QColor kStrip(0x0b, 0x21, 0x1a);

// A tiny deterministic generator, so the stone grain is the same on every run.
class Grain {
public:
    explicit Grain(std::uint32_t seed) : m_state(seed) {}
    int Next(int range) {
        m_state = m_state * 1664525u + 1013904223u;
        return static_cast<int>((m_state >> 16) % static_cast<std::uint32_t>(range));
    }

private:
    std::uint32_t m_state;
};

QFont Font(const char* family, int pixelSize, int weight) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixelSize);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QImage NewImage(int width, int height, const QColor& fill) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

bool SaveBitmap(const QImage& image, const QString& folder, int number) {
    const QString path = QStringLiteral("%1/bitmaps/%2.bmp").arg(folder).arg(number);
    // 24 bits per pixel, as every bitmap resource of the program.
    if (!image.convertToFormat(QImage::Format_RGB888).save(path, "BMP")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool SaveIcon(const QImage& image, const QString& folder, int number) {
    const QString path = QStringLiteral("%1/icons/%2.png").arg(folder).arg(number);
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// A recessed ivory panel with a gold rim, as the skin's display and counter areas.
void DrawIvoryPanel(QPainter& p, const QRect& r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF outer = QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(kGoldDark, 1));
    p.setBrush(kGold);
    p.drawRoundedRect(outer, 4, 4);
    QLinearGradient face(r.topLeft(), r.bottomLeft());
    face.setColorAt(0, kIvory);
    face.setColorAt(1, kIvoryShade);
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawRoundedRect(QRectF(r).adjusted(2, 2, -2, -2), 3, 3);
    p.restore();
}

void DrawLattice(QPainter& p) {
    // A faint lattice of diamonds over the jade, like a carved screen.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(255, 255, 255, 14), 1));
    for (int k = -kSkinHeight; k < kSkinWidth + kSkinHeight; k += 14) {
        p.drawLine(QPointF(k, 0), QPointF(k + kSkinHeight, kSkinHeight));
        p.drawLine(QPointF(k, 0), QPointF(k - kSkinHeight, kSkinHeight));
    }
    p.restore();
}

void DrawCornerOrnament(QPainter& p, QPointF at, int dx, int dy) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kGold, 1));
    p.drawLine(at, at + QPointF(8 * dx, 0));
    p.drawLine(at, at + QPointF(0, 8 * dy));
    p.setBrush(kGold);
    p.drawEllipse(at + QPointF(2 * dx, 2 * dy), 1.2, 1.2);
    p.restore();
}

QImage DrawSkin() {
    QImage skin = NewImage(kSkinWidth, kSkinHeight, kJadeBottom);
    QPainter p(&skin);
    QLinearGradient jade(0, 0, 0, kSkinHeight);
    jade.setColorAt(0, kJadeTop);
    jade.setColorAt(1, kJadeBottom);
    p.fillRect(skin.rect(), jade);
    DrawLattice(p);

    // Gold frame just inside the window edge.
    p.setPen(QPen(kGoldDark, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(1, 1, kSkinWidth - 3, kSkinHeight - 3));
    p.setPen(QPen(QColor(0, 0, 0, 90), 1));
    p.drawRect(QRect(0, 0, kSkinWidth - 1, kSkinHeight - 1));
    DrawCornerOrnament(p, QPointF(3.5, 3.5), 1, 1);
    DrawCornerOrnament(p, QPointF(kSkinWidth - 4.5, 3.5), -1, 1);

    DrawIvoryPanel(p, kDisplayPanel.adjusted(-2, -2, 2, 2));
    // The panel's face is plain ivory where the display draws the board picture and the hint.
    p.fillRect(kDisplayPanel, kIvory);

    // Dark well behind the ordering buttons and the word list, which paint themselves.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kGoldDark, 1));
    p.setBrush(QColor(0x0d, 0x2a, 0x22));
    p.drawRoundedRect(QRectF(kListFrame).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    p.setRenderHint(QPainter::Antialiasing, false);

    DrawIvoryPanel(p, kStatsPanel);
    p.setPen(QPen(QColor(0xb9, 0xa8, 0x7c), 1));
    p.drawLine(112 - 2, kStatsPanel.top() + 5, 112 - 2, 202);  // between the two counters of row 190

    // Buttons sit on a flat, slightly darker jade so that every button picture matches the
    // skin at its corners, expanded or collapsed.
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(0, 0, 0, 70), 1));
    p.setBrush(QColor(0x15, 0x44, 0x37));
    p.drawRoundedRect(QRectF(kButtonsPanel).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    p.setRenderHint(QPainter::Antialiasing, false);

    // Bottom strip for the white status texts.
    p.fillRect(QRect(2, kBottomStripTop, kSkinWidth - 4, kSkinHeight - kBottomStripTop - 2), kStrip);
    p.setPen(kGold);
    p.drawLine(2, kBottomStripTop, kSkinWidth - 3, kBottomStripTop);
    p.setPen(QColor(0x2b, 0x4a, 0x40));
    p.drawLine(161, kBottomStripTop + 4, 161, kSkinHeight - 6);
    p.end();
    return skin;
}

enum class StoneState { Normal, Over, Pressed, Disabled };

// One stone button, drawn over the skin's pixels where the button stands.
QImage DrawStoneButton(const QImage& skin, QPoint at, const QString& caption, StoneState state,
                       std::uint32_t seed) {
    QImage image = skin.copy(QRect(at, QSize(100, 30)));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const QRectF body(0.5, 0.5, 99, 29);

    QColor top(0xe4, 0xdf, 0xd1), bottom(0xa8, 0xa2, 0x8f), rim(0x3e, 0x3a, 0x31);
    switch (state) {
        case StoneState::Normal:
            break;
        case StoneState::Over:
            top = QColor(0xee, 0xec, 0xdc);
            bottom = QColor(0xb7, 0xb3, 0x9c);
            rim = QColor(0x1d, 0x6b, 0x2e);
            break;
        case StoneState::Pressed:
            top = QColor(0x96, 0x90, 0x7e);
            bottom = QColor(0xc4, 0xbe, 0xac);
            break;
        case StoneState::Disabled:
            top = QColor(0xcf, 0xcd, 0xc6);
            bottom = QColor(0xb4, 0xb2, 0xab);
            rim = QColor(0x6d, 0x6b, 0x64);
            break;
    }
    QLinearGradient face(0, 0, 0, 30);
    face.setColorAt(0, top);
    face.setColorAt(1, bottom);
    p.setPen(QPen(rim, 1));
    p.setBrush(face);
    p.drawRoundedRect(body, 5, 5);

    // Stone grain: scattered light and dark specks inside the face.
    Grain grain(seed);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 160; ++i) {
        const int x = 3 + grain.Next(94), y = 3 + grain.Next(24);
        const bool light = grain.Next(2) == 0;
        p.setBrush(light ? QColor(255, 255, 255, 40) : QColor(60, 50, 30, 34));
        p.drawRect(QRectF(x, y, 1, 1));
    }

    // Bevel: light above, dark below; reversed when pressed.
    const bool pressed = state == StoneState::Pressed;
    const QColor shine(255, 255, 255, pressed ? 50 : 150), shadow(40, 30, 10, pressed ? 150 : 70);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(pressed ? shadow : shine, 1));
    p.drawLine(QPointF(4.5, 1.8), QPointF(95.5, 1.8));
    p.setPen(QPen(pressed ? shine : shadow, 1));
    p.drawLine(QPointF(4.5, 28.2), QPointF(95.5, 28.2));
    if (pressed) {
        // Sunk into the panel: a soft shadow under the top edge.
        QPainterPath inside;
        inside.addRoundedRect(body.adjusted(1, 1, -1, -1), 4, 4);
        QLinearGradient sink(0, 1, 0, 9);
        sink.setColorAt(0, QColor(30, 20, 5, 120));
        sink.setColorAt(1, QColor(30, 20, 5, 0));
        p.fillPath(inside, sink);
    }
    if (state == StoneState::Over) {
        p.setPen(QPen(QColor(0x3c, 0xd0, 0x5a, 150), 1));
        p.drawRoundedRect(body.adjusted(1, 1, -1, -1), 4, 4);
    }

    const QRect textRect = QRect(0, 0, 100, 30).translated(pressed ? 1 : 0, pressed ? 1 : 0);
    p.setFont(Font("DejaVu Sans", 12, QFont::Bold));
    QColor ink(0x10, 0x10, 0x10);
    if (state == StoneState::Over)
        ink = QColor(0x0b, 0x7a, 0x22);
    if (state == StoneState::Disabled) {
        p.setPen(QColor(255, 255, 255, 170));
        p.drawText(textRect.translated(1, 1), Qt::AlignCenter, caption);
        ink = QColor(0x8c, 0x8a, 0x84);
    } else {
        p.setPen(QColor(255, 255, 255, 110));
        p.drawText(textRect.translated(0, 1), Qt::AlignCenter, caption);
    }
    p.setPen(ink);
    p.drawText(textRect, Qt::AlignCenter, caption);
    p.end();
    return image;
}

struct ButtonSet {
    const char* caption;
    QPoint at;  // where the button stands on the skin, expanded
    int normal, over, pressed, disabled;
};

// The red arrow of the status display: pure white is transparent, so it has no soft edges.
QImage DrawArrow() {
    QImage image = NewImage(23, 23, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QPolygon arrow({QPoint(8, 1), QPoint(14, 1), QPoint(14, 10), QPoint(20, 10), QPoint(11, 21),
                          QPoint(2, 10), QPoint(8, 10)});
    p.setPen(QPen(QColor(0x7a, 0x00, 0x00), 1));
    p.setBrush(QColor(0xe8, 0x12, 0x12));
    p.drawPolygon(arrow);
    p.setPen(QColor(0xff, 0x7a, 0x6a));
    p.drawLine(9, 2, 9, 10);  // highlight down the shaft
    p.end();
    return image;
}

enum class Glyph { Search, Add, Remove };

// Four frames stacked vertically: normal, pressed, hovered, and a greyed spare.
QImage DrawFrameStrip(int width, int frameHeight, const std::function<void(QPainter&, QRect, int)>& frame) {
    QImage image = NewImage(width, frameHeight * 4, QColor(0xef, 0xef, 0xef));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (int i = 0; i < 4; ++i)
        frame(p, QRect(0, i * frameHeight, width, frameHeight), i);
    p.end();
    return image;
}

void DrawSmallButtonFace(QPainter& p, QRect r, int frame) {
    QColor top(0xfb, 0xfa, 0xf6), bottom(0xd8, 0xd4, 0xc8), rim(0x7d, 0x78, 0x6a);
    if (frame == 1) {
        top = QColor(0xc9, 0xc4, 0xb6);
        bottom = QColor(0xe6, 0xe2, 0xd8);
        rim = QColor(0x55, 0x50, 0x44);
    } else if (frame == 2) {
        top = QColor(0xff, 0xff, 0xff);
        bottom = QColor(0xe3, 0xf1, 0xe2);
        rim = QColor(0x2f, 0x8a, 0x3f);
    } else if (frame == 3) {
        top = bottom = QColor(0xe2, 0xe2, 0xe2);
        rim = QColor(0xa8, 0xa8, 0xa8);
    }
    QLinearGradient face(r.topLeft(), r.bottomLeft());
    face.setColorAt(0, top);
    face.setColorAt(1, bottom);
    p.setPen(QPen(rim, 1));
    p.setBrush(face);
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}

void DrawGlyph(QPainter& p, QRect r, int frame, Glyph glyph) {
    DrawSmallButtonFace(p, r, frame);
    const QPointF c = QRectF(r).center() + QPointF(frame == 1 ? 1 : 0, frame == 1 ? 1 : 0);
    const bool grey = frame == 3;
    switch (glyph) {
        case Glyph::Search: {
            p.setPen(QPen(grey ? QColor(0x9a, 0x9a, 0x9a) : QColor(0x2b, 0x3f, 0x5c), 2));
            p.setBrush(grey ? QColor(0xee, 0xee, 0xee) : QColor(0xd6, 0xe8, 0xf8));
            p.drawEllipse(c + QPointF(-2, -2), 4.5, 4.5);
            p.setPen(QPen(grey ? QColor(0x9a, 0x9a, 0x9a) : QColor(0x5a, 0x3b, 0x1c), 3, Qt::SolidLine,
                          Qt::RoundCap));
            p.drawLine(c + QPointF(1.8, 1.8), c + QPointF(6, 6));
            break;
        }
        case Glyph::Add:
        case Glyph::Remove: {
            const bool add = glyph == Glyph::Add;
            QColor fill = add ? QColor(0x2f, 0xa8, 0x3f) : QColor(0xd2, 0x2a, 0x22);
            QColor edge = add ? QColor(0x16, 0x5c, 0x20) : QColor(0x7a, 0x12, 0x0e);
            if (grey) {
                fill = QColor(0xb8, 0xb8, 0xb8);
                edge = QColor(0x8a, 0x8a, 0x8a);
            }
            QPainterPath shape;
            shape.addRoundedRect(QRectF(c.x() - 6, c.y() - 1.75, 12, 3.5), 1, 1);
            if (add)
                shape.addRoundedRect(QRectF(c.x() - 1.75, c.y() - 6, 3.5, 12), 1, 1);
            shape.setFillRule(Qt::WindingFill);
            p.setPen(QPen(edge, 1));
            p.setBrush(fill);
            p.drawPath(shape.simplified());
            break;
        }
    }
}

void DrawBrowseFrame(QPainter& p, QRect r, int frame) {
    DrawSmallButtonFace(p, r, frame);
    p.setFont(Font("DejaVu Sans", 9, QFont::DemiBold));
    p.setPen(frame == 3   ? QColor(0x9a, 0x9a, 0x9a)
             : frame == 2 ? QColor(0x1d, 0x6b, 0x2e)
                          : QColor(0x20, 0x20, 0x20));
    const QRect text = frame == 1 ? r.translated(1, 1) : r;
    p.drawText(text, Qt::AlignCenter, QStringLiteral("Browse..."));
}

// The application icon: an ivory game tile with a jade back and a carved V, on a 64-unit square.
// Its parts are plain shapes, so that the same icon is drawn in pixels and written as SVG.
struct AppIconShape {
    QRectF rect;  // a rounded rectangle, or empty for the outline below
    double radius = 0;
    QPainterPath outline;
    QColor fill;  // plain fill, unless gradient is given
    QColor gradientFrom, gradientTo;
    QColor stroke;  // none when invalid
    double strokeWidth = 0;
};

std::vector<AppIconShape> AppIconShapes() {
    const QRectF back(12, 6, 44, 54), face(8, 3, 44, 53);
    // The V's outline, centred in the face as a centred line of text would be.
    QPainterPath letter;
    letter.addText(0, 0, Font("DejaVu Serif", 38, QFont::Bold), QStringLiteral("V"));
    const QFontMetricsF metrics(Font("DejaVu Serif", 38, QFont::Bold));
    const QPointF baseline(face.center().x() - metrics.horizontalAdvance(QStringLiteral("V")) / 2,
                           face.top() + (face.height() - metrics.height()) / 2 + metrics.ascent());
    letter.translate(baseline);
    return {
        {back.translated(1, 2), 8, {}, QColor(0, 0, 0, 60), {}, {}, {}, 0},
        {back, 8, {}, {}, QColor(0x2f, 0x8a, 0x6b), QColor(0x0f, 0x45, 0x36), {}, 0},
        {face, 7, {}, {}, QColor(0xff, 0xfb, 0xef), QColor(0xe4, 0xd6, 0xb2), QColor(0x9a, 0x84, 0x52), 1.2},
        {{}, 0, letter.translated(0.8, 1.2), QColor(255, 255, 255, 200), {}, {}, {}, 0},
        {{}, 0, letter, QColor(0xa3, 0x1b, 0x1b), {}, {}, {}, 0},
    };
}

QImage DrawAppIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(size / 64.0, size / 64.0);
    for (const AppIconShape& shape : AppIconShapes()) {
        QPainterPath path = shape.outline;
        if (!shape.rect.isEmpty())
            path.addRoundedRect(shape.rect, shape.radius, shape.radius);
        QLinearGradient gradient(path.boundingRect().topLeft(), path.boundingRect().bottomRight());
        gradient.setColorAt(0, shape.gradientFrom);
        gradient.setColorAt(1, shape.gradientTo);
        p.setBrush(shape.gradientFrom.isValid() ? QBrush(gradient) : QBrush(shape.fill));
        p.setPen(shape.stroke.isValid() ? QPen(shape.stroke, shape.strokeWidth) : QPen(Qt::NoPen));
        p.drawPath(path);
    }
    p.end();
    return image;
}

QString SvgColour(const QColor& colour) {
    QString text = QStringLiteral("fill=\"%1\"").arg(colour.name(QColor::HexRgb));
    if (colour.alpha() != 255)
        text += QStringLiteral(" fill-opacity=\"%1\"").arg(colour.alphaF(), 0, 'f', 3);
    return text;
}

// The application icon as SVG path data, one <path> per shape.
QString AppIconSvg() {
    QString svg = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">\n");
    int gradients = 0;
    for (const AppIconShape& shape : AppIconShapes()) {
        QString fill;
        if (shape.gradientFrom.isValid()) {
            const QString id = QStringLiteral("g%1").arg(++gradients);
            svg += QStringLiteral(
                       "  <linearGradient id=\"%1\" gradientUnits=\"userSpaceOnUse\" x1=\"%2\" y1=\"%3\" "
                       "x2=\"%4\" y2=\"%5\"><stop offset=\"0\" stop-color=\"%6\"/>"
                       "<stop offset=\"1\" stop-color=\"%7\"/></linearGradient>\n")
                       .arg(id)
                       .arg(shape.rect.left())
                       .arg(shape.rect.top())
                       .arg(shape.rect.right())
                       .arg(shape.rect.bottom())
                       .arg(shape.gradientFrom.name(), shape.gradientTo.name());
            fill = QStringLiteral("fill=\"url(#%1)\"").arg(id);
        } else {
            fill = SvgColour(shape.fill);
        }
        if (shape.stroke.isValid())
            fill += QStringLiteral(" stroke=\"%1\" stroke-width=\"%2\"")
                        .arg(shape.stroke.name())
                        .arg(shape.strokeWidth);
        if (!shape.rect.isEmpty()) {
            svg += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" %6/>\n")
                       .arg(shape.rect.x())
                       .arg(shape.rect.y())
                       .arg(shape.rect.width())
                       .arg(shape.rect.height())
                       .arg(shape.radius)
                       .arg(fill);
            continue;
        }
        QString data;
        const QPainterPath& path = shape.outline;
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            const QString point = QStringLiteral("%1 %2 ").arg(e.x, 0, 'f', 2).arg(e.y, 0, 'f', 2);
            if (e.isMoveTo())
                data += QStringLiteral("M") + point;
            else if (e.isLineTo())
                data += QStringLiteral("L") + point;
            else if (e.isCurveTo())
                data += QStringLiteral("C") + point;
            else
                data += point;
        }
        svg += QStringLiteral("  <path d=\"%1Z\" %2/>\n").arg(data).arg(fill);
    }
    return svg + QStringLiteral("</svg>\n");
}

bool SaveAppIcons(const QString& folder) {
    if (!QDir().mkpath(folder + QStringLiteral("/icons/app")))
        return false;
    bool ok = SaveIcon(DrawAppIcon(128), folder, 128);
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString path = QStringLiteral("%1/icons/app/%2.png").arg(folder).arg(size);
        if (!DrawAppIcon(size).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            ok = false;
        }
    }
    QFile svg(folder + QStringLiteral("/icons/app/scalable.svg"));
    if (!svg.open(QIODevice::WriteOnly | QIODevice::Truncate) || svg.write(AppIconSvg().toUtf8()) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(svg.fileName()));
        ok = false;
    }
    return ok;
}

// Icon 133: the sound test button, a speaker with sound waves.
QImage DrawSpeakerIcon() {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(0x20, 0x30, 0x48), 1));
    p.setBrush(QColor(0x4a, 0x6f, 0xa5));
    p.drawPolygon(QPolygonF({QPointF(1.5, 5.5), QPointF(4.5, 5.5), QPointF(8.5, 1.5), QPointF(8.5, 14.5),
                             QPointF(4.5, 10.5), QPointF(1.5, 10.5)}));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x2f, 0x8a, 0x3f), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(6, 5, 5, 6), -60 * 16, 120 * 16);
    p.drawArc(QRectF(5, 2.5, 9, 11), -60 * 16, 120 * 16);
    p.end();
    return image;
}

// Icon 134: the browse button, an open folder.
QImage DrawFolderIcon() {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(0x8a, 0x62, 0x10), 1));
    p.setBrush(QColor(0xe0, 0xb2, 0x4a));
    p.drawPolygon(QPolygonF({QPointF(1.5, 3.5), QPointF(6, 3.5), QPointF(7.5, 5), QPointF(13.5, 5),
                             QPointF(13.5, 13.5), QPointF(1.5, 13.5)}));
    QLinearGradient front(0, 7, 0, 14);
    front.setColorAt(0, QColor(0xff, 0xe0, 0x8a));
    front.setColorAt(1, QColor(0xf0, 0xc0, 0x52));
    p.setBrush(front);
    p.drawPolygon(QPolygonF({QPointF(3.5, 7.5), QPointF(15, 7.5), QPointF(13.5, 13.5), QPointF(1.5, 13.5)}));
    p.end();
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: vexmora-artwork RESOURCES_FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder + QStringLiteral("/bitmaps")) ||
        !QDir().mkpath(folder + QStringLiteral("/icons"))) {
        std::fprintf(stderr, "cannot create the folders under %s\n", argv[1]);
        return 1;
    }

    bool ok = true;
    const QImage skin = DrawSkin();
    ok &= SaveBitmap(skin, folder, 156);

    const ButtonSet sets[] = {
        {"COLLAPSE", QPoint(117, 268), 138, 139, 140, 160},
        {"EXPAND", QPoint(117, 268), 141, 142, 143, 161},
        {"PLAY HINT", QPoint(10, 268), 144, 145, 146, 162},
        {"SHOW HINT", QPoint(10, 236), 147, 148, 149, 163},
        {"AUTOPLAY", QPoint(117, 236), 150, 151, 152, 164},
        {"STOP", QPoint(117, 236), 153, 154, 155, 159},
    };
    std::uint32_t seed = 1;
    for (const ButtonSet& set : sets) {
        const QString caption = QString::fromLatin1(set.caption);
        // The same grain in every state of one button, so only the lighting changes.
        ok &=
            SaveBitmap(DrawStoneButton(skin, set.at, caption, StoneState::Normal, seed), folder, set.normal);
        ok &= SaveBitmap(DrawStoneButton(skin, set.at, caption, StoneState::Over, seed), folder, set.over);
        ok &= SaveBitmap(DrawStoneButton(skin, set.at, caption, StoneState::Pressed, seed), folder,
                         set.pressed);
        ok &= SaveBitmap(DrawStoneButton(skin, set.at, caption, StoneState::Disabled, seed), folder,
                         set.disabled);
        ++seed;
    }

    ok &= SaveBitmap(DrawArrow(), folder, 158);

    const auto glyphStrip = [](Glyph glyph) {
        return DrawFrameStrip(23, 21, [glyph](QPainter& p, QRect r, int i) { DrawGlyph(p, r, i, glyph); });
    };
    ok &= SaveBitmap(glyphStrip(Glyph::Search), folder, 177);
    ok &= SaveBitmap(glyphStrip(Glyph::Add), folder, 178);
    ok &= SaveBitmap(DrawFrameStrip(59, 13, DrawBrowseFrame), folder, 179);
    ok &= SaveBitmap(glyphStrip(Glyph::Remove), folder, 180);

    ok &= SaveAppIcons(folder);
    ok &= SaveIcon(DrawSpeakerIcon(), folder, 133);
    ok &= SaveIcon(DrawFolderIcon(), folder, 134);
    return ok ? 0 : 1;
}
