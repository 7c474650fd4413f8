#pragma once

#include <QAbstractButton>
#include <QImage>
#include <QSize>

namespace vexmora {

// Whether a frame button draws its caption beside the picture, or the picture carries it (the
// caption is then only for keyboard users and assistive tools).
enum class CaptionPlacement { InPicture, BesideImage };

// A push button drawn from one bitmap that holds its pictures as frames of equal size stacked
// top to bottom: frame 0 normal, 1 pressed, 2 pointer over (3, a disabled look, is not used).
class FrameButton : public QAbstractButton {
    Q_OBJECT
public:
    enum Frame { kNormal = 0, kPressed = 1, kPointerOver = 2 };

    // bitmapNumber: the frame strip's bitmap resource; frameSize: one frame in pixels.
    FrameButton(int bitmapNumber, QSize frameSize, const QString& caption, CaptionPlacement placement,
                QWidget* parent = nullptr);

    // The frame drawn now: pressed while held down, pointer over while the pointer is on the
    // button and the left mouse button is up, normal otherwise.
    Frame CurrentFrame() const;
    // One frame of the strip, frameSize pixels; a null image when the bitmap is missing.
    QImage FrameImage(Frame frame) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QImage m_strip;
    QSize m_frameSize;
    CaptionPlacement m_placement;
    bool m_pointerOver = false;
};

}  // namespace vexmora
