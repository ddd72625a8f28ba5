/*
 * Splits the bytes of an ASCII DXF drawing into group-code/value pairs, two lines at a time, and
 * sorts group codes into real and integer ranges. Next moves a line cursor forward through
 * ReadLine, which counts lines, so each pair carries the line of its code and the offsets around
 * both of its lines. Integer values are checked as each pair is read, but real values only when a
 * caller converts one with RealValue. Each malformed case raises DrawingError naming the file and
 * a line.
 */
#include "engine/cad/dxf/DxfTokenizer.h"

#include <algorithm>
#include <cmath>

#include "engine/Errors.h"
#include "engine/text/NumberText.h"

namespace engine::dxf {

bool IsRealCode(int code) {
    return (code >= 10 && code <= 59) || (code >= 110 && code <= 149) || (code >= 210 && code <= 239) ||
           (code >= 460 && code <= 469) || (code >= 1010 && code <= 1059);
}

double RealValue(const DxfPair& pair, const std::string& fileName) {
    // The value must parse and stay finite as a double. pair.line is the code's line, so the
    // message names pair.line + 1, the value's own line.
    if (auto v = ParseNumber(pair.value)) {
        const double d = static_cast<double>(*v);
        if (std::isfinite(d)) return d;
    }
    throw DrawingError("O arquivo " + fileName + " não é um DXF válido: na linha " + std::to_string(pair.line + 1) +
                       ", o valor \"" + VisibleText(pair.value) + "\" (código " + std::to_string(pair.code) +
                       ") não é um número; o separador decimal é o ponto.");
}

bool IsIntegerCode(int code) {
    return (code >= 60 && code <= 79) || (code >= 90 && code <= 99) || (code >= 160 && code <= 179) ||
           (code >= 270 && code <= 299) || (code >= 370 && code <= 389) || (code >= 400 && code <= 409) ||
           (code >= 420 && code <= 429) || (code >= 440 && code <= 459);
}

namespace {

// What is wrong with the value of an integer group, or nullptr: blanks around it, an
// optional sign and digits that fit in 64 bits.
const char* WholeNumberProblem(std::string_view value) {
    std::size_t a = 0, b = value.size();
    while (a < b && (value[a] == ' ' || value[a] == '\t')) ++a;
    while (b > a && (value[b - 1] == ' ' || value[b - 1] == '\t')) --b;
    std::string_view t = value.substr(a, b - a);
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) t.remove_prefix(1);
    if (t.empty() || t.find_first_not_of("0123456789") != std::string_view::npos) return "não é um número inteiro";
    // Leading zeros do not count, and "000" has no significant digit at all. Eighteen digits or
    // fewer always fit. Nineteen are compared as text against the 64-bit maximum, which works
    // because both have the same length: "9223372036854775808" sorts above it and is too big.
    const std::size_t first = std::min(t.find_first_not_of('0'), t.size());
    if (t.size() - first > 18 && (t.size() - first > 19 || t.substr(first) > "9223372036854775807"))
        return "é grande demais";
    return nullptr;
}

}  // namespace

// A UTF-8 byte order mark is no part of the first group code.
DxfTokenizer::DxfTokenizer(std::string_view bytes, std::string fileName)
    : bytes_(bytes), fileName_(std::move(fileName)), lines_(bytes, bytes.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0) {}

bool DxfTokenizer::ReadLine(std::string_view& text) {
    if (!lines_.Next(text)) return false;
    // line_ is always the 1-based number of the next line to be read, so Next records it as the
    // code's line before reading.
    ++line_;
    return true;
}

bool DxfTokenizer::Next(DxfPair& pair) {
    // Trailing blank lines end the file quietly; a blank line with data after it is
    // a group code that is missing.
    std::size_t rest = lines_.Offset();
    while (rest < bytes_.size() &&
           (bytes_[rest] == ' ' || bytes_[rest] == '\t' || bytes_[rest] == '\r' || bytes_[rest] == '\n'))
        ++rest;
    // Only blanks remain, so the cursor moves to the end of the bytes: Offset() reports the end
    // and any later call returns false at once.
    if (rest >= bytes_.size()) {
        lines_ = LineCursor(bytes_, bytes_.size());
        return false;
    }

    pair.begin = lines_.Offset();
    pair.line = line_;
    std::string_view codeText;
    ReadLine(codeText);
    std::size_t a = 0, b = codeText.size();
    while (a < b && (codeText[a] == ' ' || codeText[a] == '\t')) ++a;
    while (b > a && (codeText[b - 1] == ' ' || codeText[b - 1] == '\t')) --b;
    std::string_view digits = codeText.substr(a, b - a);
    // At most four digits are read: no group code is longer, and a longer run of
    // digits must not overflow the number.
    int code = 0;
    // An empty code line, as a blank line followed by data, fails here. "10000" fails on its
    // length without being parsed, and "1072" fails against kMaxGroupCode.
    bool valid = !digits.empty() && digits.size() <= 4;
    for (std::size_t i = 0; valid && i < digits.size(); ++i) {
        const char c = digits[i];
        if (c < '0' || c > '9') valid = false;
        else code = code * 10 + (c - '0');
    }
    if (!valid || code > kMaxGroupCode) {
        // At most 40 bytes of the bad line are shown, with control and non-ASCII bytes turned to
        // '?' so the message stays printable.
        std::string shown(codeText.substr(0, 40));
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
        throw DrawingError("O arquivo " + fileName_ + " não é um DXF válido: código de grupo inválido \"" + shown +
                           "\" na linha " + std::to_string(pair.line) + ".");
    }
    pair.code = code;
    pair.valueBegin = lines_.Offset();
    if (!ReadLine(pair.value))
        throw DrawingError("O arquivo " + fileName_ + " está incompleto: falta o valor do código de grupo " +
                           std::to_string(code) + " da linha " + std::to_string(pair.line) + ".");
    pair.end = lines_.Offset();
    if (IsIntegerCode(code))
        if (const char* problem = WholeNumberProblem(pair.value))
            throw DrawingError("O arquivo " + fileName_ + " não é um DXF válido: na linha " + std::to_string(pair.line + 1) +
                               ", o valor \"" + VisibleText(pair.value) + "\" (código " + std::to_string(code) + ") " +
                               problem + ".");
    return true;
}

}  // namespace engine::dxf
