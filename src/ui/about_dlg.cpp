/*
 * Builds the About dialog: an icon on the left, a column of texts beside it and an OK button
 * below. Everything is set up once in the constructor, and the texts do not change afterwards.
 * FilesText puts the paths together from the current user folders, and the version and files
 * labels are kept as members so that the accessors can hand them out.
 */
#include "ui/about_dlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/latin1_text.h"
#include "store/user_folders.h"
#include "ui/app_icon.h"
#include "version.h"

namespace {

constexpr int kIconSize = 64;

const char kDescription[] =
    "A desktop calculator programmed in a small formula language instead of a keypad.\n\n"
    "Write sentences such as \"a = 2^3;\" and \"hex: b = a * 2;\", press Calculate, and get one "
    "aligned block of results: numbers in decimal or in a base and word size of your choice, "
    "statistics, dates, vectors and matrices, complex numbers, series, products, integrals, "
    "equation roots and plotted curves.";

const char kLicence[] = "Free software under the MIT licence (the file LICENSE), copyright "
                        "The Quantora developers.";

// Where this run reads and writes, as the folders were chosen at start.
std::string FilesText(const UserFolders& folders) {
    const bool portable = folders.mode == FolderMode::kPortable;
    std::string text = portable ? "Portable: the files are kept beside the program.\n"
                                : "Installed: the files are kept in your own folders.\n";
    // Both paths are empty when no home folder is known, and the user then sees a reason instead
    // of a blank.
    const auto orNone = [](const std::string& path) {
        return path.empty() ? std::string("(none: no home folder)") : path;
    };
    text += "Settings: " + orNone(folders.SettingsPath()) + "\n";
    text += "Formulas: " + orNone(folders.UserStorePath()) + "\n";
    text += "Samples and help: " + folders.dataDir;
    return text;
}

} // namespace

CAboutDlg::CAboutDlg(QWidget* owner) : QDialog(owner) {
    setWindowTitle(QStringLiteral("About Quantora"));
    setModal(true);

    // The widgets get the dialog as their parent, which deletes them with itself, so none is
    // deleted by hand.
    auto* icon = new QLabel(this);
    icon->setPixmap(QPixmap::fromImage(DrawAppIcon(kIconSize)));
    icon->setAlignment(Qt::AlignTop);

    auto* name = new QLabel(QStringLiteral("<b>Quantora</b>"), this);
    version =
        new QLabel(QStringLiteral("Version %1").arg(QString::fromLatin1(QuantoraVersion())), this);
    auto* description = new QLabel(QString::fromLatin1(kDescription), this);
    description->setWordWrap(true);
    // A word-wrapped label can shrink to a narrow, tall column; the minimum width prevents that.
    description->setMinimumWidth(320);

    auto* licence = new QLabel(QString::fromLatin1(kLicence), this);
    licence->setWordWrap(true);
    files = new QLabel(Latin1(FilesText(CurrentUserFolders())), this);
    // Lets the user mark a path with the mouse and copy it.
    files->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // This layout and body are made without a parent; addLayout later hands each to the layout
    // around it, which then owns it.
    auto* texts = new QVBoxLayout;
    texts->addWidget(name);
    texts->addWidget(version);
    texts->addSpacing(8);
    texts->addWidget(description);
    texts->addSpacing(8);
    texts->addWidget(licence);
    texts->addSpacing(8);
    texts->addWidget(files);

    auto* body = new QHBoxLayout;
    body->addWidget(icon);
    body->addSpacing(12);
    // The stretch of 1 gives any extra width to the texts, while the icon keeps its place.
    body->addLayout(texts, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(buttons);
}
