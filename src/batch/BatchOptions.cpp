/*
 * Parses the quantitativos-lote command line into BatchOptions in one pass over the arguments, and
 * holds the usage text it prints. Each value option takes the argument after it, and the first
 * argument that is not an option becomes the alignment file. At the first bad argument, parsing
 * stops and returns what was read so far, with a Portuguese message in error; the caller must
 * check error before trusting the options.
 */
#include "batch/BatchOptions.h"

#include <sstream>

namespace batch {

const char* const kBatchUsage =
    "Uso: quantitativos-lote ARQUIVO_DE_ALINHAMENTO [opções]\n"
    "\n"
    "Carrega o projeto viário, executa os cálculos pedidos e grava os resultados sem abrir janela.\n"
    "\n"
    "Opções:\n"
    "  --suite DIR             pasta do sistema (dorvan.ini, secao_tipo/, simbolos/);\n"
    "                          sem ela vale $TELMIRA_HOME, senão ~/telmira\n"
    "  --run ETAPAS            cálculos a executar, separados por vírgula, na ordem dada:\n"
    "                          nota (Calcular Nota de Serviço)\n"
    "  --grids DIR             grava cada planilha em DIR/<nome>.tsv e os campos em DIR/campos.tsv\n"
    "  --desenho ARQ           abre o desenho DXF (ASCII) que faz as vezes do AutoCAD\n"
    "  --salvar-desenho ARQ    grava o desenho em ARQ ao fim da execução\n"
    "  --perfil VE,COTA,PROG   respostas do diálogo \"Dados do Perfil\": deformação vertical,\n"
    "                          cota inicial e progressiva inicial\n"
    "  --clb ARQ               carrega a configuração de lombadas (.clb) antes dos cálculos\n"
    "  -h, --help              mostra esta ajuda\n"
    "\n"
    "Códigos de saída: 0 sucesso; 1 erro de seqüência ou erro durante um cálculo;\n"
    "2 linha de comando inválida ou arquivo inexistente.\n";

BatchOptions ParseBatchOptions(const std::vector<std::string>& args, std::string& error) {
    BatchOptions o;
    // Cleared first, so an empty error after the call means the whole line was read.
    error.clear();
    // Takes the next argument as the value by advancing i, even one starting with '-'. For
    // ["a.alg", "--suite"], i+1 = 2 is not below 2, so the message names --suite and the result is
    // false.
    auto needValue = [&](std::size_t& i, std::string& into) {
        if (i + 1 >= args.size()) {
            error = "A opção " + args[i] + " precisa de um valor.";
            return false;
        }
        into = args[++i];
        return true;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Parsing goes on after help, so a later bad argument still sets error.
        if (a == "-h" || a == "--help") {
            o.help = true;
        } else if (a == "--suite") {
            if (!needValue(i, o.suiteDir)) return o;
        } else if (a == "--grids") {
            if (!needValue(i, o.gridsDir)) return o;
        } else if (a == "--desenho") {
            if (!needValue(i, o.drawingFile)) return o;
        } else if (a == "--salvar-desenho") {
            if (!needValue(i, o.saveDrawingFile)) return o;
        } else if (a == "--clb") {
            if (!needValue(i, o.speedBumpConfig)) return o;
        } else if (a == "--perfil") {
            std::string v;
            if (!needValue(i, v)) return o;
            // The raw text is kept; its three values are neither split nor checked here.
            o.profile = v;
        } else if (a == "--run") {
            std::string list;
            if (!needValue(i, list)) return o;
            std::stringstream ss(list);
            // Empty pieces are dropped: "nota,,nota," gives ["nota", "nota"], keeping duplicates.
            // A repeated --run appends to the list.
            for (std::string step; std::getline(ss, step, ',');)
                if (!step.empty()) o.steps.push_back(step);
        } else if (a.size() > 1 && a[0] == '-') {
            error = "Opção desconhecida: " + a + ". Use --help para ver as opções.";
            return o;
        } else if (o.alignmentFile.empty()) {
            o.alignmentFile = a;
        } else {
            error = "Argumento a mais: " + a + ". Só um arquivo de alinhamento é aceito.";
            return o;
        }
    }
    // No alignment file is required here; its absence is left to the caller.
    return o;
}

}  // namespace batch
