// What the news strip costs the user-interface thread: one tick (the next frame and its
// painting) every 150 ms, for a short news text and for a megabyte one, as a share of a core; and
// for a megabyte text that changes every second, as one whose records end one a second does.
#include <QApplication>
#include <QImage>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "ticker/TickerWindow.h"
#include "ticker/TickerWorker.h"

namespace {

constexpr int kTicks = 2000;
// A text that changes every second is measured over this many changes; each one is measured anew.
constexpr int kChanges = 60;

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

QString NewsText(qsizetype length) {
    QString text;
    while (text.size() < length)
        text += QStringLiteral("Vexmora news item %1: new words in the list. ").arg(text.size());
    return text.left(length);
}

double RepaintPeriodSeconds() {
    return std::chrono::duration<double>(vexmora::TickerWorker::kRepaintPeriod).count();
}

// Share of one core the strip takes, in percent, scrolling `text` at the repaint timer's pace.
double ScrollCpuPercent(const QString& text) {
    QWidget mainWindow;
    mainWindow.resize(227, 328);
    auto* strip = new vexmora::TickerWindow(&mainWindow, QRect(152, 311, 71, 14), Qt::white, Qt::red);
    mainWindow.show();
    QImage canvas(strip->size(), QImage::Format_RGB32);
    const double start = ProcessCpuSeconds();
    strip->SetText(text);
    for (int tick = 0; tick < kTicks; ++tick) {
        strip->Scroll();
        strip->render(&canvas);
    }
    const double perTick = (ProcessCpuSeconds() - start) / kTicks;
    return 100.0 * perTick / RepaintPeriodSeconds();
}

// The same for texts that follow one another once a second (the ticker thread's counter), each
// a record shorter than the last, made beforehand as the ticker thread makes them.
double ChangingCpuPercent(const QString& text) {
    std::vector<QString> texts;
    for (qsizetype cut = 0; static_cast<int>(texts.size()) < kChanges; cut += 47)
        texts.push_back(text.mid(cut));
    QWidget mainWindow;
    mainWindow.resize(227, 328);
    auto* strip = new vexmora::TickerWindow(&mainWindow, QRect(152, 311, 71, 14), Qt::white, Qt::red);
    mainWindow.show();
    QImage canvas(strip->size(), QImage::Format_RGB32);
    const double ticksPerChange =
        std::chrono::duration<double>(vexmora::TickerWorker::kSecondPeriod).count() / RepaintPeriodSeconds();
    const double start = ProcessCpuSeconds();
    int ticks = 0;
    for (int change = 0; change < kChanges; ++change) {
        strip->SetText(texts[static_cast<std::size_t>(change)]);
        for (; ticks < static_cast<int>((change + 1) * ticksPerChange); ++ticks) {
            strip->Scroll();
            strip->render(&canvas);
        }
    }
    const double perTick = (ProcessCpuSeconds() - start) / ticks;
    return 100.0 * perTick / RepaintPeriodSeconds();
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    const double shortText = ScrollCpuPercent(NewsText(100));
    const double megabyte = ScrollCpuPercent(NewsText(1 << 20));
    const double changing = ChangingCpuPercent(NewsText(1 << 20));
    std::printf("ticker-scroll-cpu-100: %.3f %% of a core\n", shortText);
    std::printf("ticker-scroll-cpu-1mb-vs-100: %.2f\n", megabyte / shortText);
    std::printf("target ticker-scroll-cpu-1mb: %.3f (goal <= 1 %% of a core)\n", megabyte);
    std::printf("target ticker-changing-cpu-1mb: %.3f (goal <= 1 %% of a core; a new text every second)\n",
                changing);
    return 0;
}
