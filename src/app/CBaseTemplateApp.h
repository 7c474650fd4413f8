#pragma once

#include "app/CBaseTemplateDlg.h"
#include "settings/Settings.h"

namespace vexmora {

// The application: runs the main window for the whole life of the program and ends when it
// is closed. Needs a QApplication.
class CBaseTemplateApp {
public:
    explicit CBaseTemplateApp(MainWindowServices services);

    // Makes, initialises and shows the main window, runs the event loop until the window is
    // closed (its close box, Escape, or Exit in the tray menu), then takes it down: the word
    // engine's worker and the news ticker's thread are joined. Returns the process's exit code.
    int InitInstance();

private:
    MainWindowServices m_services;
    // The application's one settings record, read by everyone by reference.
    Settings m_settings;
};

}  // namespace vexmora
