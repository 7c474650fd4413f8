#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vexmora {

// The text of an INI file, read and edited the way the Windows private-profile functions treat
// it, so that files written by either side read the same:
// - "[name]" lines open sections; "name=value" lines inside a section are keys. Section and key
//   names match without regard to ASCII case; the first matching section and, inside it, the
//   first matching key count. Names keep every character but surrounding blanks (the settings
//   keys end in a colon: "PlaySpeed:=4").
// - Values lose their surrounding blanks and then one pair of matching quotes around them, and
//   end at a NUL byte. Set() quotes a value that would otherwise change on reading, so every
//   value it accepts reads back as written.
// - Lines outside sections, lines without '=', comments and unknown keys are never touched by
//   Set(): it edits or inserts exactly one line. New lines use the file's line ending.
// - Lines end with LF, CR LF or a lone CR; a UTF-8 byte-order mark at the start is skipped (and
//   kept).
class IniFile {
public:
    explicit IniFile(std::string text = {});

    // The value of key in section, or nothing when the section or the key is missing.
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;

    // Replaces the key's line, or adds it at the end of its section, or appends the section with
    // the key at the end of the text. False (text unchanged) when CanWrite() is false.
    bool Set(std::string_view section, std::string_view key, std::string_view value);

    // Whether a section, key and value can be written so that they read back unchanged: no line
    // breaks or NUL bytes anywhere, a non-empty section without ']', a non-empty key without '='
    // that does not start with '[', and neither name with surrounding blanks.
    static bool CanWrite(std::string_view section, std::string_view key, std::string_view value);

    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

}  // namespace vexmora
