/*
 * Builds the help window and steers it: a navigation pane with contents, index and search beside a
 * browser that shows the pages. Outside requests enter through DisplayAddress, which opens the
 * help file if needed, while clicks in the pane go through OpenLocal and stay in the open file.
 * Both end in the browser's setSource, whose signals update the title, the Back and Forward
 * actions and the search marks. OpenHelpFile resets what belongs to the previous file.
 * HelpViewerForOwner keeps a single viewer and hands it from one owner window to the next.
 */
#include "help/help_viewer.h"

#include "help/help_browser.h"
#include "help/help_location.h"
#include "platform/latin1_text.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBlock>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cctype>

namespace {

constexpr char kHomeObject[] = "/html/about/about.htm";
constexpr int kLocalRole = Qt::UserRole;

// Only the text is lowered, so the suffix must be given in lower case: "Help.HHC" matches ".hhc",
// but nothing matches ".HHC".
bool EndsWithIgnoringCase(const std::string& text, const std::string& suffix) {
    if (text.size() < suffix.size())
        return false;
    for (size_t i = 0; i < suffix.size(); ++i) {
        const unsigned char a = static_cast<unsigned char>(text[text.size() - suffix.size() + i]);
        if (std::tolower(a) != static_cast<unsigned char>(suffix[i]))
            return false;
    }
    return true;
}

// The first stored file with this extension, the file's table of contents or its index.
std::string FindSitemap(const CChmFile& file, const std::string& extension) {
    for (const std::string& path : file.FilePaths()) {
        if (EndsWithIgnoringCase(path, extension))
            return path;
    }
    return {};
}

std::vector<HelpSitemapItem> ReadSitemap(const CChmFile& file, const std::string& extension) {
    std::string text;
    const std::string path = FindSitemap(file, extension);
    if (path.empty() || !file.Read(path, text))
        return {};
    return ParseHelpSitemap(text);
}

// The QPointer turns null by itself when the viewer is destroyed, for example along with its
// parent window, and the next request then makes a new one.
QPointer<CHelpViewer>& TheViewer() {
    static QPointer<CHelpViewer> viewer;
    return viewer;
}

// A tab page of the navigation pane: an input field above the list it fills.
QWidget* FieldAboveList(QLineEdit* field, QListWidget* list) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(field);
    layout->addWidget(list);
    return page;
}

} // namespace

CHelpViewer::CHelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
    // Without this an open help window could keep the application running after its other windows
    // are closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(tr("Quantora help"));
    resize(920, 640);

    auto* toolbar = new QToolBar(this);
    back_ = toolbar->addAction(tr("Back"));
    back_->setShortcut(QKeySequence::Back);
    back_->setEnabled(false);
    forward_ = toolbar->addAction(tr("Forward"));
    forward_->setShortcut(QKeySequence::Forward);
    forward_->setEnabled(false);
    QAction* home = toolbar->addAction(tr("Contents"));

    contents_ = new QTreeWidget;
    contents_->setHeaderHidden(true);
    indexFilter_ = new QLineEdit;
    indexFilter_->setPlaceholderText(tr("Type a keyword"));
    index_ = new QListWidget;
    QWidget* indexPage = FieldAboveList(indexFilter_, index_);
    searchField_ = new QLineEdit;
    searchField_->setPlaceholderText(tr("Search all pages"));
    searchResults_ = new QListWidget;
    QWidget* searchPage = FieldAboveList(searchField_, searchResults_);
    auto* tabs = new QTabWidget;
    tabs->addTab(contents_, tr("Contents"));
    tabs->addTab(indexPage, tr("Index"));
    tabs->addTab(searchPage, tr("Search"));

    browser_ = new CHelpBrowser;
    auto* splitter = new QSplitter;
    splitter->addWidget(tabs);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({240, 680});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addWidget(splitter);

    connect(back_, &QAction::triggered, browser_, &QTextBrowser::backward);
    connect(forward_, &QAction::triggered, browser_, &QTextBrowser::forward);
    connect(home, &QAction::triggered, this, &CHelpViewer::ShowHome);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, &CHelpViewer::UpdateTitle);
    // the marks of a search belong to the page they were made on
    connect(browser_, &QTextBrowser::sourceChanged, this,
            [this] { browser_->setExtraSelections({}); });
    connect(contents_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { OpenLocal(item->data(0, kLocalRole).toString()); });
    connect(contents_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { OpenLocal(item->data(0, kLocalRole).toString()); });
    auto openEntry = [this](QListWidgetItem* item) {
        OpenLocal(item->data(kLocalRole).toString());
    };
    connect(index_, &QListWidget::itemActivated, this, openEntry);
    connect(index_, &QListWidget::itemClicked, this, openEntry);
    connect(indexFilter_, &QLineEdit::textEdited, this, &CHelpViewer::MarkIndexEntry);
    // Enter shows the first hit, which the list marks; a click shows any, as in the contents
    connect(searchField_, &QLineEdit::returnPressed, this, [this] {
        // Search fills the list before it returns, so row 0 already belongs to the words just
        // entered; without a hit it is null and the page stays.
        Search(searchField_->text());
        if (QListWidgetItem* first = searchResults_->item(0))
            OpenSearchHit(first->data(kLocalRole).toString());
    });
    auto openHit = [this](QListWidgetItem* item) {
        OpenSearchHit(item->data(kLocalRole).toString());
    };
    connect(searchResults_, &QListWidget::itemActivated, this, openHit);
    connect(searchResults_, &QListWidget::itemClicked, this, openHit);
    // choosing the index or the search page is choosing to type there
    connect(tabs, &QTabWidget::currentChanged, this, [this, tabs](int page) {
        // The layout made by FieldAboveList turns each tab page into the parent of its field, so
        // the field's parent tells which tab was chosen. The contents tab matches neither, and the
        // focus is left alone.
        if (tabs->widget(page) == searchField_->parentWidget())
            searchField_->setFocus();
        else if (tabs->widget(page) == indexFilter_->parentWidget())
            indexFilter_->setFocus();
    });
    connect(indexFilter_, &QLineEdit::returnPressed, this, [this] {
        if (QListWidgetItem* item = index_->currentItem())
            OpenLocal(item->data(kLocalRole).toString());
    });
}

void CHelpViewer::DisplayAddress(const std::string& address) {
    const std::optional<HelpLocation> location = SplitHelpAddress(address);
    if (!location)
        return;
    // Worked out before OpenHelpFile, which overwrites filePath_. A file that failed to open
    // counts as new, so the next request tries it again.
    const bool newFile = location->file != filePath_ || !file_.IsOpen();
    if (newFile)
        OpenHelpFile(location->file);
    const QUrl url = CHelpBrowser::UrlFor(location->objectPath, location->anchor);
    // Must be compared before setSource changes the source. The fragment is left out because two
    // anchors of one page share the same loaded text.
    const bool samePage =
        browser_->source().adjusted(QUrl::RemoveFragment) == url.adjusted(QUrl::RemoveFragment);
    browser_->setSource(url);
    // The browser keeps a page it already shows; a page of another file must be read again.
    if (newFile && samePage)
        browser_->reload();
}

std::string CHelpViewer::CurrentAddress() const {
    const QUrl url = browser_->source();
    if (url.isEmpty())
        return {};
    std::string address = filePath_ + "::" + CHelpBrowser::ObjectPathOf(url);
    if (url.hasFragment())
        address += "#" + url.fragment(QUrl::FullyDecoded).toLatin1().toStdString();
    return address;
}

void CHelpViewer::ShowOnTop() {
    show();
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void CHelpViewer::OpenHelpFile(const std::string& path) {
    filePath_ = path;
    file_.Open(path);
    browser_->SetHelpFile(&file_, path);
    // The urls in the history are made from page and anchor without the help file, so Back would
    // look for the old pages in the new file.
    browser_->clearHistory();
    // Emptied before the check below, so that a file that fails to open does not leave the entries
    // of the previous one on show.
    contents_->clear();
    index_->clear();
    searchResults_->clear();
    searchPages_.clear();
    searchPagesRead_ = false;
    if (!file_.IsOpen())
        return;
    FillContents(ReadSitemap(file_, ".hhc"), nullptr);
    contents_->expandToDepth(0);
    FillIndex(ReadSitemap(file_, ".hhk"));
}

// The depth of the items is bounded by the sitemap parser.
void CHelpViewer::FillContents(const std::vector<HelpSitemapItem>& items, QTreeWidgetItem* parent) {
    for (const HelpSitemapItem& entry : items) {
        auto* item =
            parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(contents_);
        item->setText(0, Latin1(entry.name));
        item->setData(0, kLocalRole, Latin1(entry.local));
        FillContents(entry.children, item);
    }
}

// Flattens the nested entries into one list: an entry comes first, then all those below it, then
// its next sibling.
void CHelpViewer::FillIndex(const std::vector<HelpSitemapItem>& items) {
    for (const HelpSitemapItem& entry : items) {
        auto* item = new QListWidgetItem(Latin1(entry.name), index_);
        item->setData(kLocalRole, Latin1(entry.local));
        FillIndex(entry.children);
    }
}

// A sitemap's "Local" is a path from the root of the help file, with an optional anchor.
void CHelpViewer::OpenLocal(const QString& local) {
    // An entry without a page, such as a mere heading in the contents, changes nothing when
    // clicked.
    if (local.isEmpty())
        return;
    std::string path = local.toLatin1().toStdString();
    std::string anchor;
    // "html/about/about.htm#anchor" splits into the path "html/about/about.htm" and the anchor
    // "anchor"; the path then gets a leading slash, the form kHomeObject has too.
    const size_t hash = path.find('#');
    if (hash != std::string::npos) {
        anchor = path.substr(hash + 1);
        path.erase(hash);
    }
    if (path.empty() || path.front() != '/')
        path.insert(path.begin(), '/');
    browser_->setSource(CHelpBrowser::UrlFor(path, anchor));
}

void CHelpViewer::ShowHome() {
    browser_->setSource(CHelpBrowser::UrlFor(kHomeObject));
}

// Selects the first entry that starts with the typed text and leaves the other rows in the list.
// When none does, the earlier selection stays, and Enter still opens that one. Empty text matches
// the first row.
void CHelpViewer::MarkIndexEntry(const QString& typed) {
    for (int row = 0; row < index_->count(); ++row) {
        QListWidgetItem* item = index_->item(row);
        if (item->text().startsWith(typed, Qt::CaseInsensitive)) {
            index_->setCurrentItem(item);
            index_->scrollToItem(item, QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

void CHelpViewer::Search(const QString& words) {
    // The flag is needed beside the vector, since an empty searchPages_ may also mean that the
    // file was read and gave no pages.
    if (!searchPagesRead_) {
        searchPages_ = ReadSearchPages(file_);
        searchPagesRead_ = true;
    }
    searchResults_->clear();
    for (const HelpSearchPage* page :
         SearchHelpPages(searchPages_, words.toLatin1().toStdString())) {
        auto* item = new QListWidgetItem(Latin1(page->title), searchResults_);
        item->setData(kLocalRole, Latin1(page->objectPath));
    }
    if (searchResults_->count() > 0)
        searchResults_->setCurrentRow(0);
}

// The page has to be opened first: a change of source clears the extra selections, so marks set
// earlier would be lost, and the words are looked for in the document that is loaded by then.
void CHelpViewer::OpenSearchHit(const QString& objectPath) {
    OpenLocal(objectPath);
    HighlightWords(searchField_->text());
}

// Every place of the searched words gets a marker background; the first one is scrolled to.
void CHelpViewer::HighlightWords(const QString& words) {
    QList<QTextEdit::ExtraSelection> marks;
    QTextCursor first;
    for (const QString& word : words.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QTextCursor at(browser_->document());
        // Each hit comes back as a selection and the next search starts behind it, so the loop
        // moves on until find returns a null cursor.
        while (!(at = browser_->document()->find(word, at)).isNull()) {
            QTextEdit::ExtraSelection mark;
            mark.cursor = at;
            mark.format.setBackground(QColor(255, 230, 90));
            marks << mark;
            // The words are searched one after the other, so a later word may stand earlier on the
            // page: with hits at 300 for the first word and 120 for the second, 120 is the place
            // to scroll to.
            if (first.isNull() || at.position() < first.position())
                first = at;
        }
    }
    browser_->setExtraSelections(marks);
    if (!first.isNull()) {
        QTextCursor caret(first);
        caret.clearSelection();
        browser_->setTextCursor(caret);
        browser_->ensureCursorVisible();
    }
}

void CHelpViewer::UpdateTitle() {
    const QString title = browser_->documentTitle();
    setWindowTitle(title.isEmpty() ? tr("Quantora help") : tr("Quantora help: %1").arg(title));
}

// Creates the viewer or moves it to the new owner's window. Since setParent hides the window and
// may lose its place, the geometry is carried over and the caller has to show it again, as
// ShowHelp does with ShowOnTop. An owner inside the viewer itself causes no move, because a widget
// cannot be its own parent.
CHelpViewer* HelpViewerForOwner(QWidget* owner) {
    QPointer<CHelpViewer>& viewer = TheViewer();
    QWidget* ownerWindow = owner != nullptr ? owner->window() : nullptr;
    if (viewer.isNull()) {
        viewer = new CHelpViewer(ownerWindow);
    } else if (viewer->parentWidget() != ownerWindow && ownerWindow != viewer.data()) {
        const QRect geometry = viewer->geometry();
        viewer->setParent(ownerWindow, Qt::Window);
        viewer->setGeometry(geometry);
    }
    return viewer.data();
}

CHelpViewer* ActiveHelpViewer() {
    return TheViewer().data();
}
