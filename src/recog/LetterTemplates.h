#pragma once

#include <span>

namespace vexmora {

// Template set keys of the letter and digit templates.
inline constexpr int kTemplateSetDigits = 2003;       // digits, not read by the program
inline constexpr int kTemplateSetTokens = 2001;       // the number of tokens on the end screen
inline constexpr int kTemplateSetTileLetters = 2004;  // the letters on the tiles
// Closes each set in the table.
inline constexpr int kTemplateSetEnd = 2000;

// The template table: sets 2003, 2001 and 2004 one after another. Each set is its key, the
// greatest number of run mismatches and of row-length mismatches it accepts, its templates, and
// 2000. A template is a run profile (runs of each row, each row closed by 0) ending in its
// character's code: -9999 for '0', -1 ... -9 for '1' ... '9', minus the character code of a letter.
std::span<const int> LetterTemplates();

}  // namespace vexmora
