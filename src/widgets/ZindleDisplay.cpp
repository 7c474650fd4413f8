#include "widgets/ZindleDisplay.h"

#include <QFont>
#include <QPainter>
#include <algorithm>

#include "screen/GameLayout.h"
#include "screen/ScreenState.h"
#include "widgets/ArialFont.h"
#include "widgets/CBufferDC.h"
#include "widgets/DisplaySource.h"
#include "widgets/ResourceImages.h"

namespace vexmora {
namespace {

constexpr Point kNoPoint{-1, -1};
constexpr int kArrowHalf = 12;   // the 23 x 23 arrow is centred on its point
constexpr int kBlinkPaints = 5;  // with AlwaysHint the arrow goes after the 7th paint
const QRect kHintRect(60, 15, 50, 50);
// The last screen-state position whose picture may show where a move is marked.
constexpr int kLastMarkedPosition = 10;

// Arial bold with a 32-pixel cell height, about 28 pixels of em.
QFont HintFont() {
    QFont font = ArialFont(28);
    font.setWeight(QFont::Bold);
    font.setStyleStrategy(QFont::PreferQuality);
    return font;
}

// Inclusive width and height of the board picture's rectangle.
QSize BoardSize(const Rect& r) {
    return QSize(r.right - r.left + 1, r.bottom - r.top + 1);
}

}  // namespace

ZindleDisplay::ZindleDisplay(QWidget* parent)
    : QWidget(parent),
      m_background(LoadBitmapResource(156)),
      m_arrow(CTransBmp::FromResource(158)),
      m_hintFont(HintFont()) {
    m_markerPoints.fill(kNoPoint);
    // Every paint covers the whole panel from the skin; nothing is erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

Point ZindleDisplay::ProbePosition(int position) {
    return position == vexmora::ScreenState::kPlayButton || position == vexmora::ScreenState::kPlayAgainButton
               ? Point{60, 30}
               : Point{80, 30};
}

void ZindleDisplay::SetScreenState(const std::string& state) {
    m_screenState = state;
    update();
}

void ZindleDisplay::ShowMoves(const std::vector<int>& moveCodes) {
    m_paintCount = 0;
    m_markerPoints.fill(kNoPoint);
    if (!moveCodes.empty()) {
        const int code = moveCodes.front();
        if (code == kMovePlay) {
            const Point play = m_source ? m_source->PlayPoint() : kNoPoint;
            const QSize board = m_source ? BoardSize(m_source->BoardPictureRect()) : QSize();
            if (play != kNoPoint && board.width() > 0 && board.height() > 0) {
                // The scale is computed first, as a double, then applied: the far corner of a
                // 376-pixel-wide field lands on 210, not 211.
                const Rect r = m_source->BoardPictureRect();
                const double sx =
                    static_cast<double>(std::min(board.width(), kBoardPictureMaxWidth)) / board.width();
                const double sy =
                    static_cast<double>(std::min(board.height(), kBoardPictureMaxHeight)) / board.height();
                m_markerPoints[0] = Point{static_cast<int>((play.x - r.left) * sx + kBoardPictureOrigin.x),
                                          static_cast<int>((play.y - r.top) * sy + kBoardPictureOrigin.y)};
            }
        } else if (code >= 0 && code < vexmora::ScreenState::kPositionCount) {
            m_markerPoints[0] = ProbePosition(code);
        }
    }
    // A new target shows at once instead of waiting for the blink.
    if (m_markerPoints != m_previousMarkerPoints)
        m_blinkToggle = false;
    m_previousMarkerPoints = m_markerPoints;
    update();
}

bool ZindleDisplay::DrawElement(QPainter& painter) const {
    const auto drawProbe = [&](int position) {
        const Point at = ProbePosition(position);
        if (const Bitmap* picture = m_source ? m_source->ProbeImage(position) : nullptr)
            CTransBmp::FromBitmap(*picture).Draw(painter, at.x, at.y);
    };
    const vexmora::ScreenState state(m_screenState);
    // First choice: the first game button or screen found.
    if (const int button = state.FirstButton(); button >= 0) {
        drawProbe(button);
        return true;
    }
    // Second choice: the play-again button or an element below it in the state, found where the
    // current move is marked.
    for (int position = vexmora::ScreenState::kPlayAgainButton; position <= kLastMarkedPosition; ++position) {
        if (state.Shows(position) && ProbePosition(position) == m_markerPoints[0]) {
            drawProbe(position);
            return true;
        }
    }
    if (const Bitmap* board = m_source ? m_source->BoardPicture() : nullptr) {
        const QSize size = BoardSize(m_source->BoardPictureRect());
        CTransBmp::FromBitmap(*board).StretchDraw(painter, kBoardPictureOrigin.x, kBoardPictureOrigin.y,
                                                  std::min(size.width(), kBoardPictureMaxWidth),
                                                  std::min(size.height(), kBoardPictureMaxHeight));
    }
    return false;
}

void ZindleDisplay::DrawHintWord(QPainter& painter) const {
    painter.save();
    painter.setFont(m_hintFont);
    painter.setPen(Qt::black);
    painter.setBackgroundMode(Qt::TransparentMode);
    // The word may spill beyond its box.
    painter.drawText(kHintRect, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip,
                     QString::fromLatin1(m_source->HintWord()));
    painter.restore();
}

void ZindleDisplay::DrawArrows(QPainter& painter) {
    const bool alwaysHint = m_source && m_source->AlwaysHint();
    for (Point& point : m_markerPoints) {
        if (point.x < 0 || point.y < 0)
            continue;
        if (!m_blinkToggle || !alwaysHint)
            m_arrow.Draw(painter, point.x - kArrowHalf, point.y - kArrowHalf);
        if (m_paintCount > kBlinkPaints || !alwaysHint)
            point = kNoPoint;
    }
}

void ZindleDisplay::paintEvent(QPaintEvent*) {
    CBufferDC buffer(*this, m_paintBuffer);
    QPainter& painter = buffer.Painter();
    if (!painter.isActive())
        return;
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(QPoint(0, 0), m_background, QRect(QPoint(kSkinOrigin.x, kSkinOrigin.y), size()));
    if (m_screenState.empty())
        return;

    const bool elementDrawn = DrawElement(painter);
    if (m_source && m_source->ScreenKind() == layout::kMainBoard && m_source->AlwaysHint() && !elementDrawn)
        DrawHintWord(painter);
    DrawArrows(painter);
    ++m_paintCount;
    m_blinkToggle = !m_blinkToggle;
}

}  // namespace vexmora
