#include "app/SupportComponent.h"

#include "app/BugReportDialog.h"
#include "app/NativeWindowClass.h"
#include "app/WebLinks.h"
#include "platform/Capture.h"
#include "platform/Desktop.h"
#include "settings/Paths.h"
#include "widgets/BitmapImage.h"

namespace vexmora {

SupportComponent::SupportComponent(Desktop& desktop, Capture& capture, UrlOpener openUrl,
                                   std::string reportFolder, QWidget* owner)
    : m_desktop(desktop),
      m_capture(capture),
      m_openUrl(std::move(openUrl)),
      m_reportFolder(std::move(reportFolder)),
      m_owner(owner) {}

std::string SupportComponent::DefaultReportFolder(const PathEnvironment& environment) {
    const std::string folder = UserDataFolder(environment);
    return folder.empty() ? std::string() : MakeAbsolutePath(folder, "bug-reports");
}

void SupportComponent::RequestFeature() {
    m_openUrl(FeatureRequestUrl());
}

void SupportComponent::OpenWebsite() {
    m_openUrl(MakerSiteUrl());
}

void SupportComponent::OpenInstructions() {
    m_openUrl(InstructionsUrl());
}

void SupportComponent::SendBugReport(const std::string& origin, WindowId gameWindow) {
    if (m_form) {
        m_form->raise();
        m_form->activateWindow();
        return;
    }
    // The picture is taken before the form can cover the game.
    QImage picture;
    if (gameWindow != kNoWindow && m_desktop.IsWindow(gameWindow)) {
        const Rect outer = m_desktop.OuterRect(gameWindow);
        if (auto bitmap = m_capture.CaptureScreen({outer.left, outer.top, outer.right - 1, outer.bottom - 1}))
            picture = ToQImage(*bitmap);
    }
    m_form = new BugReportDialog(origin, gameWindow, std::move(picture), m_reportFolder, m_owner);
    m_form->setAttribute(Qt::WA_DeleteOnClose);
    m_form->setModal(false);
    // The window class goes on the native window before it is shown, as window managers expect.
    SetNativeWindowClass(*m_form, BugReportDialog::kWindowClass);
    m_form->show();
}

BugReportDialog* SupportComponent::BugReportForm() const {
    return m_form.data();
}

bool SupportComponent::BugReportFormOpen() const {
    return m_form && m_form->isVisible();
}

}  // namespace vexmora
