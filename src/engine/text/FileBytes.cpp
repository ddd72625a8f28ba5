/*
 * Holds a file's bytes read-only behind a shared pointer. Map maps a regular file and keeps its
 * descriptor, size and modification time so that Unchanged can compare them later, and it falls
 * back to Hold, which owns a string in memory. View points into either, and the destructor unmaps
 * and closes.
 */
#include "engine/text/FileBytes.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/text/AtomicFile.h"

namespace engine {
namespace {

long long ModifiedAt(const struct stat& st) {
    return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

}  // namespace

std::shared_ptr<const FileBytes> FileBytes::Map(const std::string& path) {
    const int fd = OpenRegularFile(path);
    struct stat st;
    void* mapping = MAP_FAILED;
    std::size_t size = 0;
    // mmap refuses a zero-length mapping, so empty files skip it.
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        size = static_cast<std::size_t>(st.st_size);
        mapping = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    }
    // An empty file, or one the system will not map, is read the ordinary way.
    if (mapping == MAP_FAILED) {
        ::close(fd);
        return Hold(ReadWholeFile(path));
    }
    ::madvise(mapping, size, MADV_SEQUENTIAL);
    std::shared_ptr<FileBytes> bytes(new FileBytes);
    bytes->fd_ = fd;  // kept open to tell later whether the file changed
    bytes->modified_ = ModifiedAt(st);
    bytes->mapping_ = mapping;
    bytes->mappedSize_ = size;
    bytes->view_ = std::string_view(static_cast<const char*>(mapping), size);
    return bytes;
}

std::shared_ptr<const FileBytes> FileBytes::Hold(std::string bytes) {
    std::shared_ptr<FileBytes> held(new FileBytes);
    held->held_ = std::move(bytes);
    // The view points into held_, which stays put because a FileBytes cannot be copied and lives
    // in its shared pointer.
    held->view_ = held->held_;
    return held;
}

bool FileBytes::Unchanged() const {
    // Held bytes have no file behind them.
    if (fd_ < 0) return true;
    struct stat st;
    return ::fstat(fd_, &st) == 0 && static_cast<std::size_t>(st.st_size) == mappedSize_ && ModifiedAt(st) == modified_;
}

FileBytes::~FileBytes() {
    if (mapping_) ::munmap(mapping_, mappedSize_);
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
