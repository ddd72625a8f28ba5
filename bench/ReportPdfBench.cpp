// The service-note report of the 50 km project (2,500 stations) to PDF: pages per
// second, for the layout of the bands alone and for the whole way to the PDF bytes.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "LargeProject.h"
#include "engine/calc/ServiceNote.h"
#include "engine/startup/ProjectReader.h"
#include "doubles/RecordingInteraction.h"
#include "reports/PagePainter.h"
#include "reports/WorkItemReports.h"

namespace {

using benchdata::Project;

// The project loaded and its service note computed, once.
engine::Session* LoadedSession(benchmark::State& state) {
    // A function-local static, so both benchmarks share one loaded project: loading and the
    // service note run once per process, outside any timed loop.
    static std::unique_ptr<engine::Session> session;
    // Ready is checked before the static is touched, so a missing project skips the benchmark
    // without any load.
    if (!benchdata::Ready(state)) return nullptr;
    if (!session) {
        session = std::make_unique<engine::Session>();
        session->project.AlignmentFileName = Project().alignment;
        session->suiteDir = Project().suite;
        engine::RecordingInteraction ui;
        if (engine::LoadProject(*session, ui) != engine::LoadOutcome::Loaded) {
            // The refused session is dropped, so the next benchmark tries loading again instead of
            // getting a half-loaded project.
            session.reset();
            state.SkipWithError("projeto recusado");
            return nullptr;
        }
        engine::ComputeServiceNote(*session);
    }
    return session.get();
}

void ServiceNoteLayout(benchmark::State& state) {
    engine::Session* s = LoadedSession(state);
    if (!s) return;
    std::size_t pages = 0;
    for (auto _ : state) {
        // The report is laid out afresh from the same session on every iteration; only the layout
        // is timed here, with no PDF.
        reports::ReportDocument doc = reports::RenderServiceNoteReport(reports::ReportContext{*s, QDate::currentDate(), {}});
        pages += doc.pages.size();
        // Overwritten each iteration, so it shows the pages of one report, while pages sums them
        // for the rate.
        state.counters["folhas"] = static_cast<double>(doc.pages.size());
    }
    // kIsRate divides the summed pages by the measured time; with UseRealTime that is wall time,
    // giving pages per second.
    state.counters["folhas/s"] = benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsRate);
}

void ServiceNoteToPdf(benchmark::State& state) {
    engine::Session* s = LoadedSession(state);
    if (!s) return;
    std::size_t pages = 0;
    for (auto _ : state) {
        reports::ReportDocument doc = reports::RenderServiceNoteReport(reports::ReportContext{*s, QDate::currentDate(), {}});
        QByteArray pdf = reports::RenderPdf(doc);
        benchmark::DoNotOptimize(pdf.size());
        pages += doc.pages.size();
        state.counters["folhas"] = static_cast<double>(doc.pages.size());
        // The size of the last PDF, in millions of bytes.
        state.counters["MB"] = pdf.size() / 1e6;
    }
    state.counters["folhas/s"] = benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsRate);
}

BENCHMARK(ServiceNoteLayout)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();
BENCHMARK(ServiceNoteToPdf)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // Offscreen is chosen only when the environment names no platform, so the run needs no
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt gets only the program name, leaving argc and every benchmark flag for RunBenchmarks.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    return benchdata::RunBenchmarks(argc, argv);
}
