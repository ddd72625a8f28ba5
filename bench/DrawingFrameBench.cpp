// Frames of the drawing window over the large drawing (1,000,000 polyline vertices,
// 100,000 points), painted offscreen into an image of the window's size as the view
// paints its cache: the whole drawing, zoomed in step by step, and panned at two
// zooms. The target is under 50 ms a frame.
//
//   DrawingFrameBench          Google Benchmark, one entry per view
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "desktop/drawing/SceneBuilder.h"
#include "desktop/drawing/SceneRenderer.h"
#include "engine/cad/dxf/DxfDrawing.h"
#include "LargeDrawing.h"

namespace {

constexpr int kWidth = 1366, kHeight = 768;

struct Scene {
    std::unique_ptr<engine::dxf::DxfDrawing> drawing;
    desktop::SceneGeometry geometry;
    desktop::ViewTransform whole;
};

const Scene& LargeScene() {
    static const Scene scene = [] {
        Scene s;
        s.drawing = engine::dxf::DxfDrawing::FromBytes(benchdata::LargeDrawing(), "grande.dxf");
        desktop::SceneBuilder builder;
        builder.Rebuild(s.drawing->Content(), s.geometry);
        s.whole = desktop::ViewTransform::Fit(s.geometry.Extents(), kWidth, kHeight);
        return s;
    }();
    return scene;
}

void PaintFrame(const desktop::ViewTransform& view, QImage& image, desktop::RenderStats& stats) {
    image.fill(desktop::SceneRenderer::kBackground);
    QPainter painter(&image);
    stats = desktop::SceneRenderer::Render(painter, LargeScene().geometry, view);
}

void Report(benchmark::State& state, const desktop::RenderStats& stats) {
    state.counters["segmentos"] = static_cast<double>(stats.segmentsDrawn);
    state.counters["pontos"] = static_cast<double>(stats.dotsDrawn);
    state.counters["vertices"] = static_cast<double>(LargeScene().geometry.VertexCount());
}

// Zoom: the whole drawing (range 1), then 4, 16, 64 and 256 times closer at its centre.
void BM_Zoom(benchmark::State& state) {
    desktop::ViewTransform view = LargeScene().whole;
    view.scale *= static_cast<double>(state.range(0));
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    desktop::RenderStats stats;
    for (auto _ : state) PaintFrame(view, image, stats);
    Report(state, stats);
}
BENCHMARK(BM_Zoom)->Arg(1)->Arg(4)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);

// Pan: each frame moves the view a tenth of its width, across the drawing and back.
void BM_Pan(benchmark::State& state) {
    desktop::ViewTransform view = LargeScene().whole;
    view.scale *= static_cast<double>(state.range(0));
    const double step = kWidth / view.scale / 10;
    const double left = LargeScene().geometry.Extents().minX, right = LargeScene().geometry.Extents().maxX;
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    desktop::RenderStats stats;
    double direction = 1;
    view.cx = left;
    for (auto _ : state) {
        view.cx += direction * step;
        if (view.cx > right || view.cx < left) direction = -direction;
        PaintFrame(view, image, stats);
    }
    Report(state, stats);
}
BENCHMARK(BM_Pan)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    LargeScene();  // made before the clock starts
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
