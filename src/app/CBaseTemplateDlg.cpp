#include "app/CBaseTemplateDlg.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QUrl>
#include <cmath>

#include "app/CAboutDlg.h"
#include "app/PlayController.h"
#include "app/PlaySession.h"
#include "app/ProgramInfo.h"
#include "app/QtTimerHost.h"
#include "app/SupportComponent.h"
#include "app/WebLinks.h"
#include "files/ReadFile.h"
#include "platform/Clock.h"
#include "settings/CConfig.h"
#include "settings/CProgramOptions.h"
#include "settings/SettingKeys.h"
#include "widgets/ArialFont.h"
#include "widgets/ResourceImages.h"
#include "widgets/ZindleDisplay.h"
#include "widgets/contextList.h"
#include "words/DictionaryEditor.h"

namespace vexmora {
namespace {

// The ordering buttons' height in the dialog template; the layout makes the row one pixel
// taller, as its arithmetic on window rectangles does.
constexpr int kOrderButtonTemplateHeight = 13;
// The status display's place in the template, where it continues the skin.
constexpr QRect kDisplayTemplateRect(8, 11, 212, 77);
constexpr int kSoundButtonIcon = 133;
constexpr int kBrowseButtonIcon = 134;
constexpr char kBugReportOrigin[] = "hlpmenu";

// The activity line's words for a file the program could not use: short, as the line is, with the
// limit a file went over. "Settings file", "Sound file".
std::string FileNotice(const std::string& what, ReadFileStatus status, std::size_t maxBytes) {
    switch (status) {
        case ReadFileStatus::Read:
            break;
        case ReadFileStatus::Missing:
            return what + " missing";
        case ReadFileStatus::NotRegularFile:
            return what + " not a file";
        case ReadFileStatus::Unreadable:
            return what + " unreadable";
        case ReadFileStatus::TooLarge:
            return what + " over " + std::to_string(maxBytes >> 20) + " MiB";
    }
    return what;
}

QAction* AddCommand(QMenu& menu, const QString& text, int commandId, CBaseTemplateDlg& window) {
    QAction* action = menu.addAction(text);
    action->setData(commandId);
    QObject::connect(action, &QAction::triggered, &window,
                     [&window, commandId] { window.OnCommand(commandId); });
    return action;
}

}  // namespace

std::optional<DpiLayout> DpiAdjustment(int dpiX, int dpiY, QSize skinSize) {
    const int dpi = (dpiX + dpiY) / 2;
    if (dpi <= 96)
        return std::nullopt;
    const double heightFactor = dpi > 144 ? 1.39 : dpi > 120 ? 1.21 : 1.18;
    return DpiLayout{QRect(8, 11, 220, 180), QSize(static_cast<int>(skinSize.width() * 1.03),
                                                   static_cast<int>(skinSize.height() * heightFactor))};
}

CBaseTemplateDlg::CBaseTemplateDlg(MainWindowServices services, Settings& settings, QWidget* parent)
    : CSkinDialog(kBackgroundBitmap, parent),
      m_services(std::move(services)),
      m_settings(settings),
      m_applicationIcon(LoadIconResource(kApplicationIcon)) {
    setWindowTitle(QString::fromLatin1(kProgramTitle));
    // A window of its own on the task bar, with a minimise box but no maximise box.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    m_menuBar = new QMenuBar(this);
    BuildMenus();
    const int menuHeight = m_menuBar->sizeHint().height();
    m_menuBar->setGeometry(0, 0, kClientWidth, menuHeight);
    setFixedSize(kClientWidth, kClientHeight + menuHeight);
    SetSkinTop(menuHeight);

    // The word list exists before the session's engine, which fills it from its worker.
    m_list = new contextList(this);
    m_list->setObjectName(QStringLiteral("wordList"));
    m_timers = std::make_unique<QtTimerHost>();
    m_session = std::make_unique<PlaySession>(
        PlaySessionPlatform{m_services.desktop, m_services.capture, m_services.input, m_services.clock,
                            m_services.events, *m_timers},
        m_settings, *m_list, *this, m_services.programFolder,
        PlaySessionFrontEnd{[this] { return OwnWindows(); },
                            [this](Point screenPoint) { return IsAutoPlayButtonAt(screenPoint); }});
    m_display = new ZindleDisplay(this);
    m_display->setObjectName(QStringLiteral("statusDisplay"));
    SetClientRect(*m_display, kDisplayTemplateRect.x(), kDisplayTemplateRect.y(),
                  kDisplayTemplateRect.width(), kDisplayTemplateRect.height());

    m_tickerPlace = new QLabel(this);
    m_tickerPlace->hide();

    const QFont orderFont = ArialFont(11);
    for (auto [button, caption, name] :
         {std::tuple{&m_alphaButton, "Alpha", "alpha"}, std::tuple{&m_lengthButton, "Length", "length"},
          std::tuple{&m_randomButton, "Random", "random"}}) {
        *button = new QPushButton(QString::fromLatin1(caption), this);
        (*button)->setObjectName(QString::fromLatin1(name));
        (*button)->setFont(orderFont);
        (*button)->setAutoDefault(false);
        (*button)->setFocusPolicy(Qt::NoFocus);
        (*button)->resize(70, kOrderButtonTemplateHeight);
    }
    connect(m_alphaButton, &QPushButton::clicked, this, &CBaseTemplateDlg::OrderAlphabetically);
    connect(m_lengthButton, &QPushButton::clicked, this, &CBaseTemplateDlg::OrderByLength);
    connect(m_randomButton, &QPushButton::clicked, this, &CBaseTemplateDlg::OrderRandomly);

    m_support = std::make_unique<SupportComponent>(
        m_services.desktop, m_services.capture, [this](const std::string& url) { OpenUrl(url); },
        m_services.reportFolder, this);

    connect(&AutoPlayButton(), &QPushButton::clicked, this, [this] { Controller().ToggleAutoPlay(); });
    connect(&ShowHintButton(), &QPushButton::clicked, this, [this] { Controller().ShowHint(); });
    connect(&PlayHintButton(), &QPushButton::clicked, this, [this] { Controller().PlayHint(); });
    connect(&CollapseButton(), &QPushButton::clicked, this, &CBaseTemplateDlg::CollapseOrExpand);
    connect(m_list, &contextList::DoubleClicked, this, [this] { Controller().WordListDoubleClick(); });
    connect(this, &CSkinDialog::Command, this, &CBaseTemplateDlg::OnCommand);
}

CBaseTemplateDlg::~CBaseTemplateDlg() {
    // Nothing may paint from here on, and the session's timers and engine worker, which fills
    // the word list, are stopped while the list still exists.
    m_display->SetSource(nullptr);
    m_session.reset();
}

void CBaseTemplateDlg::Initialise() {
    // Expanded and the button pictures are the skinned base's (its constructor).
    setWindowIcon(m_applicationIcon);
    m_display->SetSource(this);
    m_list->SetColumnWidth(kWordListColumnWidth);
    const CConfig config(m_services.settingsPath);
    LoadSettings(config, m_settings);
    // A settings file that is there but not used leaves every option at its default: say why.
    if (const ReadFileStatus status = config.FileStatus();
        status != ReadFileStatus::Read && status != ReadFileStatus::Missing)
        ShowNotice(FileNotice("Settings file", status, kMaxSettingsFileBytes));
    ApplyTopmost();
    if (const std::optional<std::string> sound = StartupSoundPath(m_settings, m_services.programFolder)) {
        if (const ReadFileStatus status = m_sound.Play(*sound); status != ReadFileStatus::Read)
            ShowNotice(FileNotice("Sound file", status, kMaxSoundFileBytes));
    }
    if (m_settings.RandList)
        m_randomButton->setText(QStringLiteral("- Random -"));
    else if (m_settings.AlphaList)
        m_alphaButton->setText(QStringLiteral("- Alpha -"));
    else if (m_settings.LenList)
        m_lengthButton->setText(QStringLiteral("- Length -"));
    Controller().Statistics().ShowCounters();
    BuildTrayIcon();
    LayOut();
    const QScreen* shown = screen();
    if (shown)
        AdjustForDpi(static_cast<int>(std::lround(shown->logicalDotsPerInchX())),
                     static_cast<int>(std::lround(shown->logicalDotsPerInchY())));
    StartMainWindowTicker(m_ticker, m_services.input, this, m_tickerPlace->geometry(), m_services.tickerUrl);
    Controller().Start();
}

void CBaseTemplateDlg::BuildMenus() {
    QMenu* options = m_menuBar->addMenu(QStringLiteral("Options"));
    AddCommand(*options, QStringLiteral("Program options"), kProgramOptionsCommand, *this);
    options->addSeparator();
    AddCommand(*options, QStringLiteral("&Dictionary Editor"), kDictionaryEditorCommand, *this);
    options->addSeparator();
    AddCommand(*options, QStringLiteral("Request a feature"), kRequestFeatureCommand, *this);

    QMenu* rooms = m_menuBar->addMenu(QStringLiteral("Rooms"));
    AddCommand(*rooms, QStringLiteral("Pogo"), kRoomsCommand, *this);

    QMenu* help = m_menuBar->addMenu(QStringLiteral("Help"));
    AddCommand(*help, QStringLiteral("About Vexmora"), kAboutCommand, *this);
    help->addSeparator();
    AddCommand(*help, QStringLiteral("Website"), kWebsiteCommand, *this);
    AddCommand(*help, QStringLiteral("Instructions"), kInstructionsCommand, *this);
    help->addSeparator();
    AddCommand(*help, QStringLiteral("&Submit a bug report"), kBugReportCommand, *this);
}

void CBaseTemplateDlg::BuildTrayIcon() {
    if (m_trayIcon)
        return;
    m_trayMenu = new QMenu(this);
    AddCommand(*m_trayMenu, QStringLiteral("Restore"), kTrayRestoreCommand, *this);
    m_trayMenu->addSeparator();
    AddCommand(*m_trayMenu, QStringLiteral("Options"), kTrayOptionsCommand, *this);
    m_trayMenu->addSeparator();
    AddCommand(*m_trayMenu, QStringLiteral("Exit"), kExitCommand, *this);

    // Filled now, shown only when the window goes to the tray.
    m_trayIcon = new QSystemTrayIcon(m_applicationIcon, this);
    m_trayIcon->setToolTip(QString::fromLatin1(kProgramName));
    m_trayIcon->setContextMenu(m_trayMenu);
    connect(m_trayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::DoubleClick)
            RestoreFromTray();
    });
}

QSize CBaseTemplateDlg::ClientSize() const {
    return QSize(width(), height() - SkinTop());
}

void CBaseTemplateDlg::SetClientRect(QWidget& control, int x, int y, int width, int height) {
    control.setGeometry(x, y + SkinTop(), width, height);
}

QWidget* CBaseTemplateDlg::Control(int controlId) const {
    switch (controlId) {
        case kDisplayId:
            return m_display;
        case kTickerPlaceId:
            return m_tickerPlace;
        case kWordListId:
            return m_list;
        case kAlphaId:
            return m_alphaButton;
        case kLengthId:
            return m_lengthButton;
        case kRandomId:
            return m_randomButton;
        default:
            return const_cast<CBaseTemplateDlg*>(this)->Button(controlId);
    }
}

QRect CBaseTemplateDlg::ControlRect(int controlId) const {
    const QWidget* control = Control(controlId);
    return control ? control->geometry().translated(0, -SkinTop()) : QRect();
}

void CBaseTemplateDlg::LayOut() {
    const int w = ClientSize().width();
    const int h = ClientSize().height();
    SetClientRect(*m_tickerPlace, w - 75, h - 17, 71, 14);
    SetClientRect(ShowHintButton(), 10, 236, 100, 30);
    SetClientRect(PlayHintButton(), 10, 268, 100, 30);
    SetClientRect(AutoPlayButton(), 117, 236, 100, 30);
    SetClientRect(CollapseButton(), 117, 268, 100, 30);
    SetClientRect(*m_list, 8, 104, 211, 75);

    // The ordering buttons in a row directly above the list, worked out on window rectangles
    // (right and bottom outside) plus one, so that the three together span the list.
    const QRect list = ControlRect(kWordListId);
    const int listLeft = list.x();
    const int listTop = list.y();
    const int listRight = list.x() + list.width();
    const int rowHeight = m_alphaButton->height() + 1;
    const int rowWidth = listRight - listLeft + 1;
    const int third = rowWidth / 3;
    SetClientRect(*m_alphaButton, listLeft, listTop - rowHeight, third, rowHeight);
    SetClientRect(*m_lengthButton, listLeft + third, listTop - rowHeight, third, rowHeight);
    SetClientRect(*m_randomButton, listLeft + 2 * third, listTop - rowHeight, rowWidth - 2 * third - 1,
                  rowHeight);
}

void CBaseTemplateDlg::AdjustForDpi(int dpiX, int dpiY) {
    const QSize skin = LoadBitmapResource(kBackgroundBitmap).size();
    const std::optional<DpiLayout> layout = DpiAdjustment(dpiX, dpiY, skin);
    if (!layout)
        return;
    SetClientRect(*m_display, layout->display.x(), layout->display.y(), layout->display.width(),
                  layout->display.height());
    // The larger panel reaches under the list; the list and its buttons stay on top of it.
    m_display->lower();
    // Without the skin there is no size to take; a window of no size could not be used.
    if (!layout->window.isEmpty())
        setFixedSize(layout->window);
}

void CBaseTemplateDlg::CollapseOrExpand() {
    SetCollapseOffset(kCollapseDistance);
    const bool collapse = Expanded();
    const int shift = collapse ? -kCollapseDistance : kCollapseDistance;
    m_display->setVisible(!collapse);
    for (QWidget* button :
         {static_cast<QWidget*>(&AutoPlayButton()), static_cast<QWidget*>(&ShowHintButton()),
          static_cast<QWidget*>(&PlayHintButton()), static_cast<QWidget*>(&CollapseButton())})
        button->move(button->x(), button->y() + shift);
    setFixedSize(width(), height() + shift);
    if (collapse) {
        ShowHintButton().setEnabled(false);
        CollapseButton().setText(QStringLiteral("Expand"));
    } else {
        ShowHintButton().setEnabled(!Controller().AutoPlayOn());
        CollapseButton().setText(QStringLiteral("Collapse"));
    }
    SetExpanded(!collapse);
    ShowExpandedState(Expanded());
}

void CBaseTemplateDlg::SetListOrder(ListOrder order) {
    m_settings.RandList = order == ListOrder::Random;
    m_settings.AlphaList = order == ListOrder::Alphabetic;
    m_settings.LenList = order == ListOrder::Length;
    const CConfig config(m_services.settingsPath);
    config.WriteInt(kRandListKey.section, kRandListKey.key, m_settings.RandList ? 1 : 0);
    config.WriteInt(kAlphaListKey.section, kAlphaListKey.key, m_settings.AlphaList ? 1 : 0);
    config.WriteInt(kLenListKey.section, kLenListKey.key, m_settings.LenList ? 1 : 0);
    // The button of the order in use is marked with dashes.
    m_randomButton->setText(m_settings.RandList ? QStringLiteral("- Random -") : QStringLiteral("Random"));
    m_alphaButton->setText(m_settings.AlphaList ? QStringLiteral("- Alpha -") : QStringLiteral("Alpha"));
    m_lengthButton->setText(m_settings.LenList ? QStringLiteral("- Length -") : QStringLiteral("Length"));
}

void CBaseTemplateDlg::OrderAlphabetically() {
    m_settings.A_Ascend = !m_settings.A_Ascend;
    SetListOrder(ListOrder::Alphabetic);
    CConfig(m_services.settingsPath)
        .WriteInt(kAAscendKey.section, kAAscendKey.key, m_settings.A_Ascend ? 1 : 0);
    Moves().ResortWordList(/*alphabetic=*/true, /*withinLength=*/false);
}

void CBaseTemplateDlg::OrderByLength() {
    m_settings.L_Ascend = !m_settings.L_Ascend;
    SetListOrder(ListOrder::Length);
    CConfig(m_services.settingsPath)
        .WriteInt(kLAscendKey.section, kLAscendKey.key, m_settings.L_Ascend ? 1 : 0);
    // By length, and words of one length a to z whatever the alphabetic direction is.
    const bool alphaDescending = m_settings.A_Ascend;
    m_settings.A_Ascend = false;
    Moves().ResortWordList(/*alphabetic=*/false, /*withinLength=*/true);
    Moves().ResortWordList(/*alphabetic=*/true, /*withinLength=*/true);
    m_settings.A_Ascend = alphaDescending;
}

void CBaseTemplateDlg::OrderRandomly() {
    SetListOrder(ListOrder::Random);
    Moves().ShuffleWordList();
}

void CBaseTemplateDlg::OnCommand(int commandId) {
    switch (commandId) {
        case kProgramOptionsCommand:
        case kTrayOptionsCommand:
            ProgramOptions();
            break;
        case kDictionaryEditorCommand: {
            DictionaryEditor editor(m_settings, Moves().GetEngine(), CConfig(m_services.settingsPath), this);
            editor.exec();
            break;
        }
        case kRequestFeatureCommand:
            m_support->RequestFeature();
            break;
        case kAboutCommand: {
            CAboutDlg about([this](const std::string& url) { OpenUrl(url); }, this);
            about.exec();
            break;
        }
        case kWebsiteCommand:
            m_support->OpenWebsite();
            break;
        case kInstructionsCommand:
            m_support->OpenInstructions();
            break;
        case kBugReportCommand:
            m_support->SendBugReport(kBugReportOrigin, Screen().GameWindow());
            break;
        case kRoomsCommand:
            OpenUrl(GamePageUrl());
            break;
        case kTrayRestoreCommand:
            RestoreFromTray();
            break;
        case kExitCommand:
            close();
            break;
        case kDefinitionCommand:
            ShowDefinition();
            break;
        case kRemoveCommand:
            RemoveFromDictionary();
            break;
        default:
            break;
    }
}

void CBaseTemplateDlg::ProgramOptions() {
    CProgramOptions options(
        m_settings, CConfig(m_services.settingsPath), [this] { Moves().ForceSearch(); }, m_sound, this);
    if (auto* play = options.findChild<QAbstractButton*>(QStringLiteral("testSound")))
        play->setIcon(LoadIconResource(kSoundButtonIcon));
    if (auto* browse = options.findChild<QAbstractButton*>(QStringLiteral("browse")))
        browse->setIcon(LoadIconResource(kBrowseButtonIcon));
    if (options.exec() != QDialog::Accepted)
        return;
    // Options that could not be saved are already in m_settings; the file still has the old ones.
    if (options.Saved())
        LoadSettings(CConfig(m_services.settingsPath), m_settings);
    ApplyTopmost();
}

void CBaseTemplateDlg::ApplyTopmost() {
    const bool onTop = m_settings.AlwaysOnTop;
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop) {
        // Changing a window flag hides a shown window; show it again where it was.
        const bool wasShown = isVisible();
        setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        if (wasShown)
            show();
    }
    if (onTop && isVisible()) {
        raise();
        activateWindow();
    }
}

void CBaseTemplateDlg::ShowDefinition() {
    if (const std::optional<std::string> word = SelectedWord())
        OpenUrl(DictionarySearchUrl(*word));
}

void CBaseTemplateDlg::RemoveFromDictionary() {
    const int index = m_list->Selection();
    if (index < 0)
        return;
    // The dictionary is never changed under a running search.
    if (Moves().SearchRunning())
        return;
    Moves().RemoveWord(m_list->Text(index));
    m_list->DeleteAt(index);
    m_list->SetSelection(index);  // past the last word this selects nothing
}

void CBaseTemplateDlg::RestoreFromTray() {
    showNormal();
    if (m_trayIcon)
        m_trayIcon->hide();
    raise();
    activateWindow();
}

void CBaseTemplateDlg::HideToTray() {
    // Without a system tray the window stays minimised on the task bar, where the user can get
    // it back; hiding it would leave no way to.
    if (!m_trayIcon || !QSystemTrayIcon::isSystemTrayAvailable())
        return;
    hide();
    m_trayIcon->show();
}

bool CBaseTemplateDlg::TrayIconShown() const {
    return m_trayIcon && m_trayIcon->isVisible();
}

void CBaseTemplateDlg::changeEvent(QEvent* event) {
    CSkinDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        Controller().Minimized();
}

void CBaseTemplateDlg::closeEvent(QCloseEvent* event) {
    // Closing ends the program also while the window is hidden in the tray (Exit in the tray
    // menu), where a plain dialog would only accept the close and stay.
    event->accept();
    done(QDialog::Rejected);
}

void CBaseTemplateDlg::done(int result) {
    // Closing removes the tray icon first, whichever way the window is closed.
    if (m_trayIcon)
        m_trayIcon->hide();
    CSkinDialog::done(result);
}

void CBaseTemplateDlg::SetUrlOpener(UrlOpener opener) {
    m_urlOpener = std::move(opener);
}

void CBaseTemplateDlg::OpenUrl(const std::string& url) {
    if (m_urlOpener)
        m_urlOpener(url);
    else
        QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::StrictMode));
}

void CBaseTemplateDlg::SetStatusText(int slot, const std::string& text, bool repaint) {
    if (slot == PlayController::kActivitySlot) {
        if (const std::string* notice = CurrentNotice()) {
            CSkinDialog::SetStatusText(slot, *notice, repaint);
            return;
        }
    }
    CSkinDialog::SetStatusText(slot, text, repaint);
}

void CBaseTemplateDlg::ShowNotice(std::string text) {
    if (!CurrentNotice())
        m_noticeStartMs = m_services.clock.TickMs();
    m_notices.push_back(std::move(text));
    CSkinDialog::SetStatusText(PlayController::kActivitySlot, *CurrentNotice(), true);
}

const std::string* CBaseTemplateDlg::CurrentNotice() {
    // Unsigned, so that the tick counter's wrap-around does not matter.
    const std::uint32_t elapsed = m_services.clock.TickMs() - m_noticeStartMs;
    const std::size_t index = elapsed / kNoticeMs;
    if (index < m_notices.size())
        return &m_notices[index];
    m_notices.clear();
    return nullptr;
}

void CBaseTemplateDlg::ShowPlayingState(bool autoPlayOn) {
    CSkinDialog::ShowPlayingState(autoPlayOn);
}

void CBaseTemplateDlg::SetScreenState(const std::string& screenState) {
    m_display->SetScreenState(screenState);
}

void CBaseTemplateDlg::ShowMoves(const std::vector<int>& moveCodes) {
    m_display->ShowMoves(moveCodes);
}

std::optional<std::string> CBaseTemplateDlg::SelectedWord() const {
    const int index = m_list->Selection();
    if (index < 0)
        return std::nullopt;
    return m_list->Text(index);
}

bool CBaseTemplateDlg::BugReportFormOpen() const {
    return m_support->BugReportFormOpen();
}

const Bitmap* CBaseTemplateDlg::ProbeImage(int position) const {
    if (position < 0 || position >= GameScreen::kProbeCount)
        return nullptr;
    const std::optional<Bitmap>& image = Screen().ProbeImages()[static_cast<std::size_t>(position)];
    return image ? &*image : nullptr;
}

const Bitmap* CBaseTemplateDlg::BoardPicture() const {
    const std::optional<Bitmap>& picture = Screen().BoardPicture();
    return picture ? &*picture : nullptr;
}

Rect CBaseTemplateDlg::BoardPictureRect() const {
    return Screen().BoardPictureRect();
}

int CBaseTemplateDlg::ScreenKind() const {
    return Screen().ScreenKind();
}

bool CBaseTemplateDlg::AlwaysHint() const {
    return m_settings.AlwaysHint;
}

std::string CBaseTemplateDlg::HintWord() const {
    return Moves().HintWord();
}

Point CBaseTemplateDlg::PlayPoint() const {
    return Moves().PlayPoint();
}

std::vector<WindowId> CBaseTemplateDlg::OwnWindows() const {
    std::vector<WindowId> windows;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (const WId id = widget->internalWinId())
            windows.push_back(static_cast<WindowId>(id));
    }
    return windows;
}

bool CBaseTemplateDlg::IsAutoPlayButtonAt(Point screenPoint) const {
    // Screen points are device pixels; Qt places its widgets in logical ones.
    const qreal ratio = devicePixelRatioF();
    const QPoint logical(static_cast<int>(screenPoint.x / ratio), static_cast<int>(screenPoint.y / ratio));
    return QApplication::widgetAt(logical) == &const_cast<CBaseTemplateDlg*>(this)->AutoPlayButton();
}

}  // namespace vexmora
