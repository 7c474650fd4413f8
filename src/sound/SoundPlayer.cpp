#include "sound/SoundPlayer.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace vexmora {

SoundPlayer::SoundPlayer() = default;

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::Play(const std::string& path) {
    const QString file = QString::fromStdString(path);
    if (!QFileInfo(file).isFile())
        return;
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
}

}  // namespace vexmora
