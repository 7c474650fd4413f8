#pragma once

#include <QImage>
#include <QPushButton>
#include <array>

namespace vexmora {

// Whether a picture button is the dialog's default button (Enter presses it).
enum class ButtonRole { Push, Default };

// A push button drawn as one of four pictures at their own size: pressed, pointer over,
// disabled or normal, in that order of precedence. It shows a hand cursor and lights up
// while the pointer is over it.
class CBitmapBtn : public QPushButton {
    Q_OBJECT
public:
    // `caption` is the button's text for keyboard users and assistive tools; the pictures carry
    // what the user sees. A default button starts lit until the pointer has passed over it.
    explicit CBitmapBtn(const QString& caption, ButtonRole role = ButtonRole::Push,
                        QWidget* parent = nullptr);

    // Replaces the four pictures with the bitmap resources of these numbers and clears the
    // pointer-over state. A picture that cannot be loaded stays empty.
    void SetBitmaps(int normal, int pointerOver, int pressed, int disabled);
    // The resource numbers of the current pictures (normal, pointer over, pressed, disabled);
    // all 0 before the first SetBitmaps.
    std::array<int, 4> BitmapNumbers() const { return m_numbers; }
    bool PointerOver() const { return m_pointerOver; }

    // The normal picture's size, 100 x 30 for the main window's buttons.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    enum Picture { kNormal, kOver, kPressed, kDisabled };

    // Applies a pointer position: `inside` the button or not, with the left button held or not.
    void TrackPointer(bool inside, bool leftDown);
    const QImage& PictureToShow() const;

    std::array<QImage, 4> m_pictures;
    std::array<int, 4> m_numbers{};
    bool m_pointerOver = false;
};

}  // namespace vexmora
