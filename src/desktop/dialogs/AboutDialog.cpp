/*
 * Builds the About box and the texts it shows: a four-number version, the machine's physical
 * memory in kilobytes, and a link to the product page. The constructor lays out labels and the OK
 * button in one fixed-size column. Each time the dialog is shown, FormShow refills the version and
 * memory labels, and showEvent then centres it on the screen.
 */
#include "desktop/dialogs/AboutDialog.h"

#include <unistd.h>

#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

#include "desktop/dialogs/ProductPicture.h"

#ifndef QUANT_HOMEPAGE
#define QUANT_HOMEPAGE ""
#endif

namespace desktop {

std::string VersionText(const std::string& buildVersion) {
    if (buildVersion.empty()) return kNoVersion;
    std::vector<std::string> parts{""};
    for (char c : buildVersion) {
        if (c == '.') {
            parts.emplace_back();
        } else if (c >= '0' && c <= '9') {
            parts.back() += c;
        } else {
            return kNoVersion;
        }
    }
    if (parts.size() > 4) return kNoVersion;
    std::string out;
    // Only the first nine digits of a part are read, so stoul stays within the range of even a
    // 32-bit unsigned long.
    for (std::size_t i = 0; i < 4; ++i) {
        if (i < parts.size() && parts[i].empty()) return kNoVersion;
        if (i) out += '.';
        // Each number of a program file's version is 16 bits; leading zeros drop.
        out += i < parts.size() ? std::to_string(std::stoul(parts[i].substr(0, 9))) : "0";
    }
    return out;
}

// Installed RAM as sysconf's page count times its page size; 0 when either value is unavailable.
unsigned long long TotalPhysicalMemory() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    return static_cast<unsigned long long>(pages) * static_cast<unsigned long long>(pageSize);
}

// Whole kilobytes, rounded down: 8589934592 bytes gives "8388608 KB".
std::string MemoryText(unsigned long long bytes) { return std::to_string(bytes / 1024) + " KB"; }

std::string BuildVersion() { return VersionText(program::kVersion); }

const char* ProductPage() { return QUANT_HOMEPAGE; }

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("Form4");
    setWindowTitle(QString::fromUtf8(kAboutCaption));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    auto* image = new QLabel(this);
    image->setObjectName("Image1");
    image->setPixmap(QPixmap::fromImage(DrawProductPicture()));
    image->setFixedSize(kProductPictureWidth, kProductPictureHeight);
    image->setAttribute(Qt::WA_TranslucentBackground);

    // Each label is centred, parented to the dialog and given an object name so it can be found
    // among the dialog's children.
    auto label = [this](const char* name, const char* text, bool bold = false) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignHCenter);
        if (bold) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        return l;
    };

    auto* label12 = label("Label12", "Versão");
    // This text is replaced by BuildVersion's result in FormShow before the dialog is seen.
    versao_ = label("versao", "3.2.0.0");
    auto* versionRow = new QHBoxLayout;
    versionRow->addStretch();
    versionRow->addWidget(label12);
    versionRow->addWidget(versao_);
    versionRow->addStretch();

    auto* link = new QLabel(this);
    link->setObjectName("LinkLabel1");
    const QString page = QString::fromUtf8(ProductPage());
    // The page is HTML-escaped for both the link target and its shown text, since the label reads
    // rich text.
    link->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(page.toHtmlEscaped()));
    link->setTextFormat(Qt::RichText);
    link->setAlignment(Qt::AlignHCenter);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(link, &QLabel::linkActivated, this, &AboutDialog::openProductPage);

    auto* bevel = new QFrame(this);
    bevel->setObjectName("Bevel1");
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);

    auto* label8 = label("Label8", "Memória Disponível:");
    label10_ = label("Label10", "");
    auto* memoryRow = new QHBoxLayout;
    memoryRow->addStretch();
    memoryRow->addWidget(label8);
    memoryRow->addWidget(label10_);
    memoryRow->addStretch();

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName("Button2");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(ok);
    buttonRow->addStretch();

    auto* col = new QVBoxLayout(this);
    col->setSpacing(4);
    col->addWidget(image, 0, Qt::AlignHCenter);
    col->addSpacing(6);
    col->addLayout(versionRow);
    col->addWidget(label("Label6", program::kName, true));
    col->addSpacing(4);
    col->addWidget(label("Label1", "CALCULO DE QUANTITATIVOS E ORÇAMENTO "));
    col->addWidget(label("Label2", "DE PROJETO VIÁRIO DO SISTEMA TELMIRA"));
    col->addWidget(label("Label5", "PARA ADEQUAÇÃO DE ESTRADAS RURAIS"));
    col->addWidget(label("Label3", "PADRÃO VOZ-OV", true));
    col->addWidget(link);
    col->addSpacing(4);
    col->addWidget(bevel);
    col->addLayout(memoryRow);
    col->addSpacing(4);
    col->addLayout(buttonRow);
    // The dialog takes the size of its contents and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void AboutDialog::showEvent(QShowEvent* e) {
    // Runs before the base handler so that the texts are current on every showing, not just the
    // first.
    FormShow();
    QDialog::showEvent(e);
    // Centred on the screen, not on the main window.
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

void AboutDialog::FormShow() {
    label10_->setText(QString::fromStdString(MemoryText(TotalPhysicalMemory())));
    versao_->setText(QString::fromStdString(BuildVersion()));
}

// Opens the activated link with the desktop's default handler for its scheme.
void AboutDialog::openProductPage(const QString& link) { QDesktopServices::openUrl(QUrl(link)); }

}  // namespace desktop
