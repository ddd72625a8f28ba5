/*
 * Turns system error numbers, exceptions and quoted file text into Portuguese text a user can be
 * shown. DescribeException picks its text by the exception's dynamic type, testing derived types
 * before their bases. Filesystem and system errors go through DescribeCode to DescribeErrno, and
 * an internal error's own text is passed through VisibleText. VisibleText and VisibleMessage share
 * AppendVisible for escaping: the first cuts to a byte limit, the second keeps line breaks and
 * TABs and cuts nothing.
 */
#include "engine/Errors.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <new>
#include <optional>
#include <system_error>
#include <typeinfo>
#include <variant>

namespace engine {

// Related numbers share one text, such as EACCES and EPERM, or ENOSPC and EDQUOT; a number not
// listed, say 42, gives "erro de sistema 42".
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
    // Only these two categories are handed to DescribeErrno; a code of any other category is shown
    // by its number alone, as "erro 5".
    if (ec.category() == std::generic_category() || ec.category() == std::system_category())
        return DescribeErrno(ec.value());
    return "erro " + std::to_string(ec.value());
}

// What kind of fault a standard library exception is; its own text is English
// ("vector::_M_range_check: __n (which is 5) >= this->size() ...") and is not shown.
std::string KindOfFault(const std::exception& error) {
    // The order matters: out_of_range, invalid_argument and domain_error derive from logic_error,
    // so they are tested before the logic_error and runtime_error cases, which would otherwise
    // answer for them.
    if (dynamic_cast<const std::out_of_range*>(&error)) return "valor fora do limite";
    if (dynamic_cast<const std::invalid_argument*>(&error)) return "argumento inválido";
    if (dynamic_cast<const std::domain_error*>(&error)) return "valor fora do domínio";
    if (dynamic_cast<const std::bad_optional_access*>(&error) || dynamic_cast<const std::bad_variant_access*>(&error))
        return "valor ausente";
    if (dynamic_cast<const std::bad_function_call*>(&error)) return "função vazia";
    if (dynamic_cast<const std::bad_cast*>(&error)) return "conversão de tipo inválida";
    if (dynamic_cast<const std::logic_error*>(&error)) return "erro de lógica";
    if (dynamic_cast<const std::runtime_error*>(&error)) return "erro de execução";
    return "erro inesperado";
}

}  // namespace

std::string DescribeException(const std::exception& error) {
    // An engine error's message is already meant for the user and is returned unchanged; an
    // internal error's text is escaped and cut at 400 bytes.
    if (dynamic_cast<const EngineError*>(&error)) return error.what();
    if (dynamic_cast<const InternalError*>(&error))
        return "Erro interno do programa: " + VisibleText(error.what(), 400) + ".";
    if (dynamic_cast<const std::bad_alloc*>(&error) || dynamic_cast<const std::length_error*>(&error))
        return "Memória insuficiente para concluir a operação: o arquivo é grande demais ou o computador está sem "
               "memória livre.";
    // filesystem_error derives from system_error, so it is tested first; otherwise the paths it
    // carries would be lost.
    if (const auto* fs = dynamic_cast<const std::filesystem::filesystem_error*>(&error)) {
        std::string text = "Erro no sistema de arquivos";
        if (!fs->path1().empty()) text += " em " + fs->path1().string();
        if (!fs->path2().empty()) text += " e " + fs->path2().string();
        return text + ": " + DescribeCode(fs->code()) + ".";
    }
    if (const auto* sys = dynamic_cast<const std::system_error*>(&error))
        return "Erro do sistema: " + DescribeCode(sys->code()) + ".";
    return "Erro interno do programa (" + KindOfFault(error) + "); a operação não foi concluída.";
}

namespace {

// Control characters as visible escapes: C0 and DEL by their byte, the C1 controls that
// UTF-8 writes as C2 80..C2 9F (which some terminals obey as commands) by their code.
void AppendVisible(std::string& out, std::string_view value, bool keepLineBreaks) {
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        // The i + 1 bound keeps a lone C2 as the last byte from reading past the end; that byte
        // then passes as printable.
        const bool c1 = c == 0xC2 && i + 1 < value.size() && static_cast<unsigned char>(value[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(value[i + 1]) <= 0x9F;
        // With keepLineBreaks only newline and TAB pass raw; a carriage return is still escaped.
        if (keepLineBreaks && (c == '\n' || c == '\t')) {
            out += value[i];
        } else if (c1) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned char>(value[++i]));
            out += buf;
        } else if (c >= 0x20 && c != 0x7F) {
            out += value[i];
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
}

}  // namespace

std::string VisibleText(std::string_view value, std::size_t limit) {
    std::string out;
    const bool cut = value.size() > limit;
    if (cut) {
        // After the cut, trailing continuation bytes are dropped, then a dangling lead byte. With
        // limit 2 and the bytes 61 C3 A9, the cut leaves 61 C3, C3 is dropped, and the result is
        // "a...".
        value = value.substr(0, limit);
        // A UTF-8 character is not cut in half: its bytes go with it.
        while (!value.empty() && (static_cast<unsigned char>(value.back()) & 0xC0) == 0x80) value.remove_suffix(1);
        if (!value.empty() && static_cast<unsigned char>(value.back()) >= 0xC0) value.remove_suffix(1);
    }
    // Only a starting size: escapes and the "..." can make the result longer than the limit.
    out.reserve(value.size());
    AppendVisible(out, value, false);
    if (cut) out += "...";
    return out;
}

std::string VisibleMessage(std::string_view message) {
    std::string out;
    out.reserve(message.size());
    // With keepLineBreaks set, newlines and TABs pass raw, and nothing is cut, however long the
    // message.
    AppendVisible(out, message, true);
    return out;
}

}  // namespace engine
