#include "sound/SoundPlayer.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace vexmora {
namespace {

// What ReadFileWithin would say of the file, from its directory entry, without reading it: the
// player reads it itself.
ReadFileStatus CheckSoundFile(const QFileInfo& file) {
    if (!file.exists())
        return ReadFileStatus::Missing;
    if (!file.isFile())
        return ReadFileStatus::NotRegularFile;
    if (!file.isReadable())
        return ReadFileStatus::Unreadable;
    if (file.size() < 0 || static_cast<unsigned long long>(file.size()) > kMaxSoundFileBytes)
        return ReadFileStatus::TooLarge;
    return ReadFileStatus::Read;
}

}  // namespace

SoundPlayer::SoundPlayer() = default;

SoundPlayer::~SoundPlayer() = default;

ReadFileStatus SoundPlayer::Play(const std::string& path) {
    const QString file = QString::fromStdString(path);
    const ReadFileStatus status = CheckSoundFile(QFileInfo(file));
    if (status != ReadFileStatus::Read)
        return status;
    // A fresh effect per sound: changing the source of a playing effect may keep the old sound.
    m_effect = std::make_unique<QSoundEffect>();
    m_effect->setSource(QUrl::fromLocalFile(file));
    // The effect loads the file in the background; play once it is ready. A file that does not
    // decode reaches the error status instead and plays nothing.
    QSoundEffect* effect = m_effect.get();
    QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
        if (effect->status() == QSoundEffect::Ready)
            effect->play();
    });
    if (effect->status() == QSoundEffect::Ready)
        effect->play();
    return status;
}

}  // namespace vexmora
