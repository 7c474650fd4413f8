#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include "TestHttpsServer.h"
#include "ticker/TickerDownload.h"

namespace vexmora {
namespace {

using namespace std::chrono_literals;

class TickerDownloadTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        std::optional<TestCertificate> certificate = MakeTestCertificate(m_dir);
        ASSERT_TRUE(certificate) << "openssl could not make a test certificate";
        m_certificate = *certificate;
        m_server = std::make_unique<TestHttpsServer>(m_certificate);
        ASSERT_TRUE(m_server->Listen());
    }

    TickerNetworkOptions Trusting() const { return {{m_certificate.certificate}, 10s, 1 << 20}; }

    struct Outcome {
        bool ok = false;
        QByteArray body;
    };

    // Runs one download to its end (bounded by the test's own wait) and returns what it gave.
    Outcome Fetch(const QUrl& url, TickerNetworkOptions options) {
        TickerDownload download(std::move(options));
        QSignalSpy finished(&download, &TickerDownload::Finished);
        download.Start(url);
        EXPECT_EQ(finished.count(), 0) << "Finished must come from the event loop";
        EXPECT_TRUE(finished.wait(15000)) << "the download never finished";
        // Exactly once, even with the reply aborted on the way.
        QTest::qWait(50);
        EXPECT_EQ(finished.count(), 1);
        if (finished.isEmpty())
            return {};
        return {finished.first().at(0).toBool(), finished.first().at(1).toByteArray()};
    }

    QTemporaryDir m_dir;
    TestCertificate m_certificate;
    std::unique_ptr<TestHttpsServer> m_server;
};

TEST_F(TickerDownloadTest, FetchesTheFileFromATrustedServer) {
    const QByteArray file("5/22/2019 9:00 AM\r\n5/23/2019 5:30 PM\r\n60\r\nWORD\r\nHello\r\n\0after", 58);
    m_server->SetResponse({200, file});
    const Outcome outcome = Fetch(m_server->Url(), Trusting());
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.body, file);
    EXPECT_EQ(m_server->LastRequestLine(), "GET /tickertext/ticker.txt HTTP/1.1");
}

TEST_F(TickerDownloadTest, SizeCapIsInclusive) {
    struct Case {
        qint64 size;
        bool announceLength;
        bool ok;
    };
    const Case cases[] = {{1 << 20, true, true},
                          {1 << 20, false, true},
                          {(1 << 20) + 1, true, false},
                          {(1 << 20) + 1, false, false},
                          {8 << 20, false, false}};
    for (const Case& c : cases) {
        m_server->SetResponse({200, QByteArray(c.size, 'x'), c.announceLength});
        const Outcome outcome = Fetch(m_server->Url(), Trusting());
        EXPECT_EQ(outcome.ok, c.ok) << c.size << (c.announceLength ? " announced" : " unannounced");
        EXPECT_EQ(outcome.body.size(), c.ok ? c.size : 0) << c.size;
    }
}

TEST_F(TickerDownloadTest, FailuresGiveNoBody) {
    struct Case {
        const char* name;
        QUrl url;
        TickerNetworkOptions options;
        TestHttpsServer::Response response;
    };
    const Case cases[] = {
        {"untrusted certificate", m_server->Url(), {}, {200, "data"}},
        {"nothing listening",
         QUrl(QStringLiteral("https://127.0.0.1:%1/t.txt").arg(ClosedLoopbackPort())),
         Trusting(),
         {}},
        {"not found", m_server->Url(), Trusting(), {404, "missing"}},
        {"server error", m_server->Url(), Trusting(), {500, "oops"}},
        {"plain http",
         QUrl(QStringLiteral("http://127.0.0.1:%1/t.txt").arg(m_server->serverPort())),
         Trusting(),
         {200, "data"}},
        {"no address", QUrl(), Trusting(), {200, "data"}},
    };
    for (const Case& c : cases) {
        m_server->SetResponse(c.response);
        const Outcome outcome = Fetch(c.url, c.options);
        EXPECT_FALSE(outcome.ok) << c.name;
        EXPECT_TRUE(outcome.body.isEmpty()) << c.name;
    }
}

TEST_F(TickerDownloadTest, SilentServerTimesOut) {
    m_server->SetResponse({200, "never sent", true, true});
    TickerNetworkOptions options = Trusting();
    options.timeout = 300ms;
    const Outcome outcome = Fetch(m_server->Url(), options);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(m_server->Connections(), 1);
}

TEST_F(TickerDownloadTest, PlainHttpNeverConnects) {
    Fetch(QUrl(QStringLiteral("http://127.0.0.1:%1/t.txt").arg(m_server->serverPort())), Trusting());
    EXPECT_EQ(m_server->Connections(), 0);
}

}  // namespace
}  // namespace vexmora
