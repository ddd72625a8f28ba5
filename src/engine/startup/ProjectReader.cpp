#include "engine/startup/ProjectReader.h"

#include <filesystem>

#include "engine/Errors.h"
#include "engine/startup/AlignmentFileReader.h"
#include "engine/project/FixedLines.h"
#include "engine/project/SectionFileReader.h"
#include "engine/reportfile/QuantityReportFile.h"
#include "engine/text/AtomicFile.h"
#include "engine/text/NumberText.h"

namespace engine {
namespace {

// The company text is line 2 of the suite's settings file, kept as written.
void ReadSettingsFile(Session& session) {
    const std::string bytes = ReadWholeFile(session.suiteDir + "/dorvan.ini");
    FixedLines lines(bytes);
    std::string_view line;
    if (lines.Next(line) && lines.Next(line)) session.project.companyText = FixedLines::Decode(line);
    else session.project.companyText.clear();
}

// Whatever stands at the path is read (and refused, when it is no regular file);
// only a name with nothing behind it means the project has no sections yet.
bool Present(const std::string& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found && !ec;
}

const char* const kSectionsCaption = "Seções do projeto";

// The sections that declare no points (0 or fewer), by name and line of the file: the
// first few, then how many more.
std::string PointlessSections(const ProjectModel& p) {
    constexpr int kNamed = 5;
    std::string out;
    int count = 0;
    for (int r = 1; r <= p.SectionCount && r < static_cast<int>(p.Sections.size()); ++r) {
        const TSecao& s = p.Sections[r];
        if (s.PointCount > 0) continue;
        if (++count <= kNamed)
            out += (out.empty() ? "" : ", ") + ("\"" + VisibleText(s.Name) + "\" (linha " + std::to_string(s.HeaderLine) +
                                                ", " + std::to_string(s.PointCount) + " pontos)");
    }
    if (count > kNamed) out += " e mais " + std::to_string(count - kNamed);
    return out;
}

}  // namespace

LoadOutcome LoadProject(Session& session, Interaction& ui) {
    if (ReadAlignmentFile(session, ui) == LoadOutcome::Rejected) return LoadOutcome::Rejected;

    ProjectModel& p = session.project;
    if (!p.HasAccumulatedVolumes())
        ui.ShowMessage("Arquivo de alinhamento da versão 2",
                       "O arquivo " + p.AlignmentFileName + " é da versão " + NumberToText(p.AlignmentVersion) +
                           ": ele não traz os volumes acumulados (V Acum Corte, V Acum Aterro) nem as ordenadas "
                           "de Bruckner. A distribuição de terraplenagem não pode ser calculada, e o orçamento "
                           "deixa sem quantidade a suavização de greide ($suavizacao) e as faixas de DMT, "
                           "empréstimo e bota-fora; as colunas 18 em diante são as do próprio arquivo.",
                       MessageIcon::Information, true);
    p.Sections.assign(static_cast<std::size_t>(p.estgrid.RowCount()) + 10, TSecao{});
    // Without a project file there are no sections: the service note will have no rows.
    // The project still opens, but the user hears why the service note stays empty.
    const std::string scc = p.ProjectFileName();
    if (!Present(scc)) {
        ui.ShowMessage(kSectionsCaption, "O arquivo de seções " + scc +
                                             " não existe: o projeto foi aberto sem seções e a nota de serviço "
                                             "ficará vazia.",
                       MessageIcon::Warning, true);
    } else {
        ReadSectionFile(p, scc);
        if (p.SectionCount == 0)
            ui.ShowMessage(kSectionsCaption, "O arquivo de seções " + scc +
                                                 " não tem nenhuma seção (linha \"#*SECAO\"): a nota de serviço "
                                                 "ficará vazia.",
                           MessageIcon::Warning, true);
        else if (std::string pointless = PointlessSections(p); !pointless.empty())
            ui.ShowMessage(kSectionsCaption, "O arquivo de seções " + scc + " tem seções sem pontos: " + pointless +
                                                 ". A nota de serviço mostra zeros nelas, sem as bordas da "
                                                 "plataforma, e os cálculos seguintes param nessas estacas; "
                                                 "corrija essas linhas do arquivo.",
                           MessageIcon::Warning, true);
    }

    ReadSettingsFile(session);
    LoadQuantityReport(session, ui);
    return LoadOutcome::Loaded;
}

}  // namespace engine
