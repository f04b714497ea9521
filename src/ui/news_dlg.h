#pragma once

#include <QDialog>
#include <string>

class QTextBrowser;

// "Software news": the release notes of this version, read from a local file beside the program.
// Links are shown but never followed, so nothing is fetched from anywhere.
class CNewsDlg : public QDialog {
    Q_OBJECT

public:
    // `notesPath` is the HTML file of the release notes.
    CNewsDlg(QWidget* owner, const std::string& notesPath);

    QTextBrowser* Page() const { return page; }
    bool NotesLoaded() const { return loaded; }

private:
    QTextBrowser* page;
    bool loaded = false;
};

// Where the release notes lie, relative to the executable's folder.
inline constexpr const char kReleaseNotesRelativePath[] = "News/news.htm";
