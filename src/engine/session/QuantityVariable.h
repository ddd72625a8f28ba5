#pragma once
// A quantity the budget prices: the variable its configuration names and the total of
// the tab (or of the distribution) that replaces it.
#include <string>

namespace engine {

struct QuantityVariable {
    std::string name;  // "$limpeza" ...
    std::string text;  // the quantity as the budget shows it
    bool cut = false;  // the total did not fit the width the budget shows it in
    // The total of a tab it comes from, when that total is still blank: no calculation
    // has written it yet (the box's text in the session).
    const std::string* unwritten = nullptr;
};

}  // namespace engine
