#include "ticker/TickerWindow.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "ticker/TickerText.h"

namespace vexmora {
namespace {

const QLatin1String kSeparator(kTickerSeparator.data(), static_cast<qsizetype>(kTickerSeparator.size()));
// Characters measured at first; doubled until they are wider than the strip.
constexpr qsizetype kFirstMeasure = 32;

}  // namespace

TickerWindow::TickerWindow(QWidget* parent, QRect rect, QColor textColour, QColor backgroundColour)
    : QWidget(parent), m_textColour(textColour), m_backgroundColour(backgroundColour) {
    setObjectName(QStringLiteral("TickerWindow"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::ArrowCursor);
    setGeometry(rect);
    hide();
}

void TickerWindow::SetText(const QString& text) {
    m_text = text;
    m_fitting = -1;
    if (m_text.isEmpty()) {
        hide();
    } else if (isHidden()) {
        raise();
        show();
        Scroll();
    }
}

void TickerWindow::resizeEvent(QResizeEvent* event) {
    m_fitting = -1;
    QWidget::resizeEvent(event);
}

void TickerWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        m_fitting = -1;
    QWidget::changeEvent(event);
}

int TickerWindow::FittingCharacters() {
    if (m_fitting >= 0)
        return m_fitting;
    // Prefix widths only grow with length. Doubling finds a prefix wider than the strip after
    // measuring about twice what fits; bisection below it then finds the longest one that fits.
    // Each prefix is measured as a string of its own: QFontMetrics lays out (itemises) the whole
    // string it is given even when asked for the width of its first characters, and a news text
    // may be a megabyte that changes every second.
    const QFontMetrics metrics(font());
    const auto fits = [&](qsizetype count) {
        return metrics.horizontalAdvance(m_text.left(count)) <= width();
    };
    const qsizetype length = m_text.size();
    qsizetype low = 0;
    qsizetype high = std::min(kFirstMeasure, length);
    while (high < length && fits(high)) {
        low = high;
        high = std::min(high * 2, length);
    }
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    m_fitting = static_cast<int>(low);
    return m_fitting;
}

QString TickerWindow::VisiblePart(const TickerFrame& frame) const {
    const auto start = static_cast<qsizetype>(frame.start);
    const qsizetype tail = m_text.size() - start;
    const qsizetype whole = frame.wrap ? tail + kSeparator.size() + m_text.size() : tail;
    const QFontMetrics metrics(font());
    for (qsizetype count = kFirstMeasure;; count *= 2) {
        QString part = m_text.mid(start, std::min(count, tail));
        if (frame.wrap && count > tail)
            part += (kSeparator + m_text.left(count - tail)).left(count - tail);
        if (part.size() >= whole || metrics.horizontalAdvance(part) > width())
            return part;
    }
}

void TickerWindow::Scroll() {
    const TickerFrame frame = m_scroller.NextFrame(static_cast<std::size_t>(m_text.size()),
                                                   static_cast<std::size_t>(FittingCharacters()));
    m_shown = VisiblePart(frame);
    update();
}

void TickerWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), m_backgroundColour);
    painter.setPen(m_textColour);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_shown);
}

}  // namespace vexmora
