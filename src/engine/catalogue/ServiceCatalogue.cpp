/*
 * Holds the fixed list of system services and builds the grids that show services. SystemServices
 * returns one function-local static table. ShapeServiceGrid gives any service grid its six
 * columns, widths, alignments and title row. MakeCatalogueGrid shapes the read-only list sgsis and
 * copies that table into it below the titles.
 */
#include "engine/catalogue/ServiceCatalogue.h"

namespace engine {

// Built once on the first call and returned by reference, so every caller shares one table for the
// life of the program. The two percent services carry their quantity itself in the variable cell
// ("2", "3") and leave the price empty.
const std::array<ServiceRow, kCatalogueSize>& SystemServices() {
    // clang-format off
    static const std::array<ServiceRow, kCatalogueSize> kServices = {{
        {"Terraplenagem", "40000", "Limpeza de camada vegetal", "m2", "$limpeza", "0.30"},
        {"Terraplenagem", "40030", "Remoção de árvores", "ud", "$arvores", "28.62"},
        {"Terraplenagem", "41020", "Esc. carga e transp. 1a cat. 0-200 (G)", "m3", "$escavacao", "2.59"},
        {"Terraplenagem", "49010", "Suavização de greide", "m3", "$suavizacao", "0.86"},
        {"Terraplenagem", "49020", "Regularização de leito", "m2", "$regulaleito", "0.04"},
        {"Terraplenagem", "49030", "Construção de lombadas", "m3", "$lombadas", "0.79"},
        {"Terraplenagem", "49032", "Construção de bigodes/sangradouros", "m3", "$bigodes", "0.79"},
        {"Terraplenagem", "49040", "Esc. Constr. caixa de retenção", "m3", "$retencao", "2.10"},
        {"Terraplenagem", "49010", "Raspagem", "m2", "$raspagem", "1.00"},
        {"Cascalhamento", "45201", "Cascalhamento", "m3", "$cascalho", "4.60"},
        {"Cascalhamento", "40111", "Transporte de material", "m3", "$transporte", "1.25"},
        {"Drenagem", "60030", "Escavação de bueiros em 1a. categoria", "m3", "$escbu1", "2.10"},
        {"Drenagem", "69120", "Reaterro de bueiros", "m3", "$reaterro", "4.60"},
        {"Drenagem", "69010", "Esc. vala lateral rasa", "m3", "$valarasa", "1.36"},
        {"Drenagem", "60301", "Assentamento de tubo 0.40m sem berço", "m", "$tubo040", "26.73"},
        {"Drenagem", "69040", "Transp. corpo de BSTC 0.40m", "ud", "$transp040", "1.29"},
        {"Drenagem", "60302", "Assentamento de tubo 0.60m sem berço", "m", "$tubo060", "45.50"},
        {"Drenagem", "69060", "Transp. corpo de BSTC 0.60m", "ud", "$transp060", "2.25"},
        {"Complementares", "89000", "Melhorias ambientais", "%", "2", ""},
        {"Mobilização e Desmobilização", "99000", "Mobilização e Desmobilização", "%", "3", ""},
    }};
    // clang-format on
    return kServices;
}

void ShapeServiceGrid(Grid& grid, int rowCount) {
    // "Grupo" and "Variável" are wider than on the original screen: the group names
    // and variable names of the catalogue fit whole at the program's font.
    static const int kWidths[kServiceColumns] = {150, 52, 368, 53, 90, 84};
    static const CellAlign kAligns[kServiceColumns] = {CellAlign::Left,   CellAlign::Center, CellAlign::Left,
                                                       CellAlign::Center, CellAlign::Center, CellAlign::Right};
    // Column and row counts are set before any column or cell is touched, so Column(c) and
    // SetCell(c, 0, ...) stay inside the grid.
    grid.SetColCount(kServiceColumns);
    grid.SetRowCount(rowCount);
    grid.SetFixed(1, 0);
    grid.SetDefaultRowHeight(20);
    for (int c = 0; c < kServiceColumns; ++c) {
        grid.Column(c).width = kWidths[c];
        grid.Column(c).align = kAligns[c];
        // Row 0 carries the titles; callers put data from row 1 on.
        grid.SetCell(c, 0, kServiceTitles[c]);
    }
}

Grid MakeCatalogueGrid() {
    // The row beyond kCatalogueSize is the title row: the 20 services take rows 1 to 20 of 21.
    Grid g("sgsis", kServiceColumns, kCatalogueSize + 1);
    ShapeServiceGrid(g, kCatalogueSize + 1);
    g.SetEditable(false);
    int row = 1;
    for (const ServiceRow& s : SystemServices()) {
        // The cells follow ServiceRow's field order, which ServiceColumn also follows, so cells[c]
        // lands in column c.
        const char* cells[kServiceColumns] = {s.grupo, s.codigo, s.descricao, s.unidade, s.variavel, s.valor};
        for (int c = 0; c < kServiceColumns; ++c) g.SetCell(c, row, cells[c]);
        ++row;
    }
    return g;
}

}  // namespace engine
