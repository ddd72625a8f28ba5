#pragma once
// The suite's files are read whole and walked line by line without copying (LF, CR LF
// and CR alone end a line alike): a line is a view into the buffer, fields are sliced from it by 1-based byte position (in
// Windows-1252 one byte is one character) and decoded to UTF-8 only when kept.
#include <cstring>
#include <string>
#include <string_view>

#include "engine/text/Encoding.h"
#include "engine/text/Lines.h"

namespace engine {

class FixedLines {
public:
    explicit FixedLines(std::string_view bytes) : cursor_(bytes) {}

    // The next line without its line end; false at the end. A last line without a line
    // end still counts; an empty file has no lines.
    bool Next(std::string_view& line) {
        if (!cursor_.Next(line)) return false;
        ++number_;
        return true;
    }

    // 1-based number of the line last returned by Next.
    int Number() const { return number_; }

    // Characters pos .. pos + len - 1 (1-based); shorter or empty past the line's end.
    static std::string_view Field(std::string_view line, std::size_t pos, std::size_t len) {
        if (pos < 1 || pos > line.size()) return {};
        return line.substr(pos - 1, len);
    }

    // Leading and trailing blanks removed, without copying.
    static std::string_view TrimView(std::string_view s) {
        auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
        while (!s.empty() && blank(s.front())) s.remove_prefix(1);
        while (!s.empty() && blank(s.back())) s.remove_suffix(1);
        return s;
    }

    // Windows-1252 bytes as UTF-8; plain ASCII is copied as is.
    static std::string Decode(std::string_view raw) {
        for (char c : raw)
            if (static_cast<unsigned char>(c) >= 0x80) return Cp1252ToUtf8(raw);
        return std::string(raw);
    }

private:
    LineCursor cursor_;
    int number_ = 0;
};

}  // namespace engine
