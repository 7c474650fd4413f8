#pragma once

#include <string>

#include "platform/Bitmap.h"
#include "platform/Geometry.h"

namespace vexmora {

// What the status display reads from the screen reader, the word engine and the settings at
// the moment it works out a move or paints. The main window implements it over GameScreen,
// Engine and Settings; the display only reads, on the user-interface thread.
class DisplaySource {
public:
    virtual ~DisplaySource() = default;

    // Picture taken of probe position 0..14, or null when none has been taken yet.
    virtual const Bitmap* ProbeImage(int position) const = 0;
    // Picture of the middle of the playing field, or null when there is none.
    virtual const Bitmap* BoardPicture() const = 0;
    // Where that picture was taken: left, top, right, bottom, all inclusive, window coordinates.
    virtual Rect BoardPictureRect() const = 0;
    // Which landmark located the game area (0..5; 1 is the main game screen).
    virtual int ScreenKind() const = 0;
    // The AlwaysHint setting: the hint word is shown and the arrow blinks only when set.
    virtual bool AlwaysHint() const = 0;
    // The word to show on the main game screen.
    virtual std::string HintWord() const = 0;
    // Target of the play move, window coordinates: (-1, -1) nothing, (1111, 1111) words listed.
    virtual Point PlayPoint() const = 0;
};

}  // namespace vexmora
