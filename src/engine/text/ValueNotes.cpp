/*
 * Gathers, for each kind of change, a count of distinct places and the first six of their names,
 * then writes them out as one Portuguese message. Add counts and names places, Empty tells whether
 * anything was counted, and Text writes one line per kind in enum order. Each line joins the named
 * places and adds a count of the rest.
 */
#include "engine/text/ValueNotes.h"

namespace engine {
namespace {

// Places named in a message; beyond them only their number is given.
constexpr std::size_t kNamedPlaces = 6;

const char* Describe(ValueChange change) {
    switch (change) {
        case ValueChange::LostCharacters:
            return "caracteres que o arquivo (Windows-1252) não comporta foram gravados como \"?\" em";
        case ValueChange::Cut:
            return "valores maiores que a largura do campo foram cortados em";
        case ValueChange::LineBreak:
            return "quebras de linha foram gravadas como espaços em";
        case ValueChange::LeadingBlank:
            return "valores que seriam lidos como registros de planilha foram gravados com um espaço à frente em";
    }
    // Reached only for a value outside the four kinds.
    return "";
}

}  // namespace

void ValueNotes::Add(ValueChange change, const std::string& place) {
    // The enum's value indexes both arrays of four, so the kinds and the arrays must stay in step.
    const auto k = static_cast<std::size_t>(change);
    // The same place told again adds nothing.
    for (const std::string& named : places_[k])
        if (named == place) return;
    ++counts_[k];
    if (places_[k].size() < kNamedPlaces) places_[k].push_back(place);
}

bool ValueNotes::Empty() const {
    for (int c : counts_)
        if (c) return false;
    return true;
}

std::string ValueNotes::Text(const std::string& what) const {
    if (Empty()) return {};
    std::string out = what;
    for (std::size_t k = 0; k < 4; ++k) {
        if (!counts_[k]) continue;
        out += "\n- ";
        out += Describe(static_cast<ValueChange>(k));
        out += ' ';
        for (std::size_t i = 0; i < places_[k].size(); ++i) {
            // With all places named, the last one is joined by " e ", as in "A; B e C". With a
            // count of 8 and six named, every join is "; " and the count of the rest follows.
            if (i) out += i + 1 == places_[k].size() && static_cast<std::size_t>(counts_[k]) == places_[k].size() ? " e " : "; ";
            out += places_[k][i];
        }
        if (static_cast<std::size_t>(counts_[k]) > places_[k].size())
            out += " e mais " + std::to_string(counts_[k] - static_cast<int>(places_[k].size())) + " lugares";
        out += '.';
    }
    return out;
}

}  // namespace engine
