#include "engine/Errors.h"

#include <new>

namespace engine {

std::string DescribeException(const std::exception& error) {
    if (dynamic_cast<const EngineError*>(&error)) return error.what();
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return "Memória insuficiente para concluir a operação.";
    return std::string("Erro inesperado: ") + error.what();
}

}  // namespace engine
