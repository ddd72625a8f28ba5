/*
 * Hosts a DrawingView over a SceneGeometry that a SceneBuilder fills from the open DxfDrawing,
 * alongside a layer list, status labels and a pick banner. SetDrawing subscribes to the drawing's
 * changes. OnChange then appends new entities to the geometry and tells the view, hides removed
 * ones, and refreshes the status. Ticking a layer calls SetLayerShown, which rebuilds the geometry
 * with the builder's layer settings. Pick runs a nested event loop while an application-wide event
 * filter swallows user input aimed at other windows, until a click, Esc or a close ends it through
 * FinishPick.
 */
#include "desktop/drawing/DrawingWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "desktop/drawing/AciColors.h"
#include "desktop/drawing/DrawingView.h"
#include "engine/text/NumberText.h"

namespace desktop {

using engine::dxf::DxfDrawing;
using engine::dxf::EntityId;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

const char* const kIdleHint =
    "Arraste para mover o desenho, use a roda do mouse para ampliar ou reduzir e Home para ver o desenho todo.";

// Only input that lets the user act is listed; mouse moves and paints are not, so other windows
// still hover and redraw during a pick, while Close is listed so they cannot be closed.
bool IsUserInput(QEvent::Type t) {
    switch (t) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::ContextMenu:
        case QEvent::Close: return true;
        default: return false;
    }
}

}  // namespace

DrawingWindow::DrawingWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("DrawingWindow"));
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Desenho"));
    resize(1000, 700);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The banner stays hidden except while Pick is running.
    banner_ = new QLabel(central);
    banner_->setObjectName(QStringLiteral("PickBanner"));
    banner_->setStyleSheet(QStringLiteral("QLabel { background: #ffe680; color: #202020; padding: 6px 10px; "
                                          "font-weight: bold; border-bottom: 1px solid #b89a2e; }"));
    banner_->hide();
    view_ = new DrawingView(central);
    // geometry_ is a member, so the pointer the view keeps stays valid for the window's lifetime.
    view_->SetGeometry(&geometry_);
    layout->addWidget(banner_);
    layout->addWidget(view_, 1);
    setCentralWidget(central);

    QMenu* menu = menuBar()->addMenu(QString::fromUtf8("&Visualizar"));
    QAction* extents = menu->addAction(QString::fromUtf8("&Zoom Extensão"), this, &DrawingWindow::ZoomExtents);
    extents->setObjectName(QStringLiteral("ZoomExtensao"));
    extents->setShortcut(Qt::Key_Home);
    QAction* zoomIn = menu->addAction(QString::fromUtf8("&Ampliar"), this, [this] {
        view_->ZoomAt(QPointF(view_->width() / 2.0, view_->height() / 2.0), 1.25);
    });
    zoomIn->setShortcut(QKeySequence::ZoomIn);
    QAction* zoomOut = menu->addAction(QString::fromUtf8("&Reduzir"), this, [this] {
        view_->ZoomAt(QPointF(view_->width() / 2.0, view_->height() / 2.0), 1 / 1.25);
    });
    zoomOut->setShortcut(QKeySequence::ZoomOut);
    QToolBar* tools = addToolBar(QString::fromUtf8("Visualizar"));
    tools->setObjectName(QStringLiteral("ViewToolBar"));
    tools->setMovable(false);
    tools->addAction(extents);
    tools->addAction(zoomIn);
    tools->addAction(zoomOut);

    // The layers in their colours; unticking one hides its entities on screen.
    auto* dock = new QDockWidget(QString::fromUtf8("Camadas"), this);
    dock->setObjectName(QStringLiteral("LayerDock"));
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetClosable);
    layers_ = new QListWidget(dock);
    layers_->setObjectName(QStringLiteral("LayerList"));
    layers_->setStyleSheet(QStringLiteral("QListWidget { background: #2b333d; color: #e6e6e6; border: none; }"));
    dock->setWidget(layers_);
    addDockWidget(Qt::LeftDockWidgetArea, dock);
    resizeDocks({dock}, {170}, Qt::Horizontal);
    menu->addSeparator();
    menu->addAction(dock->toggleViewAction());
    // itemChanged also fires for check states set in code; fillingLayers_ filters those out.
    connect(layers_, &QListWidget::itemChanged, this, &DrawingWindow::OnLayerItemChanged);

    coordinates_ = new QLabel(this);
    counts_ = new QLabel(this);
    truncated_ = new QLabel(QString::fromUtf8("Desenho incompleto na tela: referências de bloco aninhadas demais; "
                                              "parte do desenho não é mostrada."),
                            this);
    truncated_->setObjectName(QStringLiteral("BlocosIncompletos"));
    truncated_->setStyleSheet(QStringLiteral("QLabel { color: #b00000; font-weight: bold; }"));
    truncated_->hide();
    statusBar()->addPermanentWidget(truncated_);
    statusBar()->addPermanentWidget(coordinates_);
    statusBar()->addPermanentWidget(counts_);
    statusBar()->showMessage(QString::fromUtf8(kIdleHint));

    connect(view_, &DrawingView::Clicked, this, &DrawingWindow::OnClicked);
    // Outside a pick, Esc from the view does nothing here.
    connect(view_, &DrawingView::EscapePressed, this, [this] {
        if (Picking()) FinishPick(std::nullopt);
    });
    connect(view_, &DrawingView::CursorMoved, this, [this](double x, double y) {
        coordinates_->setText(QStringLiteral("X = %1   Y = %2")
                                  .arg(Q(engine::FixedText(x, 3)), Q(engine::FixedText(y, 3))));
    });
    // With no drawing yet, this shows the "no drawing open" text and hides the truncation warning.
    UpdateStatus();
}

// Quitting the loop lets a pending Pick return. SetDrawing(nullptr) then drops the subscription
// whose callback captures this.
DrawingWindow::~DrawingWindow() {
    if (pickLoop_) pickLoop_->quit();
    SetDrawing(nullptr);
}

void DrawingWindow::SetDrawing(DxfDrawing* drawing) {
    // A subscription_ of 0 means there is none.
    if (drawing_ && subscription_) drawing_->Unsubscribe(subscription_);
    subscription_ = 0;
    drawing_ = drawing;
    builder_ = SceneBuilder();  // layers turned off belong to the drawing they were in
    // The callback captures this, which is why the subscription is dropped on every change of
    // drawing and in the destructor.
    if (drawing_) subscription_ = drawing_->Subscribe([this](DxfDrawing::Change c, EntityId id) { OnChange(c, id); });
    Rebuild();
    view_->SetGeometry(&geometry_);  // a new drawing is fitted to the window
}

void DrawingWindow::Rebuild() {
    if (drawing_)
        builder_.Rebuild(drawing_->Content(), geometry_);
    else
        geometry_.Clear();
    // The list is refilled on every rebuild, and its check states are read back from the builder.
    FillLayerList();
    UpdateStatus();
}

void DrawingWindow::FillLayerList() {
    // The flag keeps the items added below from reaching SetLayerShown.
    fillingLayers_ = true;
    layers_->clear();
    if (drawing_) {
        for (const engine::dxf::Layer& l : drawing_->Layers()) {
            QPixmap swatch(12, 12);
            swatch.fill(QColor::fromRgba(LegibleOn(AciToRgb(l.color), SceneRenderer::kBackground)));
            auto* item = new QListWidgetItem(QIcon(swatch), Q(l.name), layers_);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(builder_.LayerShown(l) ? Qt::Checked : Qt::Unchecked);
        }
    }
    fillingLayers_ = false;
}

void DrawingWindow::OnLayerItemChanged(QListWidgetItem* item) {
    if (fillingLayers_ || !item) return;
    SetLayerShown(item->text(), item->checkState() == Qt::Checked);
}

void DrawingWindow::SetLayerShown(const QString& layer, bool shown) {
    // With no drawing, only the setting is recorded.
    builder_.SetLayerShown(layer.toStdString(), shown);
    if (drawing_) builder_.Rebuild(drawing_->Content(), geometry_);
    // Keep the ticks in step when called from elsewhere than the list.
    fillingLayers_ = true;
    for (int i = 0; i < layers_->count(); ++i)
        if (layers_->item(i)->text().compare(layer, Qt::CaseInsensitive) == 0)
            layers_->item(i)->setCheckState(shown ? Qt::Checked : Qt::Unchecked);
    fillingLayers_ = false;
    // GeometryReset drops the cache and the marks; the view keeps its pan and zoom because it was
    // fitted before.
    view_->GeometryReset();
    UpdateStatus();
}

void DrawingWindow::ZoomExtents() { view_->ZoomExtents(); }

void DrawingWindow::OnChange(DxfDrawing::Change change, EntityId id) {
    if (!drawing_) return;
    switch (change) {
        case DxfDrawing::Change::Added: {
            // The mark is taken before Append so that the view paints only what this entity added.
            // When Append returns false, the view is not told.
            const SceneMark mark = geometry_.Mark();
            if (builder_.Append(drawing_->Content(), id, geometry_)) view_->Appended(mark);
            // A symbol drawing may have brought layers of its own.
            if (std::size_t(layers_->count()) != drawing_->Layers().size()) FillLayerList();
            break;
        }
        case DxfDrawing::Change::Removed:
            // The view is reset only when Hide reports a change.
            if (geometry_.Hide(id)) view_->GeometryReset();
            break;
        case DxfDrawing::Change::Changed: break;  // extended data: nothing to see
        case DxfDrawing::Change::Refreshed:
            // A synchronous repaint shows the state even while a calculation holds the event loop.
            if (view_->isVisible()) view_->repaint();
            break;
    }
    UpdateStatus();
}

void DrawingWindow::UpdateStatus() {
    // The warning shows when the builder reports block references it did not expand.
    truncated_->setVisible(drawing_ && builder_.Truncated());
    if (!drawing_) {
        counts_->setText(QString::fromUtf8("Nenhum desenho aberto"));
        return;
    }
    // Brazilian grouping formats 12345 as "12.345 vértices".
    counts_->setText(QString::fromUtf8("%1 vértices").arg(QLocale(QLocale::Portuguese, QLocale::Brazil)
                                                              .toString(qulonglong(geometry_.VertexCount()))));
}

void DrawingWindow::OnClicked(QPointF pos) {
    // The hit is looked up both during a pick and outside one.
    const std::optional<EntityId> hit = view_->EntityAt(pos);
    if (Picking()) {
        if (hit)
            FinishPick(hit);
        else
            statusBar()->showMessage(
                QString::fromUtf8("Nenhuma entidade sob o cursor: clique sobre uma linha, polilinha, ponto ou "
                                  "bloco, ou tecle Esc para não selecionar nada."));
        return;
    }
    // Outside a pick a click tells what is there.
    const engine::dxf::DrawingEntity* e = (hit && drawing_) ? drawing_->Find(*hit) : nullptr;
    if (!e) {
        statusBar()->showMessage(QString::fromUtf8(kIdleHint));
        return;
    }
    QString what = Q(e->type) + QString::fromUtf8(" na camada ") + Q(e->layer);
    if (e->type == "INSERT") what += QString::fromUtf8(" (bloco %1)").arg(Q(e->blockName));
    if (!e->coords.empty())
        what += QString::fromUtf8(", %1 vértices").arg(e->coords.size() / (e->type == "POLYLINE" && (e->flags & 8) ? 3 : 2));
    statusBar()->showMessage(what);
}

std::optional<EntityId> DrawingWindow::Pick(const QString& prompt) {
    // A nested request during a pick returns nothing at once.
    if (pickLoop_) return std::nullopt;  // one pick at a time
    // The QPointer tells whether the window was destroyed while the nested loop ran, in which case
    // no member may be touched afterwards.
    QPointer<DrawingWindow> self(this);
    // The window is un-minimised, raised and activated so that the user sees the prompt; focus on
    // the view lets Esc and the arrow keys reach it.
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    view_->setFocus();
    banner_->setText(prompt + QString::fromUtf8("   —   clique sobre a entidade; Esc: nenhuma."));
    banner_->show();
    statusBar()->showMessage(prompt);

    // The rest of the program waits for the pick as it would for a modal dialog: the
    // calculation that asked is still running below this loop.
    QEventLoop loop;
    pickLoop_ = &loop;
    // picked_ is reset so that a pick ended without a choice returns nothing.
    picked_.reset();
    // Installed on the application, the filter sees input for every widget.
    qApp->installEventFilter(this);
    // exec returns only after FinishPick quits the loop.
    loop.exec(QEventLoop::DialogExec);
    if (!self) return std::nullopt;
    // The teardown runs only if the window still exists.
    qApp->removeEventFilter(this);
    pickLoop_ = nullptr;
    banner_->hide();
    statusBar()->showMessage(QString::fromUtf8(kIdleHint));
    return picked_;
}

void DrawingWindow::CancelPick() {
    if (Picking()) FinishPick(std::nullopt);
}

void DrawingWindow::FinishPick(std::optional<EntityId> picked) {
    // picked_ is set before quitting because Pick reads it once exec returns.
    picked_ = picked;
    if (pickLoop_) pickLoop_->quit();
}

bool DrawingWindow::eventFilter(QObject* watched, QEvent* e) {
    // The filter acts only while a pick runs, and only on widget input events.
    if (pickLoop_ && watched->isWidgetType() && IsUserInput(e->type())) {
        QWidget* w = static_cast<QWidget*>(watched);
        // Input to other windows is swallowed, and a Close sent to them is ignored so they stay
        // open.
        if (w->window() != this) {
            if (e->type() == QEvent::Close) e->ignore();
            return true;  // the rest of the program waits for the pick
        }
        // Esc anywhere in this window, even with focus in the layer list, ends the pick, and is
        // consumed before the view's own handler sees it.
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
            FinishPick(std::nullopt);
            return true;
        }
    }
    // Everything else passes on, so panning and zooming keep working during a pick.
    return QMainWindow::eventFilter(watched, e);
}

void DrawingWindow::closeEvent(QCloseEvent* e) {
    // Closing during a pick ends it with nothing, and the close still goes ahead.
    if (Picking()) FinishPick(std::nullopt);
    QMainWindow::closeEvent(e);
}

}  // namespace desktop
