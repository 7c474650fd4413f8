#include "app/StatusDiagnostics.h"

#include <malloc.h>

#include <QApplication>
#include <QSaveFile>
#include <QWidget>
#include <charconv>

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

// Appends JSON text to a buffer: Number, Bool and String write one value, Key writes `"name":`
// with the comma that separates it from the field before.
class JsonText {
public:
    explicit JsonText(std::string& out) : m_out(out) {}

    JsonText& Raw(std::string_view text) {
        m_out += text;
        return *this;
    }
    JsonText& Key(std::string_view name) {
        if (!m_out.empty() && m_out.back() != '{' && m_out.back() != '[')
            m_out += ',';
        String(name);
        m_out += ':';
        return *this;
    }
    JsonText& Number(long long value) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        m_out.append(digits, end);
        return *this;
    }
    JsonText& Bool(bool value) { return Raw(value ? "true" : "false"); }
    JsonText& NumberField(std::string_view name, long long value) { return Key(name).Number(value); }
    JsonText& BoolField(std::string_view name, bool value) { return Key(name).Bool(value); }
    // Bytes of 0x80 and above pass unchanged: the program's texts are UTF-8.
    JsonText& String(std::string_view text) {
        m_out += '"';
        for (const char c : text) {
            if (c == '"' || c == '\\') {
                m_out += '\\';
                m_out += c;
            } else if (static_cast<unsigned char>(c) < 0x20) {
                constexpr char kHex[] = "0123456789abcdef";
                m_out += "\\u00";
                m_out += kHex[(c >> 4) & 0xf];
                m_out += kHex[c & 0xf];
            } else {
                m_out += c;
            }
        }
        m_out += '"';
        return *this;
    }
    // A separator before the next array element.
    JsonText& Next(bool first) { return first ? *this : Raw(","); }

private:
    std::string& m_out;
};

// A widget's rectangle in screen pixels, or null when it is not on screen.
void ScreenRect(JsonText& json, const QWidget* widget) {
    if (widget == nullptr || !widget->isVisible()) {
        json.Raw("null");
        return;
    }
    const QPoint topLeft = widget->mapToGlobal(QPoint(0, 0));
    json.Raw("{");
    json.NumberField("x", topLeft.x());
    json.NumberField("y", topLeft.y());
    json.NumberField("width", widget->width());
    json.NumberField("height", widget->height());
    json.BoolField("enabled", widget->isEnabled());
    json.Raw("}");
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
    const auto kib = [](size_t bytes) { return static_cast<long long>(bytes / 1024); };
    m_heap = HeapFigures{kib(info.uordblks + info.hblkhd), kib(info.arena)};
}

void StatusDiagnostics::Compose(CBaseTemplateDlg& window) {
    m_text.clear();
    JsonText json(m_text);
    json.Raw("{").NumberField("pid", QApplication::applicationPid());
    json.Key("slots").Raw("[");
    for (int slot = 0; slot < kStatusSlots; ++slot)
        json.Next(slot == 0).String(window.StatusText(slot));
    json.Raw("]");
    json.BoolField("autoPlayOn", window.Controller().AutoPlayOn());
    json.Key("hintWord").String(window.HintWord());
    const Point playPoint = window.PlayPoint();
    json.Key("playPoint").Raw("[").Number(playPoint.x).Raw(",").Number(playPoint.y).Raw("]");
    json.NumberField("screenKind", window.ScreenKind());
    const GameScreen& screen = window.Screen();
    json.BoolField("gameArea", screen.HasGameArea());
    json.NumberField("pressesSent", screen.Pointer().PressesSent());
    json.Key("screenState").String(screen.LastScreenState());
    json.Key("boardText").String(screen.BoardText());
    const contextList& list = window.List();
    json.Key("words").Raw("[");
    for (int i = 0, count = list.Count(); i < count; ++i)
        json.Next(i == 0).String(list.Text(i));
    json.Raw("]");
    json.NumberField("selected", list.currentIndex().row());
    const QRect frame = window.frameGeometry();
    json.Key("window").Raw("{");
    json.NumberField("x", frame.x());
    json.NumberField("y", frame.y());
    json.NumberField("width", frame.width());
    json.NumberField("height", frame.height());
    json.BoolField("visible", window.isVisible());
    json.NumberField("id", static_cast<long long>(window.winId()));
    json.Raw("}");
    json.Key("autoPlayButton");
    ScreenRect(json, window.Button(1003));
    json.Key("showHintButton");
    ScreenRect(json, window.Button(1004));
    json.Key("playHintButton");
    ScreenRect(json, window.Button(1005));
    json.Key("alphaButton");
    ScreenRect(json, window.Control(CBaseTemplateDlg::kAlphaId));
    json.Key("heap").Raw("{");
    json.NumberField("inUseKiB", m_heap.inUseKiB);
    json.NumberField("arenaKiB", m_heap.arenaKiB);
    json.Raw("}");
    json.Raw("}");
}

void StatusDiagnostics::Write() {
    CBaseTemplateDlg* window = FindMainWindow();
    if (window == nullptr)
        return;
    Compose(*window);
    if (m_text == m_written)
        return;
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(m_text.data(), static_cast<qint64>(m_text.size()));
    if (file.commit())
        m_written.swap(m_text);
}

}  // namespace vexmora
