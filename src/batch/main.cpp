// quantitativos-lote: loads a project, runs the calculations asked for and writes
// their results, without a window.
#include <cstdlib>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "batch/BatchRunner.h"
#include "engine/Errors.h"
#include "engine/text/TemporaryFiles.h"

namespace {

// An error that escapes where none may (a destructor that runs out of memory) ends the
// program through terminate: the user still reads what happened, in Portuguese, and
// the exit status is that of a failed run, not an abort.
[[noreturn]] void TerminateInPortuguese() {
    if (std::exception_ptr error = std::current_exception()) {
        try {
            std::rethrow_exception(error);
        } catch (const std::bad_alloc&) {
            std::cerr << "ERRO: Memória insuficiente para concluir a operação.\n";
        } catch (const std::exception& e) {
            std::cerr << "ERRO: " << engine::DescribeException(e) << "\n";
        } catch (...) {
            std::cerr << "ERRO: erro inesperado.\n";
        }
    } else {
        std::cerr << "ERRO: o programa terminou de forma inesperada.\n";
    }
    engine::TemporaryFiles::RemoveAll();
    std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    std::set_terminate(TerminateInPortuguese);
    // Temporary files of saves go with the program on SIGTERM, SIGINT and SIGHUP; a
    // file-size limit makes a save fail with a message instead of killing the program.
    engine::TemporaryFiles::HandleProcessSignals();
    try {
        return batch::RunBatch(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "ERRO: " << engine::DescribeException(e) << "\n";
        return 1;
    }
}
