#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <string>

#include "settings/CConfig.h"
#include "settings/CProgramOptions.h"
#include "support/RenderAndKeep.h"
#include "support/TempFolder.h"

namespace vexmora {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

class ProgramOptionsTest : public ::testing::Test {
protected:
    // A dialog over m_settings that writes to m_path and counts its search requests.
    std::unique_ptr<CProgramOptions> MakeDialog() {
        return std::make_unique<CProgramOptions>(
            m_settings, CConfig(m_path), [this] { ++m_searchesForced; }, m_sound);
    }

    template <typename Widget>
    static Widget* Find(const CProgramOptions& dialog, const char* name) {
        auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Presses OK, answers the message box it opens and returns the box's text.
    static QString OkAndReadTheWarning(const CProgramOptions& dialog) {
        QString warning;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            warning = box->text();
            box->accept();
        });
        Find<QPushButton>(dialog, "ok")->click();
        return warning;
    }

    TempFolder m_folder;
    std::string m_path = m_folder.File("Korrimet.ini");
    Settings m_settings;
    int m_searchesForced = 0;
    SoundPlayer m_sound;
};

TEST_F(ProgramOptionsTest, Open_ShowsTheSettingsWithBothEnablingRules) {
    struct Case {
        const char* name;
        Settings settings;
        int expectedSpeed;
    };
    Settings custom;
    custom.PlaySoundOnStart2 = true;
    custom.AlwaysPlayAgain = false;
    custom.PlayTime = 2;
    custom.PlaySpeed = 0;
    custom.AlwaysOnTop = false;
    custom.SoundFile = "sounds/ding.wav";
    Settings fast;
    fast.PlaySpeed = 10;
    const Case cases[] = {{"defaults", Settings(), 4}, {"custom", custom, 4}, {"fastest", fast, 10}};
    for (const Case& c : cases) {
        m_settings = c.settings;
        const auto dialog = MakeDialog();
        EXPECT_EQ(m_settings.PlaySpeed, c.expectedSpeed) << c.name << ": corrected in memory";
        EXPECT_EQ(Find<QCheckBox>(*dialog, "alwaysOnTop")->isChecked(), c.settings.AlwaysOnTop) << c.name;
        EXPECT_EQ(Find<QLineEdit>(*dialog, "soundFile")->text().toStdString(), c.settings.SoundFile)
            << c.name;
        for (const char* sound : {"soundFile", "testSound", "browse"})
            EXPECT_EQ(Find<QWidget>(*dialog, sound)->isEnabled(), c.settings.PlaySoundOnStart2)
                << c.name << sound;
        const auto* playTime = Find<QComboBox>(*dialog, "playTime");
        EXPECT_EQ(playTime->isEnabled(), c.settings.AlwaysPlayAgain) << c.name;
        EXPECT_EQ(playTime->currentIndex(), c.settings.PlayTime) << c.name;
        EXPECT_EQ(Find<QSlider>(*dialog, "speed")->value(), c.expectedSpeed) << c.name;
        EXPECT_EQ(Find<QGroupBox>(*dialog, "speedGroup")->title(),
                  QString::asprintf("Play Speed        %d  ", c.expectedSpeed))
            << c.name;
    }
}

TEST_F(ProgramOptionsTest, AlwaysPlayAgain_UncheckingChoosesNeverStopAndDisablesPlayTime) {
    m_settings.PlayTime = 2;
    const auto dialog = MakeDialog();
    auto* playAgain = Find<QCheckBox>(*dialog, "alwaysPlayAgain");
    const auto* playTime = Find<QComboBox>(*dialog, "playTime");
    ASSERT_TRUE(playTime->isEnabled());

    playAgain->click();
    EXPECT_FALSE(playTime->isEnabled());
    EXPECT_EQ(playTime->currentText(), "Never Stop");

    playAgain->click();
    EXPECT_TRUE(playTime->isEnabled());
    EXPECT_EQ(playTime->currentText(), "Never Stop");
}

TEST_F(ProgramOptionsTest, PlaySound_EnablesTheSoundControls) {
    const auto dialog = MakeDialog();
    auto* playSound = Find<QCheckBox>(*dialog, "playSound");
    for (const bool expected : {true, false}) {
        playSound->click();
        for (const char* sound : {"soundFile", "testSound", "browse"})
            EXPECT_EQ(Find<QWidget>(*dialog, sound)->isEnabled(), expected) << sound;
    }
}

TEST_F(ProgramOptionsTest, DefaultsThenCancel_ChangesNothing) {
    const std::string before = "[SPEED]\nPlaySpeed:=9\n[GENERAL]\nAlwaysOnTop:=0\n";
    WriteBytes(m_path, before);
    m_settings.PlaySpeed = 9;
    m_settings.AlwaysOnTop = false;
    m_settings.PlaySoundOnStart2 = true;
    m_settings.PlayTime = 1;
    const Settings inMemory = m_settings;
    const auto dialog = MakeDialog();

    Find<QPushButton>(*dialog, "defaults")->click();
    EXPECT_TRUE(Find<QCheckBox>(*dialog, "alwaysOnTop")->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(*dialog, "playSound")->isChecked());
    EXPECT_FALSE(Find<QLineEdit>(*dialog, "soundFile")->isEnabled());
    EXPECT_EQ(Find<QLineEdit>(*dialog, "soundFile")->text(), "Korrimet.wav");
    EXPECT_EQ(Find<QComboBox>(*dialog, "playTime")->currentText(), "Never Stop");
    EXPECT_EQ(Find<QSlider>(*dialog, "speed")->value(), 4);
    EXPECT_EQ(Find<QGroupBox>(*dialog, "speedGroup")->title(), "Play Speed        4  ");
    EXPECT_EQ(ReadBytes(m_path), before) << "Default writes nothing";

    Find<QPushButton>(*dialog, "cancel")->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(ReadBytes(m_path), before);
    EXPECT_TRUE(m_settings == inMemory);
    EXPECT_EQ(m_searchesForced, 0);
}

TEST_F(ProgramOptionsTest, Ok_WritesTheKeysInOrderAndForcesASearch) {
    WriteBytes(m_path, "; kept\n[GENERAL]\nDictionary:=my.dat\n[MINE]\nx=1\n");
    const auto dialog = MakeDialog();
    auto* speed = Find<QSlider>(*dialog, "speed");
    speed->setFocus();
    for (int step = 0; step < 3; ++step)
        QTest::keyClick(speed, Qt::Key_Right);
    ASSERT_EQ(speed->value(), 7);
    EXPECT_EQ(Find<QGroupBox>(*dialog, "speedGroup")->title(), "Play Speed        7  ");
    Find<QCheckBox>(*dialog, "minimizeToTray")->click();
    Find<QComboBox>(*dialog, "playTime")->setCurrentIndex(3);
    Find<QCheckBox>(*dialog, "playSound")->click();
    Find<QLineEdit>(*dialog, "soundFile")->setText("/snd/ding dong.wav");

    Find<QPushButton>(*dialog, "ok")->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(m_searchesForced, 1);
    EXPECT_EQ(
        ReadBytes(m_path),
        "; "
        "kept\n[GENERAL]\nDictionary:=my.dat\nAlwaysHint:=1\nMinimizeToTray:=1\nAlwaysOnTop:=1\n[MINE]\nx=1\n"
        "[SPEED]\nPlaySpeed:=7\n[AUTO-PLAY]\nAlwaysPlayAgain:=1\nPlayTime:=3\n"
        "[SOUND]\nPlaySoundOnStart2:=1\nSoundFile:=/snd/ding dong.wav\n");
    EXPECT_TRUE(dialog->Saved());
    EXPECT_EQ(m_settings, Settings()) << "memory changes only through the caller's LoadSettings";
}

TEST_F(ProgramOptionsTest, Ok_SettingsThatCannotBeWrittenAreSaidAndKeptInMemory) {
    // A settings file below a regular file can be written by nobody, root included.
    WriteBytes(m_folder.File("not-a-folder"), "x");
    m_path = m_folder.File("not-a-folder/Korrimet.ini");
    const auto dialog = MakeDialog();
    Find<QSlider>(*dialog, "speed")->setValue(9);
    Find<QCheckBox>(*dialog, "minimizeToTray")->click();
    Find<QComboBox>(*dialog, "playTime")->setCurrentIndex(2);
    Find<QLineEdit>(*dialog, "soundFile")->setText("/snd/bell.wav");

    const QString warning = OkAndReadTheWarning(*dialog);
    EXPECT_TRUE(warning.contains(QStringLiteral("could not be saved"))) << warning.toStdString();
    EXPECT_TRUE(warning.contains(QString::fromStdString(m_path))) << warning.toStdString();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->Saved());
    EXPECT_EQ(m_searchesForced, 1);

    Settings expected;
    expected.PlaySpeed = 9;
    expected.MinimizeToTray = true;
    expected.PlayTime = 2;
    expected.SoundFile = "/snd/bell.wav";
    EXPECT_EQ(m_settings, expected);
}

TEST_F(ProgramOptionsTest, Ok_ASettingsFileOverOneMebibyteIsLeftAsItWasAndTheWarningSaysWhy) {
    // A stray file where the settings should be: not read, never replaced, and quickly refused.
    std::string stray = "[SPEED]\r\nPlaySpeed:=2\r\n";
    stray.resize((std::size_t{1} << 20) + 1, ';');
    WriteBytes(m_path, stray);
    const auto dialog = MakeDialog();
    Find<QSlider>(*dialog, "speed")->setValue(9);

    const QString warning = OkAndReadTheWarning(*dialog);
    EXPECT_TRUE(warning.contains(QStringLiteral("too large (more than 1 MiB)"))) << warning.toStdString();
    EXPECT_FALSE(dialog->Saved());
    EXPECT_TRUE(ReadBytes(m_path) == stray) << "the stray file was changed";
    EXPECT_EQ(m_settings.PlaySpeed, 9) << "the options apply until the program ends";
}

TEST_F(ProgramOptionsTest, Browse_PutsTheChosenFileIntoTheSoundFile) {
    const std::string chosen = m_folder.File("chime.wav");
    WriteBytes(chosen, "RIFF");
    m_settings.PlaySoundOnStart2 = true;
    const auto dialog = MakeDialog();
    bool answered = false;
    QTimer::singleShot(0, [&] {
        auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (files == nullptr)
            return;
        answered = true;
        files->selectFile(QString::fromStdString(chosen));
        static_cast<QDialog*>(files)->accept();
    });
    Find<QToolButton>(*dialog, "browse")->click();
    EXPECT_TRUE(answered);
    EXPECT_EQ(Find<QLineEdit>(*dialog, "soundFile")->text().toStdString(), chosen);
}

TEST_F(ProgramOptionsTest, RendersAsAnImage) {
    m_settings.PlaySoundOnStart2 = true;
    m_settings.PlaySpeed = 6;
    m_settings.PlayTime = 3;
    const auto dialog = MakeDialog();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    const QString file = QStringLiteral(VEXMORA_TEST_OUTPUT "/program-options.png");
    test::RenderAndKeep(*dialog, file);
    EXPECT_GT(QImage(file).width(), 200);
}

}  // namespace
}  // namespace vexmora
