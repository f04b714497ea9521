#pragma once

#include "help/all_keywords_rows.h"

#include <QDialog>

#include <array>
#include <vector>

class QPushButton;
class QTableWidget;

// "All keywords": every keyword of the language with its signature in a sortable table. A click
// on a column heading sorts by that column (descending first, then alternating, whichever column
// is clicked); a double click on a row opens the help page of its keyword.
class CAllKeywordsDlg : public QDialog {
    Q_OBJECT
public:
    // Control ids of the dialog, kept as the objects' names.
    static constexpr int kListId = 1034;
    static constexpr int kHelpId = 1026;
    static constexpr int kCloseId = 1027;
    static constexpr int kMargin = 12;
    static constexpr int kButtonGap = 10;

    explicit CAllKeywordsDlg(QWidget* parent = nullptr);

    QTableWidget* List() const { return list_; }
    QPushButton* HelpButton() const { return help_; }
    QPushButton* CloseButton() const { return close_; }
    const std::vector<AllKeywordsRow>& Rows() const { return rows_; }
    int SortColumn() const { return sortColumn_; }
    // 0: the next sort is descending; 1: ascending.
    int SortDirection() const { return sortDirection_; }
    // The width the parameter columns share out: the list's client width.
    int ListClientWidth() const;

    void SortByColumn(int column);
    // Selects the row and opens the help page of its keyword; a row that is no keyword opens
    // nothing.
    void OpenHelpForRow(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void InsertColumns();
    void ShowRows();
    void LayoutControls();
    void SetColumnWidths();
    void MeasureColumns();
    QSize WidthForColumns(QSize standard) const;

    QTableWidget* list_ = nullptr;
    QPushButton* help_ = nullptr;
    QPushButton* close_ = nullptr;
    std::vector<AllKeywordsRow> rows_;
    std::array<int, AllKeywordsRow::kColumnCount> neededWidths_{};
    int sortColumn_ = 0;
    int sortDirection_ = 0;
};
