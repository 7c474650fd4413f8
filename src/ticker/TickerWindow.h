#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>

#include "ticker/TickerScroller.h"

namespace vexmora {

// The news strip: a borderless child window laid exactly over the main window's status control.
// A text that fits is drawn still from the left edge; a longer one moves one character to the left
// on every tick of the repaint timer, its end followed by " ... " and its start. Only the tick moves
// it: Qt also repaints the strip whenever the main window repaints beneath it (the elapsed time,
// every second of AutoPlay), which must not speed the text up. A tick, and the first tick of a new
// text, measure only the characters that can be on the strip, so their cost does not grow with the
// text (a news text may be a megabyte, and change every second). Lives on the user-interface
// thread.
class TickerWindow : public QWidget {
    Q_OBJECT
public:
    // A hidden strip at `rect`, in `parent`'s coordinates.
    TickerWindow(QWidget* parent, QRect rect, QColor textColour, QColor backgroundColour);

    // Replaces the text; the strip shows (on top of its siblings) with the text's first frame as
    // soon as it has text, and hides when the text is empty. A strip already showing takes up the
    // new text at the next tick.
    void SetText(const QString& text);
    const QString& Text() const { return m_text; }
    // One tick of the repaint timer: takes the next frame of the text and repaints.
    void Scroll();
    // What the strip shows: the frame's characters up to the first one past the right edge.
    const QString& ShownText() const { return m_shown; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // How many leading characters of the text fit the strip's width with its font; measured once
    // per text, width and font.
    int FittingCharacters();
    // The first characters of `frame` (the text from its start, then the separator and the text
    // again when it wraps) that reach past the strip's right edge, or all of them.
    QString VisiblePart(const TickerFrame& frame) const;

    QColor m_textColour;
    QColor m_backgroundColour;
    QString m_text;
    QString m_shown;
    int m_fitting = -1;  // -1 until measured
    TickerScroller m_scroller;
};

}  // namespace vexmora
