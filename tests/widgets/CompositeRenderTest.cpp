#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include "WidgetTestSupport.h"
#include "widgets/CSkinDialog.h"
#include "widgets/ResourceImages.h"
#include "widgets/ZindleDisplay.h"
#include "widgets/contextList.h"

namespace vexmora {
namespace {

// The pieces together as the main window lays them out, expanded: the display panel must
// continue the skin without a seam, and the whole must read well.
TEST(CompositeRender, MainWindowPiecesOnTheSkin) {
    CSkinDialog dialog(156);
    dialog.resize(227, 328);
    dialog.ShowHintButton().move(10, 236);
    dialog.PlayHintButton().move(10, 268);
    dialog.AutoPlayButton().move(117, 236);
    dialog.CollapseButton().move(117, 268);

    test::FakeSource source;
    source.board = test::ToBitmap(test::SampleBoard());
    source.playPoint = Point{100 + 8 + 3 * 45 + 20, 200 + 10 + 6 + 26};
    auto* display = new ZindleDisplay(&dialog);
    display->setGeometry(8, 11, 212, 77);
    display->SetSource(&source);

    auto* list = new contextList(&dialog);
    list->setGeometry(8, 104, 211, 75);
    list->SetColumnWidth(40);
    for (const char* word :
         {"quartz", "quart", "trade", "tread", "rated", "dater", "ozone", "zed", "art", "rat",
          "tar",    "tea",   "eat",   "ate",   "toe",   "ore",   "roe",   "led", "mob", "bin"})
        list->InsertAt(-1, word);
    list->SetSelection(0);
    const char* captions[] = {"Alpha", "- Length -", "Random"};
    for (int i = 0; i < 3; ++i) {
        auto* order = new QPushButton(QString::fromLatin1(captions[i]), &dialog);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(11);
        order->setFont(font);
        order->setGeometry(8 + i * 70, 90, i == 2 ? 71 : 70, 14);
    }
    dialog.SetStatusText(0, "Monitoring game...", false);
    dialog.SetStatusText(2, "Games: 3", false);
    dialog.SetStatusText(4, "Tokens: 1250", false);
    dialog.show();
    QApplication::processEvents();
    display->SetScreenState(std::string(15, '.').replace(11, 1, "X"));
    display->ShowMoves({14});

    const QImage shown = test::KeepRender(dialog, QStringLiteral("main-window-pieces"));
    const QImage skin = LoadBitmapResource(156).convertToFormat(QImage::Format_RGB32);
    // Where the display draws nothing it shows the skin exactly, so the panel has no seam.
    for (const QPoint p : {QPoint(8, 11), QPoint(219, 11), QPoint(8, 87), QPoint(219, 87), QPoint(215, 80)})
        EXPECT_EQ(shown.pixel(p), skin.pixel(p)) << p.x() << "," << p.y();
}

}  // namespace
}  // namespace vexmora
