#include "widgets/CBitmapBtn.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "widgets/ResourceImages.h"

namespace vexmora {

CBitmapBtn::CBitmapBtn(const QString& caption, ButtonRole role, QWidget* parent)
    : QPushButton(caption, parent) {
    if (role == ButtonRole::Default) {
        setDefault(true);
        m_pointerOver = true;
    }
    // Reachable by click but not by Tab, like the rest of the skinned window's picture buttons.
    setFocusPolicy(Qt::ClickFocus);
    setCursor(Qt::PointingHandCursor);
    setMouseTracking(true);
    // The picture covers the whole button; nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CBitmapBtn::SetBitmaps(int normal, int pointerOver, int pressed, int disabled) {
    m_numbers = {normal, pointerOver, pressed, disabled};
    for (std::size_t i = 0; i < m_pictures.size(); ++i)
        m_pictures[i] = LoadBitmapResource(m_numbers[i]);
    m_pointerOver = false;
    update();
}

QSize CBitmapBtn::sizeHint() const {
    return m_pictures[kNormal].isNull() ? QPushButton::sizeHint() : m_pictures[kNormal].size();
}

const QImage& CBitmapBtn::PictureToShow() const {
    Picture chosen = kNormal;
    if (isDown())
        chosen = kPressed;
    else if (m_pointerOver)
        chosen = kOver;
    else if (!isEnabled())
        chosen = kDisabled;
    // A state without its picture falls back to the normal one.
    return m_pictures[chosen].isNull() ? m_pictures[kNormal] : m_pictures[chosen];
}

void CBitmapBtn::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QImage& picture = PictureToShow();
    if (!picture.isNull()) {
        painter.drawImage(QPoint(0, 0), picture);
        return;
    }
    // No pictures at all: a plain face with the caption, so the button stays usable.
    painter.fillRect(rect(), palette().button());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawText(rect(), Qt::AlignCenter, text());
}

void CBitmapBtn::TrackPointer(bool inside, bool leftDown) {
    if (inside) {
        // A drag that started elsewhere does not light the button, and neither does a pointer
        // passing over an inactive application.
        if ((leftDown && !m_pointerOver) || m_pointerOver || !QApplication::activeWindow())
            return;
        m_pointerOver = true;
        update();
    } else if (m_pointerOver) {
        m_pointerOver = false;
        update();
    }
}

void CBitmapBtn::enterEvent(QEnterEvent* event) {
    QPushButton::enterEvent(event);
    TrackPointer(true, QApplication::mouseButtons() & Qt::LeftButton);
}

void CBitmapBtn::leaveEvent(QEvent* event) {
    QPushButton::leaveEvent(event);
    TrackPointer(false, QApplication::mouseButtons() & Qt::LeftButton);
}

void CBitmapBtn::mouseMoveEvent(QMouseEvent* event) {
    QPushButton::mouseMoveEvent(event);
    // While the button is held the moves keep coming here after the pointer has left it.
    TrackPointer(rect().contains(event->position().toPoint()), event->buttons() & Qt::LeftButton);
}

void CBitmapBtn::focusOutEvent(QFocusEvent* event) {
    QPushButton::focusOutEvent(event);
    m_pointerOver = false;
    update();
}

}  // namespace vexmora
