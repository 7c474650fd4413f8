#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include "WidgetTestSupport.h"
#include "widgets/CBitmapBtn.h"
#include "widgets/ResourceImages.h"

namespace vexmora {
namespace {

QImage Picture(int number) {
    return LoadBitmapResource(number).convertToFormat(QImage::Format_RGB32);
}

// A picture button in an active window, where the pointer can light it.
class BitmapBtnTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_window.resize(140, 60);
        m_button = new CBitmapBtn(QStringLiteral("AutoPlay"), ButtonRole::Push, &m_window);
        m_button->SetBitmaps(150, 151, 152, 164);
        m_button->setGeometry(20, 15, 100, 30);
        m_window.show();
        QApplication::setActiveWindow(&m_window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    }

    void MovePointer(QPoint inButton, Qt::MouseButtons held = Qt::NoButton) {
        QMouseEvent move(QEvent::MouseMove, inButton, m_button->mapToGlobal(inButton), Qt::NoButton, held,
                         Qt::NoModifier);
        QApplication::sendEvent(m_button, &move);
    }

    QWidget m_window;
    CBitmapBtn* m_button = nullptr;
};

TEST_F(BitmapBtnTest, ShowsThePictureOfItsState) {
    struct Case {
        const char* name;
        bool over, pressed, enabled;
        int picture;
    };
    const Case cases[] = {
        {"normal", false, false, true, 150},    {"pointer-over", true, false, true, 151},
        {"pressed", false, true, true, 152},    {"pressed-under-pointer", true, true, true, 152},
        {"disabled", false, false, false, 164}, {"disabled-with-pointer-over", true, false, false, 151},
    };
    for (const Case& c : cases) {
        m_button->setEnabled(true);
        m_button->SetBitmaps(150, 151, 152, 164);
        if (c.over)
            MovePointer(QPoint(50, 15));
        ASSERT_EQ(m_button->PointerOver(), c.over) << c.name;
        m_button->setDown(c.pressed);
        m_button->setEnabled(c.enabled);
        const QImage shown =
            test::KeepRender(*m_button, QStringLiteral("button-%1").arg(QLatin1String(c.name)));
        EXPECT_EQ(shown, Picture(c.picture)) << c.name;
        m_button->setDown(false);
    }
}

TEST_F(BitmapBtnTest, PointerTracking) {
    MovePointer(QPoint(50, 15));
    EXPECT_TRUE(m_button->PointerOver());
    MovePointer(QPoint(150, 15));  // moves keep coming while held; outside clears the light
    EXPECT_FALSE(m_button->PointerOver());

    // A drag that started elsewhere does not light the button.
    MovePointer(QPoint(50, 15), Qt::LeftButton);
    EXPECT_FALSE(m_button->PointerOver());

    MovePointer(QPoint(50, 15));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(m_button, &leave);
    EXPECT_FALSE(m_button->PointerOver());

    MovePointer(QPoint(50, 15));
    QFocusEvent focusOut(QEvent::FocusOut);
    QApplication::sendEvent(m_button, &focusOut);
    EXPECT_FALSE(m_button->PointerOver());

    MovePointer(QPoint(50, 15));
    m_button->SetBitmaps(153, 154, 155, 159);
    EXPECT_FALSE(m_button->PointerOver());
}

TEST_F(BitmapBtnTest, NoLightWhileTheApplicationIsInactive) {
    QApplication::setActiveWindow(nullptr);
    MovePointer(QPoint(50, 15));
    EXPECT_FALSE(m_button->PointerOver());
}

TEST_F(BitmapBtnTest, MissingPictureFallsBackToNormal) {
    m_button->SetBitmaps(150, 9991, 9992, 9993);
    MovePointer(QPoint(50, 15));
    EXPECT_EQ(test::Render(*m_button), Picture(150));
    m_button->setDown(true);
    EXPECT_EQ(test::Render(*m_button), Picture(150));
    EXPECT_EQ(m_button->sizeHint(), QSize(100, 30));
}

TEST(BitmapBtn, DefaultButtonStartsLitUntilPicturesAreSet) {
    CBitmapBtn button(QStringLiteral("Show Hint"), ButtonRole::Default);
    EXPECT_TRUE(button.isDefault());
    EXPECT_TRUE(button.PointerOver());
    button.SetBitmaps(147, 148, 149, 163);
    EXPECT_FALSE(button.PointerOver());
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
}

}  // namespace
}  // namespace vexmora
