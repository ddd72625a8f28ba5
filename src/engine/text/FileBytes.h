#pragma once
// The bytes of a file read whole and kept read-only: a regular file is mapped into
// memory, so a drawing of hundreds of megabytes is neither copied nor held twice;
// bytes made in memory are held as they are. Readers keep views into View() for as
// long as they keep the FileBytes.
//
// A mapped file that another program rewrites in place (rather than replacing it, as
// every save of ours does) changes under the mapping: Unchanged() tells, and whoever
// writes from the bytes asks it first.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class FileBytes {
public:
    // Raises FileError naming the path when it is not a regular file or cannot be read.
    static std::shared_ptr<const FileBytes> Map(const std::string& path);
    static std::shared_ptr<const FileBytes> Hold(std::string bytes);

    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    ~FileBytes();

    std::string_view View() const { return view_; }
    // False when the mapped file was written to or cut short since it was mapped.
    bool Unchanged() const;

private:
    FileBytes() = default;

    int fd_ = -1;
    long long modified_ = 0;  // modification time at mapping, in nanoseconds
    void* mapping_ = nullptr;
    std::size_t mappedSize_ = 0;
    std::string held_;
    std::string_view view_;
};

}  // namespace engine
