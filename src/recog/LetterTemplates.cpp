// The template table of the letter recogniser. Templates are captured from the game with the
// recogniser's learning mode (vexmora-cli learn); this file may be rewritten by that tooling.
#include "recog/LetterTemplates.h"

namespace vexmora {
namespace {

// clang-format off
constexpr int kLetterTemplates[] = {
    // Set 2003: digits.
    2003, 2, 0,
    2000,
    // Set 2001: the number of tokens on the end screen.
    2001, 2, 0,
    // '7', 9 rows x 7 columns
    1, 5, 1, 0, 5, 1, 1, 0, 4, 1, 2, 0, 3, 2, 2, 0, 3, 1, 3, 0, 3, 1, 3, 0, 2, 1, 4, 0, 2, 1, 4, 0,
    2, 1, 4, 0, -7,
    2000,
    // Set 2004: tile letters.
    2004, 2, 0,
    // 'i', 22 rows x 4 columns
    2, 1, 1, 0, 1, 2, 1, 0, 2, 1, 1, 0, 2, 1, 1, 0, 2, 1, 1, 0, 2, 1, 1, 0, 2, 1, 1, 0, 2, 1, 1, 0,
    2, 1, 1, 0, 2, 1, 1, 0, 2, 1, 1, 0, 1, 2, 1, 0, 2, 1, 1, 0, 2, 1, 1, 0, 2, 1, 1, 0, 2, 1, 1, 0,
    1, 2, 1, 0, 2, 1, 1, 0, 2, 1, 1, 0, 2, 1, 1, 0, 2, 1, 1, 0, 2, 1, 1, 0, -105,
    2000,
};
// clang-format on

}  // namespace

std::span<const int> LetterTemplates() {
    return kLetterTemplates;
}

}  // namespace vexmora
