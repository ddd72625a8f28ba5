// Saving only onto regular files (links followed, permissions kept, what may not be
// written refused), reading only regular files, and the Portuguese texts for system
// errors and for values quoted from files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "engine/Errors.h"
#include "engine/text/AtomicFile.h"
#include "engine/text/TemporaryFiles.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "quant-arquivo-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempFolder() {
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

void Put(const std::string& path, const std::string& text, mode_t mode = 0644) {
    std::ofstream(path, std::ios::binary) << text;
    ::chmod(path.c_str(), mode);
}

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st.st_mode;
}

// The message of the FileError the call raises, or "" when it raises none.
template <class F>
std::string FileErrorOf(F&& call) {
    try {
        call();
    } catch (const FileError& e) {
        return e.what();
    }
    return "";
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(AtomicFile, RefusesWhatIsNoRegularFileAndLeavesItAsItWas) {
    TempFolder dir;
    const std::string fifo = dir.File("fila"), folder = dir.File("pasta"), socket = dir.File("soquete");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    fs::create_directory(folder);
    int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", socket.c_str());
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    struct Case {
        std::string path, kind;
        bool (*still)(mode_t);
    };
    const Case cases[] = {
        {"/dev/null", "é um dispositivo de caracteres", [](mode_t m) { return S_ISCHR(m); }},
        {fifo, "é um FIFO", [](mode_t m) { return S_ISFIFO(m); }},
        {folder, "é uma pasta", [](mode_t m) { return S_ISDIR(m); }},
        {socket, "é um socket", [](mode_t m) { return S_ISSOCK(m); }},
    };
    for (const Case& c : cases) {
        const std::string writing = FileErrorOf([&] { WriteFileAtomically(c.path, "conteúdo"); });
        EXPECT_EQ(writing, "Não foi possível gravar o arquivo " + c.path + ": não é um arquivo comum (" + c.kind + ").");
        EXPECT_TRUE(c.still(ModeOf(c.path))) << c.path << " was replaced";
        // Reading one returns at once, without blocking on the FIFO or reading the device.
        const std::string reading = FileErrorOf([&] { ReadWholeFile(c.path); });
        EXPECT_TRUE(Contains(reading, "O caminho " + c.path + " não é um arquivo comum (" + c.kind)) << reading;
        EXPECT_TRUE(Contains(RegularFileProblem(c.path), "não é um arquivo comum")) << c.path;
    }
    ::close(s);
    EXPECT_TRUE(fs::is_empty(folder));
    for (const auto& entry : fs::directory_iterator(dir.File("")))
        EXPECT_FALSE(Contains(entry.path().filename().string(), ".tmp-")) << "temporary file left behind";
}

TEST(AtomicFile, FollowsALinkAndKeepsItALink) {
    TempFolder dir;
    fs::create_directory(dir.File("dados"));
    Put(dir.File("dados/alvo.dxf"), "antigo", 0640);
    fs::create_symlink("dados/alvo.dxf", dir.File("link.dxf"));  // relative to the link's folder
    fs::create_symlink(dir.File("link.dxf"), dir.File("link2.dxf"));  // a chain of two

    WriteFileAtomically(dir.File("link2.dxf"), "novo");
    EXPECT_TRUE(S_ISLNK(ModeOf(dir.File("link.dxf"))));
    EXPECT_TRUE(S_ISLNK(ModeOf(dir.File("link2.dxf"))));
    EXPECT_EQ(ReadWholeFile(dir.File("dados/alvo.dxf")), "novo");
    EXPECT_EQ(ModeOf(dir.File("dados/alvo.dxf")) & 07777, 0640u);

    // A link to a name that does not exist yet makes that file.
    fs::create_symlink("dados/novo.dxf", dir.File("pendente.dxf"));
    WriteFileAtomically(dir.File("pendente.dxf"), "criado");
    EXPECT_TRUE(S_ISLNK(ModeOf(dir.File("pendente.dxf"))));
    EXPECT_EQ(ReadWholeFile(dir.File("dados/novo.dxf")), "criado");

    // A link to a device is refused like the device.
    fs::create_symlink("/dev/null", dir.File("nulo"));
    EXPECT_TRUE(Contains(FileErrorOf([&] { WriteFileAtomically(dir.File("nulo"), "x"); }), "dispositivo"));
    EXPECT_TRUE(S_ISCHR(ModeOf("/dev/null")));
    fs::create_symlink("/dev/zero", dir.File("zeros"));
    EXPECT_TRUE(Contains(FileErrorOf([&] { ReadWholeFile(dir.File("zeros")); }), "não é um arquivo comum"));
}

TEST(AtomicFile, KeepsPermissionsAndRefusesAReadOnlyFile) {
    TempFolder dir;
    const std::string secret = dir.File("segredo.dxf");
    Put(secret, "antes", 0600);
    WriteFileAtomically(secret, "depois");
    EXPECT_EQ(ModeOf(secret) & 07777, 0600u);
    EXPECT_EQ(ReadWholeFile(secret), "depois");

    // No write bit for anyone: refused even to root, and left unchanged.
    const std::string locked = dir.File("travado.dxf");
    Put(locked, "original", 0444);
    EXPECT_EQ(FileErrorOf([&] { WriteFileAtomically(locked, "outro"); }),
              "Não foi possível gravar o arquivo " + locked + ": o arquivo é somente leitura.");
    EXPECT_EQ(ReadWholeFile(locked), "original");
    EXPECT_EQ(ModeOf(locked) & 07777, 0444u);

    // A new file: 0666 less the umask.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    WriteFileAtomically(dir.File("novo.dxf"), "x");
    EXPECT_EQ(ModeOf(dir.File("novo.dxf")) & 07777, 0666u & ~mask);

    // A folder that does not exist.
    EXPECT_EQ(FileErrorOf([&] { WriteFileAtomically(dir.File("nada/x.dxf"), "x"); }),
              "Não foi possível gravar o arquivo " + dir.File("nada/x.dxf") + ": a pasta " + dir.File("nada") +
                  " não existe.");
}

TEST(AtomicFile, ReadingNamesThePathAndSaysWhyInPortuguese) {
    TempFolder dir;
    EXPECT_EQ(FileErrorOf([&] { ReadWholeFile(dir.File("falta.ini")); }),
              "Não foi possível abrir o arquivo " + dir.File("falta.ini") + ": o arquivo não existe.");
    EXPECT_EQ(RegularFileProblem(dir.File("falta.ini")), "não existe");
    EXPECT_EQ(FileErrorOf([&] { ReadWholeFile(dir.File("falta.ini/x")); }),
              "Não foi possível abrir o arquivo " + dir.File("falta.ini/x") + ": o arquivo não existe.");
    Put(dir.File("a.txt"), std::string("um\0dois", 7));
    EXPECT_EQ(ReadWholeFile(dir.File("a.txt")), std::string("um\0dois", 7));
    EXPECT_EQ(RegularFileProblem(dir.File("a.txt")), "");
}

TEST(Errors, SystemErrorsAndExceptionsInPortuguese) {
    EXPECT_EQ(DescribeErrno(ENOENT), "o arquivo não existe");
    EXPECT_EQ(DescribeErrno(EACCES), "permissão negada");
    EXPECT_EQ(DescribeErrno(EPERM), "permissão negada");
    EXPECT_EQ(DescribeErrno(ENOSPC), "disco cheio");
    EXPECT_EQ(DescribeErrno(9999), "erro de sistema 9999");

    EXPECT_EQ(DescribeException(std::bad_alloc()).rfind("Memória insuficiente", 0), 0u);
    const std::string fsText = DescribeException(
        fs::filesystem_error("ignored", "/tmp/a b", std::make_error_code(std::errc::no_such_file_or_directory)));
    EXPECT_EQ(fsText, "Erro no sistema de arquivos em /tmp/a b: o arquivo não existe.");
    EXPECT_EQ(DescribeException(std::system_error(std::make_error_code(std::errc::permission_denied))),
              "Erro do sistema: permissão negada.");
    EXPECT_EQ(DescribeException(FileError("Mensagem própria.")), "Mensagem própria.");
}

// The standard library's own texts are English: only the kind of fault reaches the user.
// The program's own faults keep their Portuguese text.
TEST(Errors, LibraryTextsStayOffTheUsersMessages) {
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[] { std::vector<int>(3).at(5); }, "Erro interno do programa (valor fora do limite); a operação não foi concluída."},
        {[] { (void)std::stoul("abc"); }, "Erro interno do programa (argumento inválido); a operação não foi concluída."},
        {[] { std::string().reserve(std::string().max_size() + 1); }, "Memória insuficiente"},
        {[] { std::optional<int>().value(); }, "Erro interno do programa (valor ausente); a operação não foi concluída."},
        {[] { std::function<void()>()(); }, "Erro interno do programa (função vazia); a operação não foi concluída."},
        {[] { throw std::runtime_error("boom"); }, "Erro interno do programa (erro de execução); a operação não foi concluída."},
        {[] { throw InternalError(std::string("Botão desconhecido: x\0y", 24)); },
         "Erro interno do programa: Botão desconhecido: x."},
    };
    for (const auto& [fault, text] : cases) {
        try {
            fault();
            ADD_FAILURE() << text;
        } catch (const std::exception& e) {
            EXPECT_EQ(DescribeException(e).substr(0, text.size()), text) << e.what();
        }
    }
}

TEST(Errors, QuotedValuesShowControlCharactersAndAreCut) {
    EXPECT_EQ(VisibleText(std::string("12\0" "5", 4)), "12\\05");
    EXPECT_EQ(VisibleText("a\tb\x1b"), "a\\tb\\x1B");
    EXPECT_EQ(VisibleText("ação"), "ação");
    EXPECT_EQ(VisibleText("abcdef", 3), "abc...");
    EXPECT_EQ(VisibleText("aç", 2), "a...") << "a character is not cut in half";
    // A whole message keeps its lines; ESC, NUL and the C1 controls are shown, not obeyed.
    EXPECT_EQ(VisibleMessage(std::string("linha 1\n\tvalor \"\x1b[2J\0\xC2\x9B\"", 24)),
              "linha 1\n\tvalor \"\\x1B[2J\\0\\u009B\"");
    EXPECT_EQ(VisibleMessage("Município ção"), "Município ção");
}

// Names of the temporary files left in a folder.
std::vector<std::string> Temporaries(const std::string& folder, const std::string& prefix = {}) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name.starts_with(prefix) && name.find(".tmp-") != std::string::npos) out.push_back(e.path().string());
    }
    return out;
}

// A death test's child is this program again, which runs the test up to its own death
// test: what the parent looks at afterwards is named after the parent's process.
bool InChild() { return ::testing::internal::InDeathTestChild(); }
std::string ParentsFile(const std::string& name) {
    const pid_t parent = InChild() ? ::getppid() : ::getpid();
    return (fs::temp_directory_path() / ("quant-morte-" + std::to_string(parent) + "-" + name)).string();
}

// A signal that ends the program in the middle of a save removes the temporary file,
// then ends it as the signal asks; a write beyond the file-size limit fails with a
// message (the file is too large) and leaves nothing behind, instead of killing it.
TEST(AtomicFileDeathTest, EndingSignalsAndTheFileSizeLimitLeaveNoTemporary) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string folder = fs::temp_directory_path().string();
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM, SIGPIPE}) {
        const std::string target = ParentsFile(std::to_string(signal) + ".rpr");
        if (!InChild()) Put(target, "antes");
        EXPECT_EXIT(
            {
                std::signal(signal, SIG_DFL);  // as a shell starts a program in the foreground
                TemporaryFiles::HandleProcessSignals();
                WriteFileAtomicallyThrough(target, [&](const std::string& tmp) {
                    std::ofstream(tmp, std::ios::binary) << std::string(1 << 20, 'x');
                    std::raise(signal);
                });
                std::_Exit(0);
            },
            ::testing::KilledBySignal(signal), "");
        if (InChild()) continue;
        const std::string name = fs::path(target).filename().string();
        EXPECT_EQ(Temporaries(folder, name), std::vector<std::string>{}) << strsignal(signal);
        std::ifstream in(target);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "antes");
        fs::remove(target);
        for (const std::string& left : Temporaries(folder, name)) fs::remove(left);
    }
    const std::string target = ParentsFile("grande.tsv");
    EXPECT_EXIT(
        {
            TemporaryFiles::HandleProcessSignals();
            rlimit limit;
            limit.rlim_cur = limit.rlim_max = 4096;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            try {
                WriteFileAtomically(target, std::string(10000, 'x'));
            } catch (const FileError& e) {
                std::fprintf(stderr, "%s\n", e.what());
                std::_Exit(3);
            }
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(3), "grande demais");
    EXPECT_EQ(Temporaries(folder, fs::path(target).filename().string()), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(target));
}

// A private folder (the batch runner's runtime folder for Qt) goes with the program
// whatever the signal that ends it, with what was put in it; a signal the program was
// started to ignore (nohup) stays ignored.
TEST(AtomicFileDeathTest, SignalsRemoveThePrivateFolder) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child tells where its folder is through a note.
    const int signals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGABRT, SIGSEGV};
    for (const int signal : signals)
        EXPECT_EXIT(
            {
                std::signal(signal, SIG_DFL);
                TemporaryFiles::HandleProcessSignals();
                PrivateFolder folder("quantitativos-lote");
                if (folder.Path().empty()) std::_Exit(2);
                Put(folder.Path() + "/socket", "x");
                fs::create_directories(folder.Path() + "/vazia");
                Put(ParentsFile("pasta-" + std::to_string(signal)), folder.Path());
                std::raise(signal);
                std::_Exit(0);
            },
            ::testing::KilledBySignal(signal), "");
    for (const int signal : signals) {
        const std::string note = ParentsFile("pasta-" + std::to_string(signal));
        std::ifstream in(note);
        const std::string folder(std::istreambuf_iterator<char>(in), {});
        EXPECT_FALSE(folder.empty()) << strsignal(signal);
        EXPECT_FALSE(!folder.empty() && fs::exists(folder)) << strsignal(signal);
        fs::remove(note);
    }
    EXPECT_EXIT(
        {
            std::signal(SIGHUP, SIG_IGN);
            TemporaryFiles::HandleProcessSignals();
            std::raise(SIGHUP);
            std::_Exit(7);
        },
        ::testing::ExitedWithCode(7), "");
    // Made and removed in the ordinary way.
    std::string made;
    {
        PrivateFolder folder("quantitativos-lote");
        made = folder.Path();
        ASSERT_TRUE(fs::is_directory(made));
        Put(made + "/arquivo", "x");
    }
    EXPECT_FALSE(fs::exists(made));
}

// The temporary files a crash left beside a file (our pattern, older than the program)
// go at the next save of that file; other files, and a save in progress, stay.
TEST(AtomicFile, LeftTemporariesGoAtTheNextSave) {
    TempFolder dir;
    const std::string target = dir.File("Estrada.rpr");
    struct Case {
        const char* name;
        bool old;
        bool removed;
    };
    const Case cases[] = {
        {"Estrada.rpr.tmp-a1b2c3", true, true},
        {"Estrada.rpr.tmp-zzzzzz", true, true},
        {"Estrada.rpr.tmp-z9y8x7", false, false},   // newer than the program: another save
        {"Estrada.rpr.tmp-A1B2C3", true, false},    // not our letters
        {"Estrada.rpr.tmp-a1b2c", true, false},     // too short
        {"Estrada.rpr.tmp-a1b2c3d", true, false},   // too long
        {"Estrada.rpr.tmp-a1b2c3.bak", true, false},
        {"Outra.rpr.tmp-a1b2c3", true, false},      // another file's
        {"Estrada.rp.tmp-a1b2c3", true, false},
    };
    for (const Case& c : cases) {
        Put(dir.File(c.name), "resto");
        const struct timespec when[2] = {{0, UTIME_OMIT}, {c.old ? 1000000000 : time(nullptr) + 3600, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, dir.File(c.name).c_str(), when, 0), 0);
    }
    // A folder of that name is not ours to remove.
    fs::create_directory(dir.File("Estrada.rpr.tmp-pasta1"));
    ::utimensat(AT_FDCWD, dir.File("Estrada.rpr.tmp-pasta1").c_str(),
                std::array<timespec, 2>{timespec{0, UTIME_OMIT}, timespec{1000000000, 0}}.data(), 0);
    WriteFileAtomically(target, "novo");
    for (const Case& c : cases) EXPECT_EQ(fs::exists(dir.File(c.name)), !c.removed) << c.name;
    EXPECT_TRUE(fs::is_directory(dir.File("Estrada.rpr.tmp-pasta1")));
    // The writer that takes a file name cleans up the same way.
    Put(dir.File("Estrada.rpr.tmp-q1w2e3"), "resto");
    const struct timespec old[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
    ::utimensat(AT_FDCWD, dir.File("Estrada.rpr.tmp-q1w2e3").c_str(), old, 0);
    WriteFileAtomicallyThrough(target, [](const std::string& tmp) { std::ofstream(tmp) << "outro"; });
    EXPECT_FALSE(fs::exists(dir.File("Estrada.rpr.tmp-q1w2e3")));
}

}  // namespace
}  // namespace engine
