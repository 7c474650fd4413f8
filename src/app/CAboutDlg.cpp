#include "app/CAboutDlg.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "app/DialogUnits.h"
#include "app/ProgramInfo.h"
#include "app/WebLinks.h"
#include "widgets/ResourceImages.h"

namespace vexmora {
namespace {

constexpr int kApplicationIcon = 128;

const char kCopyrightLine[] = "Copyright (C) 2026 the Vexmora developers.\nAll rights reserved.";
const char kCopyrightWarning[] =
    "Warning: this program is protected by copyright law. Unauthorised reproduction or "
    "distribution of this program, or of any part of it, is not permitted.";
const char kTrademarkNotice[] =
    "Pogo, Word Jong and the names of other game portals and games mentioned are trademarks of "
    "their respective owners. Vexmora is not affiliated with, sponsored or endorsed by them.";

// The site's address as people write it: no scheme, no trailing slash.
QString ShownAddress(const std::string& url) {
    QString text = QString::fromStdString(url);
    for (const QString& scheme : {QStringLiteral("https://"), QStringLiteral("http://")})
        if (text.startsWith(scheme))
            text.remove(0, scheme.size());
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return text;
}

QLabel* AddLabel(QWidget* parent, const QString& text, QRect rect,
                 Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(rect);
    label->setAlignment(alignment);
    label->setWordWrap(true);
    return label;
}

QLabel* AddNotice(QWidget* parent, const char* objectName, QRect rect) {
    QLabel* notice = AddLabel(parent, QString(), rect, Qt::AlignCenter);
    notice->setObjectName(QString::fromLatin1(objectName));
    notice->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    notice->setMargin(1);
    return notice;
}

}  // namespace

CAboutDlg::CAboutDlg(UrlOpener openUrl, QWidget* parent) : QDialog(parent), m_openUrl(std::move(openUrl)) {
    setWindowTitle(QStringLiteral("About Vexmora"));
    setFixedSize(DialogUnitsX(237), DialogUnitsY(140));
    setMouseTracking(true);

    auto* icon = new QLabel(this);
    icon->setGeometry(DialogUnitsRect(11, 17, 20, 20));
    icon->setPixmap(LoadIconResource(kApplicationIcon).pixmap(32, 32));
    icon->setAlignment(Qt::AlignCenter);

    AddLabel(this, QString::fromLatin1(kProgramTitle), DialogUnitsRect(40, 10, 119, 8));
    AddLabel(this, QString::fromLatin1(kCopyrightLine), DialogUnitsRect(40, 25, 181, 25));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setGeometry(DialogUnitsRect(180, 7, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    AddLabel(this, QStringLiteral("Contact"), DialogUnitsRect(9, 51, 88, 8), Qt::AlignHCenter | Qt::AlignTop);
    AddLabel(this, QStringLiteral("Website"), DialogUnitsRect(137, 51, 88, 8),
             Qt::AlignHCenter | Qt::AlignTop);
    // The link controls are hidden; only their places are used, for drawing and hit tests.
    m_websiteRect = DialogUnitsRect(141, 61, 89, 11);
    m_contactRect = DialogUnitsRect(7, 61, 110, 11);

    m_noticeFont = font();
    m_noticeFont.setPixelSize(11);
    m_noticeFont.setWeight(QFont::ExtraLight);
    m_copyrightWarning = AddNotice(this, "copyrightWarning", DialogUnitsRect(7, 74, 223, 24));
    m_trademarkNotice = AddNotice(this, "trademarkNotice", DialogUnitsRect(7, 99, 223, 37));
    m_copyrightWarning->setFont(m_noticeFont);
    m_trademarkNotice->setFont(m_noticeFont);
    m_copyrightWarning->setText(QString::fromLatin1(kCopyrightWarning));
    m_trademarkNotice->setText(QString::fromLatin1(kTrademarkNotice));
}

QLabel* CAboutDlg::Notice(int controlId) const {
    switch (controlId) {
        case kCopyrightWarningId:
            return m_copyrightWarning;
        case kTrademarkNoticeId:
            return m_trademarkNotice;
        default:
            return nullptr;
    }
}

void CAboutDlg::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QColor(0, 0, 255));
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.drawText(m_websiteRect, Qt::AlignCenter | Qt::TextSingleLine, ShownAddress(MakerSiteUrl()));
    painter.drawText(m_contactRect, Qt::AlignCenter | Qt::TextSingleLine,
                     QString::fromStdString(SupportEmail()));
}

void CAboutDlg::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (m_websiteRect.contains(p) || m_contactRect.contains(p))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    QDialog::mouseMoveEvent(event);
}

void CAboutDlg::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const QPoint p = event->position().toPoint();
        if (m_websiteRect.contains(p))
            m_openUrl(MakerSiteUrl());
        else if (m_contactRect.contains(p))
            m_openUrl(SupportPageUrl());
    }
    QDialog::mousePressEvent(event);
}

}  // namespace vexmora
