/*
 * Links the drawing workspace held by cad_ to a DrawingWindow and to the "Desenho" menu. Each step
 * that can change the open drawing ends in Sync. Sync gives the window the workspace's drawing,
 * copies its path into the session, retitles the window and enables the menu actions. A workspace
 * subscription also runs Sync when the workspace opens a drawing on its own. Open and the open
 * menu first call ConfirmRelease, which asks through askSave_ and may save. Exceptions from the
 * workspace are reported through the Interaction and turned into a false return.
 */
#include "desktop/drawing/DrawingController.h"

#include <filesystem>

#include <QAbstractButton>
#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>

#include "desktop/drawing/DrawingView.h"
#include "desktop/drawing/DrawingWindow.h"
#include "engine/Errors.h"
#include "engine/session/ProgramInputs.h"
#include "engine/text/AtomicFile.h"

namespace desktop {

namespace {

constexpr const char* kDrawingCaption = "Desenho";

// Yes is the default button. Escape or the close box falls to the default branch and gives Cancel.
DrawingController::SaveAnswer AskWithMessageBox(QWidget* owner, const QString& text) {
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(kDrawingCaption), text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner);
    box.setObjectName(QStringLiteral("SaveDrawingQuestion"));
    box.setDefaultButton(QMessageBox::Yes);
    switch (box.exec()) {
        case QMessageBox::Yes: return DrawingController::SaveAnswer::Save;
        case QMessageBox::No: return DrawingController::SaveAnswer::Discard;
        default: return DrawingController::SaveAnswer::Cancel;
    }
}

}  // namespace

// windows_ is declared before cad_, so it is built before cad_ receives it. The pick provider and
// the subscription are undone in the destructor, so the workspace never calls into a destroyed
// controller.
DrawingController::DrawingController(QWidget* mainWindow, engine::Interaction& ui)
    : QObject(mainWindow), mainWindow_(mainWindow), ui_(ui), cad_(windows_, ui) {
    setObjectName(QStringLiteral("DrawingController"));
    cad_.Workspace()->SetPickProvider(this);
    window_ = new DrawingWindow(mainWindow);
    // The bridge may open a drawing by itself (a new document when none is open).
    workspaceSubscription_ =
        cad_.Workspace()->Subscribe([this](const std::shared_ptr<engine::dxf::DxfDrawing>&) { Sync(); });
    askSave_ = [this](const QString& text) { return AskWithMessageBox(mainWindow_.data(), text); };
    Sync();
}

// The window drops its raw pointer here, before the shown_ member releases the drawing after this
// body.
DrawingController::~DrawingController() {
    cad_.Workspace()->Unsubscribe(workspaceSubscription_);
    cad_.Workspace()->SetPickProvider(nullptr);
    if (window_) window_->SetDrawing(nullptr);
}

// The action pointers are null until now, and Sync skips null ones; calling Sync again sets their
// enabled state.
QMenu* DrawingController::InstallMenu(QMenuBar* bar, QAction* before) {
    auto* menu = new QMenu(QString::fromUtf8("&Desenho"), bar);
    menu->setObjectName(QStringLiteral("Desenho1"));
    QAction* open = menu->addAction(QString::fromUtf8("&Abrir Desenho..."), this, &DrawingController::AbrirDesenhoClick);
    open->setObjectName(QStringLiteral("AbrirDesenho1"));
    save_ = menu->addAction(QString::fromUtf8("&Salvar Desenho"), this, &DrawingController::SalvarDesenhoClick);
    save_->setObjectName(QStringLiteral("SalvarDesenho1"));
    saveAs_ = menu->addAction(QString::fromUtf8("Salvar Desenho &Como..."), this,
                              &DrawingController::SalvarDesenhoComoClick);
    saveAs_->setObjectName(QStringLiteral("SalvarDesenhoComo1"));
    menu->addSeparator();
    show_ = menu->addAction(QString::fromUtf8("&Mostrar Desenho"), this, &DrawingController::MostrarDesenhoClick);
    show_->setObjectName(QStringLiteral("MostrarDesenho1"));
    bar->insertMenu(before, menu);
    Sync();
    return menu;
}

DrawingWindow* DrawingController::Window() const { return window_.data(); }

bool DrawingController::Open(const std::string& path) {
    if (cad_.Workspace()->IsOpen() && !ConfirmRelease()) return false;
    return OpenReplacing(path);
}

// Nothing is asked here; callers must already have dealt with unsaved changes. The window is
// placed only while hidden, so a window the user has moved keeps its place. For a 1920x1080 screen
// at 0,0: x=480, y=108, width 1440-8=1432, height 864.
bool DrawingController::OpenReplacing(const std::string& path, bool showWindow) {
    try {
        cad_.Workspace()->Open(path);
    } catch (const std::exception& e) {  // out of memory too, in Portuguese
        engine::ReportError(ui_, e);
        return false;
    }
    Sync();
    const std::string name = std::filesystem::path(path).filename().string();
    if (!showWindow) {
        ui_.ShowStatus("Desenho " + name + " aberto; \"Desenho > Mostrar Desenho\" o exibe.");
        return true;
    }
    ui_.ShowStatus("Desenho " + name + " aberto.");
    if (window_) {
        if (!window_->isVisible()) {
            // Beside the main window rather than over all of it: most of the screen,
            // to the right.
            if (QScreen* screen = QGuiApplication::primaryScreen()) {
                const QRect r = screen->availableGeometry();
                window_->setGeometry(r.x() + r.width() / 4, r.y() + r.height() / 10, r.width() * 3 / 4 - 8,
                                     r.height() * 8 / 10);
            }
        }
        window_->ZoomExtents();
        window_->show();
        window_->raise();
        window_->activateWindow();
    }
    return true;
}

// An alignment name shorter than four characters opens nothing. The error_code overload keeps a
// missing or unreadable sibling file from throwing.
bool DrawingController::OpenAtStartup(const std::string& commandLineDrawing, const engine::ProjectModel& project) {
    if (!commandLineDrawing.empty()) {
        if (std::string why = engine::RegularFileProblem(commandLineDrawing); !why.empty()) {
            ShowError("O desenho " + commandLineDrawing + " " + why + ".");
            return false;
        }
        return OpenReplacing(commandLineDrawing, false);
    }
    if (project.AlignmentFileName.size() < 4) return false;
    const std::string beside = project.SiblingFile(".dxf");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(beside, ec)) return false;
    return OpenReplacing(beside, false);
}

// A drawing with no path yet goes to SaveAsChosen.
bool DrawingController::Save() {
    auto drawing = cad_.Workspace()->Drawing();
    if (!drawing) {
        ShowError("Não há desenho aberto para salvar.");
        return false;
    }
    if (drawing->Path().empty()) return SaveAsChosen();
    try {
        cad_.Workspace()->Save();
    } catch (const std::exception& e) {  // out of memory too, in Portuguese
        engine::ReportError(ui_, e);
        return false;
    }
    Sync();
    return true;
}

bool DrawingController::SaveAs(const std::string& path) {
    try {
        cad_.Workspace()->SaveAs(path);
    } catch (const std::exception& e) {  // out of memory too, in Portuguese
        engine::ReportError(ui_, e);
        return false;
    }
    Sync();  // the title names the new file
    return true;
}

// The suggested name is the current file's name, or "Desenho.dxf" when the drawing has no file.
// With a session, the choice goes through ChooseOutputFile, which also receives the session and
// the open drawing's file. Without a session, a plain save question is used.
bool DrawingController::SaveAsChosen() {
    if (!cad_.Workspace()->IsOpen()) {
        ShowError("Não há desenho aberto para salvar.");
        return false;
    }
    const std::string current = cad_.Workspace()->Drawing()->Path();
    const engine::FileQuestion q{"Salvar Desenho Como", kDrawingFilter, "dxf", true,
                                 current.empty() ? std::string("Desenho.dxf")
                                                 : std::filesystem::path(current).filename().string()};
    std::optional<std::string> path = session_ ? engine::ChooseOutputFile(ui_, q, *session_, {session_->drawingFile})
                                               : ui_.ChooseSaveFile(q);
    if (!path) return false;
    return SaveAs(*path);
}

// Unsaved changes are dropped here without asking.
void DrawingController::Close() {
    if (!cad_.Workspace()->IsOpen()) return;
    cad_.Workspace()->Close();
    Sync();
    if (window_) window_->hide();
}

bool DrawingController::Modified() const {
    auto drawing = cad_.Workspace()->Drawing();
    return drawing && drawing->Modified();
}

// A Save answer returns Save()'s result, so a failed save keeps the drawing. The last line is
// reached only if an answer outside the enum comes back.
bool DrawingController::ConfirmRelease() {
    if (!Modified()) return true;
    switch (askSave_(QString::fromUtf8(kUnsavedDrawingQuestion))) {
        case SaveAnswer::Save: return Save();
        case SaveAnswer::Discard: return true;
        case SaveAnswer::Cancel: return false;
    }
    return false;
}

// Sync runs first so the window shows the workspace's current drawing before the user picks.
std::optional<engine::dxf::EntityId> DrawingController::Pick(const std::string& prompt) {
    Sync();
    if (!window_) return std::nullopt;
    return window_->Pick(QString::fromStdString(prompt));
}

void DrawingController::AbrirDesenhoClick() {
    if (cad_.Workspace()->IsOpen() && !ConfirmRelease()) return;
    engine::FileQuestion q{"Abrir Desenho", kDrawingFilter, "dxf", false};
    std::optional<std::string> path = ui_.ChooseOpenFile(q);
    if (path) OpenReplacing(*path);  // the question about the changes was asked already
}

void DrawingController::SalvarDesenhoClick() { Save(); }

void DrawingController::SalvarDesenhoComoClick() { SaveAsChosen(); }

// The window is brought up before the view marks the entities.
bool DrawingController::Highlight(const std::vector<std::uint64_t>& entities) {
    // An interval that counted nothing has nothing to show: the window stays as it is.
    if (!window_ || !window_->Drawing() || entities.empty()) return false;
    MostrarDesenhoClick();
    return window_->View()->Highlight(entities);
}

// Only the minimized bit is cleared, so a maximized window comes back maximized.
void DrawingController::MostrarDesenhoClick() {
    if (!window_) return;
    if (window_->isMinimized()) window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void DrawingController::SetSession(engine::Session* session) {
    session_ = session;
    Sync();
}

// The window receives a raw pointer, so shown_ keeps that drawing alive until the window is given
// another one. A drawing never saved has an empty path, which leaves the session's drawingFile
// empty.
void DrawingController::Sync() {
    auto drawing = cad_.Workspace()->Drawing();
    if (session_) session_->drawingFile = drawing ? drawing->Path() : std::string();
    if (window_) {
        if (window_->Drawing() != drawing.get()) {
            window_->SetDrawing(drawing.get());
            shown_ = drawing;
        }
        // The bridge finds the CAD window by this title.
        window_->setWindowTitle(QString::fromStdString(cad_.Workspace()->Caption()));
    }
    const bool open = drawing != nullptr;
    if (save_) save_->setEnabled(open);
    if (saveAs_) saveAs_->setEnabled(open);
    if (show_) show_->setEnabled(open);
}

void DrawingController::ShowError(const std::string& text) {
    ui_.ShowMessage(engine::kErrorCaption, text, engine::MessageIcon::Error, true);
}

}  // namespace desktop
