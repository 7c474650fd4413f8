#include "app/EngineMoveSource.h"

#include "words/Engine.h"

namespace vexmora {

EngineMoveSource::EngineMoveSource(const Settings& settings, WordList& list, TextSource boardText,
                                   TextSource dictionaryPath, PointsSource fallbackPoints)
    : m_fallbackPoints(std::move(fallbackPoints)),
      m_engine(std::make_unique<Engine>(settings, list, std::move(boardText), std::move(dictionaryPath))) {}

EngineMoveSource::~EngineMoveSource() = default;

MoveCodes EngineMoveSource::NextMove(const std::string& screenState) {
    // The engine picks among the screen's fallback points itself; hand it the latest ones.
    m_engine->SetFallbackPoints(m_fallbackPoints());
    return m_engine->NextMove(screenState);
}

bool EngineMoveSource::SearchRunning() const {
    return m_engine->SearchRunning();
}

bool EngineMoveSource::DictionaryLoaded() const {
    return m_engine->DictionaryLoaded();
}

bool EngineMoveSource::DictionaryMissing() const {
    return m_engine->DictionaryMissing();
}

Point EngineMoveSource::PlayPoint() const {
    return m_engine->PlayPoint();
}

std::string EngineMoveSource::HintWord() const {
    return m_engine->HintWord();
}

void EngineMoveSource::ResortWordList(bool alphabetic, bool withinLength) {
    m_engine->ResortWordList(alphabetic, withinLength);
}

void EngineMoveSource::ShuffleWordList() {
    m_engine->ShuffleWordList();
}

bool EngineMoveSource::RemoveWord(const std::string& word) {
    if (m_engine->SearchRunning())
        return false;
    m_engine->Remove(word);
    return m_engine->Save(std::string());
}

void EngineMoveSource::ForceSearch() {
    m_engine->ForceSearch();
}

}  // namespace vexmora
