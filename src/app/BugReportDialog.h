#pragma once

#include <QDialog>
#include <QImage>
#include <QString>
#include <optional>
#include <string>

#include "platform/WindowId.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;

namespace vexmora {

// The "Send Bug Report" form: the user describes the problem, and the report is saved as a
// text file in the user's data folder together with the game window's id and, when there was
// one, a picture of the game window taken as the form opened. The play controller's monitor
// pauses while the form is open.
class BugReportDialog : public QDialog {
    Q_OBJECT
public:
    // Window title and window class, by which the monitor recognises the form.
    static constexpr const char* kTitle = "Send Bug Report";
    static constexpr const char* kWindowClass = "libBRDlg";

    // origin: where the report was asked for ("hlpmenu" from the Help menu). gameWindow may be
    // kNoWindow; gamePicture is the game window's picture, or a null image. folder is where
    // reports are saved (created on the first save), the path's bytes as the system takes them;
    // empty when the user has no data folder, which the form then says.
    BugReportDialog(std::string origin, WindowId gameWindow, QImage gamePicture, std::string folder,
                    QWidget* parent = nullptr);

    // Saves the report now: "bug-report-YYYYMMDD-HHMMSS.txt" (and ".png" beside it for the
    // picture, when attached), first clearing what earlier saves killed midway left there. The
    // path of the text file, or nothing (with the reason shown in the form) when it could not be
    // written.
    std::optional<std::string> Save();
    // The text the user wrote.
    QString Description() const;
    void SetDescription(const QString& text);

private:
    void Send();

    std::string m_origin;
    WindowId m_gameWindow;
    QImage m_gamePicture;
    std::string m_folder;
    QPlainTextEdit* m_description = nullptr;
    QCheckBox* m_attachPicture = nullptr;
    QLabel* m_status = nullptr;
};

}  // namespace vexmora
