#include "words/WordOrder.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "words/DictionaryStore.h"

namespace vexmora {
namespace {

std::string Lower(std::string_view word) {
    std::string lower(word);
    for (char& c : lower)
        c = LowerByte(c);
    return lower;
}

int Length(std::string_view text) {
    return static_cast<int>(text.size());
}

}  // namespace

int CompareText(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    const int bytes = common == 0 ? 0 : std::memcmp(a.data(), b.data(), common);
    if (bytes != 0)
        return bytes;
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

WordOrder::WordOrder(const ListMode& mode, RandomSource& random)
    : m_mode(mode),
      m_kind(mode.alphaList  ? Kind::Alpha
             : mode.lenList  ? Kind::Length
             : mode.randList ? Kind::Random
                             : Kind::Alpha),
      m_random(random) {}

bool WordOrder::GoesBefore(const std::string& item, std::string_view lowerWord) const {
    if (m_kind == Kind::Alpha) {
        const int c = CompareText(item, lowerWord);
        return m_mode.alphaDescending ? c <= 0 : c >= 0;
    }
    const int d = Length(item) - Length(lowerWord);
    if (d == 0)
        return CompareText(item, lowerWord) >= 0;
    return m_mode.longestFirst ? d < 0 : d > 0;
}

void WordOrder::Insert(std::string_view storedWord) {
    std::size_t place = m_items.size();
    if (m_kind == Kind::Random) {
        if (!m_items.empty()) {
            m_random.Reseed();
            place = static_cast<std::size_t>(m_random.Next()) % m_items.size();
        }
    } else {
        const std::string lower = Lower(storedWord);
        const auto before = [&](const std::string& item) { return !GoesBefore(item, lower); };
        const auto at = m_sorted ? std::partition_point(m_items.begin(), m_items.end(), before)
                                 : std::find_if_not(m_items.begin(), m_items.end(), before);
        place = static_cast<std::size_t>(at - m_items.begin());
        m_sorted = m_sorted && lower == storedWord;
    }
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(place), std::string(storedWord));
}

std::vector<std::string> WordOrder::Finish() && {
    if (m_mode.randList)
        ShuffleWords(m_items, m_random);
    return std::move(m_items);
}

void ShuffleWords(std::vector<std::string>& items, RandomSource& random) {
    random.Reseed();
    const std::size_t count = items.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::string text = std::move(items[i]);
        const auto draw = static_cast<std::size_t>(random.Next());
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(draw % count), std::move(text));
    }
}

void ResortWords(std::vector<std::string>& items, bool alphabetic, bool withinLength, bool alphaDescending,
                 bool longestFirst) {
    const std::size_t count = items.size();
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t j = i + 1; j < count; ++j) {
            const std::string& a = items[i];
            const std::string& b = items[j];
            bool swap = false;
            if (alphabetic && (!withinLength || a.size() == b.size())) {
                const int c = CompareText(a, b);
                swap = alphaDescending ? c < 0 : c > 0;
            } else if (!alphabetic && withinLength) {
                const int d = Length(a) - Length(b);
                swap = longestFirst ? d < 0 : d > 0;
            }
            if (swap)
                std::swap(items[i], items[j]);
        }
    }
}

int CountConsonants(std::string_view word) {
    static constexpr auto kConsonant = [] {
        std::array<bool, 256> table{};
        for (const char c : std::string_view("bcdfghjklmnpqrstvwxyz"))
            table[static_cast<unsigned char>(c)] = true;
        return table;
    }();
    int count = 0;
    for (const char c : word)
        count += kConsonant[static_cast<unsigned char>(c)];
    return count;
}

std::string ChooseHintWord(const std::vector<std::string>& items) {
    std::string best;
    int bestCount = 0;
    for (const std::string& word : items) {
        const int count = CountConsonants(word);
        if (count > bestCount || (count == bestCount && best.size() < word.size())) {
            best = word;
            bestCount = count;
        }
    }
    return best;
}

}  // namespace vexmora
