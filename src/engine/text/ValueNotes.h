#pragma once
// What a save or a calculation had to change in the values it wrote: characters the
// file's encoding cannot hold, values cut to the width of their field, line breaks
// made blanks. Each kind keeps the places it happened (a field's label, a grid's
// title, row and column), and the whole becomes one Portuguese message, so nothing
// is changed without a word.
#include <string>
#include <vector>

namespace engine {

enum class ValueChange {
    LostCharacters,  // characters outside Windows-1252 written as '?'
    Cut,             // value longer than its field, cut to it
    LineBreak,       // line breaks inside a one-line value written as blanks
    LeadingBlank,    // a blank put before a value that would read back as something else
};

class ValueNotes {
public:
    void Add(ValueChange change, const std::string& place);
    bool Empty() const;

    // One paragraph per kind of change, each naming up to a few places and counting
    // the rest; empty when nothing was changed. `what` opens it ("O relatório ... foi
    // gravado, mas:").
    std::string Text(const std::string& what) const;

private:
    std::vector<std::string> places_[4];
    int counts_[4] = {0, 0, 0, 0};
};

}  // namespace engine
