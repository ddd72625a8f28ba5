#pragma once
// Lines of a text read whole, without copying: LF, CR LF and a CR alone all end a
// line, so a file keeps its lines whatever system wrote it. Every reader of line-based
// files walks its buffer with this.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace engine {

class LineCursor {
public:
    explicit LineCursor(std::string_view bytes, std::size_t offset = 0) : bytes_(bytes), pos_(offset) {}

    // The next line without its line end; false at the end of the bytes. A last line
    // without a line end still counts; an empty text has no lines.
    bool Next(std::string_view& line) {
        const std::size_t size = bytes_.size();
        if (pos_ >= size) return false;
        // Where the next LF and the next CR are is remembered: a file that has only one
        // kind of line end is searched for the other once, not on every line.
        if (lf_ == kUnknown || lf_ < pos_) lf_ = Find('\n');
        if (cr_ == kUnknown || cr_ < pos_) cr_ = Find('\r');
        const std::size_t end = std::min(lf_, cr_);
        line = bytes_.substr(pos_, end - pos_);
        if (end >= size) pos_ = size;
        else if (end == cr_ && end + 1 < size && bytes_[end + 1] == '\n') pos_ = end + 2;
        else pos_ = end + 1;
        return true;
    }

    // Offset where the next line starts.
    std::size_t Offset() const { return pos_; }

private:
    static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);

    std::size_t Find(char c) const {
        const void* hit = std::memchr(bytes_.data() + pos_, c, bytes_.size() - pos_);
        return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - bytes_.data()) : bytes_.size();
    }

    std::string_view bytes_;
    std::size_t pos_;
    std::size_t lf_ = kUnknown;
    std::size_t cr_ = kUnknown;
};

// The line end the text's first line ends with ("\n" when it has none), for the lines
// a save adds to it.
inline std::string_view FirstLineEnd(std::string_view bytes) {
    std::size_t at = bytes.find_first_of("\r\n");
    if (at == std::string_view::npos || bytes[at] == '\n') return "\n";
    return at + 1 < bytes.size() && bytes[at + 1] == '\n' ? "\r\n" : "\r";
}

}  // namespace engine
