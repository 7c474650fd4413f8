#include "settings/IniFile.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace vexmora {
namespace {

constexpr std::size_t kNoPosition = std::string::npos;

// One line of the text: [begin, end) is its content without the line break, next is where the
// following line starts (the text's size for the last line).
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t next = 0;
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool NamesMatch(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

bool IsQuote(char c) {
    return c == '"' || c == '\'';
}

bool IsQuoted(std::string_view text) {
    return text.size() >= 2 && IsQuote(text.front()) && text.front() == text.back();
}

// A UTF-8 byte-order mark, which some editors put at the start of a file; it is no part of the
// first line.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::size_t TextStart(std::string_view text) {
    return text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
}

// Calls visit(line) for each line in order until it returns false. Lines end with LF, CR LF or
// a lone CR (old Mac files).
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
    std::size_t begin = TextStart(text);
    while (begin < text.size()) {
        const std::size_t lineEnd = text.find_first_of("\r\n", begin);
        Line line;
        line.begin = begin;
        line.end = lineEnd == kNoPosition ? text.size() : lineEnd;
        line.next = line.end;
        if (line.next < text.size())
            line.next += text.compare(line.next, 2, "\r\n") == 0 ? 2 : 1;
        if (!visit(line))
            return;
        begin = line.next;
    }
}

// The text's line break, from its first line: LF unless that line ends with CR LF or a lone CR.
std::string_view LineBreakOf(std::string_view text) {
    const std::size_t lineEnd = text.find_first_of("\r\n");
    if (lineEnd == kNoPosition || text[lineEnd] == '\n')
        return "\n";
    return text.compare(lineEnd, 2, "\r\n") == 0 ? std::string_view("\r\n") : std::string_view("\r");
}

// The name of a "[name]" line, or nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view content) {
    content = Trim(content);
    if (content.empty() || content.front() != '[')
        return std::nullopt;
    content.remove_prefix(1);
    return Trim(content.substr(0, content.find(']')));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> ParseKeyLine(std::string_view content) {
    const std::size_t equals = content.find('=');
    if (equals == kNoPosition)
        return std::nullopt;
    return KeyLine{Trim(content.substr(0, equals)), content.substr(equals + 1)};
}

// A stored value as the reader sees it: cut at a NUL byte, without surrounding blanks, and
// without one pair of matching quotes.
std::string DecodeValue(std::string_view stored) {
    stored = Trim(stored.substr(0, stored.find('\0')));
    if (IsQuoted(stored))
        stored = stored.substr(1, stored.size() - 2);
    return std::string(stored);
}

// The stored form of a value that DecodeValue turns back into the value.
std::string EncodeValue(std::string_view value) {
    const bool needsQuotes =
        !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) || IsQuoted(value));
    if (!needsQuotes)
        return std::string(value);
    return '"' + std::string(value) + '"';
}

bool HasLineBreakOrNul(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != kNoPosition;
}

// Where a key is, or where it would go.
struct Location {
    std::optional<Line> keyLine;  // the key's line, when the key exists
    std::size_t sectionEnd =
        kNoPosition;  // after the section's last non-blank line; none without the section
};

Location Locate(std::string_view text, std::string_view section, std::string_view key) {
    Location location;
    bool inSection = false;
    ForEachLine(text, [&](const Line& line) {
        const std::string_view content = text.substr(line.begin, line.end - line.begin);
        if (const auto name = SectionName(content)) {
            // Only the first section of a name counts; the next header ends it.
            if (inSection)
                return false;
            inSection = location.sectionEnd == kNoPosition && NamesMatch(*name, section);
            if (inSection)
                location.sectionEnd = line.next;
            return true;
        }
        if (!inSection)
            return true;
        const auto keyLine = ParseKeyLine(content);
        if (keyLine && NamesMatch(keyLine->key, key)) {
            location.keyLine = line;
            return false;
        }
        if (!Trim(content).empty())
            location.sectionEnd = line.next;
        return true;
    });
    return location;
}

}  // namespace

IniFile::IniFile(std::string text) : m_text(std::move(text)) {}

std::optional<std::string> IniFile::Find(std::string_view section, std::string_view key) const {
    const Location location = Locate(m_text, section, key);
    if (!location.keyLine)
        return std::nullopt;
    const Line& line = *location.keyLine;
    const std::string_view content = std::string_view(m_text).substr(line.begin, line.end - line.begin);
    return DecodeValue(ParseKeyLine(content)->value);
}

bool IniFile::CanWrite(std::string_view section, std::string_view key, std::string_view value) {
    if (HasLineBreakOrNul(section) || HasLineBreakOrNul(key) || HasLineBreakOrNul(value))
        return false;
    if (section.empty() || Trim(section) != section || section.find(']') != kNoPosition)
        return false;
    return !key.empty() && Trim(key) == key && key.find('=') == kNoPosition && key.front() != '[';
}

bool IniFile::Set(std::string_view section, std::string_view key, std::string_view value) {
    if (!CanWrite(section, key, value))
        return false;
    const std::string keyLine = std::string(key) + '=' + EncodeValue(value);
    const Location location = Locate(m_text, section, key);
    if (location.keyLine) {
        m_text.replace(location.keyLine->begin, location.keyLine->end - location.keyLine->begin, keyLine);
        return true;
    }

    const std::string_view lineBreak = LineBreakOf(m_text);
    std::size_t insertAt = location.sectionEnd;
    std::string insertion;
    if (insertAt == kNoPosition) {
        insertAt = m_text.size();
        insertion = '[' + std::string(section) + ']' + std::string(lineBreak);
    }
    // The line before may be the last of a text that does not end with a line break. A carriage
    // return there already ends the line; in a CR LF file it gets its line feed.
    if (insertAt > TextStart(m_text) && m_text[insertAt - 1] != '\n') {
        if (m_text[insertAt - 1] != '\r')
            insertion.insert(0, lineBreak);
        else if (lineBreak == "\r\n")
            insertion.insert(0, "\n");
    }
    insertion += keyLine;
    insertion += lineBreak;
    m_text.insert(insertAt, insertion);
    return true;
}

}  // namespace vexmora
