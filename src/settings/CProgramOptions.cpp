#include "settings/CProgramOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <utility>

#include "files/ReadFile.h"
#include "settings/Paths.h"
#include "settings/SettingKeys.h"

namespace vexmora {
namespace {

// The layout is drawn in dialog units, a quarter of the font's average character width across
// and an eighth of its height down, so the dialog keeps its proportions with any font.
class DialogUnits {
public:
    explicit DialogUnits(const QFont& font) {
        const QFontMetrics metrics(font);
        const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        m_baseX = (metrics.horizontalAdvance(alphabet) / 26 + 1) / 2;
        m_baseY = metrics.height();
    }
    QRect Rect(int x, int y, int width, int height) const {
        return QRect(X(x), Y(y), X(x + width) - X(x), Y(y + height) - Y(y));
    }
    QSize Size(int width, int height) const { return QSize(X(width), Y(height)); }

private:
    int X(int units) const { return units * m_baseX / 4; }
    int Y(int units) const { return units * m_baseY / 8; }
    int m_baseX = 6;
    int m_baseY = 13;
};

// A control at its fixed place; the name lets tests find it.
template <typename Widget, typename... Args>
Widget* Place(QWidget* parent, QRect rect, const char* name, Args&&... args) {
    auto* widget = new Widget(std::forward<Args>(args)..., parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(rect);
    return widget;
}

std::string ToFileName(const QString& text) {
    return QFile::encodeName(text).toStdString();
}

QString FromFileName(const std::string& text) {
    return QFile::decodeName(QByteArray::fromStdString(text));
}

}  // namespace

CProgramOptions::CProgramOptions(Settings& settings, CConfig config, std::function<void()> forceSearch,
                                 SoundPlayer& sound, QWidget* parent)
    : QDialog(parent),
      m_settings(settings),
      m_config(std::move(config)),
      m_forceSearch(std::move(forceSearch)),
      m_sound(sound) {
    setWindowTitle(QStringLiteral("Program options"));
    const DialogUnits du(font());
    setFixedSize(du.Size(214, 151));

    // Group boxes first, so that the controls drawn over them stay on top.
    Place<QGroupBox>(this, du.Rect(7, 4, 98, 50), "generalGroup", QStringLiteral("General"));
    Place<QGroupBox>(this, du.Rect(111, 4, 96, 50), "autoPlayGroup", QStringLiteral("Auto play"));
    Place<QGroupBox>(this, du.Rect(7, 57, 200, 37), "soundGroup", QStringLiteral("Sound"));
    m_speedGroup = Place<QGroupBox>(this, du.Rect(7, 97, 200, 32), "speedGroup", QString());

    m_alwaysOnTop =
        Place<QCheckBox>(this, du.Rect(14, 16, 88, 10), "alwaysOnTop", QStringLiteral("Always on top"));
    m_alwaysHint =
        Place<QCheckBox>(this, du.Rect(14, 28, 88, 10), "alwaysHint", QStringLiteral("Always hint"));
    m_minimizeToTray =
        Place<QCheckBox>(this, du.Rect(14, 40, 88, 10), "minimizeToTray", QStringLiteral("Minimize to tray"));

    m_alwaysPlayAgain = Place<QCheckBox>(this, du.Rect(118, 16, 86, 10), "alwaysPlayAgain",
                                         QStringLiteral("Always play again"));
    Place<QLabel>(this, du.Rect(118, 33, 34, 8), "playTimeLabel", QStringLiteral("Play Time"));
    m_playTime = Place<QComboBox>(this, du.Rect(152, 30, 50, 13), "playTime");
    // The choice's index is the PlayTime setting.
    for (const int hours : kPlayTimeHours)
        m_playTime->addItem(QStringLiteral("%1 hour").arg(hours));
    m_playTime->addItem(QStringLiteral("Never Stop"));

    m_playSound = Place<QCheckBox>(this, du.Rect(14, 68, 120, 10), "playSound",
                                   QStringLiteral("Play sound on startup"));
    m_soundFile = Place<QLineEdit>(this, du.Rect(14, 79, 152, 13), "soundFile");
    auto* testSound = Place<QToolButton>(this, du.Rect(170, 79, 16, 13), "testSound");
    testSound->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    testSound->setIconSize(QSize(16, 16));
    testSound->setToolTip(QStringLiteral("Test sound"));
    auto* browse = Place<QToolButton>(this, du.Rect(188, 79, 16, 13), "browse");
    browse->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    browse->setIconSize(QSize(16, 16));
    browse->setToolTip(QStringLiteral("Browse"));
    m_testSoundButton = testSound;
    m_browseButton = browse;

    // A higher speed setting plays slower, hence "fast" at the low end.
    Place<QLabel>(this, du.Rect(14, 112, 18, 8), "fastLabel", QStringLiteral("fast"));
    m_speed = Place<QSlider>(this, du.Rect(34, 107, 146, 18), "speed", Qt::Horizontal);
    m_speed->setRange(kMinPlaySpeed, kMaxPlaySpeed);
    m_speed->setTickInterval(1);
    m_speed->setTickPosition(QSlider::TicksBelow);
    m_speed->setSingleStep(1);
    m_speed->setPageStep(1);
    auto* slow = Place<QLabel>(this, du.Rect(184, 112, 18, 8), "slowLabel", QStringLiteral("slow"));
    slow->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* defaults = Place<QPushButton>(this, du.Rect(7, 133, 50, 14), "defaults", QStringLiteral("Default"));
    auto* ok = Place<QPushButton>(this, du.Rect(103, 133, 50, 14), "ok", QStringLiteral("OK"));
    auto* cancel = Place<QPushButton>(this, du.Rect(157, 133, 50, 14), "cancel", QStringLiteral("Cancel"));
    ok->setDefault(true);

    connect(m_speed, &QSlider::valueChanged, this, &CProgramOptions::UpdateSpeedCaption);
    connect(m_playSound, &QCheckBox::clicked, this, &CProgramOptions::ApplySoundEnabling);
    connect(m_alwaysPlayAgain, &QCheckBox::clicked, this, &CProgramOptions::OnAlwaysPlayAgainClicked);
    connect(m_playTime, &QComboBox::activated, this, &CProgramOptions::OnPlayTimeChosen);
    connect(testSound, &QToolButton::clicked, this, &CProgramOptions::TestSound);
    connect(browse, &QToolButton::clicked, this, &CProgramOptions::Browse);
    connect(defaults, &QPushButton::clicked, this, &CProgramOptions::Defaults);
    connect(ok, &QPushButton::clicked, this, &CProgramOptions::Ok);
    connect(cancel, &QPushButton::clicked, this, &CProgramOptions::reject);

    Open(settings);
}

void CProgramOptions::Open(Settings& settings) {
    if (settings.PlaySpeed < kMinPlaySpeed || settings.PlaySpeed > kMaxPlaySpeed)
        settings.PlaySpeed = Settings().PlaySpeed;
    Show(settings);
}

void CProgramOptions::Show(const Settings& settings) {
    m_alwaysOnTop->setChecked(settings.AlwaysOnTop);
    m_alwaysHint->setChecked(settings.AlwaysHint);
    m_minimizeToTray->setChecked(settings.MinimizeToTray);
    m_alwaysPlayAgain->setChecked(settings.AlwaysPlayAgain);
    m_playSound->setChecked(settings.PlaySoundOnStart2);
    m_soundFile->setText(FromFileName(settings.SoundFile));
    // A PlayTime outside the choices leaves the box without a selection.
    m_playTime->setCurrentIndex(settings.PlayTime);
    m_speed->setValue(settings.PlaySpeed);
    UpdateSpeedCaption();
    ApplySoundEnabling();
    m_playTime->setEnabled(m_alwaysPlayAgain->isChecked());
}

void CProgramOptions::ApplySoundEnabling() {
    const bool enabled = m_playSound->isChecked();
    m_soundFile->setEnabled(enabled);
    m_testSoundButton->setEnabled(enabled);
    m_browseButton->setEnabled(enabled);
}

void CProgramOptions::OnAlwaysPlayAgainClicked(bool checked) {
    m_playTime->setEnabled(checked);
    // Without play-again the games stop at the first end-of-game screen, so no time limit.
    if (!checked)
        m_playTime->setCurrentIndex(kPlayTimeNeverStop);
}

void CProgramOptions::OnPlayTimeChosen() {
    // A play time means games follow one another until it runs out.
    m_alwaysPlayAgain->setChecked(true);
}

void CProgramOptions::UpdateSpeedCaption() {
    m_speedGroup->setTitle(QString::asprintf("Play Speed        %d  ", m_speed->value()));
}

void CProgramOptions::TestSound() {
    const QString soundFile = m_soundFile->text();
    if (!soundFile.isEmpty())
        m_sound.Play(FindSoundFile(ToFileName(soundFile), ProgramFolder()));
}

void CProgramOptions::Browse() {
    const QString current = FromFileName(FindSoundFile(ToFileName(m_soundFile->text()), ProgramFolder()));
    QFileDialog dialog(this, QStringLiteral("Open"));
    dialog.setObjectName(QStringLiteral("browseDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("wav"));
    dialog.setNameFilters({QStringLiteral("Sound files (*.wav)"), QStringLiteral("All files (*)")});
    const QFileInfo currentInfo(current);
    dialog.setDirectory(currentInfo.dir().exists() ? currentInfo.dir().path()
                                                   : FromFileName(ProgramFolder()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    m_soundFile->setText(dialog.selectedFiles().constFirst());
}

void CProgramOptions::Defaults() {
    // The defaults of a missing settings file: "Never Stop" and speed 4 among them. Nothing is
    // written until OK.
    Show(Settings());
}

void CProgramOptions::Ok() {
    Settings chosen = m_settings;
    chosen.PlaySpeed = m_speed->value();
    chosen.AlwaysHint = m_alwaysHint->isChecked();
    chosen.MinimizeToTray = m_minimizeToTray->isChecked();
    chosen.AlwaysOnTop = m_alwaysOnTop->isChecked();
    chosen.AlwaysPlayAgain = m_alwaysPlayAgain->isChecked();
    chosen.PlayTime = m_playTime->currentIndex();
    chosen.PlaySoundOnStart2 = m_playSound->isChecked();
    chosen.SoundFile = ToFileName(m_soundFile->text());

    // Each key is written at once, in this order; a failed write leaves that key as it was.
    m_saved = true;
    const auto writeInt = [this](const SettingKey& key, int value) {
        m_saved = m_config.WriteInt(key.section, key.key, value) && m_saved;
    };
    writeInt(kPlaySpeedKey, chosen.PlaySpeed);
    writeInt(kAlwaysHintKey, chosen.AlwaysHint ? 1 : 0);
    writeInt(kMinimizeToTrayKey, chosen.MinimizeToTray ? 1 : 0);
    writeInt(kAlwaysOnTopKey, chosen.AlwaysOnTop ? 1 : 0);
    writeInt(kAlwaysPlayAgainKey, chosen.AlwaysPlayAgain ? 1 : 0);
    writeInt(kPlayTimeKey, chosen.PlayTime);
    writeInt(kPlaySoundOnStart2Key, chosen.PlaySoundOnStart2 ? 1 : 0);
    m_saved = m_config.WriteString(kSoundFileKey.section, kSoundFileKey.key, chosen.SoundFile) && m_saved;
    if (!m_saved) {
        CorrectSettings(chosen);
        m_settings = chosen;
        // A file the program does not use (too large, not a regular file, unreadable) is left alone.
        const ReadFileStatus status = m_config.FileStatus();
        const QString why =
            status == ReadFileStatus::Read || status == ReadFileStatus::Missing
                ? QStringLiteral("is the disk full or the folder read-only?")
                : QStringLiteral("the file is %1, so Vexmora does not use it; remove it to start afresh")
                      .arg(QString::fromStdString(DescribeReadFailure(status, kMaxSettingsFileBytes)));
        QMessageBox::warning(
            this, windowTitle(),
            QStringLiteral("The options could not be saved to %1 (%2). They apply until Vexmora ends.")
                .arg(FromFileName(m_config.Path()), why));
    }
    if (m_forceSearch)
        m_forceSearch();
    accept();
}

}  // namespace vexmora
