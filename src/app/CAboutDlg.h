#pragma once

#include <QDialog>
#include <QFont>
#include <QRect>
#include <functional>
#include <string>

class QLabel;

namespace vexmora {

// The About box: the program's icon, name and copyright, two links (the maker's web site and
// support address) drawn in blue that open pages when clicked, and the copyright and trademark
// notices. Modal; made anew for each use.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWebsiteLinkId = 1062;
    static constexpr int kContactLinkId = 1063;
    static constexpr int kCopyrightWarningId = 1000;
    static constexpr int kTrademarkNoticeId = 999;

    using UrlOpener = std::function<void(const std::string& url)>;

    explicit CAboutDlg(UrlOpener openUrl, QWidget* parent = nullptr);

    // The two link areas in client pixels.
    QRect WebsiteLinkRect() const { return m_websiteRect; }
    QRect ContactLinkRect() const { return m_contactRect; }
    // Control 1000 or 999, or null.
    QLabel* Notice(int controlId) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    UrlOpener m_openUrl;
    QRect m_websiteRect;
    QRect m_contactRect;
    QFont m_noticeFont;
    QLabel* m_copyrightWarning = nullptr;
    QLabel* m_trademarkNotice = nullptr;
};

}  // namespace vexmora
