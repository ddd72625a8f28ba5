/*
 * Parses the argument lists of the batch runner and the desktop program into a CommandLine, and
 * writes both help texts from one table of options. Each row carries a name, a value placeholder,
 * whether the desktop program takes it, help lines and a take function that stores the value and
 * returns an error text. ParseCommandLine finds rows through FindOption and stops at the first
 * error; OptionLines walks the same table, so the help lists what the parser accepts, adding the
 * steps under --run and the PDF files under --pdf.
 */
#include "engine/startup/CommandLine.h"

#include <functional>
#include <sstream>

#include "engine/calc/Calculators.h"
#include "engine/session/WorkItems.h"

namespace engine {
namespace {

// One option as both the parser and the help see it; the table order is the order of the help
// text.
struct Option {
    const char* name;
    const char* value;  // name of the value in the help; nullptr for a flag
    bool desktop;       // the desktop program takes it too
    const char* help;   // lines of the help text, "\n" between them
    // Takes the value; returns the error, empty when the value is fine.
    std::function<std::string(CommandLine&, const std::string&)> take;
};

// Only the emptiness of the value is checked; any non-empty text passes.
std::string NeedsText(const std::string& option, const std::string& value, const char* what) {
    if (value.empty()) return "A opção " + option + " precisa " + what + ".";
    return {};
}

// Only the bytes A to Z change, so accented UTF-8 text passes through unchanged: "A4" becomes
// "a4".
std::string AsciiLower(const std::string& v) {
    std::string lower;
    for (char ch : v) lower += static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
    return lower;
}

const std::vector<Option>& Options() {
    static const std::vector<Option> kOptions = {
        {"--suite", "DIR", true,
         "pasta do sistema (dorvan.ini, secao_tipo/, simbolos/);\nsem ela vale $TELMIRA_HOME, senão ~/telmira",
         [](CommandLine& c, const std::string& v) {
             // In each option checked by NeedsText the value is stored before the check, so an
             // empty value is kept in c while the error is returned.
             c.suiteDir = v;
             return NeedsText("--suite", v, "do nome de uma pasta");
         }},
        {"--desenho", "ARQ", true, "abre o desenho DXF (ASCII) que faz as vezes do AutoCAD",
         [](CommandLine& c, const std::string& v) {
             c.drawingFile = v;
             return NeedsText("--desenho", v, "do nome de um desenho DXF");
         }},
        {"--run", "ETAPAS", false, "cálculos a executar, separados por vírgula, na ordem dada:",
         [](CommandLine& c, const std::string& v) -> std::string {
             std::stringstream ss(v);
             // Empty pieces are skipped, so "x,,y," gives two steps; an unknown step returns at
             // once, leaving the steps before it in c.steps.
             for (std::string step; std::getline(ss, step, ',');) {
                 if (step.empty()) continue;
                 if (!FindStep(step)) return "Cálculo desconhecido em --run: " + step + ".";
                 c.steps.push_back(step);
             }
             return {};
         }},
        {"--campo", "NOME=VALOR", false,
         "altera uma caixa de edição ou de marcação pelo nome do componente antes\ndos cálculos (repetível; "
         "caixas de marcação: TRUE ou FALSE); um valor\nque o campo não aceita (veja --campos) termina sem executar nada",
         [](CommandLine& c, const std::string& v) -> std::string {
             const std::size_t eq = v.find('=');
             // The name is cut at the first '=', so "A=B=C" sets A to "B=C" and "A=" sets A to an
             // empty text; only a missing '=' or an empty name, as in "=5", is refused.
             if (eq == std::string::npos || eq == 0)
                 return "O valor de --campo deve ter a forma NOME=VALOR; recebido: \"" + v + "\".";
             c.fields.emplace_back(v.substr(0, eq), v.substr(eq + 1));
             return {};
         }},
        {"--campos", nullptr, false,
         "lista os campos de cada aba (nome, rótulo, unidade, tipo, padrão, intervalo\n"
         "aceito e aba), separados por TAB, e termina",
         [](CommandLine& c, const std::string&) {
             c.listFields = true;
             return std::string();
         }},
        {"--clb", "ARQ", false,
         "carrega uma configuração de lombadas (.clb) antes dos cálculos;\nos valores de --campo valem depois dela",
         [](CommandLine& c, const std::string& v) {
             c.speedBumpConfig = v;
             return NeedsText("--clb", v, "do nome de um arquivo de configuração de lombadas");
         }},
        {"--config", "ARQ.cfo", false,
         "configuração do orçamento (e das faixas da distribuição de terraplenagem);\nsem ela vale a "
         "configuração padrão da pasta do sistema, senão a relação\nde serviços do sistema",
         [](CommandLine& c, const std::string& v) {
             c.configFile = v;
             return NeedsText("--config", v, "do nome de um arquivo .cfo");
         }},
        {"--cronograma", "ARQ.csv", false,
         "parcelas do cronograma físico-financeiro, lidas antes da etapa cronograma:\n"
         "uma linha por grupo do orçamento, \"grupo;parcela do mês 1;mês 2;...\"\n"
         "(';', vírgula ou ponto decimal); os grupos fora dela ficam em partes iguais",
         [](CommandLine& c, const std::string& v) {
             c.scheduleFile = v;
             return NeedsText("--cronograma", v, "do nome de um arquivo CSV");
         }},
        {"--xlsx", "ARQ", false, "grava o orçamento como planilha (.xlsx) com fórmulas",
         [](CommandLine& c, const std::string& v) {
             c.xlsxFile = v;
             return NeedsText("--xlsx", v, "do nome de um arquivo");
         }},
        {"--grids", "DIR", false, "grava cada planilha em DIR/<nome>.tsv e os campos em DIR/campos.tsv",
         [](CommandLine& c, const std::string& v) {
             c.gridsDir = v;
             return NeedsText("--grids", v, "do nome de uma pasta");
         }},
        {"--pdf", "DIR", false, "grava em DIR o PDF de cada relatório cuja verificação de seqüência passa:",
         [](CommandLine& c, const std::string& v) {
             c.pdfDir = v;
             return NeedsText("--pdf", v, "do nome de uma pasta");
         }},
        {"--papel", "A4|carta", false, "papel dos PDFs de --pdf: A4 ou carta (padrão: carta)",
         [](CommandLine& c, const std::string& v) -> std::string {
             const std::string lower = AsciiLower(v);
             if (lower != "a4" && lower != "carta") return "O papel de --papel deve ser A4 ou carta; recebido: \"" + v + "\".";
             // Any case is accepted and stored in one spelling: "a4" gives "A4", "CARTA" gives
             // "carta".
             c.paper = lower == "a4" ? "A4" : "carta";
             return {};
         }},
        {"--numeros", "brasileiro|ponto", false,
         "números dos PDFs de --pdf: brasileiro (1.234,56 e R$) ou ponto\n(1234.56, como gravados nos arquivos); padrão: brasileiro",
         [](CommandLine& c, const std::string& v) -> std::string {
             const std::string lower = AsciiLower(v);
             if (lower != "brasileiro" && lower != "ponto")
                 return "Os números de --numeros devem ser brasileiro ou ponto; recebido: \"" + v + "\".";
             // Stored in lower case, so "Ponto" is kept as "ponto".
             c.numbers = lower;
             return {};
         }},
        {"--salvar-desenho", "ARQ", false, "grava o desenho em ARQ ao fim da execução",
         [](CommandLine& c, const std::string& v) {
             c.saveDrawingFile = v;
             return NeedsText("--salvar-desenho", v, "do nome de um arquivo");
         }},
        {"--salvar", nullptr, false,
         "grava o relatório de quantitativos (.rpr, ao lado do alinhamento) depois\ndos cálculos; "
         "sem --run, o .rpr existente é recarregado e gravado de novo",
         [](CommandLine& c, const std::string&) {
             c.saveReport = true;
             return std::string();
         }},
        {"--perfil", "VE,COTA,PROG", false,
         "respostas do diálogo \"Dados do Perfil\": deformação vertical,\ncota inicial e progressiva inicial",
         [](CommandLine& c, const std::string& v) {
             // No check here: an empty or malformed answer list is stored as given.
             c.profile = v;
             return std::string();
         }},
        {"--help", nullptr, true, "mostra esta ajuda (também -h)",
         [](CommandLine& c, const std::string&) {
             c.help = true;
             return std::string();
         }},
    };
    return kOptions;
}

const Option* FindOption(const std::string& name, Program program) {
    // A batch-only option is not found for the desktop program, so there it falls to the
    // unknown-option branch, which the desktop program ignores.
    const std::string wanted = name == "-h" ? "--help" : name;
    for (const Option& o : Options())
        if (wanted == o.name && (o.desktop || program == Program::Batch)) return &o;
    return nullptr;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args, Program program) {
    CommandLine c;
    const bool batch = program == Program::Batch;
    // The loop ends at the first recorded error; c still holds what was taken before it.
    for (std::size_t i = 0; i < args.size() && c.error.empty(); ++i) {
        const std::string& a = args[i];
        if (const Option* o = FindOption(a, program)) {
            std::string value;
            if (o->value) {
                // A value option as the last argument is an error, but otherwise the next argument
                // is always taken as its value, even one starting with '-': "--grids --salvar"
                // sets gridsDir to "--salvar".
                if (i + 1 >= args.size()) {
                    c.error = "A opção " + a + " precisa de um valor.";
                    break;
                }
                value = args[++i];
            }
            c.error = o->take(c, value);
        } else if (a.size() > 1 && a[0] == '-') {
            if (batch) c.error = "Opção desconhecida: " + a + ". Use --help para ver as opções.";
        } else if (c.alignmentFile.empty()) {
            c.alignmentFile = a;
        } else if (batch) {
            c.error = "Argumento a mais: " + a + ". Só um arquivo de alinhamento é aceito.";
        }
        // The desktop program leaves further arguments alone: the suite passes only the
        // alignment file.
    }
    return c;
}

namespace {

// The options a program takes, one to a line with its help beside it; the batch
// runner's --run and --pdf list the steps and the reports' files under them.
std::string OptionLines(Program program) {
    constexpr std::size_t kHelpColumn = 26;
    const std::string indent(kHelpColumn, ' ');
    std::string out;
    for (const Option& o : Options()) {
        if (!o.desktop && program == Program::Desktop) continue;
        std::string head = std::string("  ") + o.name + (o.value ? std::string(" ") + o.value : "");
        // The name and value are padded to column 26 with at least one space after them: "
        // --numeros brasileiro|ponto" is 28 characters, so its help starts at column 29.
        head.resize(std::max(head.size() + 1, kHelpColumn), ' ');
        std::stringstream lines(o.help);
        std::string line;
        bool first = true;
        // Help lines after the first are indented to column 26 under it.
        while (std::getline(lines, line)) {
            out += (first ? head : indent) + line + "\n";
            first = false;
        }
        if (std::string(o.name) == "--run")
            for (const ButtonAction& a : ButtonActions())
                if (a.step) out += indent + a.step + " (" + a.caption + ")\n";
        if (std::string(o.name) == "--pdf") {
            // The reports' files, as many to a line as fit in 100 columns.
            std::string line;
            for (const ReportDeclaration* r : ReportDeclarations()) {
                const std::string name = r->pdfFile;
                // A line is flushed when the indent, the names on it, the next name and its ", "
                // would pass 100 columns, that is when the names plus the next exceed 72
                // characters; the flushed line ends with a comma.
                if (!line.empty() && kHelpColumn + line.size() + name.size() + 2 > 100) {
                    out += indent + line + ",\n";
                    line.clear();
                }
                line += (line.empty() ? "" : ", ") + name;
            }
            // The last, unflushed line is always appended.
            out += indent + line + "\n";
        }
    }
    return out;
}

}  // namespace

// The batch help: usage line, every option including the batch-only ones with the step and PDF
// lists, and the exit codes.
std::string BatchUsage() {
    return "Uso: quantitativos-lote ARQUIVO_DE_ALINHAMENTO [opções]\n"
           "\n"
           "Carrega o projeto viário, executa os cálculos pedidos e grava os resultados sem abrir janela.\n"
           "\n"
           "Opções:\n" +
           OptionLines(Program::Batch) +
           "\n"
           "Códigos de saída: 0 sucesso; 1 erro de seqüência, etapa cancelada (sem desenho, bloco ou\n"
           "arquivo que falta), erro durante um cálculo ou ao gravar; 2 linha de comando inválida ou\n"
           "arquivo inexistente.\n";
}

// The desktop help lists only the options marked desktop.
std::string DesktopUsage() {
    return "Uso: quantitativos [opções] [ARQUIVO_DE_ALINHAMENTO]\n"
           "\n"
           "Abre o projeto viário nas janelas de quantitativos e orçamento: nota de serviço, volumes,\n"
           "abaulamento e revestimento, limpeza, lombadas, drenagem, distribuição de terraplenagem e\n"
           "orçamento, com seus relatórios. Sem arquivo, abre vazio.\n"
           "\n"
           "Opções:\n" +
           OptionLines(Program::Desktop) +
           "\n"
           "Os mesmos cálculos, sem janela: quantitativos-lote.\n";
}

}  // namespace engine
