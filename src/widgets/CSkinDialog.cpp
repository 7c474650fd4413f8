#include "widgets/CSkinDialog.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include "widgets/ArialFont.h"
#include "widgets/CommandEvent.h"
#include "widgets/ResourceImages.h"

namespace vexmora {
namespace {

constexpr QRgb kWhiteText = 0xFFFFFF;
constexpr QRgb kBlackText = 0x000000;

QRect ToQRect(const Rect& r) {
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

}  // namespace

CSkinDialog::CSkinDialog(int backgroundBitmap, QWidget* parent)
    : QDialog(parent),
      m_autoPlay(QStringLiteral("AutoPlay"), ButtonRole::Push, this),
      m_playHint(QStringLiteral("Play Hint"), ButtonRole::Push, this),
      m_showHint(QStringLiteral("Show Hint"), ButtonRole::Default, this),
      m_collapse(QStringLiteral("Collapse"), ButtonRole::Push, this),
      m_background(LoadBitmapResource(backgroundBitmap)) {
    // The background picture covers the whole window: nothing is erased before painting.
    setAttribute(Qt::WA_OpaquePaintEvent);

    // Arial 10 pt at a fixed 96 dots per inch: 13 pixels.
    m_textFont = ArialFont(13);
    m_textFont.setWeight(QFont::Normal);
    m_textFont.setStyleStrategy(QFont::PreferQuality);

    m_autoPlay.SetBitmaps(150, 151, 152, 164);
    m_playHint.SetBitmaps(144, 145, 146, 162);
    m_showHint.SetBitmaps(147, 148, 149, 163);
    m_collapse.SetBitmaps(138, 139, 140, 160);
    for (CBitmapBtn* button : {&m_autoPlay, &m_playHint, &m_showHint, &m_collapse})
        button->resize(100, 30);
}

CBitmapBtn* CSkinDialog::Button(int controlId) {
    switch (controlId) {
        case kAutoPlayId:
            return &m_autoPlay;
        case kShowHintId:
            return &m_showHint;
        case kPlayHintId:
            return &m_playHint;
        case kCollapseId:
            return &m_collapse;
        default:
            return nullptr;
    }
}

bool CSkinDialog::SetStatusText(int slot, const std::string& text, bool repaint) {
    if (slot < 0 || slot >= kStatusSlots)
        return false;
    m_texts[slot] = text;
    if (repaint)
        update(ToQRect(m_textRects[slot]));
    return true;
}

std::string CSkinDialog::StatusText(int slot) const {
    return slot >= 0 && slot < kStatusSlots ? m_texts[slot] : std::string();
}

Rect CSkinDialog::StatusRect(int slot) const {
    return slot >= 0 && slot < kStatusSlots ? m_textRects[slot] : Rect{};
}

void CSkinDialog::ShowPlayingState(bool autoPlayOn) {
    if (autoPlayOn) {
        m_autoPlay.SetBitmaps(153, 154, 155, 159);
        m_showHint.setEnabled(false);
        m_playHint.setEnabled(false);
    } else {
        m_autoPlay.SetBitmaps(150, 151, 152, 164);
        m_showHint.setEnabled(m_expanded);
        m_playHint.setEnabled(true);
    }
    update();
}

void CSkinDialog::ShowExpandedState(bool expanded) {
    if (expanded)
        m_collapse.SetBitmaps(138, 139, 140, 160);
    else
        m_collapse.SetBitmaps(141, 142, 143, 161);
    update();
}

bool CSkinDialog::event(QEvent* event) {
    if (event->type() == CommandEvent::EventType()) {
        emit Command(static_cast<CommandEvent*>(event)->CommandId());
        return true;
    }
    return QDialog::event(event);
}

void CSkinDialog::SetSkinTop(int pixels) {
    m_skinTop = pixels;
    if (height() > m_skinTop)
        LayoutStatusRects(width(), height());
    update();
}

void CSkinDialog::LayoutStatusRects(int w, int clientHeight) {
    const int h = clientHeight - m_skinTop;
    m_textRects = {
        Rect{9, h - 20, w - 75, h - 3},                                                    // activity line
        Rect{w - 59, h - 20, w, h - 5},                                                    // elapsed time
        Rect{w - 218, h - 138, w - 116, h - 125},                                          // games played
        Rect{w - 115, h - 138, w - 5, h - 125},   Rect{w - 218, h - 125, w - 5, h - 110},  // tokens won
    };
    for (Rect& r : m_textRects) {
        r.top += m_skinTop;
        r.bottom += m_skinTop;
    }
}

void CSkinDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // A zero height (minimising) keeps the last layout.
    if (event->size().height() > m_skinTop)
        LayoutStatusRects(event->size().width(), event->size().height());
}

void CSkinDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect client = rect().adjusted(0, m_skinTop, 0, 0);
    // While collapsed the window shows the lower part of the skin.
    const QPoint source(0, m_expanded ? 0 : m_collapseOffset);
    if (m_background.width() < client.width() || m_background.height() - source.y() < client.height())
        painter.fillRect(client, Qt::black);  // what the picture does not cover
    painter.drawImage(client.topLeft(), m_background, QRect(source, client.size()));

    painter.setFont(m_textFont);
    painter.setBackgroundMode(Qt::TransparentMode);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    for (int slot = 0; slot < kStatusSlots; ++slot) {
        painter.setPen(QColor::fromRgb(slot < 2 ? kWhiteText : kBlackText));
        painter.drawText(ToQRect(m_textRects[slot]), flags, QString::fromLatin1(m_texts[slot]));
    }
}

}  // namespace vexmora
