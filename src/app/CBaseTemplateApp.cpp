#include "app/CBaseTemplateApp.h"

#include <QApplication>

namespace vexmora {

CBaseTemplateApp::CBaseTemplateApp(MainWindowServices services) : m_services(std::move(services)) {}

int CBaseTemplateApp::InitInstance() {
    CBaseTemplateDlg dialog(m_services, m_settings);
    dialog.Initialise();
    // The window is shown rather than run modally: going to the tray hides it, and a modal run
    // would end there.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&dialog, &QDialog::finished, qApp, &QCoreApplication::quit);
    dialog.show();
    dialog.activateWindow();
    QApplication::exec();
    return 0;
}

}  // namespace vexmora
