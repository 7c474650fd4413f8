#pragma once

#include <QFont>
#include <QImage>
#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "platform/Geometry.h"
#include "widgets/CTransBmp.h"

namespace vexmora {

class DisplaySource;

// The picture panel at the top of the main window: the game element the screen reader found
// (or a shrunken picture of the playing field), the hint word on the main game screen, and a
// blinking red arrow where the next move will click. Coordinates are the panel's client pixels.
class ZindleDisplay : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMarkers = 5;    // only the first is ever set
    static constexpr int kMovePlay = 14;  // the move code that plays a word
    // Where the panel stands on the main window, and so where its background comes from in
    // the skin (bitmap 156).
    static constexpr Point kSkinOrigin{8, 11};
    static constexpr Point kBoardPictureOrigin{1, 6};
    static constexpr int kBoardPictureMaxWidth = 210;
    static constexpr int kBoardPictureMaxHeight = 70;

    explicit ZindleDisplay(QWidget* parent = nullptr);

    // What to draw from; may be null (only the background shows). Not owned; must outlive
    // the panel or be reset first.
    void SetSource(const DisplaySource* source) { m_source = source; }

    // Keeps a copy of the 15-character screen state and repaints.
    void SetScreenState(const std::string& state);
    // Marks where the first move code lands (a probe position 0..14, or 14 the play point mapped
    // into the board picture) and repaints. An empty list, or a code outside 0..14, marks nothing.
    void ShowMoves(const std::vector<int>& moveCodes);

    // Where probe position 0..14's picture is drawn and its move is marked.
    static Point ProbePosition(int position);

    const std::string& ScreenState() const { return m_screenState; }
    // First marker point, (-1, -1) when nothing is marked.
    Point MarkerPoint() const { return m_markerPoints[0]; }
    // Paints since the last ShowMoves.
    int PaintCount() const { return m_paintCount; }
    // Alternates on every paint; the arrow is drawn while it is false.
    bool BlinkToggle() const { return m_blinkToggle; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Draws the element picture or the board; returns whether an element picture was drawn.
    bool DrawElement(QPainter& painter) const;
    void DrawHintWord(QPainter& painter) const;
    void DrawArrows(QPainter& painter);

    std::string m_screenState;
    QImage m_background;
    CTransBmp m_arrow;
    QFont m_hintFont;
    QImage m_paintBuffer;  // kept between paints
    std::array<Point, kMarkers> m_markerPoints;
    std::array<Point, kMarkers> m_previousMarkerPoints{};
    int m_paintCount = 0;
    bool m_blinkToggle = false;
    const DisplaySource* m_source = nullptr;
};

}  // namespace vexmora
