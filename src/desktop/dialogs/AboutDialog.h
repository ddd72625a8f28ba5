#pragma once
// The About box: the module, its version, the machine's memory and a link to the
// product's page. A fresh box is made for each opening.
#include <string>

#include <QDialog>

#include "ProgramInfo.h"

class QLabel;
class QPushButton;

namespace desktop {

// The box is titled with the program's name, as the main window is.
inline constexpr const char* kAboutCaption = program::kName;
// Shown after "Versão" when the build carries no version.
inline constexpr const char* kNoVersion = "sem versão";

// The build's version as four numbers joined by "." ("0.1" -> "0.1.0.0"), the way a
// program file's version is written; kNoVersion when there is none or it is not
// made of numbers.
std::string VersionText(const std::string& buildVersion);

// Total physical memory of the machine in bytes; 0 when the system does not say.
unsigned long long TotalPhysicalMemory();
// Bytes as kilobytes, the remainder dropped: "16318784 KB".
std::string MemoryText(unsigned long long bytes);

// The version of this build, from the project's version (the one the history's
// newest entry shows too); the product's page.
std::string BuildVersion();
const char* ProductPage();

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);

protected:
    // The memory figure and the version are filled each time the box shows.
    void showEvent(QShowEvent* e) override;

private:
    void FormShow();
    void openProductPage(const QString& link);

    QLabel* versao_;
    QLabel* label10_;
};

}  // namespace desktop
