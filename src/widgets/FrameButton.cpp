#include "widgets/FrameButton.h"

#include <QEnterEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include "widgets/ResourceImages.h"

namespace vexmora {
namespace {

// Room between the picture and a caption beside it, in pixels.
constexpr int kCaptionGap = 5;

}  // namespace

FrameButton::FrameButton(int bitmapNumber, QSize frameSize, const QString& caption,
                         CaptionPlacement placement, QWidget* parent)
    : QAbstractButton(parent),
      m_strip(LoadBitmapResource(bitmapNumber)),
      m_frameSize(frameSize),
      m_placement(placement) {
    setText(caption);
    setAccessibleName(caption);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

FrameButton::Frame FrameButton::CurrentFrame() const {
    if (isDown())
        return kPressed;
    // A drag that started elsewhere passing over the button does not light it up.
    if (m_pointerOver && !(QGuiApplication::mouseButtons() & Qt::LeftButton))
        return kPointerOver;
    return kNormal;
}

QImage FrameButton::FrameImage(Frame frame) const {
    if (m_strip.isNull())
        return {};
    return m_strip.copy(QRect(QPoint(0, frame * m_frameSize.height()), m_frameSize));
}

QSize FrameButton::sizeHint() const {
    if (m_placement == CaptionPlacement::InPicture)
        return m_frameSize;
    const int captionWidth = fontMetrics().horizontalAdvance(text());
    return {m_frameSize.width() + kCaptionGap + captionWidth + 2,
            std::max(m_frameSize.height(), fontMetrics().height())};
}

void FrameButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect picture(QPoint(0, (height() - m_frameSize.height()) / 2), m_frameSize);
    const QImage frame = FrameImage(CurrentFrame());
    if (!frame.isNull())
        painter.drawImage(picture.topLeft(), frame);
    QRect focusArea = picture;
    if (m_placement == CaptionPlacement::BesideImage) {
        const QRect caption(picture.right() + 1 + kCaptionGap, 0, width() - picture.width() - kCaptionGap,
                            height());
        painter.setPen(
            palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
        focusArea = rect();
    }
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = focusArea;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void FrameButton::enterEvent(QEnterEvent* event) {
    m_pointerOver = true;
    update();
    QAbstractButton::enterEvent(event);
}

void FrameButton::leaveEvent(QEvent* event) {
    m_pointerOver = false;
    update();
    QAbstractButton::leaveEvent(event);
}

}  // namespace vexmora
