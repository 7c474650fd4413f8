#include "ticker/TickerWindow.h"

#include <QFontMetrics>
#include <QPainter>

#include "ticker/TickerText.h"

namespace vexmora {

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
    if (m_text.isEmpty()) {
        hide();
    } else if (isHidden()) {
        raise();
        show();
        Scroll();
    }
}

int TickerWindow::FittingCharacters() const {
    // Prefix widths only grow with length, so the longest prefix within the width is found by
    // bisection.
    const QFontMetrics metrics(font());
    int low = 0;
    int high = static_cast<int>(m_text.size());
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(m_text, middle) <= width())
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

void TickerWindow::Scroll() {
    const TickerFrame frame = m_scroller.NextFrame(static_cast<std::size_t>(m_text.size()),
                                                   static_cast<std::size_t>(FittingCharacters()));
    m_shown = m_text.mid(static_cast<qsizetype>(frame.start));
    if (frame.wrap)
        m_shown +=
            QLatin1String(kTickerSeparator.data(), static_cast<qsizetype>(kTickerSeparator.size())) + m_text;
    update();
}

void TickerWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), m_backgroundColour);
    painter.setPen(m_textColour);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_shown);
}

}  // namespace vexmora
