#include "app/WebLinks.h"

namespace vexmora {
namespace {

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size() * 3);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (Unreserved(c)) {
            encoded += ch;
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0x0F];
        }
    }
    return encoded;
}

}  // namespace

std::string MakerSiteUrl() {
    return VEXMORA_MAKER_SITE "/";
}

std::string SupportPageUrl() {
    return VEXMORA_MAKER_SITE "/contact-support.php";
}

std::string InstructionsUrl() {
    return VEXMORA_MAKER_SITE "/instructions/";
}

std::string FeatureRequestUrl() {
    return VEXMORA_MAKER_SITE "/contact-support.php?topic=feature-request";
}

std::string SupportEmail() {
    return VEXMORA_SUPPORT_EMAIL;
}

std::string GamePageUrl() {
    return VEXMORA_GAME_SITE "/games/wordjong";
}

std::string DictionarySearchUrl(std::string_view word) {
    return DictionarySearchUrl(VEXMORA_DICTIONARY_SITE, word);
}

std::string DictionarySearchUrl(std::string_view site, std::string_view word) {
    std::string url(site);
    url += "/search?q=";
    url += PercentEncode(word);
    return url;
}

}  // namespace vexmora
