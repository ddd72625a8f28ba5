#include "engine/text/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/Errors.h"

namespace engine {

namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& tmp, const char* what, int err) {
    if (!tmp.empty()) ::unlink(tmp.c_str());
    throw FileError("Não foi possível gravar o arquivo " + path + (what ? std::string(" (") + what + ")" : "") + ": " +
                    std::strerror(err));
}

// A new empty temporary file beside the target; its name is left in tmp.
int OpenTemp(const std::string& path, std::string& tmp) {
    tmp = path + ".tmp-XXXXXX";
    int fd = mkstemp(tmp.data());
    if (fd < 0) Fail(path, {}, nullptr, errno);
    return fd;
}

// The one finishing step of every save: the temporary file reaches the disk with the
// usual permissions, then takes the target's name. Closes fd.
void FinishTemp(int fd, const std::string& tmp, const std::string& path) {
    if (::fchmod(fd, 0644) != 0 || ::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        Fail(path, tmp, "sincronização", err);
    }
    if (::close(fd) != 0) Fail(path, tmp, nullptr, errno);
    if (std::rename(tmp.c_str(), path.c_str()) != 0) Fail(path, tmp, nullptr, errno);
}

}  // namespace

void WriteFileAtomically(const std::string& path, std::string_view content) {
    std::string tmp;
    int fd = OpenTemp(path, tmp);
    const char* p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            Fail(path, tmp, "escrita", err);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    FinishTemp(fd, tmp, path);
}

void WriteFileAtomicallyThrough(const std::string& path,
                                const std::function<void(const std::string& tempPath)>& write) {
    std::string tmp;
    ::close(OpenTemp(path, tmp));
    try {
        write(tmp);
    } catch (...) {
        ::unlink(tmp.c_str());
        throw;
    }
    // The writer has closed its file; it is opened again only to reach the disk.
    int fd = ::open(tmp.c_str(), O_RDWR);
    if (fd < 0) Fail(path, tmp, "escrita", errno);
    FinishTemp(fd, tmp, path);
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FileError("Não foi possível abrir o arquivo " + path + ".");
    // Large drawings are read in one piece when the size is known (a string stream
    // copies them several times over); files of unknown size go through the stream.
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size > 0) {
        std::string content(static_cast<std::size_t>(size), '\0');
        in.seekg(0, std::ios::beg);
        in.read(content.data(), size);
        if (in.bad()) throw FileError("Erro ao ler o arquivo " + path + ".");
        content.resize(static_cast<std::size_t>(in.gcount()));
        return content;
    }
    in.clear();
    in.seekg(0, std::ios::beg);
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) throw FileError("Erro ao ler o arquivo " + path + ".");
    return ss.str();
}

}  // namespace engine
