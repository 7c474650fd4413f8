#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <memory>

#include "TestHttpsServer.h"
#include "platform/Input.h"
#include "ticker/StatusBarTicker.h"
#include "ticker/TickerWindow.h"

namespace vexmora {
namespace {

using namespace std::chrono_literals;
using testing::Return;

const QRect kStatusRect(152, 311, 71, 14);
const TickerTime kNow{2024, 6, 1, 12, 0, 0};
const QByteArray kActiveRecord = "1/1/2024 12:00 AM\r\n12/31/2024 11:59 PM\r\n";

QByteArray NewsFile(int seconds, const QByteArray& tag, const QByteArray& text) {
    return kActiveRecord + QByteArray::number(seconds) + "\r\n" + tag + "\r\n" + text + "\r\n";
}

class MockInput : public Input {
public:
    MOCK_METHOD(void, MovePointerNormalised, (int, int), (override));
    MOCK_METHOD(void, ButtonDown, (MouseButton), (override));
    MOCK_METHOD(void, ButtonUp, (MouseButton), (override));
    MOCK_METHOD(void, KeyDown, (VirtualKey), (override));
    MOCK_METHOD(void, KeyUp, (VirtualKey), (override));
    MOCK_METHOD(Point, PointerPosition, (), (const, override));
    MOCK_METHOD(void, SetPointerPosition, (Point), (override));
    MOCK_METHOD(bool, ButtonsSwapped, (), (const, override));
    MOCK_METHOD(bool, IsButtonHeld, (MouseButton), (const, override));
    MOCK_METHOD(bool, IsControlHeld, (), (const, override));
    MOCK_METHOD(Size, ScreenSize, (), (const, override));
};

class StatusBarTickerTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        std::optional<TestCertificate> certificate = MakeTestCertificate(m_dir);
        ASSERT_TRUE(certificate) << "openssl could not make a test certificate";
        m_certificate = *certificate;
        m_server = std::make_unique<TestHttpsServer>(m_certificate);
        ASSERT_TRUE(m_server->Listen());
        m_mainWindow = std::make_unique<QWidget>();
        m_mainWindow->resize(227, 328);
        m_mainWindow->show();
    }

    // A ticker on a fixed local time that trusts the test server.
    std::unique_ptr<StatusBarTicker> MakeTicker() {
        auto ticker = std::make_unique<StatusBarTicker>([] { return kNow; });
        ticker->SetNetworkOptions({{m_certificate.certificate}, 10s, 1 << 20});
        return ticker;
    }

    void SetupTicker(StatusBarTicker& ticker, QWidget* parent, QRect rect, const QUrl& url) {
        ticker.Setup(parent, rect, url.toString().toStdString(), {"ALL", "WORDJONG", "WORD", "POGO"},
                     0xFFFFFF, 0x0000FF);
    }

    static bool WaitForEnd(StatusBarTicker& ticker, QSignalSpy& ended) {
        return ended.count() > 0 || ended.wait(15000) || !ticker.IsRunning();
    }

    TickerWindow* StripInMainWindow() const { return m_mainWindow->findChild<TickerWindow*>(); }

    QTemporaryDir m_dir;
    TestCertificate m_certificate;
    std::unique_ptr<TestHttpsServer> m_server;
    std::unique_ptr<QWidget> m_mainWindow;
};

TEST_F(StatusBarTickerTest, ShowsAndScrollsTheNewsUntilItsSecondsRunOut) {
    // Windows-1252 bytes: curly quotes and an e with an acute accent.
    const QByteArray text =
        "Vexmora news: \x93"
        "a long item\x94"
        " that does not fit into the strip, caf\xE9";
    const QString shown = QString::fromUtf16(
        u"Vexmora news: \u201Ca long item\u201D that does not fit into the strip, caf\u00E9");
    m_server->SetResponse({200, NewsFile(2, "WORD", text)});
    std::unique_ptr<StatusBarTicker> ticker = MakeTicker();
    SetupTicker(*ticker, m_mainWindow.get(), kStatusRect, m_server->Url());
    QSignalSpy ended(ticker.get(), &StatusBarTicker::Ended);
    ASSERT_TRUE(ticker->Start());
    EXPECT_TRUE(ticker->IsRunning());

    ASSERT_TRUE(QTest::qWaitFor([&] { return ticker->Window() && ticker->Window()->isVisible(); }, 10000));
    TickerWindow* strip = ticker->Window();
    EXPECT_EQ(strip->parentWidget(), m_mainWindow.get());
    EXPECT_EQ(strip->geometry(), kStatusRect);
    EXPECT_EQ(strip->Text(), shown);
    // The repaint timer moves the text along.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !strip->ShownText().isEmpty() && shown.mid(3).startsWith(strip->ShownText()); }, 5000));

    ASSERT_TRUE(WaitForEnd(*ticker, ended));
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(ticker->IsRunning());
    EXPECT_EQ(ticker->Window(), nullptr);
    EXPECT_EQ(StripInMainWindow(), nullptr);
    EXPECT_EQ(ticker->LastError(), "");
    EXPECT_FALSE(ticker->Start()) << "the news is fetched once per run";
}

TEST_F(StatusBarTickerTest, NothingActiveEndsWithoutShowing) {
    m_server->SetResponse({200, NewsFile(60, "word", "lower-case tag")});
    std::unique_ptr<StatusBarTicker> ticker = MakeTicker();
    SetupTicker(*ticker, m_mainWindow.get(), kStatusRect, m_server->Url());
    QSignalSpy ended(ticker.get(), &StatusBarTicker::Ended);
    bool everShown = false;
    ticker->Start();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            everShown = everShown || (ticker->Window() && ticker->Window()->isVisible());
            return !ended.isEmpty();
        },
        15000));
    EXPECT_FALSE(everShown);
    EXPECT_EQ(StripInMainWindow(), nullptr);
    EXPECT_EQ(ticker->LastError(), "");
}

TEST_F(StatusBarTickerTest, FailuresEndWithoutAWindow) {
    struct Case {
        const char* name;
        QByteArray file;
        bool serverUp;
        bool trusted;
        bool parent;
        QRect rect;
        std::string lastError;
    };
    const QByteArray good = NewsFile(60, "ALL", "news");
    const Case cases[] = {
        {"no server", good, false, true, true, kStatusRect, "Failed to download ticker file"},
        {"untrusted certificate", good, true, false, true, kStatusRect, "Failed to download ticker file"},
        {"four lines", kActiveRecord + "60\r\nALL\r\n", true, true, true, kStatusRect,
         "Ticker file is empty"},
        {"only line ends", "\r\n\r\n", true, true, true, kStatusRect, "Ticker file is empty"},
        {"no parent", good, true, true, false, kStatusRect, "Wrong resource ID or window handle"},
        {"no rectangle", good, true, true, true, QRect(), "Failed to get size of the status bar"},
        {"inverted rectangle", good, true, true, true, QRect(QPoint(50, 50), QPoint(10, 10)),
         "Failed to get size of the status bar"},
    };
    for (const Case& c : cases) {
        m_server->SetResponse({200, c.file});
        std::unique_ptr<StatusBarTicker> ticker = MakeTicker();
        if (!c.trusted)
            ticker->SetNetworkOptions({});
        const QUrl url =
            c.serverUp
                ? m_server->Url()
                : QUrl(
                      QStringLiteral("https://127.0.0.1:%1/tickertext/ticker.txt").arg(ClosedLoopbackPort()));
        SetupTicker(*ticker, c.parent ? m_mainWindow.get() : nullptr, c.rect, url);
        QSignalSpy ended(ticker.get(), &StatusBarTicker::Ended);
        ticker->Start();
        ASSERT_TRUE(WaitForEnd(*ticker, ended)) << c.name;
        EXPECT_EQ(ticker->LastError(), c.lastError) << c.name;
        EXPECT_EQ(StripInMainWindow(), nullptr) << c.name;
        // A new set-up forgets the failure.
        SetupTicker(*ticker, m_mainWindow.get(), kStatusRect, url);
        EXPECT_EQ(ticker->LastError(), "") << c.name;
    }
}

TEST_F(StatusBarTickerTest, MainWindowGoingAwayEndsTheTicker) {
    m_server->SetResponse({200, NewsFile(100000, "POGO", "stays for a long time")});
    std::unique_ptr<StatusBarTicker> ticker = MakeTicker();
    SetupTicker(*ticker, m_mainWindow.get(), kStatusRect, m_server->Url());
    QSignalSpy ended(ticker.get(), &StatusBarTicker::Ended);
    ticker->Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticker->Window() && ticker->Window()->isVisible(); }, 10000));
    m_mainWindow.reset();
    ASSERT_TRUE(WaitForEnd(*ticker, ended));
    EXPECT_EQ(ticker->Window(), nullptr);
}

TEST_F(StatusBarTickerTest, DestroyingTheTickerStopsItsThreadAtAnyStage) {
    // While the download waits on a server that never answers, and while the strip is showing.
    m_server->SetResponse({200, {}, true, true});
    {
        std::unique_ptr<StatusBarTicker> ticker = MakeTicker();
        SetupTicker(*ticker, m_mainWindow.get(), kStatusRect, m_server->Url());
        ticker->Start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_server->Connections() > 0; }, 10000));
    }
    m_server->SetResponse({200, NewsFile(100000, "ALL", "news")});
    {
        std::unique_ptr<StatusBarTicker> ticker = MakeTicker();
        SetupTicker(*ticker, m_mainWindow.get(), kStatusRect, m_server->Url());
        ticker->Start();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return ticker->Window() && ticker->Window()->isVisible(); }, 10000));
    }
    EXPECT_EQ(StripInMainWindow(), nullptr);
}

TEST_F(StatusBarTickerTest, ControlHeldAtStartUpMeansNoDownload) {
    m_server->SetResponse({200, NewsFile(60, "ALL", "news")});
    struct Case {
        const char* name;
        bool heldBeforeSetup;
        bool heldBeforeStart;
        bool started;
    };
    const Case cases[] = {
        {"held throughout", true, true, false},
        {"pressed during set-up", false, true, false},
        {"not held", false, false, true},
    };
    for (const Case& c : cases) {
        const int connectionsBefore = m_server->Connections();
        MockInput input;
        EXPECT_CALL(input, IsControlHeld())
            .WillOnce(Return(c.heldBeforeSetup))
            .WillRepeatedly(Return(c.heldBeforeStart));
        StatusBarTicker ticker([] { return kNow; });
        EXPECT_EQ(StartMainWindowTicker(ticker, input, m_mainWindow.get(), kStatusRect,
                                        m_server->Url().toString().toStdString()),
                  c.started)
            << c.name;
        EXPECT_EQ(ticker.IsRunning(), c.started) << c.name;
        if (c.started) {
            // The real ticker does not trust the test's certificate: it connects, then gives up.
            QSignalSpy ended(&ticker, &StatusBarTicker::Ended);
            ASSERT_TRUE(WaitForEnd(ticker, ended)) << c.name;
            EXPECT_EQ(ticker.LastError(), "Failed to download ticker file") << c.name;
            EXPECT_GT(m_server->Connections(), connectionsBefore) << c.name;
        } else {
            QTest::qWait(200);
            EXPECT_EQ(m_server->Connections(), connectionsBefore) << c.name;
        }
    }
}

}  // namespace
}  // namespace vexmora
