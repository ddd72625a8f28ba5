/*
 * Holds one DXF drawing in memory for reading, editing and saving. Open, FromBytes and NewEmpty
 * read bytes into a DrawingContent; AddLine, AddPolyline, AddInsert, SetXData and Delete change
 * it; Save and SaveAs write it back through DxfWriter. An entity's id is its index plus one, and
 * deleted entities stay in the list marked deleted, so ids never shift. Each entity change sets
 * the modified flag and notifies the subscribed listeners in subscription order; ImportBlock only
 * sets the flag. Entities of block definitions can be found and read but not changed.
 */
#include "engine/cad/dxf/DxfDrawing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Errors.h"
#include "engine/cad/dxf/DxfReader.h"
#include "engine/cad/dxf/DxfWriter.h"
#include "engine/cad/dxf/SymbolImporter.h"
#include "engine/text/AtomicFile.h"
#include "engine/text/Encoding.h"
#include "engine/text/NumberText.h"

namespace engine::dxf {
namespace {

// Both slash kinds count as separators, so "C:\a\b.dxf" and "a/b.dxf" give "b.dxf"; a path without
// either is its own name.
std::string BaseName(const std::string& path) {
    auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool Finite(const cad::Point3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// An empty drawing of the oldest format every CAD program reads.
constexpr const char* kEmptyDrawing =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  9\n$CLAYER\n  8\n0\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nTABLES\n"
    "  0\nTABLE\n  2\nLTYPE\n 70\n     1\n  0\nLTYPE\n  2\nCONTINUOUS\n 70\n     0\n  3\nSolid line\n"
    " 72\n    65\n 73\n     0\n 40\n0.0\n  0\nENDTAB\n"
    "  0\nTABLE\n  2\nLAYER\n 70\n     1\n  0\nLAYER\n  2\n0\n 70\n     0\n 62\n     7\n  6\nCONTINUOUS\n"
    "  0\nENDTAB\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nBLOCKS\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n";

std::string Shown(std::string_view value) { return VisibleText(value, 40); }

// What a DXF file can hold as extended data; CadError naming the group at fault.
void CheckXData(const cad::GroupList& groups) {
    // The first group must name the application, which also guarantees SetXData a groups[0] to
    // read after this check.
    if (groups.empty() || groups[0].code != 1001)
        throw CadError("Dados estendidos devem começar pelo nome do aplicativo (código 1001).");
    const std::string& app = groups[0].value;
    // The length is counted in characters, not bytes, and a line break is refused because each DXF
    // value occupies one line of the file.
    if (app.empty() || CharCount(app) > 255 || app.find_first_of("\r\n") != std::string::npos)
        throw CadError("Nome de aplicativo inválido nos dados estendidos: \"" + Shown(app) + "\".");
    for (std::size_t i = 1; i < groups.size(); ++i) {
        const cad::Group& g = groups[i];
        const std::string& v = g.value;
        auto bad = [&](const std::string& why) {
            throw CadError("Dados estendidos de " + app + ": o grupo " + std::to_string(g.code) + " (\"" + Shown(v) +
                           "\") " + why + ".");
        };
        // 1001 is refused after the first group because in DXF it starts the data of another
        // application.
        if (g.code < 1000 || g.code > 1071 || g.code == 1001) bad("não é um código de dados estendidos");
        if (v.find_first_of("\r\n") != std::string::npos) bad("contém quebra de linha");
        if (g.code == 1000 && CharCount(v) > 255) bad("passa de 255 caracteres");
        if (g.code == 1002 && v != "{" && v != "}") bad("deve ser \"{\" ou \"}\"");
        if (g.code == 1005 && !ParseHandle(v)) bad("não é um identificador");
        // Codes 1010 to 1059 hold reals, points and distances, so the value must parse as a finite
        // number.
        if (g.code >= 1010 && g.code <= 1059) {
            auto n = ParseNumber(v);
            if (!n || !std::isfinite(static_cast<double>(*n))) bad("não é um número");
        }
        if (g.code >= 1060 && g.code <= 1071) {
            auto n = ParseInteger(v);
            // 1071 is checked against the 32-bit range, the other integer codes against 16 bits:
            // 40000 passes as 1071 but fails as 1070.
            long long lo = g.code == 1071 ? std::numeric_limits<std::int32_t>::min() : -32768;
            long long hi = g.code == 1071 ? std::numeric_limits<std::int32_t>::max() : 32767;
            if (!n || *n < lo || *n > hi) bad("não é um inteiro válido");
        }
    }
}

}  // namespace

// A file that cannot be mapped becomes a DrawingError; errors from DxfReader pass through as
// thrown.
std::unique_ptr<DxfDrawing> DxfDrawing::Open(const std::string& path) {
    std::shared_ptr<const FileBytes> bytes;
    try {
        bytes = FileBytes::Map(path);
    } catch (const FileError& error) {
        throw DrawingError(error.what());
    }
    return std::unique_ptr<DxfDrawing>(new DxfDrawing(DxfReader::Read(std::move(bytes), path), path));
}

std::unique_ptr<DxfDrawing> DxfDrawing::FromBytes(std::string bytes, const std::string& name) {
    // The empty path makes Save refuse until SaveAs gives the drawing a file, while name_ still
    // carries the given name for messages.
    auto drawing = std::unique_ptr<DxfDrawing>(new DxfDrawing(DxfReader::Read(std::move(bytes), name), ""));
    drawing->name_ = BaseName(name);
    return drawing;
}

// Being AC1009, this drawing has Modern() and HasLwPolyline() false, so additions are written as
// POLYLINE and added table entries carry no handles.
std::unique_ptr<DxfDrawing> DxfDrawing::NewEmpty(const std::string& name) { return FromBytes(kEmptyDrawing, name); }

DxfDrawing::DxfDrawing(DrawingContent content, std::string path)
    : content_(std::move(content)), path_(std::move(path)), name_(BaseName(path_)) {}

// Unlike Live, this returns entities of block definitions too; id 0, ids past the end and deleted
// entities give null.
const DrawingEntity* DxfDrawing::Find(EntityId id) const {
    if (id < 1 || id > content_.entities.size()) return nullptr;
    const DrawingEntity& e = content_.entities[id - 1];
    return e.deleted ? nullptr : &e;
}

const BlockDefinition* DxfDrawing::FindBlock(std::string_view name) const {
    // Anonymous names starting with "*" and the two space names are never returned, so AddInsert
    // and ImportBlock cannot use them.
    if (name.empty() || name[0] == '*' || EqualNoCase(name, "$MODEL_SPACE") || EqualNoCase(name, "$PAPER_SPACE"))
        return nullptr;
    int index = content_.FindBlock(name);
    return index < 0 ? nullptr : &content_.blocks[static_cast<std::size_t>(index)];
}

namespace {
// Each name once (without regard to case), sorted the same way.
std::vector<std::string> SortedNames(std::vector<std::string> names) {
    // A stable sort on the upper-cased names keeps the first spelling met among names equal
    // regardless of case, and unique keeps that one; since LayerNames pushes table names before
    // entity layers, "Eixo" in the table wins over "EIXO" on an entity.
    auto less = [](const std::string& a, const std::string& b) { return UpperAscii(a) < UpperAscii(b); };
    std::stable_sort(names.begin(), names.end(), less);
    names.erase(std::unique(names.begin(), names.end(),
                            [](const std::string& a, const std::string& b) { return EqualNoCase(a, b); }),
                names.end());
    return names;
}
}  // namespace

std::vector<std::string> DxfDrawing::LayerNames() const {
    std::vector<std::string> names;
    for (const Layer& l : content_.layers) names.push_back(l.name);
    for (const DrawingEntity& e : content_.entities)
        if (!e.deleted && !e.layer.empty()) names.push_back(e.layer);
    return SortedNames(std::move(names));
}

std::vector<std::string> DxfDrawing::BlockNames() const {
    std::vector<std::string> names;
    // Only the definition FindBlock would return for its own name is listed, which drops anonymous
    // and space blocks and a later definition whose name differs only in case.
    for (const BlockDefinition& b : content_.blocks)
        if (FindBlock(b.name) == &b) names.push_back(b.name);
    return SortedNames(std::move(names));
}

// Only live model-space entities count, and z is ignored; when false is returned, min and max are
// left as they were.
bool DxfDrawing::Extents(cad::Point3& min, cad::Point3& max) const {
    bool any = false;
    auto take = [&](double x, double y) {
        if (!std::isfinite(x) || !std::isfinite(y)) return;
        if (!any) {
            min = max = {x, y, 0};
            any = true;
            return;
        }
        min.x = std::min(min.x, x);
        min.y = std::min(min.y, y);
        max.x = std::max(max.x, x);
        max.y = std::max(max.y, y);
    };
    for (const DrawingEntity& e : content_.entities) {
        if (e.deleted || e.space != Space::Model) continue;
        if (e.type == "POINT" || e.type == "INSERT") {
            take(e.p1.x, e.p1.y);
        } else if (e.type == "LINE") {
            take(e.p1.x, e.p1.y);
            take(e.p2.x, e.p2.y);
        } else if (!e.coords.empty()) {
            // A 3D polyline (flag 8) stores x, y, z per vertex, so the loop steps by three; the i
            // + 1 bound skips a trailing lone value.
            std::size_t step = e.type == "POLYLINE" && (e.flags & 8) ? 3 : 2;
            for (std::size_t i = 0; i + 1 < e.coords.size(); i += step) take(e.coords[i], e.coords[i + 1]);
        }
    }
    return any;
}

// Throws instead of returning null, and refuses entities of block definitions, so every edit goes
// through this touches model space only.
DrawingEntity& DxfDrawing::Live(EntityId id) {
    if (id < 1 || id > content_.entities.size()) throw CadError("A entidade não existe no desenho.");
    DrawingEntity& e = content_.entities[id - 1];
    if (e.deleted) throw CadError("A entidade foi apagada do desenho.");
    if (e.space != Space::Model) throw CadError("A entidade pertence a uma definição de bloco.");
    return e;
}

DrawingEntity& DxfDrawing::NewEntity(const std::string& type, std::uint64_t subHandles) {
    // Refused before anything changes when the drawing has no handles left for it (a
    // new layer may take two more).
    content_.RequireHandles(subHandles + 3);
    DrawingEntity e;
    // Taken before the push, this keeps the rule that an id equals its index plus one.
    e.id = content_.entities.size() + 1;
    e.type = type;
    e.layer = content_.currentLayer.empty() ? "0" : content_.currentLayer;
    e.added = true;
    // A current layer the table lacks is added to it, as the CAD application would.
    content_.AddLayer(e.layer, 7);
    // The entity's run holds 1 + subHandles consecutive handles, allocated after any the new layer
    // took; handle 0 means the drawing writes none, and then no sub handles are set.
    e.handle = content_.AllocateHandles(1 + subHandles);
    if (subHandles > 0 && e.handle != 0) e.subHandles = e.handle + 1;
    content_.entities.push_back(std::move(e));
    return content_.entities.back();
}

EntityId DxfDrawing::Added(const DrawingEntity& e) {
    modified_ = true;
    Notify(Change::Added, e.id);
    return e.id;
}

EntityId DxfDrawing::AddLine(const cad::Point3& start, const cad::Point3& end) {
    if (!Finite(start) || !Finite(end)) throw CadError("Coordenadas inválidas para a linha.");
    DrawingEntity& e = NewEntity("LINE");
    e.p1 = start;
    e.p2 = end;
    return Added(e);
}

EntityId DxfDrawing::AddPolyline(const std::vector<double>& xy) {
    if (xy.size() < 4 || xy.size() % 2 != 0)
        throw CadError("Uma polilinha precisa de pares de coordenadas x, y de pelo menos dois vértices (recebidos " +
                       std::to_string(xy.size()) + " valores).");
    if (!std::all_of(xy.begin(), xy.end(), [](double v) { return std::isfinite(v); }))
        throw CadError("Coordenadas inválidas para a polilinha.");
    const bool lightweight = content_.HasLwPolyline();
    // A POLYLINE's vertices and SEQEND take handles of their own.
    DrawingEntity& e = NewEntity(lightweight ? "LWPOLYLINE" : "POLYLINE", lightweight ? 0 : xy.size() / 2 + 1);
    e.coords = xy;
    return Added(e);
}

EntityId DxfDrawing::AddInsert(const cad::Point3& at, const std::string& blockName, double xscale, double yscale,
                               double zscale, double rotation) {
    const BlockDefinition* block = FindBlock(blockName);
    if (!block) throw CadError("O bloco " + blockName + " não está definido no desenho.");
    if (!Finite(at) || !std::isfinite(xscale) || !std::isfinite(yscale) || !std::isfinite(zscale) ||
        !std::isfinite(rotation) || xscale == 0 || yscale == 0 || zscale == 0)
        throw CadError("Posição, escala ou rotação inválida para o bloco " + blockName + ".");
    // The insert keeps the definition's own spelling, whatever case the caller used.
    std::string name = block->name;
    DrawingEntity& e = NewEntity("INSERT");
    e.blockName = name;
    e.p1 = at;
    e.xscale = xscale;
    e.yscale = yscale;
    e.zscale = zscale;
    e.rotation = rotation;
    return Added(e);
}

void DxfDrawing::ImportBlock(const DxfDrawing& symbol, const std::string& blockName) {
    // A block already defined under that name, in any case, leaves the drawing untouched and not
    // marked modified.
    if (FindBlock(blockName)) return;
    // Every handle the import may take, counted high, is checked for first: a block
    // half imported would be worse than none.
    std::uint64_t need = 16 + 2 * (symbol.content_.layers.size() + symbol.content_.applications.size());
    for (const DrawingEntity& e : symbol.content_.entities) need += 2 + e.coords.size();
    content_.RequireHandles(need);
    SymbolImporter::Import(content_, symbol.content_, blockName);
    modified_ = true;
}

// With no application named, the groups of every application are concatenated; otherwise the first
// match is returned, or an empty list. Data removed by SetXData, left with no groups, is skipped.
cad::GroupList DxfDrawing::XDataOf(EntityId id, std::string_view application) const {
    const DrawingEntity* e = Find(id);
    if (!e) throw CadError("A entidade não existe no desenho.");
    cad::GroupList all;
    for (const XData& d : e->xdata) {
        if (d.groups.empty()) continue;
        if (application.empty())
            all.insert(all.end(), d.groups.begin(), d.groups.end());
        else if (EqualNoCase(d.application, application))
            return d.groups;
    }
    return all;
}

void DxfDrawing::SetXData(EntityId id, const cad::GroupList& groups) {
    CheckXData(groups);
    DrawingEntity& e = Live(id);
    const std::string& app = groups[0].value;
    // A list holding only the application name asks for that application's data to be removed.
    bool removing = groups.size() == 1;
    // Registered first: a drawing out of handles refuses before the entity changes.
    if (!removing) content_.RegisterApplication(app);
    auto it =
        std::find_if(e.xdata.begin(), e.xdata.end(), [&](const XData& d) { return EqualNoCase(d.application, app); });
    if (it != e.xdata.end()) {
        // A removal keeps the record with empty groups and marks it changed, so a save knows to
        // drop the data the file holds.
        it->groups = removing ? cad::GroupList{} : groups;
        it->changed = true;
    } else if (!removing) {
        XData data;
        data.application = app;
        data.groups = groups;
        data.changed = true;
        e.xdata.push_back(std::move(data));
    } else {
        return;  // nothing to remove
    }
    modified_ = true;
    Notify(Change::Changed, id);
}

void DxfDrawing::Delete(EntityId id) {
    DrawingEntity& e = Live(id);
    // Marked rather than erased so the ids of later entities keep pointing at the same entries.
    e.deleted = true;
    ++deletions_;
    modified_ = true;
    Notify(Change::Removed, id);
}

std::string DxfDrawing::Serialize() const { return DxfWriter::Write(content_); }

void DxfDrawing::Save() {
    if (path_.empty()) throw DrawingError("O desenho " + name_ + " ainda não tem arquivo; grave-o com outro nome.");
    SaveAs(path_);
}

void DxfDrawing::SaveAs(const std::string& path) {
    // The extension test ignores case, so ".DWG" is refused too.
    std::string lower = path;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".dwg") == 0)
        throw DrawingError("Não é possível gravar " + path + ": a área de desenho grava apenas arquivos DXF.");
    std::string text = Serialize();
    try {
        // The text is built in full before writing; path, name and the modified flag change only
        // after the write succeeded.
        WriteFileAtomically(path, text);
    } catch (const FileError& error) {
        throw DrawingError(error.what());
    }
    path_ = path;
    name_ = BaseName(path);
    modified_ = false;
}

int DxfDrawing::Subscribe(Listener listener) {
    // Tokens come from a counter that only grows, so a token is never reused within one drawing.
    int token = nextToken_++;
    listeners_.emplace_back(token, std::move(listener));
    return token;
}

void DxfDrawing::Unsubscribe(int token) {
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(), [&](const auto& entry) { return entry.first == token; }),
        listeners_.end());
}

void DxfDrawing::Refresh() { Notify(Change::Refreshed, 0); }

void DxfDrawing::Notify(Change change, EntityId id) {
    auto copy = listeners_;  // a listener may unsubscribe while it is told
    // A listener subscribed during this loop is not told of the current change.
    for (const auto& entry : copy) entry.second(change, id);
}

}  // namespace engine::dxf
