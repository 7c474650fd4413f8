#pragma once

#include <QDialog>
#include <QFont>
#include <QImage>
#include <array>
#include <string>

#include "platform/Geometry.h"
#include "widgets/CBitmapBtn.h"

namespace vexmora {

// The base of the skinned main window: a background picture painted at its own size, five
// status texts drawn on it, and the four picture buttons with the operations that switch
// their pictures. Positions are logical pixels; Qt's own high-DPI scaling enlarges the whole
// window, so the fixed layout is never scaled a second time.
class CSkinDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kStatusSlots = 5;
    // Control ids of the four picture buttons.
    static constexpr int kAutoPlayId = 1003;
    static constexpr int kShowHintId = 1004;
    static constexpr int kPlayHintId = 1005;
    static constexpr int kCollapseId = 1006;

    // `backgroundBitmap` is the skin's resource number (156 for the main window, 227 x 328 px).
    // The buttons are created here with their first pictures, sized 100 x 30 at (0, 0); the
    // derived window places them.
    explicit CSkinDialog(int backgroundBitmap, QWidget* parent = nullptr);

    // Replaces the text of status slot 0..4 and, when `repaint` is set, repaints its rectangle.
    // Returns false and changes nothing for any other slot. Texts are 8-bit (Latin-1) strings.
    bool SetStatusText(int slot, const std::string& text, bool repaint);
    // Text of slot 0..4; empty for any other slot.
    std::string StatusText(int slot) const;
    // Rectangle of slot 0..4 in client pixels (left, top, right, bottom; right and bottom
    // outside), SkinTop included; all zero before the first resize and for any other slot.
    Rect StatusRect(int slot) const;

    // AutoPlay on: the AutoPlay button reads STOP, Show Hint and Play Hint are disabled. Off: it
    // reads AUTOPLAY, Play Hint is enabled and Show Hint is enabled only while expanded.
    virtual void ShowPlayingState(bool autoPlayOn);
    // The Collapse button reads COLLAPSE when expanded, EXPAND when collapsed.
    virtual void ShowExpandedState(bool expanded);

    bool Expanded() const { return m_expanded; }
    void SetExpanded(bool expanded) { m_expanded = expanded; }
    // Vertical offset (px) into the skin shown while collapsed.
    int CollapseOffset() const { return m_collapseOffset; }
    void SetCollapseOffset(int pixels) { m_collapseOffset = pixels; }
    // Rows (px) at the top of the window that belong to something else, such as a menu bar:
    // the skin, its status rectangles and the derived window's layout start this far down.
    int SkinTop() const { return m_skinTop; }
    void SetSkinTop(int pixels);

    CBitmapBtn& AutoPlayButton() { return m_autoPlay; }
    CBitmapBtn& PlayHintButton() { return m_playHint; }
    CBitmapBtn& ShowHintButton() { return m_showHint; }
    CBitmapBtn& CollapseButton() { return m_collapse; }
    // The picture button with control id 1003..1006, or null.
    CBitmapBtn* Button(int controlId);

signals:
    // A command id posted to this window (CommandEvent), e.g. from the word list's menu.
    void Command(int commandId);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayoutStatusRects(int width, int height);

    CBitmapBtn m_autoPlay;
    CBitmapBtn m_playHint;
    CBitmapBtn m_showHint;
    CBitmapBtn m_collapse;
    QFont m_textFont;
    std::array<std::string, kStatusSlots> m_texts;
    std::array<Rect, kStatusSlots> m_textRects{};
    QImage m_background;
    bool m_expanded = true;
    int m_collapseOffset = 0;
    int m_skinTop = 0;
};

}  // namespace vexmora
