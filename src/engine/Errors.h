#pragma once
// Exceptions that a handler does not catch. Each carries a Portuguese message that
// names the value, file or line at fault; the desktop shows it in a message box and
// the batch runner prints it and exits non-zero.
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class EngineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text that should have held a number (or an integer) did not.
class ConversionError : public EngineError {
public:
    using EngineError::EngineError;
};

// A file could not be opened, read or written.
class FileError : public EngineError {
public:
    using EngineError::EngineError;
};

// A call to the CAD application failed (after the busy-call retries).
class CadError : public EngineError {
public:
    using EngineError::EngineError;
};

// The CAD application rejected a call because it is busy. rejectionType follows the
// message-filter convention: 2 asks the caller to retry later, 1 rejects for good.
class CadBusyError : public CadError {
public:
    CadBusyError(const std::string& what, int rejectionType)
        : CadError(what), rejectionType_(rejectionType) {}
    int RejectionType() const { return rejectionType_; }

private:
    int rejectionType_;
};

// A drawing file that cannot be read or written.
class DrawingError : public EngineError {
public:
    using EngineError::EngineError;
};

// A fault of the program itself (a component, button or report name that nothing
// declares): its text is Portuguese, so the user can pass it on.
class InternalError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// What a system error number means, in Portuguese and in lower case, to follow the
// path it concerns: "o arquivo não existe", "permissão negada", "disco cheio" ...;
// "erro de sistema N" for a number without a text of its own.
std::string DescribeErrno(int err);

// The text a user is shown for an exception: an engine error's own message, an internal
// error's after "Erro interno do programa: "; for out-of-memory, filesystem and system
// errors a Portuguese text naming the paths they carry; for any other exception of the
// standard library the kind of fault only, its own text being English.
std::string DescribeException(const std::exception& error);

// A value quoted from a file, safe to show inside a message: control characters (NUL
// included, which would end the text early in a C string) become visible escapes
// ("\0", "\t", "\x1B"), and the text is cut to `limit` bytes with "..." after it.
std::string VisibleText(std::string_view value, std::size_t limit = 80);

// A whole message for a terminal or a log: line breaks and TABs stay, every other
// control character (C1 ones included) becomes a visible escape as in VisibleText,
// nothing is cut.
std::string VisibleMessage(std::string_view message);

}  // namespace engine
