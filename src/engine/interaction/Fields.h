#pragma once
// The edit boxes, check boxes and labels of a tab, each declared once as a member of
// the tab's struct, with what it means: its component name (the name files, --campo and
// the widgets know it by), the name the code gives it, the label the user reads, its
// unit, the kind of value it holds, its default and the values it accepts:
//
//     struct SpeedBumpTab : FieldSet {
//         TextField AlignEdit1 = Decimal({"AlignEdit1", "standardDrop", "Desnível Padrão", "m"}, "2.00", Above(0));
//         CheckField CheckBox1 = Check({"CheckBox1", "countBumps", "Calcular Lombadas"}, true);
//     };
//
// A field lists itself in its tab when it is constructed, so the batch runner's field
// export, --campo and --campos, the widget bindings and the quantity report file all
// walk the same list, and the tab forms, the messages and the calculators' checks take
// the label, unit and range from the declaration.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// How a field is shown: an edit box, a check box, or a label the program writes.
enum class FieldKind { Edit, Check, Label };

// What a field holds.
enum class ValueKind { Decimal, Whole, Text, Layer, Block, Check };

// The numbers a number field accepts: bounded below, above, both or neither.
struct ValueRange {
    enum class Bound { None, Closed, Open };
    Bound lowBound = Bound::None;
    double low = 0;
    Bound highBound = Bound::None;
    double high = 0;
};
inline constexpr ValueRange AnyNumber() { return {}; }
inline constexpr ValueRange AtLeast(double low) { return {ValueRange::Bound::Closed, low}; }
inline constexpr ValueRange Above(double low) { return {ValueRange::Bound::Open, low}; }
inline constexpr ValueRange Between(double low, double high) {
    return {ValueRange::Bound::Closed, low, ValueRange::Bound::Closed, high};
}

// Who a field is: component name, the code's name, the label and the unit.
struct FieldName {
    const char* name;         // component name: "AlignEdit1"
    const char* id;           // what the code calls it: "standardDrop"
    const char* label;        // what the user reads; messages and listings name it
    const char* unit = "";    // "m", "m2", ...; "" when it has none
    // The shorter text the tab shows beside the box, where the box's group says the
    // rest ("Área" under "Calcular Lombadas"); nullptr: the label.
    const char* formLabel = nullptr;
};

// A field's whole declaration.
struct FieldDeclaration {
    FieldName who;
    ValueKind kind = ValueKind::Text;
    const char* initial = "";  // default text; a check box's "TRUE" or "FALSE"
    ValueRange range;

    const char* Name() const { return who.name; }
    const char* Label() const { return who.label; }
    const char* FormLabel() const { return who.formLabel ? who.formLabel : who.label; }
    const char* Unit() const { return who.unit; }
};

bool IsNumberKind(ValueKind kind);
// How a note names a field: its label in quotes, then its component name:
// "\"Volume dos bigodes\" (ed6)".
std::string QuotedFieldName(const FieldDeclaration& declaration);
// "número decimal", "número inteiro", "texto", "nome de layer", "nome de bloco",
// "caixa de marcação".
const char* ValueKindName(ValueKind kind);
// "maior que 0", "maior ou igual a 0", ...; "" for any number.
std::string RangeText(const ValueRange& range);
bool InRange(const ValueRange& range, long double value);

// What is kept for a value typed into the field or given to --campo: a number as the
// user types it (decimal comma included) kept with the point, "" for a blank number;
// a check box's TRUE/FALSE, 1/0 in any case as "TRUE" or "FALSE"; a text as given.
// Raises ConversionError for a text that is no number, or no whole number, and
// EngineError for a number outside the field's range or a check box value that is
// neither; each message names the label, the value and what the field takes.
std::string AcceptedFieldText(const FieldDeclaration& declaration, std::string_view typed);

class TextField;
struct CheckField;

// One field as the generic walkers see it.
struct FieldRef {
    const char* tab;   // tab component name: "tsabau", ...
    const char* name;  // component name: "edit2", ...
    FieldKind kind;
    std::string* text = nullptr;  // Edit and Label
    bool* check = nullptr;        // Check
    const FieldDeclaration* declaration = nullptr;

    bool IsNumber() const { return IsNumberKind(declaration->kind); }
};

class FieldSet {
public:
    explicit FieldSet(const char* tab) : tab_(tab) {}
    // Fields point into their tab: a tab is neither copied nor moved.
    FieldSet(const FieldSet&) = delete;
    FieldSet& operator=(const FieldSet&) = delete;

    const char* Tab() const { return tab_; }
    // In the order of declaration.
    const std::vector<FieldRef>& Fields() const { return fields_; }

protected:
    // Edit boxes: a number with decimals, a whole number, a text, the name of a layer
    // or of a block of the drawing.
    TextField Decimal(FieldName who, const char* initial = "", ValueRange range = {});
    TextField Whole(FieldName who, const char* initial = "", ValueRange range = {});
    TextField Text(FieldName who, const char* initial = "");
    TextField Layer(FieldName who, const char* initial);
    TextField Block(FieldName who, const char* initial);
    // A label the program writes; the user cannot change it.
    TextField Label(FieldName who, const char* initial = "");
    CheckField Check(FieldName who, bool initial);

private:
    friend class TextField;
    friend struct CheckField;
    const char* tab_;
    std::vector<FieldRef> fields_;
};

// The text of an edit box or label. It is a std::string in every other respect.
class TextField : public std::string {
public:
    TextField(FieldSet& owner, FieldKind kind, const FieldDeclaration& declaration);
    TextField(const TextField&) = delete;
    TextField& operator=(const TextField& other) {
        assign(other);
        return *this;
    }
    using std::string::operator=;

    const FieldDeclaration& Declaration() const { return declaration_; }
    // The tab's component name.
    const char* Tab() const { return tab_; }

private:
    FieldDeclaration declaration_;
    const char* tab_;
};

// The state of a check box.
struct CheckField {
    CheckField(FieldSet& owner, const FieldDeclaration& declaration);
    CheckField(const CheckField&) = delete;
    CheckField& operator=(const CheckField& other) {
        value = other.value;
        return *this;
    }
    CheckField& operator=(bool b) {
        value = b;
        return *this;
    }
    operator bool() const { return value; }
    const FieldDeclaration& Declaration() const { return declaration; }

    bool value;
    FieldDeclaration declaration;
};

// The number a field holds, as its calculation reads it: ConversionError when its text
// is no number, EngineError when it lies outside the field's range; both name the
// field's label and its text.
long double FieldNumber(const TextField& field);

inline TextField FieldSet::Decimal(FieldName who, const char* initial, ValueRange range) {
    return TextField(*this, FieldKind::Edit, {who, ValueKind::Decimal, initial, range});
}
inline TextField FieldSet::Whole(FieldName who, const char* initial, ValueRange range) {
    return TextField(*this, FieldKind::Edit, {who, ValueKind::Whole, initial, range});
}
inline TextField FieldSet::Text(FieldName who, const char* initial) {
    return TextField(*this, FieldKind::Edit, {who, ValueKind::Text, initial, {}});
}
inline TextField FieldSet::Layer(FieldName who, const char* initial) {
    return TextField(*this, FieldKind::Edit, {who, ValueKind::Layer, initial, {}});
}
inline TextField FieldSet::Block(FieldName who, const char* initial) {
    return TextField(*this, FieldKind::Edit, {who, ValueKind::Block, initial, {}});
}
inline TextField FieldSet::Label(FieldName who, const char* initial) {
    return TextField(*this, FieldKind::Label, {who, ValueKind::Text, initial, {}});
}
inline CheckField FieldSet::Check(FieldName who, bool initial) {
    return CheckField(*this, {who, ValueKind::Check, initial ? "TRUE" : "FALSE", {}});
}

inline TextField::TextField(FieldSet& owner, FieldKind kind, const FieldDeclaration& declaration)
    : std::string(declaration.initial), declaration_(declaration), tab_(owner.tab_) {
    owner.fields_.push_back({owner.tab_, declaration_.Name(), kind, this, nullptr, &declaration_});
}

inline CheckField::CheckField(FieldSet& owner, const FieldDeclaration& s)
    : value(std::string_view(s.initial) == "TRUE"), declaration(s) {
    owner.fields_.push_back({owner.tab_, declaration.Name(), FieldKind::Check, nullptr, &value, &declaration});
}

}  // namespace engine
