#pragma once

#include <string>
#include <vector>

#include "game/MoveCodes.h"
#include "platform/Geometry.h"

namespace vexmora {

// What the play controller needs of the word engine: the next move for a screen reading, and
// the state of the search that move may have started on the engine's worker. The flags are
// written by the worker; each read returns a whole value. Called on the user-interface thread.
class MoveSource {
public:
    virtual ~MoveSource() = default;

    // Decides the next move for a 15-character screen state; may start the worker (then
    // SearchRunning is true on return). Returns at once.
    virtual MoveCodes NextMove(const std::string& screenState) = 0;
    // The worker is loading the dictionary or searching.
    virtual bool SearchRunning() const = 0;
    // The word list file has been loaded.
    virtual bool DictionaryLoaded() const = 0;
    // The last load could not open or read the word list file.
    virtual bool DictionaryMissing() const = 0;
    // (-1, -1) nothing to play, (1111, 1111) words are listed, else a window point to click.
    virtual Point PlayPoint() const = 0;
};

}  // namespace vexmora
