#include "help/all_keywords_dlg.h"

#include "engine/keyword_table.h"
#include "help/help_topics.h"
#include "help/show_help.h"
#include "platform/latin1_text.h"
#include "store/dialog_units_dlg.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>

namespace {

constexpr int kDialogWidthDlu = 504;
constexpr int kDialogHeightDlu = 308;
constexpr int kButtonWidthDlu = 50;
constexpr int kButtonHeightDlu = 14;

// Fixed columns take 90 + 170 + 20 + 20 pixels at the least; the two parameter columns share
// what is left of the list's width, 80 to 20.
constexpr int kReturnColumnWidth = 90;
constexpr int kNameColumnWidth = 170;
constexpr int kBracketColumnWidth = 20;

constexpr const char* kHeadings[AllKeywordsRow::kColumnCount] = {
    "return / <type>", "function / header / constant", " ",
    "main parameters", "optional parameters",          " "};

} // namespace

CAllKeywordsDlg::CAllKeywordsDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("All keywords"));
    setSizeGripEnabled(true);

    list_ = new QTableWidget(this);
    list_->setObjectName(QString::number(kListId));
    help_ = new QPushButton(tr("Help"), this);
    help_->setObjectName(QString::number(kHelpId));
    help_->setAutoDefault(false);
    close_ = new QPushButton(tr("Close"), this);
    close_->setObjectName(QString::number(kCloseId));
    close_->setDefault(true);

    const CDialogUnits units(font());
    help_->resize(units.Size(kButtonWidthDlu, kButtonHeightDlu));
    close_->resize(help_->size());

    InsertColumns();
    rows_ = BuildAllKeywordsRows();
    ShowRows();
    MeasureColumns();

    connect(help_, &QPushButton::clicked, this, [this] { ShowHelp(this, kAllKeywordsHelpPage); });
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    connect(list_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &CAllKeywordsDlg::SortByColumn);
    connect(list_, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { OpenHelpForRow(row); });

    resize(WidthForColumns(units.Size(kDialogWidthDlu, kDialogHeightDlu)));
    LayoutControls();
}

// What each column needs in the list's font: its heading with the sort arrow, and its widest
// cell, with the margins the list draws around them.
void CAllKeywordsDlg::MeasureColumns() {
    const QFontMetrics metrics(list_->font());
    const int cellMargin =
        2 * (list_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list_) + 1) + 2;
    for (int column = 0; column < AllKeywordsRow::kColumnCount; ++column) {
        int widest = list_->horizontalHeader()->sectionSizeHint(column);
        for (const AllKeywordsRow& row : rows_) {
            const QString text = Latin1(row.columns[static_cast<size_t>(column)]);
            widest = std::max(widest, metrics.horizontalAdvance(text) + cellMargin);
        }
        neededWidths_[static_cast<size_t>(column)] = widest;
    }
}

// The standard size, wider when the columns at their needed widths would not fit it, as far as
// the screen allows.
QSize CAllKeywordsDlg::WidthForColumns(QSize standard) const {
    int columns = 0;
    for (int width : neededWidths_)
        columns += width;
    const int scrollBar = list_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list_);
    const int needed = columns + scrollBar + 2 * list_->frameWidth() + 2 * kMargin;
    int width = std::max(standard.width(), needed);
    if (const QScreen* screen = this->screen())
        width = std::min(width, std::max(standard.width(), screen->availableGeometry().width()));
    return {width, standard.height()};
}

// A report list with grid lines: whole rows are selected, nothing is edited, every column is
// left-aligned.
void CAllKeywordsDlg::InsertColumns() {
    list_->setColumnCount(AllKeywordsRow::kColumnCount);
    QStringList headings;
    for (const char* heading : kHeadings)
        headings << QString::fromLatin1(heading);
    list_->setHorizontalHeaderLabels(headings);
    list_->setShowGrid(true);
    list_->setWordWrap(false);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list_->verticalHeader()->hide();
    list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 4);
    list_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    list_->horizontalHeader()->setStretchLastSection(false);
    list_->horizontalHeader()->setMinimumSectionSize(0);
    list_->horizontalHeader()->setSectionsClickable(true);
    list_->horizontalHeader()->setHighlightSections(false);
    // the rows are sorted here, not by the list; the list only shows the arrow
    list_->setSortingEnabled(false);
    list_->horizontalHeader()->setSortIndicatorShown(true);
    list_->horizontalHeader()->setSortIndicator(-1, Qt::DescendingOrder);
}

void CAllKeywordsDlg::ShowRows() {
    list_->setRowCount(static_cast<int>(rows_.size()));
    for (int row = 0; row < static_cast<int>(rows_.size()); ++row) {
        const AllKeywordsRow& texts = rows_[static_cast<size_t>(row)];
        for (int column = 0; column < AllKeywordsRow::kColumnCount; ++column) {
            auto* item = new QTableWidgetItem(Latin1(texts.columns[static_cast<size_t>(column)]));
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            list_->setItem(row, column, item);
        }
    }
}

// The list's width inside its frame, less its vertical scroll bar (which is always shown).
int CAllKeywordsDlg::ListClientWidth() const {
    return list_->maximumViewportSize().width() - list_->verticalScrollBar()->sizeHint().width();
}

// The buttons stand at the bottom of the area inside the margin, 10 pixels to the left and right
// of its middle; the list fills the rest down to 10 pixels above them.
void CAllKeywordsDlg::LayoutControls() {
    const QRect area = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const QSize button = help_->size();
    const int buttonTop = area.y() + area.height() - button.height();
    const int middle = area.x() + area.width() / 2;
    help_->setGeometry(middle - kButtonGap - button.width(), buttonTop, button.width(),
                       button.height());
    close_->setGeometry(middle + kButtonGap, buttonTop, button.width(), button.height());
    list_->setGeometry(area.x(), area.y(), area.width(),
                       std::max(0, buttonTop - kButtonGap - area.y()));
    SetColumnWidths();
}

// The fixed columns get their standard widths, or what their heading or cells need in the font
// when that is more; the two parameter columns share what the fixed ones leave of the list's
// width, 80 to 20 (the standard 80 % and 20 % of the width beyond 330 pixels when the font needs
// no more); the optional parameters take more when their text needs it, the main ones keep the
// rest, each at least as wide as its own text needs (the list then scrolls sideways).
void CAllKeywordsDlg::SetColumnWidths() {
    auto needed = [this](int column) { return neededWidths_[static_cast<size_t>(column)]; };
    const int fixed[] = {
        std::max(kReturnColumnWidth, needed(0)), std::max(kNameColumnWidth, needed(1)),
        std::max(kBracketColumnWidth, needed(2)), std::max(kBracketColumnWidth, needed(5))};
    const int shared = std::max(0, ListClientWidth() - (fixed[0] + fixed[1] + fixed[2] + fixed[3]));
    list_->setColumnWidth(0, fixed[0]);
    list_->setColumnWidth(1, fixed[1]);
    list_->setColumnWidth(2, fixed[2]);
    const int optional = std::max(shared * 20 / 100, needed(4));
    list_->setColumnWidth(3, std::max({shared * 80 / 100, shared - optional, needed(3)}));
    list_->setColumnWidth(4, optional);
    list_->setColumnWidth(5, fixed[3]);
}

void CAllKeywordsDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    LayoutControls();
}

void CAllKeywordsDlg::SortByColumn(int column) {
    if (column < 0 || column >= AllKeywordsRow::kColumnCount)
        return;
    sortColumn_ = column;
    const bool descending = sortDirection_ == 0;
    SortAllKeywordsRows(rows_, column, descending);
    sortDirection_ = descending ? 1 : 0;
    list_->horizontalHeader()->setSortIndicator(column, descending ? Qt::DescendingOrder
                                                                   : Qt::AscendingOrder);
    ShowRows();
}

void CAllKeywordsDlg::OpenHelpForRow(int row) {
    if (row < 0 || row >= static_cast<int>(rows_.size()))
        return;
    list_->selectRow(row);
    const std::string& name = rows_[static_cast<size_t>(row)].columns[kKeywordColumn];
    const KeywordEntry* entry = g_keywordTable.Find(name);
    if (entry == nullptr)
        return;
    ShowHelp(this, HelpPageForTopic(entry->helpTopic));
}
