// quantitativos-lote: loads a project, runs the calculations asked for and writes
// their results, without a window.
#include <iostream>
#include <string>
#include <vector>

#include "batch/BatchRunner.h"

int main(int argc, char** argv) {
    return batch::RunBatch(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
