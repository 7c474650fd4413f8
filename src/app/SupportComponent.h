#pragma once

#include <QPointer>
#include <functional>
#include <string>

#include "platform/WindowId.h"

class QWidget;

namespace vexmora {

class BugReportDialog;
class Capture;
class Desktop;
struct PathEnvironment;

// The maker's support operations: a feature request, the web site and the instructions open
// web pages; a bug report opens the "Send Bug Report" form, which saves the user's report with
// a picture of the game window. Results are not returned; the form reports its own failures.
class SupportComponent {
public:
    using UrlOpener = std::function<void(const std::string& url)>;

    // desktop and capture take the game window's picture; owner is the form's parent.
    // reportFolder is where reports are saved (the path's bytes; empty when there is no such
    // folder, which the form says). All must outlive this object.
    SupportComponent(Desktop& desktop, Capture& capture, UrlOpener openUrl, std::string reportFolder,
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

    // Where reports go by default: bug-reports in the user's data folder (UserDataFolder), as the
    // system's bytes; empty when the user has none.
    static std::string DefaultReportFolder(const PathEnvironment& environment);

private:
    Desktop& m_desktop;
    Capture& m_capture;
    UrlOpener m_openUrl;
    std::string m_reportFolder;
    QWidget* m_owner;
    QPointer<BugReportDialog> m_form;
};

}  // namespace vexmora
