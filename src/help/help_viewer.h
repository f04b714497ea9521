#pragma once

#include "help/chm_file.h"
#include "help/help_search.h"
#include "help/help_sitemap.h"

#include <QWidget>

#include <string>

class CHelpBrowser;
class QAction;
class QLineEdit;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

// The help viewer: a window of its own that shows the pages of a compiled help file, with its
// table of contents and index on the left, links, back and forward. It is addressed like the
// platform's help viewer: "<help file>::/html/page.htm".
class CHelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit CHelpViewer(QWidget* parent = nullptr);

    // Shows the page of the address, opening its help file first when it is another one (which
    // starts a new history).
    void DisplayAddress(const std::string& address);
    // The address of the page shown, or the empty text before the first page.
    std::string CurrentAddress() const;

    void ShowOnTop();

    CHelpBrowser* Browser() const { return browser_; }
    QTreeWidget* Contents() const { return contents_; }
    QListWidget* Index() const { return index_; }
    QLineEdit* IndexFilter() const { return indexFilter_; }
    QLineEdit* SearchField() const { return searchField_; }
    // The pages that hold the searched words, by title; activating one opens it with the words
    // highlighted.
    QListWidget* SearchResults() const { return searchResults_; }
    void Search(const QString& words);
    QAction* BackAction() const { return back_; }
    QAction* ForwardAction() const { return forward_; }

private:
    void OpenHelpFile(const std::string& path);
    void FillContents(const std::vector<HelpSitemapItem>& items, QTreeWidgetItem* parent);
    void FillIndex(const std::vector<HelpSitemapItem>& items);
    void OpenLocal(const QString& local);
    void ShowHome();
    void MarkIndexEntry(const QString& typed);
    void UpdateTitle();
    void OpenSearchHit(const QString& objectPath);
    void HighlightWords(const QString& words);

    CChmFile file_;
    std::string filePath_;
    CHelpBrowser* browser_ = nullptr;
    QTreeWidget* contents_ = nullptr;
    QListWidget* index_ = nullptr;
    QLineEdit* indexFilter_ = nullptr;
    QLineEdit* searchField_ = nullptr;
    QListWidget* searchResults_ = nullptr;
    std::vector<HelpSearchPage> searchPages_; // read on the first search of a help file
    bool searchPagesRead_ = false;
    QAction* back_ = nullptr;
    QAction* forward_ = nullptr;
};

// The one help viewer of the process, made a window of `owner`'s window (so that it stays usable
// while that window is modal, and closes with it); created on first use.
CHelpViewer* HelpViewerForOwner(QWidget* owner);
// The help viewer if one exists.
CHelpViewer* ActiveHelpViewer();
