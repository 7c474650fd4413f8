#pragma once

#include <QFont>

namespace vexmora {

// Arial at a size in pixels, as the program's windows draw their texts. Glyphs sit on whole
// pixels (full hinting): each letter is then rasterised and cached once, where fractional
// positions would cache it again for every position it is drawn at, and Qt's glyph cache kept
// growing for minutes of play as hint words and counters moved.
QFont ArialFont(int pixelSize);

}  // namespace vexmora
