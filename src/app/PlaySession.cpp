#include "app/PlaySession.h"

#include "platform/TimerHost.h"
#include "settings/Settings.h"
#include "words/DictionaryStore.h"

namespace vexmora {

PlaySession::PlaySession(PlaySessionPlatform platform, Settings& settings, WordList& wordList,
                         PlayDisplay& display, std::string programFolder, PlaySessionFrontEnd frontEnd)
    : m_timers(platform.timers),
      m_settings(settings),
      m_programFolder(std::move(programFolder)),
      m_engine(
          settings, wordList, [this] { return m_screen.BoardText(); },
          [this] { return DictionaryFilePath(m_settings.Dictionary, m_programFolder); },
          [this] { return m_screen.FallbackPoints(); }),
      m_screen(platform.desktop, platform.capture, platform.input, platform.clock, platform.events),
      m_gameAccess(m_screen, platform.input, std::move(frontEnd.ownWindows),
                   std::move(frontEnd.isAutoPlayButtonAt)),
      m_controller(m_gameAccess, m_engine, display, platform.timers, platform.clock, settings) {
    PlayFlags flags;
    flags.autoPlayOn = [this] { return m_controller.AutoPlayOn(); };
    flags.playHintPending = [this] { return m_controller.PlayHintPending(); };
    flags.alwaysPlayAgain = [this] { return m_settings.AlwaysPlayAgain; };
    flags.playPoint = [this] { return m_engine.PlayPoint(); };
    flags.playSpeed = [this] { return m_settings.PlaySpeed; };
    m_screen.SetPlayFlags(std::move(flags));
    m_screen.SetWordList(&wordList);
    m_timers.SetHandler([this](int timerId) { m_controller.OnTimer(timerId); });
}

PlaySession::~PlaySession() {
    // Nothing may tick from here on; the members then go controller first, engine last.
    m_timers.SetHandler(nullptr);
}

}  // namespace vexmora
