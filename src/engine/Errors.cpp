#include "engine/Errors.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <new>
#include <system_error>

namespace engine {

std::string DescribeErrno(int err) {
    switch (err) {
        case ENOENT: return "o arquivo não existe";
        case EACCES:
        case EPERM: return "permissão negada";
        case EISDIR: return "é uma pasta, não um arquivo";
        case ENOTDIR: return "uma parte do caminho não é uma pasta";
        case ENOSPC:
        case EDQUOT: return "disco cheio";
        case EROFS: return "o sistema de arquivos é somente leitura";
        case ENAMETOOLONG: return "o nome do arquivo é longo demais";
        case ELOOP: return "há links simbólicos demais no caminho";
        case EEXIST: return "o arquivo já existe";
        case EBUSY:
        case ETXTBSY: return "o arquivo está em uso";
        case EIO: return "erro de entrada e saída no disco";
        case EMFILE:
        case ENFILE: return "arquivos abertos demais";
        case ENOMEM: return "memória insuficiente";
        case EXDEV: return "o destino está em outro sistema de arquivos";
        case EFBIG: return "o arquivo é grande demais";
        case ENXIO:
        case ENODEV: return "o dispositivo não está disponível";
        case EINVAL: return "argumento inválido";
        default: return "erro de sistema " + std::to_string(err);
    }
}

namespace {

// The errno behind a system error code, when it has one.
std::string DescribeCode(const std::error_code& ec) {
    if (ec.category() == std::generic_category() || ec.category() == std::system_category())
        return DescribeErrno(ec.value());
    return "erro " + std::to_string(ec.value());
}

}  // namespace

std::string DescribeException(const std::exception& error) {
    if (dynamic_cast<const EngineError*>(&error)) return error.what();
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return "Memória insuficiente para concluir a operação: o arquivo é grande demais ou o computador está sem "
               "memória livre.";
    if (const auto* fs = dynamic_cast<const std::filesystem::filesystem_error*>(&error)) {
        std::string text = "Erro no sistema de arquivos";
        if (!fs->path1().empty()) text += " em " + fs->path1().string();
        if (!fs->path2().empty()) text += " e " + fs->path2().string();
        return text + ": " + DescribeCode(fs->code()) + ".";
    }
    if (const auto* sys = dynamic_cast<const std::system_error*>(&error))
        return "Erro do sistema: " + DescribeCode(sys->code()) + ".";
    return "Erro inesperado: " + VisibleText(error.what(), 400) + ".";
}

std::string VisibleText(std::string_view value, std::size_t limit) {
    std::string out;
    const bool cut = value.size() > limit;
    if (cut) {
        value = value.substr(0, limit);
        // A UTF-8 character is not cut in half: its bytes go with it.
        while (!value.empty() && (static_cast<unsigned char>(value.back()) & 0xC0) == 0x80) value.remove_suffix(1);
        if (!value.empty() && static_cast<unsigned char>(value.back()) >= 0xC0) value.remove_suffix(1);
    }
    out.reserve(value.size());
    for (char ch : value) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c != 0x7F) {
            out += ch;
        } else if (c == 0) {
            out += "\\0";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    if (cut) out += "...";
    return out;
}

}  // namespace engine
