/*
 * Turns the bytes of an ASCII DXF file into a DrawingContent: version, current layer, layers,
 * applications, linetypes, block definitions, entities with their geometry and extended data, and
 * where each section, table and entity lies in the bytes. Read refuses binary DXF, DWG and blank
 * input, then Run walks the tokenizer's pairs and groups them into records, each starting at a
 * group 0. Every record goes to ProcessRecord, which tracks the open section, table and block and
 * dispatches to the readers of each kind. VERTEX, ATTRIB and SEQEND records are joined to the
 * entity before them. The largest handle seen, with $HANDSEED, sets the first handle that
 * additions will use.
 */
#include "engine/cad/dxf/DxfReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/Errors.h"
#include "engine/text/Encoding.h"
#include "engine/text/NumberText.h"

namespace engine::dxf {
namespace {

// Only spaces and tabs are trimmed, from both ends.
std::string_view TrimView(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Any value ParseNumber refuses, and any infinite or NaN result, reads as 0.
double RealOf(std::string_view text) {
    auto v = ParseNumber(text);
    return v && std::isfinite(static_cast<double>(*v)) ? static_cast<double>(*v) : 0.0;
}

// The caller picks the fallback: entity colours use 256, most other groups 0.
long IntOf(std::string_view text, long fallback) {
    auto v = ParseInteger(text);
    return v ? static_cast<long>(*v) : fallback;
}

// Names (layers, blocks) are read without the blanks around them.
std::string NameOf(std::string_view value, DxfEncoding encoding) { return DecodeDxfText(TrimView(value), encoding); }

// Numbers of extended data are kept as text; a value that is no number (or only starts
// with one) keeps what can be read of it, with a comma taken for the point, else 0.
std::string XDataReal(std::string_view text) {
    // Example: " 1,5 " becomes "1.5" and reads as 1.5; "12abc" keeps the 12 that from_chars reads;
    // "abc" gives 0.
    std::string t(TrimView(text));
    std::replace(t.begin(), t.end(), ',', '.');
    // from_chars takes no leading '+', so it is stepped over.
    const char* b = t.data() + (!t.empty() && t[0] == '+');
    double v = 0;
    if (std::from_chars(b, t.data() + t.size(), v).ec != std::errc() || !std::isfinite(v)) v = 0;
    return NumberToText(v);
}

// Example: "+7" gives "7", "3.9" gives "3" (the parse stops at the point), and "x" or a value too
// large for long long gives "0".
std::string XDataInt(std::string_view text) {
    std::string_view t = TrimView(text);
    if (!t.empty() && t[0] == '+') t.remove_prefix(1);
    long long v = 0;
    if (std::from_chars(t.data(), t.data() + t.size(), v).ec != std::errc()) v = 0;
    return std::to_string(v);
}

}  // namespace

// The bytes are moved into a FileBytes holder, and the reading goes on as for a file.
DrawingContent DxfReader::Read(std::string bytes, const std::string& fileName) {
    return Read(FileBytes::Hold(std::move(bytes)), fileName);
}

DrawingContent DxfReader::Read(std::shared_ptr<const FileBytes> source, const std::string& fileName) {
    const std::string& shown = fileName;
    // Every check and record works on this view; storing `source` in the content below keeps its
    // holder alive with the content.
    const std::string_view bytes = source->View();
    // The binary form is told by its opening sentinel, before any tokenizing.
    if (bytes.substr(0, 18) == "AutoCAD Binary DXF")
        throw DrawingError("O arquivo " + shown +
                           " é um DXF binário; salve-o como DXF ASCII no programa de CAD e abra-o novamente.");
    std::string lower = fileName;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A DWG is told by an "AC10" start or by a ".dwg" ending in any case, so a DWG renamed to .dxf
    // and a .dwg name with other bytes are both refused.
    if (bytes.substr(0, 4) == "AC10" || (lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".dwg") == 0))
        throw DrawingError("O arquivo " + shown +
                           " é um desenho DWG; salve-o como DXF ASCII no programa de CAD e abra-o novamente.");
    if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos)
        throw DrawingError("O arquivo " + shown + " está vazio.");

    DrawingContent content;
    content.source = std::move(source);
    content.bytes = bytes;
    content.fileName = shown;
    // The default when the header has no valid $ACADVER, or there is no header.
    content.version = "AC1009";
    DxfReader reader(content);
    reader.Run();
    return content;
}

DxfReader::DxfReader(DrawingContent& content) : content_(content) {}

void DxfReader::Fail(const std::string& what, std::uint32_t line) const {
    throw DrawingError("O arquivo " + content_.fileName + " não é um DXF válido: " + what +
                       (line ? " (linha " + std::to_string(line) + ")." : "."));
}

void DxfReader::Run() {
    const std::string_view bytes = content_.bytes;
    // The first line ending is kept so that additions can end their lines as the file does.
    content_.lineEnd = FirstLineEnd(bytes);

    DxfTokenizer tokens(bytes, content_.fileName);
    Record record;
    DxfPair pair;
    bool sawEof = false;
    bool firstRecord = true;
    // A record is complete only when the next group 0 arrives, so it is processed then, ending
    // where that group begins.
    while (tokens.Next(pair)) {
        if (pair.code == 0) {
            // Additions write group codes as the file does ("  0" or "0").
            if (firstRecord) content_.padCodes = bytes[pair.begin] == ' ';
            firstRecord = false;
            if (!record.empty()) ProcessRecord(record, pair.begin);
            record.clear();
            // Nothing after EOF is read, and its offset is where a save writes the EOF record.
            if (UpperAscii(TrimView(pair.value)) == "EOF") {
                content_.layout.eof = pair.begin;
                sawEof = true;
                break;
            }
        }
        record.push_back(pair);
    }
    if (!sawEof) {
        // Without EOF the drawing ends with its last pair; blank lines after it are no
        // part of it (a save puts the EOF record there).
        const std::size_t end = record.empty() ? bytes.size() : record.back().end;
        if (!record.empty()) ProcessRecord(record, end);
        content_.layout.eof = end;
        content_.layout.eofMissing = true;
    }
    // Reaching the end inside a section is an error that names the line where it opened.
    if (section_ != Section::None)
        throw DrawingError("O arquivo " + content_.fileName + " está incompleto: a seção " + sectionName_ +
                           " aberta na linha " + std::to_string(sectionLine_) + " não termina.");
    if (!anySection_) Fail("nenhuma seção encontrada", 0);

    if (!currentLayerBytes_.empty()) content_.currentLayer = DecodeDxfText(currentLayerBytes_, content_.encoding);
    // Handles are in use for a modern version, for any handle found, or for a nonzero $HANDLING.
    content_.handles = content_.Modern() || maxHandle_ > 0 || handling_ > 0;
    // A handle at the largest number leaves none above it: nextHandle 0 says so.
    content_.maxHandle = maxHandle_;
    // Example: largest handle 2F with $HANDSEED 40 gives 40; no handles and no seed give 1, since
    // handle 0 is never used.
    content_.nextHandle = maxHandle_ == ~std::uint64_t(0) ? 0 : std::max<std::uint64_t>({maxHandle_ + 1, handSeed_, 1});
    content_.firstNewHandle = content_.nextHandle;
}

void DxfReader::ProcessRecord(const Record& record, std::size_t end) {
    const DxfPair& first = record.front();
    // Pairs before the first group 0 form a record without a type; only 999 comments are allowed
    // there.
    if (first.code != 0) {
        // Only comments may come before the first record.
        for (const DxfPair& p : record)
            if (p.code != 999) Fail("o arquivo não começa por uma seção", p.line);
        return;
    }
    std::string type = UpperAscii(TrimView(first.value));
    // SECTION and ENDSEC return before ScanHandles, so the header's group 5 for $HANDSEED is never
    // taken for an entity handle.
    if (type == "SECTION") {
        OpenSection(record);
        return;
    }
    if (type == "ENDSEC") {
        CloseSection(first);
        return;
    }
    if (section_ == Section::None) Fail("registro " + type + " fora de uma seção", first.line);
    // Handles are scanned in every section, CLASSES and OBJECTS included, so new handles clash
    // with none the file holds.
    ScanHandles(record);

    switch (section_) {
        case Section::Tables:
            ReadTableRecord(type, record);
            break;
        case Section::Blocks:
            if (type == "BLOCK") {
                CheckBlockClosed(first.line);
                ReadBlock(record);
            } else if (type == "ENDBLK") {
                groupEntity_ = -1;
                block_ = -1;
            } else if (block_ >= 0) {
                ReadEntity(type, record, end, Space::Block);
            }
            break;
        case Section::Entities:
            ReadEntity(type, record, end, Space::Model);
            break;
        default:
            break;
    }
}

void DxfReader::OpenSection(const Record& record) {
    const DxfPair& first = record.front();
    if (section_ != Section::None)
        throw DrawingError("O arquivo " + content_.fileName + " está incompleto: a seção " + sectionName_ +
                           " aberta na linha " + std::to_string(sectionLine_) + " não termina antes da linha " +
                           std::to_string(first.line) + ".");
    // The name must be the record's second group; "0 SECTION" followed by anything else is
    // refused.
    if (record.size() < 2 || record[1].code != 2) Fail("seção sem nome", first.line);
    anySection_ = true;
    sectionName_ = UpperAscii(TrimView(record[1].value));
    sectionLine_ = first.line;
    DxfLayout& layout = content_.layout;
    // The header has no group 0 inside it, so the whole HEADER section is this one record, read at
    // once.
    if (sectionName_ == "HEADER") {
        section_ = Section::Header;
        layout.header.begin = first.begin;
        ReadHeader(record);
    } else if (sectionName_ == "TABLES") {
        section_ = Section::Tables;
        layout.tables.begin = first.begin;
    } else if (sectionName_ == "BLOCKS") {
        section_ = Section::Blocks;
        layout.blocks.begin = first.begin;
    } else if (sectionName_ == "ENTITIES") {
        section_ = Section::Entities;
        layout.entities.begin = first.begin;
    } else {
        section_ = Section::Other;
        if (sectionName_ == "CLASSES") layout.classes.begin = first.begin;
        if (sectionName_ == "OBJECTS") layout.objects.begin = first.begin;
    }
}

void DxfReader::CloseSection(const DxfPair& first) {
    DxfLayout& layout = content_.layout;
    switch (section_) {
        case Section::None:
            // Fail throws, so this case never reaches the Header case below it.
            Fail("ENDSEC sem seção aberta", first.line);
        case Section::Header:
            layout.header.end = first.begin;
            break;
        case Section::Tables:
            layout.tables.end = first.begin;
            break;
        case Section::Blocks:
            CheckBlockClosed(first.line);
            layout.blocks.end = first.begin;
            break;
        case Section::Entities:
            layout.entities.end = first.begin;
            break;
        case Section::Other:
            if (sectionName_ == "CLASSES") layout.classes.end = first.begin;
            if (sectionName_ == "OBJECTS") layout.objects.end = first.begin;
            break;
    }
    section_ = Section::None;
    // Clearing the table, block and owner state keeps any of them from reaching into the next
    // section.
    table_.clear();
    block_ = -1;
    groupEntity_ = -1;
}

void DxfReader::ReadHeader(const Record& record) {
    std::string variable;
    // Index 2 skips "0 SECTION" and "2 HEADER"; each group 9 names the variable that the groups
    // after it set.
    for (std::size_t i = 2; i < record.size(); ++i) {
        const DxfPair& p = record[i];
        if (p.code == 9) {
            variable = UpperAscii(TrimView(p.value));
            continue;
        }
        if (variable == "$ACADVER" && p.code == 1) {
            std::string v = UpperAscii(TrimView(p.value));
            // Example: "AC1015" is taken; "AC1015X" or "ACXXXX" is ignored and the version stays
            // as it was.
            bool valid = v.size() == 6 && v.compare(0, 2, "AC") == 0 &&
                         std::all_of(v.begin() + 2, v.end(), [](char c) { return c >= '0' && c <= '9'; });
            if (valid) content_.version = v;
        } else if (variable == "$HANDSEED" && p.code == 5) {
            // The offsets of the seed's value in the bytes are kept, along with its number.
            content_.layout.handSeed = {p.valueBegin, p.valueBegin + p.value.size()};
            handSeed_ = ParseHandle(p.value).value_or(0);
        } else if (variable == "$HANDLING" && p.code == 70) {
            handling_ = IntOf(p.value, 0);
        } else if (variable == "$CLAYER" && p.code == 8) {
            currentLayerBytes_ = std::string(p.value);
        } else if (variable == "$INSBASE" || variable == "$EXTMIN" || variable == "$EXTMAX") {
            cad::Point3& point = variable == "$INSBASE"  ? content_.insBase
                                 : variable == "$EXTMIN" ? content_.extMin
                                                         : content_.extMax;
            if (p.code == 10) point.x = RealOf(p.value);
            if (p.code == 20) point.y = RealOf(p.value);
            if (p.code == 30) point.z = RealOf(p.value);
            // Any group under $EXTMIN or $EXTMAX marks the header as giving extents.
            if (variable != "$INSBASE") content_.hasExtents = true;
        }
    }
    // Every name after the header is read in the encoding its version implies.
    content_.encoding = EncodingOfVersion(content_.version);
}

void DxfReader::ReadTableRecord(const std::string& type, const Record& record) {
    DxfLayout& layout = content_.layout;
    // Only these three tables have their position, handle and count recorded.
    auto tableLayout = [&](const std::string& name) -> DxfLayout::Table* {
        if (name == "APPID") return &layout.appid;
        if (name == "BLOCK_RECORD") return &layout.blockRecord;
        if (name == "LAYER") return &layout.layer;
        return nullptr;
    };
    if (type == "TABLE") {
        table_.clear();
        for (const DxfPair& p : record)
            if (p.code == 2) {
                table_ = UpperAscii(TrimView(p.value));
                break;
            }
        if (DxfLayout::Table* t = tableLayout(table_)) {
            t->begin = record.front().begin;
            for (const DxfPair& p : record) {
                // The first handle and the first group 70 (the entry count) of the TABLE record
                // are kept, with the count's place in the bytes.
                if (p.code == 5 && t->handle == 0) t->handle = ParseHandle(p.value).value_or(0);
                if (p.code == 70 && !t->count.Valid()) t->count = {p.valueBegin, p.valueBegin + p.value.size()};
            }
        }
        return;
    }
    if (type == "ENDTAB") {
        if (DxfLayout::Table* t = tableLayout(table_)) t->end = record.front().begin;
        table_.clear();
        return;
    }
    std::string_view name;
    std::uint64_t handle = 0;
    for (const DxfPair& p : record) {
        // The first group 2 and the first readable handle of an entry are the ones kept.
        if (p.code == 2 && name.empty()) name = p.value;
        if (p.code == 5 && handle == 0) handle = ParseHandle(p.value).value_or(0);
    }
    if (table_ == "LAYER" && type == "LAYER") {
        // Its name is the last group 2; colour 0 and "by layer" mean white; a negative
        // colour is a layer turned off.
        Layer layer;
        std::string_view lastName = name;
        long color = 256;
        for (const DxfPair& p : record) {
            if (p.code == 2) lastName = p.value;
            if (p.code == 62) color = IntOf(p.value, 0);
            if (p.code == 70) layer.flags = static_cast<int>(IntOf(p.value, 0));
        }
        layer.name = NameOf(lastName, content_.encoding);
        // Example: no group 62 (256) or 0 gives 7, 1 stays 1, and -3 stays -3 for a layer that is
        // off.
        layer.color = color == 256 || color == 0 ? 7 : static_cast<int>(color);
        content_.layers.push_back(std::move(layer));
    } else if (table_ == "BLOCK_RECORD" && type == "BLOCK_RECORD") {
        // Only the handle of the model-space record is kept from this table.
        if (EqualNoCase(TrimView(name), "*Model_Space")) content_.modelSpaceRecord = handle;
    } else if (table_ == "APPID" && type == "APPID") {
        content_.applications.push_back(DecodeDxfText(name, content_.encoding));
    } else if (table_ == "LTYPE" && type == "LTYPE") {
        content_.linetypes.push_back(DecodeDxfText(name, content_.encoding));
    }
}

void DxfReader::ScanHandles(const Record& record) {
    // A dimension style of R12 keeps its arrow block name in group 5; its handle is 105.
    bool dimStyle = section_ == Section::Tables && table_ == "DIMSTYLE";
    // Group 105 counts for any record; group 5 counts everywhere but in DIMSTYLE entries.
    for (const DxfPair& p : record)
        if ((p.code == 5 && !dimStyle) || p.code == 105)
            if (auto h = ParseHandle(p.value)) maxHandle_ = std::max(maxHandle_, *h);
}

// A block definition ends with its ENDBLK record: one that runs into the next BLOCK or
// the end of the section would take the entities after it for its own.
void DxfReader::CheckBlockClosed(std::uint32_t line) const {
    // With no open block there is nothing to check.
    if (block_ < 0) return;
    const std::string& name = content_.blocks[static_cast<std::size_t>(block_)].name;
    Fail("o bloco \"" + VisibleText(name, 40) + "\" aberto na linha " + std::to_string(blockLine_) +
             " não termina (falta o registro ENDBLK) antes da linha " + std::to_string(line),
         0);
}

void DxfReader::ReadBlock(const Record& record) {
    groupEntity_ = -1;
    // The index the block gets once pushed below; entities read until ENDBLK are filed under it.
    block_ = static_cast<long>(content_.blocks.size());
    blockLine_ = record.front().line;
    BlockDefinition block;
    std::string_view name;
    for (std::size_t i = 1; i < record.size(); ++i) {
        const DxfPair& p = record[i];
        switch (p.code) {
            case 2: name = p.value; break;
            case 70: block.flags = static_cast<int>(IntOf(p.value, 0)); break;
            case 10: block.base.x = Real(p); break;
            case 20: block.base.y = Real(p); break;
            case 30: block.base.z = Real(p); break;
            default: break;
        }
    }
    block.name = NameOf(name, content_.encoding);
    content_.blocks.push_back(std::move(block));
}

double DxfReader::Real(const DxfPair& pair) const {
    std::string_view text = TrimView(pair.value);
    // As in XDataReal, a leading '+' is stepped over for from_chars.
    const char* begin = text.data() + (!text.empty() && text[0] == '+');
    const char* end = text.data() + text.size();
    double value = 0;
    auto [stop, error] = std::from_chars(begin, end, value);
    // Anything the fast parse does not take whole goes through the general reader,
    // which takes what it can and refuses the rest naming the line.
    if (error != std::errc() || stop != end || begin == end || !std::isfinite(value))
        return RealValue(pair, content_.fileName);
    return value;
}

void DxfReader::ReadEntity(const std::string& type, const Record& record, std::size_t end, Space space) {
    // These records make no entities of their own; with no owner open (after ENDBLK, a section
    // end, a skipped paper-space entity or a SEQEND) they are dropped.
    if (type == "VERTEX" || type == "ATTRIB" || type == "SEQEND") {
        // Parts of the entity before them: they go (and stay) with it.
        if (groupEntity_ < 0) return;
        DrawingEntity& owner = content_.entities[static_cast<std::size_t>(groupEntity_)];
        // The owner's byte range grows over its followers, while mainEnd stays at the end of its
        // own record.
        owner.raw.end = end;
        if (type == "VERTEX" && owner.type == "POLYLINE") ReadVertex(owner, record);
        if (type == "SEQEND") {
            owner.coords.shrink_to_fit();
            groupEntity_ = -1;
        }
        return;
    }
    // An entity that follows a group without SEQEND still closes it, and its coordinates are
    // trimmed.
    if (groupEntity_ >= 0) content_.entities[static_cast<std::size_t>(groupEntity_)].coords.shrink_to_fit();
    groupEntity_ = -1;
    // Only the ENTITIES section is filtered; group 67 inside a block definition is kept.
    if (space == Space::Model)
        for (const DxfPair& p : record)
            if (p.code == 67 && IntOf(p.value, 0) == 1) return;  // paper space: not ours to read

    DrawingEntity& e = content_.entities.emplace_back();
    // Set after emplace_back, so the id is the index plus one.
    e.id = content_.entities.size();
    e.type = type;
    e.layer = '0';  // a char: GCC 12 falsely warns (-Wrestrict, its bug 105329) on a one-letter literal
    e.space = space;
    e.block = space == Space::Block ? static_cast<int>(block_) : -1;
    e.line = record.front().line;
    e.raw = {record.front().begin, end};
    e.mainEnd = end;
    bool seenLayer = false, seenHandle = false, seenColor = false;
    for (std::size_t i = 1; i < record.size(); ++i) {
        const DxfPair& p = record[i];
        if (p.code == 8 && !seenLayer) {
            e.layer = DecodeDxfText(p.value, content_.encoding);
            seenLayer = true;
        } else if (p.code == 5 && !seenHandle) {
            e.handle = ParseHandle(p.value).value_or(0);
            seenHandle = true;
        } else if (p.code == 62 && !seenColor) {
            // A colour that does not parse reads as 256, while an entity with no group 62 keeps
            // its default.
            e.color = static_cast<int>(IntOf(p.value, 256));
            seenColor = true;
        }
    }
    if (space == Space::Block) content_.blocks[static_cast<std::size_t>(block_)].entities.push_back(e.id);
    // Any entity can own the VERTEX, ATTRIB and SEQEND that follow it, but only a POLYLINE takes
    // points from them.
    groupEntity_ = static_cast<long>(e.id - 1);
    ReadGeometry(e, record);
    ReadXData(e, record, end);
}

// The groups of the kinds the store reads; when a group repeats, the last one counts.
void DxfReader::ReadGeometry(DrawingEntity& e, const Record& record) {
    const std::string& type = e.type;
    if (type == "LWPOLYLINE") {
        // The vertices present are counted (group 90 is not to be trusted with an
        // allocation): each group 10 starts one, its group 20 follows.
        std::size_t vertices = 0;
        // Example: four groups 10 reserve eight coordinates, whatever group 90 says.
        for (const DxfPair& p : record) vertices += p.code == 10;
        e.coords.reserve(2 * vertices);
        for (std::size_t i = 1; i < record.size(); ++i) {
            const DxfPair& p = record[i];
            if (p.code == 10) {
                e.coords.push_back(Real(p));
                // A 0 holds the y until the vertex's group 20 replaces it; a group 20 before any
                // 10 is ignored.
                e.coords.push_back(0.0);
            } else if (p.code == 20 && !e.coords.empty()) {
                e.coords.back() = Real(p);
            } else if (p.code == 70) {
                e.flags = static_cast<int>(IntOf(p.value, 0));
            } else if (p.code >= 1000) {
                break;
            }
        }
        return;
    }
    const bool point = type == "POINT", line = type == "LINE", insert = type == "INSERT";
    const bool polyline = type == "POLYLINE";
    // Other types keep only their layer, handle, colour and extended data.
    if (!point && !line && !insert && !polyline) return;
    std::string_view blockName;
    for (std::size_t i = 1; i < record.size(); ++i) {
        const DxfPair& p = record[i];
        if (p.code >= 1000) break;
        // A POLYLINE's points come from its VERTEX records; here only its flags are read, and they
        // decide before any vertex whether points get a z.
        if (polyline) {
            if (p.code == 70) e.flags = static_cast<int>(IntOf(p.value, 0));
            continue;
        }
        switch (p.code) {
            case 10: e.p1.x = Real(p); break;
            case 20: e.p1.y = Real(p); break;
            case 30: e.p1.z = Real(p); break;
            case 11: if (line) e.p2.x = Real(p); break;
            case 21: if (line) e.p2.y = Real(p); break;
            case 31: if (line) e.p2.z = Real(p); break;
            // Any type may set this, but only an INSERT keeps it.
            case 2: blockName = p.value; break;
            case 41: if (insert) e.xscale = Real(p); break;
            case 42: if (insert) e.yscale = Real(p); break;
            case 43: if (insert) e.zscale = Real(p); break;
            case 50: if (insert) e.rotation = Real(p); break;
            case 70: if (insert) e.flags = static_cast<int>(IntOf(p.value, 0)); break;
            default: break;
        }
    }
    if (insert) e.blockName = NameOf(blockName, content_.encoding);
}

void DxfReader::ReadVertex(DrawingEntity& owner, const Record& record) {
    double x = 0, y = 0, z = 0;
    long flags = 0;
    for (std::size_t i = 1; i < record.size(); ++i) {
        const DxfPair& p = record[i];
        switch (p.code) {
            case 10: x = Real(p); break;
            case 20: y = Real(p); break;
            case 30: z = Real(p); break;
            case 70: flags = IntOf(p.value, 0); break;
            default: break;
        }
    }
    // Only flags of exactly 128 mark a face; other flag values still add a point.
    if (flags == 128) return;  // a face of a polyface mesh: indices, not a point
    owner.coords.push_back(x);
    owner.coords.push_back(y);
    // Points of a POLYLINE have two coordinates each, or three when flag 8 was set on the owner.
    if (owner.flags & 8) owner.coords.push_back(z);  // 3D polyline
}

// Extended data: each application's groups from its 1001 group to the next one (or
// the end of the record), with where the file holds them. Groups before the first
// application name belong to none.
void DxfReader::ReadXData(DrawingEntity& e, const Record& record, std::size_t end) {
    std::size_t i = 1;
    while (i < record.size() && record[i].code < 1000) ++i;
    for (; i < record.size(); ++i) {
        const DxfPair& p = record[i];
        if (p.code == 1001) {
            // The previous application's range ends where this one starts; the last one keeps the
            // record's end.
            if (!e.xdata.empty()) e.xdata.back().raw.end = p.begin;
            XData& data = e.xdata.emplace_back();
            data.application = NameOf(p.value, content_.encoding);
            data.groups.push_back({1001, data.application});
            data.raw = {p.begin, end};
            continue;
        }
        // Groups before the first 1001 belong to no application and are dropped.
        if (p.code < 1000 || e.xdata.empty()) continue;
        std::string value;
        // Codes 1010 to 1059 are read as reals, 1060 and above as integers, and 1000 to 1009 as
        // decoded text.
        if (p.code >= 1010 && p.code <= 1059)
            value = XDataReal(p.value);
        else if (p.code >= 1060)
            value = XDataInt(p.value);
        else
            value = DecodeDxfText(TrimView(p.value), content_.encoding);
        e.xdata.back().groups.push_back({static_cast<std::int16_t>(p.code), std::move(value)});
    }
}

}  // namespace engine::dxf
