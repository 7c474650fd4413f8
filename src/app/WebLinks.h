#pragma once

#include <string>
#include <string_view>

namespace vexmora {

// The web addresses the program opens in the user's browser. The sites are chosen when the
// program is built (CMake cache variables); only the paths are fixed here.

// The maker's web site, its root page.
std::string MakerSiteUrl();
// The maker's support page.
std::string SupportPageUrl();
// The maker's instructions for the program.
std::string InstructionsUrl();
// Where users ask for a new feature.
std::string FeatureRequestUrl();
// The maker's support e-mail address, shown in the About box.
std::string SupportEmail();
// The game's page on the game site.
std::string GamePageUrl();
// The web dictionary's search page for a word; the word is percent-encoded (RFC 3986: every
// byte but the unreserved A-Z a-z 0-9 - . _ ~ becomes %XX), so no word can change the address.
std::string DictionarySearchUrl(std::string_view word);
// The same, against any dictionary site (no trailing slash), for tests.
std::string DictionarySearchUrl(std::string_view site, std::string_view word);

}  // namespace vexmora
