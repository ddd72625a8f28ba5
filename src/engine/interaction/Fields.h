#pragma once
// The edit boxes, check boxes and labels of a tab, each declared once as a member of
// the tab's struct. A field lists itself in its tab when it is constructed, so the
// batch runner's field export and --campo, the widget bindings and the quantity report
// file all walk the same list and nobody keeps a second one:
//
//     struct CrownTab : FieldSet {
//         TextField edit2 = Number("edit2", "Total da área de abaulamento");   // m2
//         CheckField cb1 = Check("cb1", false);
//     };
//
// A number field carries the label the user sees beside its box: what is typed into
// it is read as a typed number (decimal comma), and a refusal names that label.
#include <string>
#include <vector>

namespace engine {

enum class FieldKind { Edit, Check, Label };

class TextField;
struct CheckField;

// One field as the generic walkers see it.
struct FieldRef {
    const char* tab;   // tab component name: "tsabau", ...
    const char* name;  // component name: "edit2", ...
    FieldKind kind;
    std::string* text = nullptr;  // Edit and Label
    bool* check = nullptr;        // Check
    const char* label = nullptr;  // number fields: the label beside the box
    bool number = false;          // an edit box that holds a number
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
    TextField Edit(const char* name, const char* initial = "");
    // An edit box holding a number, with the label the user sees beside it.
    TextField Number(const char* name, const char* label, const char* initial = "");
    TextField Label(const char* name, const char* initial = "");
    CheckField Check(const char* name, bool initial);

private:
    friend class TextField;
    friend struct CheckField;
    const char* tab_;
    std::vector<FieldRef> fields_;
};

// The text of an edit box or label. It is a std::string in every other respect.
class TextField : public std::string {
public:
    TextField(FieldSet& owner, const char* name, FieldKind kind, const char* initial, const char* label = nullptr);
    TextField(const TextField&) = delete;
    TextField& operator=(const TextField& other) {
        assign(other);
        return *this;
    }
    using std::string::operator=;
};

// The state of a check box.
struct CheckField {
    CheckField(FieldSet& owner, const char* name, bool initial);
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

    bool value;
};

inline TextField FieldSet::Edit(const char* name, const char* initial) {
    return TextField(*this, name, FieldKind::Edit, initial);
}
inline TextField FieldSet::Number(const char* name, const char* label, const char* initial) {
    return TextField(*this, name, FieldKind::Edit, initial, label);
}
inline TextField FieldSet::Label(const char* name, const char* initial) {
    return TextField(*this, name, FieldKind::Label, initial);
}
inline CheckField FieldSet::Check(const char* name, bool initial) { return CheckField(*this, name, initial); }

inline TextField::TextField(FieldSet& owner, const char* name, FieldKind kind, const char* initial,
                            const char* label)
    : std::string(initial) {
    owner.fields_.push_back({owner.tab_, name, kind, this, nullptr, label, label != nullptr});
}

inline CheckField::CheckField(FieldSet& owner, const char* name, bool initial) : value(initial) {
    owner.fields_.push_back({owner.tab_, name, FieldKind::Check, nullptr, &value});
}

}  // namespace engine
