#pragma once
// The services the system knows, and the shape of the grids that list services: the
// configuration grid sgcf and the read-only list sgsis of the system's services.
#include <array>
#include <string>

#include "engine/grid/Grid.h"

namespace engine {

// One configured service: the six cells of a row of sgcf, in column order.
struct ServiceRow {
    const char* grupo;
    const char* codigo;
    const char* descricao;
    const char* unidade;
    const char* variavel;  // a quantity variable ("$limpeza") or the quantity itself
    const char* valor;     // unit price; empty for percent services
};

// Columns of sgcf and sgsis, in the order of ServiceRow.
enum ServiceColumn : int {
    kServiceGroup = 0,
    kServiceCode = 1,
    kServiceDescription = 2,
    kServiceUnit = 3,
    kServiceVariable = 4,
    kServicePrice = 5,
};
inline constexpr int kServiceColumns = 6;
inline constexpr std::array<const char*, kServiceColumns> kServiceTitles = {
    "Grupo", "Código", "Descrição", "Unidade", "Variável", "Valor Unitário"};
inline constexpr int kCatalogueSize = 20;

// The 20 services of the system, in the order the list shows them.
const std::array<ServiceRow, kCatalogueSize>& SystemServices();

// Column widths, alignments and titles of a service grid; rowCount includes the titles.
void ShapeServiceGrid(Grid& grid, int rowCount);

// sgsis: the titles and the 20 system services, not editable.
Grid MakeCatalogueGrid();

}  // namespace engine
