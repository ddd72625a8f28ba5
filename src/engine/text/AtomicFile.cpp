#include "engine/text/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <random>

#include "engine/Errors.h"
#include "engine/text/TemporaryFiles.h"

namespace engine {
namespace {

// What a path that is no regular file is, for the message that refuses it.
const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "é uma pasta";
    if (S_ISCHR(mode)) return "é um dispositivo de caracteres";
    if (S_ISBLK(mode)) return "é um dispositivo de blocos";
    if (S_ISFIFO(mode)) return "é um FIFO";
    if (S_ISSOCK(mode)) return "é um socket";
    return "é um arquivo especial";
}

std::string NotRegular(mode_t mode) { return std::string("não é um arquivo comum (") + KindOf(mode) + ")"; }

// The folder part of a path, with its slash ("" for a bare name).
std::string FolderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

[[noreturn]] void WriteFailure(const std::string& path, const std::string& why) {
    throw FileError("Não foi possível gravar o arquivo " + path + ": " + why + ".");
}

// The file a save replaces: the path itself, or what its chain of links ends at (which
// need not exist yet).
std::string FollowLinks(const std::string& path) {
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
        if (n < 0) WriteFailure(path, DescribeErrno(errno));
        if (static_cast<std::size_t>(n) >= target.size()) WriteFailure(path, DescribeErrno(ENAMETOOLONG));
        target.resize(static_cast<std::size_t>(n));
        current = target.starts_with('/') ? target : FolderOf(current) + target;
    }
    WriteFailure(path, DescribeErrno(ELOOP));
}

constexpr const char kTemporaryMark[] = ".tmp-";
constexpr char kTemporaryLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kTemporaryRandom = 6;

// When this program started: a temporary file older than that is no save in progress
// of ours.
const struct timespec kStarted = [] {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
}();

bool Before(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// Whether `name` is "<target name>.tmp-" and six of our letters.
bool IsTemporaryOf(std::string_view name, std::string_view targetName) {
    const std::size_t head = targetName.size() + sizeof kTemporaryMark - 1;
    if (name.size() != head + kTemporaryRandom || !name.starts_with(targetName) ||
        name.substr(targetName.size(), sizeof kTemporaryMark - 1) != kTemporaryMark)
        return false;
    return name.substr(head).find_first_not_of(kTemporaryLetters) == std::string_view::npos;
}

// The temporary files of earlier saves of `target` that a crash (or a kill that could
// not be caught) left beside it: regular files of our pattern, older than this
// program. A save in progress in this program is newer and stays.
void RemoveLeftTemporaries(const std::string& target) {
    const std::string folder = FolderOf(target);
    const std::string targetName = target.substr(folder.size());
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return;
    while (const dirent* e = ::readdir(dir)) {
        if (!IsTemporaryOf(e->d_name, targetName)) continue;
        struct stat st;
        if (::fstatat(::dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            Before(st.st_mtim, kStarted))
            ::unlinkat(::dirfd(dir), e->d_name, 0);
    }
    ::closedir(dir);
}

// A temporary file beside `target`, created exclusively with the given mode (less the
// umask); its name is returned through `name`.
int CreateTemporary(const std::string& target, mode_t mode, std::string& name) {
    static std::atomic<unsigned> counter{0};
    std::mt19937_64 random(static_cast<std::uint64_t>(std::time(nullptr)) ^
                           (static_cast<std::uint64_t>(::getpid()) << 20) ^ counter.fetch_add(1));
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = target + kTemporaryMark;
        for (std::size_t i = 0; i < kTemporaryRandom; ++i)
            name += kTemporaryLetters[random() % (sizeof kTemporaryLetters - 1)];
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        // Known from now on: a signal that ends the program removes it.
        if (fd >= 0) TemporaryFiles::Register(name);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Where a save goes, checked before anything is written: the file a link leads to, and
// whether it exists (with its permissions and owner) or is a new name.
struct SaveTarget {
    std::string path;    // as the caller named it, for messages
    std::string target;  // the file that is replaced
    std::string folder;  // its folder, with its slash ("" for the current one)
    bool exists = false;
    struct stat st {};
};

SaveTarget CheckSaveTarget(const std::string& path) {
    if (path.empty()) throw FileError("Não foi possível gravar: nenhum nome de arquivo foi informado.");
    SaveTarget t;
    t.path = path;
    t.target = FollowLinks(path);
    t.exists = ::stat(t.target.c_str(), &t.st) == 0;
    if (!t.exists && errno != ENOENT) WriteFailure(path, DescribeErrno(errno));
    if (t.exists) {
        if (!S_ISREG(t.st.st_mode)) WriteFailure(path, NotRegular(t.st.st_mode));
        // Root passes every permission check: a file nobody may write is refused anyway.
        if ((t.st.st_mode & 0222) == 0) WriteFailure(path, "o arquivo é somente leitura");
        if (::access(t.target.c_str(), W_OK) != 0)
            WriteFailure(path, errno == EACCES ? "o arquivo é somente leitura para este usuário" : DescribeErrno(errno));
    }
    t.folder = FolderOf(t.target);
    if (::access(t.folder.empty() ? "." : t.folder.c_str(), W_OK | X_OK) != 0) {
        const std::string shown =
            t.folder.empty() ? "atual" : t.folder.size() > 1 ? t.folder.substr(0, t.folder.size() - 1) : t.folder;
        WriteFailure(path, errno == ENOENT ? "a pasta " + shown + " não existe" : DescribeErrno(errno) + " na pasta " + shown);
    }
    return t;
}

// Removes the temporary file and raises the error of the step that failed.
[[noreturn]] void TemporaryFailure(const SaveTarget& t, const std::string& tmp, int fd, const char* step, int err) {
    if (fd >= 0) ::close(fd);
    ::unlink(tmp.c_str());
    TemporaryFiles::Forget(tmp);
    WriteFailure(t.path, std::string(step) + ": " + DescribeErrno(err));
}

// The one finishing step of every save: the temporary file takes the permissions (and
// owner) of the file it replaces, reaches the disk, then takes the target's name.
// Closes fd.
void FinishTemporary(const SaveTarget& t, const std::string& tmp, int fd) {
    if (t.exists) {
        // The owner first: changing it may clear the set-id bits that fchmod restores.
        if (::fchown(fd, t.st.st_uid, t.st.st_gid) != 0) {
            // Only root may give a file away; the group may still be kept.
            [[maybe_unused]] int ignored = ::fchown(fd, static_cast<uid_t>(-1), t.st.st_gid);
        }
        if (::fchmod(fd, t.st.st_mode & 07777) != 0) TemporaryFailure(t, tmp, fd, "erro ao manter as permissões", errno);
    }
    if (::fsync(fd) != 0) TemporaryFailure(t, tmp, fd, "erro na sincronização com o disco", errno);
    if (::close(fd) != 0) TemporaryFailure(t, tmp, -1, "erro ao fechar o arquivo", errno);
    if (std::rename(tmp.c_str(), t.target.c_str()) != 0)
        TemporaryFailure(t, tmp, -1, "erro ao substituir o arquivo", errno);
    TemporaryFiles::Forget(tmp);
    // The rename itself reaches the disk with the folder.
    int dirFd = ::open(t.folder.empty() ? "." : t.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

// A new temporary file beside the target: private until finished when it replaces a
// file, with the usual permissions (0666 less the umask) when it makes a new one.
int OpenTemporary(const SaveTarget& t, std::string& tmp) {
    RemoveLeftTemporaries(t.target);
    int fd = CreateTemporary(t.target, t.exists ? 0600 : 0666, tmp);
    if (fd < 0) WriteFailure(t.path, DescribeErrno(errno));
    return fd;
}

}  // namespace

void WriteFileAtomically(const std::string& path, std::string_view content) {
    const SaveTarget t = CheckSaveTarget(path);
    std::string tmp;
    const int fd = OpenTemporary(t, tmp);
    const char* p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            TemporaryFailure(t, tmp, fd, "erro na escrita", errno);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    FinishTemporary(t, tmp, fd);
}

void WriteFileAtomicallyThrough(const std::string& path,
                                const std::function<void(const std::string& tempPath)>& write) {
    const SaveTarget t = CheckSaveTarget(path);
    std::string tmp;
    ::close(OpenTemporary(t, tmp));
    try {
        write(tmp);
    } catch (...) {
        ::unlink(tmp.c_str());
        TemporaryFiles::Forget(tmp);
        throw;
    }
    // The writer has closed its file; it is opened again only to reach the disk.
    int fd = ::open(tmp.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) TemporaryFailure(t, tmp, -1, "erro na escrita", errno);
    FinishTemporary(t, tmp, fd);
}

std::string RegularFileProblem(const std::string& path) {
    if (path.empty()) return "não foi informado";
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return errno == ENOENT ? "não existe" : "não pode ser lido: " + DescribeErrno(errno);
    if (!S_ISREG(st.st_mode)) return NotRegular(st.st_mode);
    return {};
}

int OpenRegularFile(const std::string& path) {
    // Looked at before it is opened: opening some devices already does something.
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        throw FileError("Não foi possível abrir o arquivo " + path + ": " + DescribeErrno(errno) + ".");
    if (!S_ISREG(st.st_mode)) throw FileError("O caminho " + path + " " + NotRegular(st.st_mode) + ".");
    // Without blocking, should a FIFO have taken its place since.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) throw FileError("Não foi possível abrir o arquivo " + path + ": " + DescribeErrno(errno) + ".");
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw FileError("O caminho " + path + " " + NotRegular(st.st_mode) + ".");
    }
    return fd;
}

std::string ReadWholeFile(const std::string& path) {
    const int fd = OpenRegularFile(path);
    std::string content;
    try {
        auto readSome = [&](char* into, std::size_t room) -> std::size_t {
            for (;;) {
                ssize_t n = ::read(fd, into, room);
                if (n >= 0) return static_cast<std::size_t>(n);
                if (errno != EINTR)
                    throw FileError("Erro ao ler o arquivo " + path + ": " + DescribeErrno(errno) + ".");
            }
        };
        // Read in one piece when the size is known; a file that grows meanwhile is read
        // on to its end.
        struct stat st;
        std::size_t expected = ::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
        content.resize(expected);
        std::size_t used = 0;
        while (used < expected) {
            std::size_t n = readSome(content.data() + used, expected - used);
            if (n == 0) break;
            used += n;
        }
        content.resize(used);
        char buffer[65536];
        while (std::size_t n = readSome(buffer, sizeof buffer)) content.append(buffer, n);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    return content;
}

}  // namespace engine
