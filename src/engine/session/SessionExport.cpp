/*
 * Converts a session to and from plain text for the batch runner: WriteSessionTsv writes each grid
 * and then campos.tsv, FieldText and FieldCaption render one field for those files and for
 * messages, SetFieldText sets a field by component name, and FieldListing builds the --campos
 * table. A FieldRef's kind chooses whether its check or its text is read or written.
 */
#include "engine/session/SessionExport.h"

#include <filesystem>

#include "engine/Errors.h"
#include "engine/grid/GridText.h"
#include "engine/session/WorkItems.h"
#include "engine/text/AtomicFile.h"

namespace engine {

void WriteSessionTsv(const Session& session, const std::string& dir) {
    std::error_code ec;
    // The error_code overload reports failure instead of throwing, and a folder that already
    // exists is not an error.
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

std::string FieldCaption(const FieldRef& field) { return field.declaration->Label(); }

std::string FieldText(const FieldRef& field) {
    if (field.kind == FieldKind::Check) return *field.check ? "TRUE" : "FALSE";
    return *field.text;
}

void SetFieldText(Session& session, const std::string& name, const std::string& value) {
    std::optional<FieldRef> f = session.FindField(name);
    if (!f) throw EngineError("Campo desconhecido: " + name + ".");
    if (f->kind == FieldKind::Label)
        throw EngineError("O campo \"" + FieldCaption(*f) + "\" (" + name +
                          ") é um rótulo escrito pelo programa e não pode ser alterado.");
    // The field is written only after its declaration accepts the text, so a refused value leaves
    // it unchanged; a check box turns on only when the accepted text is exactly TRUE.
    const std::string accepted = AcceptedFieldText(*f->declaration, value);
    if (f->kind == FieldKind::Check) *f->check = accepted == "TRUE";
    else *f->text = accepted;
}

std::string FieldListing(const Session& session) {
    std::string out = "Nome\tRótulo\tUnidade\tTipo\tPadrão\tIntervalo\tAba\n";
    for (const FieldRef& f : session.Fields()) {
        const FieldDeclaration& declaration = *f.declaration;
        const char* kind = f.kind == FieldKind::Label ? "rótulo do programa" : ValueKindName(declaration.kind);
        for (const std::string& cell : {std::string(f.name), std::string(declaration.Label()), std::string(declaration.Unit()),
                                        std::string(kind), std::string(declaration.initial), RangeText(declaration.range)}) {
            out += CellLine(cell);
            out += '\t';
        }
        const WorkItem* item = FindWorkItem(f.tab);
        // The seventh column is the tab caption, or the raw tab name when no work item has that
        // tab.
        out += item ? item->caption : f.tab;
        out += '\n';
    }
    return out;
}

}  // namespace engine
