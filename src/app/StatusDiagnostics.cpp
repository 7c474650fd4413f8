#include "app/StatusDiagnostics.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QWidget>

#include <malloc.h>

#include "app/CBaseTemplateDlg.h"
#include "app/PlayController.h"
#include "screen/GameScreen.h"
#include "widgets/contextList.h"

namespace vexmora {
namespace {

constexpr int kPeriodMs = 100;
constexpr int kHeapPeriodMs = 2000;
constexpr int kStatusSlots = 5;

CBaseTemplateDlg* FindMainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<CBaseTemplateDlg*>(widget))
            return window;
    }
    return nullptr;
}

// A widget's rectangle in screen pixels, or null when it is not on screen.
QJsonValue ScreenRect(const QWidget* widget) {
    if (widget == nullptr || !widget->isVisible())
        return QJsonValue();
    const QPoint topLeft = widget->mapToGlobal(QPoint(0, 0));
    return QJsonObject{{"x", topLeft.x()},
                       {"y", topLeft.y()},
                       {"width", widget->width()},
                       {"height", widget->height()},
                       {"enabled", widget->isEnabled()}};
}

}  // namespace

StatusDiagnostics::StatusDiagnostics(QString path, QObject* parent)
    : QObject(parent), m_path(std::move(path)) {
    connect(&m_timer, &QTimer::timeout, this, &StatusDiagnostics::Write);
    m_timer.start(kPeriodMs);
    connect(&m_heapTimer, &QTimer::timeout, this, &StatusDiagnostics::SampleHeap);
    m_heapTimer.start(kHeapPeriodMs);
    SampleHeap();
}

void StatusDiagnostics::SampleHeap() {
    const struct mallinfo2 info = mallinfo2();
    const auto kib = [](size_t bytes) { return static_cast<qint64>(bytes / 1024); };
    m_heap = QJsonObject{{"inUseKiB", kib(info.uordblks + info.hblkhd)},
                         {"arenaKiB", kib(info.arena)},
                         {"mappedKiB", kib(info.hblkhd)},
                         {"freeKiB", kib(info.fordblks)},
                         {"releasableKiB", kib(info.keepcost)}};
}

void StatusDiagnostics::Write() {
    CBaseTemplateDlg* window = FindMainWindow();
    if (window == nullptr)
        return;
    QJsonArray statusTexts;
    for (int slot = 0; slot < kStatusSlots; ++slot)
        statusTexts.append(QString::fromStdString(window->StatusText(slot)));
    QJsonArray words;
    const contextList& list = window->List();
    for (int i = 0; i < list.Count(); ++i)
        words.append(QString::fromStdString(list.Text(i)));
    const QRect frame = window->frameGeometry();
    const Point playPoint = window->PlayPoint();
    const QJsonObject status{
        {"pid", static_cast<qint64>(QApplication::applicationPid())},
        {"slots", statusTexts},
        {"autoPlayOn", window->Controller().AutoPlayOn()},
        {"hintWord", QString::fromStdString(window->HintWord())},
        {"playPoint", QJsonArray{playPoint.x, playPoint.y}},
        {"screenKind", window->ScreenKind()},
        {"gameArea", window->Screen().HasGameArea()},
        {"screenState", QString::fromStdString(window->Screen().LastScreenState())},
        {"boardText", QString::fromStdString(window->Screen().BoardText())},
        {"words", words},
        {"selected", list.currentRow()},
        {"window", QJsonObject{{"x", frame.x()},
                               {"y", frame.y()},
                               {"width", frame.width()},
                               {"height", frame.height()},
                               {"visible", window->isVisible()},
                               {"id", static_cast<qint64>(window->winId())}}},
        {"autoPlayButton", ScreenRect(window->Button(1003))},
        {"showHintButton", ScreenRect(window->Button(1004))},
        {"playHintButton", ScreenRect(window->Button(1005))},
        {"heap", m_heap},
    };
    QByteArray text = QJsonDocument(status).toJson(QJsonDocument::Compact);
    if (text == m_written)
        return;
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(text);
    if (file.commit())
        m_written = std::move(text);
}

}  // namespace vexmora
