/*
 * Shows a local HTML file in a modal dialog, or a message naming the path when it cannot be read.
 * The constructor does all the work and keeps the outcome for NotesLoaded.
 */
#include "ui/news_dlg.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// Release notes are a few KB; a larger file is not shown.
constexpr qint64 kMaxNotesSize = 1024 * 1024;

bool ReadNotes(const std::string& path, QString& html) {
    QFile file(QString::fromLocal8Bit(path.data(), static_cast<qsizetype>(path.size())));
    // A file of exactly the limit still passes; on failure the caller's string stays untouched.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxNotesSize) {
        return false;
    }
    html = QString::fromUtf8(file.readAll());
    return true;
}

} // namespace

CNewsDlg::CNewsDlg(QWidget* owner, const std::string& notesPath) : QDialog(owner) {
    setWindowTitle(QStringLiteral("Software news"));
    setModal(true);
    resize(560, 440);

    page = new QTextBrowser(this);
    page->setOpenLinks(false);
    page->setOpenExternalLinks(false);
    QString html;
    loaded = ReadNotes(notesPath, html);
    if (loaded) {
        page->setHtml(html);
    } else {
        // Set as plain text so that characters such as < in the path are not taken as markup.
        page->setPlainText(QStringLiteral("The release notes cannot be read from %1.")
                               .arg(QString::fromLocal8Bit(
                                   notesPath.data(), static_cast<qsizetype>(notesPath.size()))));
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, so its click arrives as rejected.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(page);
    layout->addWidget(buttons);
}
