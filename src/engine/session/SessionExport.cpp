#include "engine/session/SessionExport.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/Errors.h"
#include "engine/grid/GridText.h"
#include "engine/text/AtomicFile.h"
#include "engine/text/TypedNumber.h"

namespace engine {

void WriteSessionTsv(const Session& session, const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) throw FileError("Não foi possível criar a pasta " + dir + ": " + DescribeErrno(ec.value()) + ".");
    for (const Grid* g : session.Grids())
        WriteFileAtomically(dir + "/" + g->Name() + ".tsv", GridToTsv(*g));
    std::string fields;
    for (const FieldRef& f : session.Fields()) {
        fields += f.name;
        fields += '\t';
        fields += CellLine(FieldText(f));
        fields += '\n';
    }
    WriteFileAtomically(dir + "/campos.tsv", fields);
}

std::string FieldCaption(const FieldRef& field) {
    return field.label ? field.label : field.name;
}

std::string FieldText(const FieldRef& field) {
    if (field.kind == FieldKind::Check) return *field.check ? "TRUE" : "FALSE";
    return *field.text;
}

void SetFieldText(Session& session, const std::string& name, const std::string& value) {
    std::optional<FieldRef> f = session.FindField(name);
    if (!f) throw EngineError("Campo desconhecido: " + name + ".");
    switch (f->kind) {
        case FieldKind::Label:
            throw EngineError("O campo " + name + " é um rótulo escrito pelo programa e não pode ser alterado.");
        case FieldKind::Edit:
            // A number is taken as typed (decimal comma) and stored with the point.
            *f->text = f->number ? StoredNumberText(value, FieldCaption(*f)) : value;
            return;
        case FieldKind::Check: {
            std::string v = value;
            std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return std::toupper(c); });
            if (v == "TRUE" || v == "1") {
                *f->check = true;
            } else if (v == "FALSE" || v == "0") {
                *f->check = false;
            } else {
                throw EngineError("Valor inválido para a caixa de marcação " + name + ": \"" + value +
                                  "\" (use TRUE ou FALSE).");
            }
            return;
        }
    }
}

}  // namespace engine
