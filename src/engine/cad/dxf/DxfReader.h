#pragma once
// Reads an ASCII DXF drawing into DrawingContent in one pass of our tokenizer over the
// bytes (a mapping of the file): each record's pairs are views into the bytes, numbers
// are converted where they are, and only what the store keeps is copied — layers,
// block definitions, points, lines, polylines (their vertices as packed doubles),
// block references and extended data — with the offsets a save needs to keep
// everything else as it was. Entities of paper space are left to the raw bytes;
// entities inside block definitions belong to their block.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/cad/dxf/DxfContent.h"
#include "engine/cad/dxf/DxfTokenizer.h"

namespace engine::dxf {

class DxfReader {
public:
    // Raises DrawingError naming the file (and the line, where there is one) for a
    // binary DXF, a DWG, an empty file, a malformed one, or a coordinate, scale or
    // angle that is no finite number.
    static DrawingContent Read(std::shared_ptr<const FileBytes> bytes, const std::string& fileName);
    static DrawingContent Read(std::string bytes, const std::string& fileName);

private:
    enum class Section { None, Header, Tables, Blocks, Entities, Other };
    using Record = std::vector<DxfPair>;

    explicit DxfReader(DrawingContent& content);
    void Run();
    void ProcessRecord(const Record& record, std::size_t end);
    void OpenSection(const Record& record);
    void CloseSection(const DxfPair& first);
    void ReadHeader(const Record& record);
    void ReadTableRecord(const std::string& type, const Record& record);
    void ReadBlock(const Record& record);
    // Refuses the drawing when a block definition is still open at that line.
    void CheckBlockClosed(std::uint32_t line) const;
    void ReadEntity(const std::string& type, const Record& record, std::size_t end, Space space);
    void ReadVertex(DrawingEntity& owner, const Record& record);
    void ReadGeometry(DrawingEntity& e, const Record& record);
    void ReadXData(DrawingEntity& e, const Record& record, std::size_t end);
    void ScanHandles(const Record& record);
    // A value the store keeps as a number: the whole value must be a finite number.
    double Real(const DxfPair& pair) const;
    [[noreturn]] void Fail(const std::string& what, std::uint32_t line) const;

    DrawingContent& content_;

    Section section_ = Section::None;
    std::string sectionName_;
    std::uint32_t sectionLine_ = 0;
    bool anySection_ = false;
    std::string table_;
    long block_ = -1;        // block definition being read
    std::uint32_t blockLine_ = 0;  // the line of its BLOCK record
    long groupEntity_ = -1;  // entity whose VERTEX / ATTRIB / SEQEND records may follow
    std::uint64_t maxHandle_ = 0;
    std::uint64_t handSeed_ = 0;
    long handling_ = -1;  // $HANDLING; -1 when absent
    std::string currentLayerBytes_;
};

}  // namespace engine::dxf
