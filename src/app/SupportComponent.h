#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <string>

#include "platform/WindowId.h"

class QWidget;

namespace vexmora {

class BugReportDialog;
class Capture;
class Desktop;

// The maker's support operations: a feature request, the web site and the instructions open
// web pages; a bug report opens the "Send Bug Report" form, which saves the user's report with
// a picture of the game window. Results are not returned; the form reports its own failures.
class SupportComponent {
public:
    using UrlOpener = std::function<void(const std::string& url)>;

    // desktop and capture take the game window's picture; owner is the form's parent.
    // reportFolder is where reports are saved. All must outlive this object.
    SupportComponent(Desktop& desktop, Capture& capture, UrlOpener openUrl, QString reportFolder,
                     QWidget* owner);

    void RequestFeature();
    void OpenWebsite();
    void OpenInstructions();
    // Opens the form (or brings the open one forward). origin tells where it was asked from;
    // gameWindow may be kNoWindow.
    void SendBugReport(const std::string& origin, WindowId gameWindow);
    // The form is open.
    bool BugReportFormOpen() const;
    // The open form, or null.
    BugReportDialog* BugReportForm() const;

    // Where reports go by default: $XDG_DATA_HOME/vexmora/bug-reports.
    static QString DefaultReportFolder();

private:
    Desktop& m_desktop;
    Capture& m_capture;
    UrlOpener m_openUrl;
    QString m_reportFolder;
    QWidget* m_owner;
    QPointer<BugReportDialog> m_form;
};

}  // namespace vexmora
