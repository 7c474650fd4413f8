// The bug report form on a disk that fills up while it saves: the file size limit of the process
// (RLIMIT_FSIZE) makes every write past it fail exactly as a full disk does.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <csignal>

#include "app/BugReportDialog.h"

namespace vexmora {
namespace {

// Limits the size of every file this process writes, for one scope.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_old);
        // Past the limit a write fails with EFBIG instead of killing the process.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    bool Set() const { return m_set; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_set = false;
};

QImage GamePicture() {
    QImage picture(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 6, y * 8, (x * y) % 256));
    return picture;
}

qint64 PngSize(const QImage& picture) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png.size();
}

TEST(BugReportDialog, FullDiskSaysSoKeepsTheTextAndLeavesNoFile) {
    const QString description = QStringLiteral("The hint missed a word. ").repeated(40);
    const QImage picture = GamePicture();
    const struct {
        const char* name;
        bool withPicture;
        qint64 room;  // bytes a file may hold
    } kCases[] = {
        {"nothing fits", true, 0},
        {"the report does not fit", false, 100},
        {"the picture fits, the report does not", true, PngSize(picture)},
    };
    for (const auto& c : kCases) {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        BugReportDialog form("hlpmenu", 0x1234, c.withPicture ? picture : QImage(), folder.path());
        form.show();
        form.SetDescription(description);
        {
            FileSizeLimit limit(static_cast<rlim_t>(c.room));
            ASSERT_TRUE(limit.Set());
            EXPECT_FALSE(form.Save()) << c.name;
        }
        EXPECT_TRUE(form.isVisible()) << c.name;
        EXPECT_EQ(form.Description(), description) << c.name;
        const QString status = form.findChild<QLabel*>(QStringLiteral("status"))->text();
        EXPECT_TRUE(status.startsWith(QStringLiteral("The report was not saved"))) << status.toStdString();
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList()) << c.name;

        // With room again the same form saves both files.
        const std::optional<QString> saved = form.Save();
        ASSERT_TRUE(saved) << c.name;
        EXPECT_GT(QFileInfo(*saved).size(), description.size()) << c.name;
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), c.withPicture ? 2 : 1);
    }
}

}  // namespace
}  // namespace vexmora
