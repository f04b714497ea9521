// The All keywords dialog: its rows, sorting, layout and the help it opens.
#include "help/all_keywords_dlg.h"
#include "help/help_viewer.h"
#include "help_test_support.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QtTest>

namespace {

using Columns = std::array<std::string, AllKeywordsRow::kColumnCount>;

// A keyword can fill several rows, one for each main alternative of its parameters, so the result
// is a list in the order of Rows(). It is empty when the keyword is not found.
std::vector<Columns> RowsOf(const CAllKeywordsDlg& dialog, const std::string& keyword) {
    std::vector<Columns> found;
    for (const AllKeywordsRow& row : dialog.Rows()) {
        if (row.columns[kKeywordColumn] == keyword)
            found.push_back(row.columns);
    }
    return found;
}

// Reads the texts from the table widget and not from the dialog's own rows, so comparing it with
// RowsOf shows that the table was filled from those rows. The row must exist and have an item in
// every column, because item() gives null otherwise and is dereferenced here.
Columns ShownRow(const QTableWidget* list, int row) {
    Columns texts;
    for (int column = 0; column < AllKeywordsRow::kColumnCount; ++column)
        texts[static_cast<size_t>(column)] = list->item(row, column)->text().toStdString();
    return texts;
}

// Gives the first row that shows the keyword in the present sort order, or -1 when there is none.
// Look the row up again after a sort, since the index belongs to the table as it is shown now.
int ShownRowOf(const QTableWidget* list, const QString& keyword) {
    for (int row = 0; row < list->rowCount(); ++row) {
        if (list->item(row, kKeywordColumn)->text() == keyword)
            return row;
    }
    return -1;
}

// Compares neighbouring cells as Latin-1 bytes, so the order is by byte value and not by locale:
// capitals come before small letters. Equal neighbours pass in both directions, and a table with
// no row or one row counts as sorted.
bool ColumnIsSorted(const QTableWidget* list, int column, bool descending) {
    for (int row = 1; row < list->rowCount(); ++row) {
        const QByteArray before = list->item(row - 1, column)->text().toLatin1();
        const QByteArray after = list->item(row, column)->text().toLatin1();
        const int order = before.compare(after);
        if (descending ? order < 0 : order > 0)
            return false;
    }
    return true;
}

void ClickHeading(QTableWidget* list, int column) {
    QHeaderView* header = list->horizontalHeader();
    // The middle of the heading keeps the click away from the section edges, where a press may
    // start a column resize. A section that starts at 90 and is 170 wide is clicked at 90 + 85 =
    // 175.
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}

// A double click as the window system delivers it: a click, then the second press as a double
// click.
void DoubleClickAt(QTableWidget* list, QPoint point) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, point);
}

void DoubleClickRow(QTableWidget* list, int row) {
    // Scrolling has to come first: visualItemRect gives viewport coordinates, and for a row
    // outside the visible part they would lie outside the viewport, so the click would miss it.
    list->scrollToItem(list->item(row, kKeywordColumn));
    const QRect cell = list->visualItemRect(list->item(row, kKeywordColumn));
    DoubleClickAt(list, cell.center());
}

} // namespace

// QTest runs each private slot as a test of its own. Every slot builds a new dialog, so sort state
// and column widths do not carry over from one to the next.
class AllKeywordsDlgTest : public QObject {
    Q_OBJECT

private slots:
    void theDialogHasItsTitleColumnsAndButtons() {
        CAllKeywordsDlg dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("All keywords"));
        QTableWidget* list = dialog.List();
        QCOMPARE(list->objectName(), QStringLiteral("1034"));
        QCOMPARE(dialog.HelpButton()->text(), QStringLiteral("Help"));
        QCOMPARE(dialog.CloseButton()->text(), QStringLiteral("Close"));
        QVERIFY(list->showGrid());
        const char* headings[] = {"return / <type>", "function / header / constant", " ",
                                  "main parameters", "optional parameters",          " "};
        for (int column = 0; column < AllKeywordsRow::kColumnCount; ++column)
            QCOMPARE(list->horizontalHeaderItem(column)->text(), QString(headings[column]));
        QCOMPARE(list->rowCount(), static_cast<int>(dialog.Rows().size()));
        // 0 goes with the ascending order in which a new dialog shows its rows; after a descending
        // sort the value is 1.
        QCOMPARE(dialog.SortDirection(), 0);
    }

    void rowsOfFunctionsHeadersAndConstants() {
        CAllKeywordsDlg dialog;
        QCOMPARE(RowsOf(dialog, "max"),
                 std::vector<Columns>({{"float", "max", "(", "float", " ,float ,...", ")"}}));
        // Two main alternatives give two rows with the same name, and each row pairs its main
        // parameter with the optional ones of the same alternative: point with point, float with
        // float.
        QCOMPARE(
            RowsOf(dialog, "polygon_edges"),
            std::vector<Columns>({{"float", "polygon_edges", "(", "point", " ,point ,...", ")"},
                                  {"float", "polygon_edges", "(", "float", " ,float ,...", ")"}}));
        // A constant has no parameters, so its value takes the main parameters column and the
        // bracket columns stay empty. A header, such as hex below, has only its type and name.
        QCOMPARE(RowsOf(dialog, "pi"),
                 std::vector<Columns>(
                     {{"<constant>", "pi", "", "3.141592653589793238462643383279", "", ""}}));
        QCOMPARE(RowsOf(dialog, "hex"),
                 std::vector<Columns>({{"<header>", "hex", "", "", "", ""}}));
        // A main alternative without an optional one of its own leaves that column empty.
        QCOMPARE(RowsOf(dialog, "matrix_minor"),
                 std::vector<Columns>(
                     {{"matrix", "matrix_minor", "(", "pint row ,pint column ,point ,point",
                       " ,point ,...", ")"},
                      {"matrix", "matrix_minor", "(", "pint row ,pint column ,matrix", "", ")"}}));

        const int maxRow = ShownRowOf(dialog.List(), QStringLiteral("max"));
        // ShownRowOf gives -1 for a missing keyword, and ShownRow would then dereference a null
        // item, so this check must come first. Taking front() is enough because max was shown
        // above to have exactly one row.
        QVERIFY(maxRow >= 0);
        QCOMPARE(ShownRow(dialog.List(), maxRow), RowsOf(dialog, "max").front());
    }

    void rowsStartInAscendingNameOrder() {
        CAllKeywordsDlg dialog;
        QVERIFY(ColumnIsSorted(dialog.List(), kKeywordColumn, false));
        QCOMPARE(dialog.List()->item(0, kKeywordColumn)->text(), QStringLiteral("abs"));
    }

    // The direction flag flips after every sort, whichever column is clicked.
    void clickingHeadingsSortsDescendingThenAscending() {
        CAllKeywordsDlg dialog;
        dialog.show();
        // The heading positions used for the clicks depend on the layout, so the window has to be
        // on screen before the first one.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTableWidget* list = dialog.List();

        // The rows are already ascending, so the first click turns them round. The four clicks of
        // this test, on the keyword column, column 0, column 3 and column 3 again, give
        // descending, ascending, descending, ascending.
        ClickHeading(list, kKeywordColumn);
        QCOMPARE(dialog.SortColumn(), kKeywordColumn);
        QCOMPARE(dialog.SortDirection(), 1);
        QVERIFY(ColumnIsSorted(list, kKeywordColumn, true));
        QCOMPARE(list->item(0, kKeywordColumn)->text(), QStringLiteral("weekday"));

        // Moving to another column does not restart the direction: this click sorts ascending only
        // because the one before sorted descending.
        ClickHeading(list, 0);
        QCOMPARE(dialog.SortColumn(), 0);
        QCOMPARE(dialog.SortDirection(), 0);
        QVERIFY(ColumnIsSorted(list, 0, false));
        QCOMPARE(list->item(0, 0)->text(),
                 QStringLiteral("1")); // "1" sorts before "<..." and letters

        ClickHeading(list, 3);
        QVERIFY(ColumnIsSorted(list, 3, true));
        ClickHeading(list, 3);
        QVERIFY(ColumnIsSorted(list, 3, false));
    }

    void doubleClickOpensTheTopicPageOfTheKeyword() {
        CAllKeywordsDlg dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTableWidget* list = dialog.List();

        // The index is kept because the double click must also make this row the current one,
        // which is checked below.
        const int areaRow = ShownRowOf(list, QStringLiteral("integral_area_xy"));
        DoubleClickRow(list, areaRow);
        QCOMPARE(ViewerAddress(), AddressOf("function/variable/Integral/area.htm"));
        QCOMPARE(list->currentRow(), areaRow);

        // Each keyword here leads to a page different from the one before, so the address can
        // match only if this double click opened something.
        DoubleClickRow(list, ShownRowOf(list, QStringLiteral("max")));
        QCOMPARE(ViewerAddress(), AddressOf("function/statistics.htm"));
        DoubleClickRow(list, ShownRowOf(list, QStringLiteral("pi")));
        QCOMPARE(ViewerAddress(), AddressOf("sentence/number.htm"));

        // Beyond the last column there is no row: nothing opens.
        list->horizontalScrollBar()->setValue(0);
        // Narrowing the main parameters column leaves free space to the right of the last column.
        // The next check confirms that the point 3 pixels from the right edge lies in that space,
        // where columnAt gives -1.
        list->setColumnWidth(3, 40);
        QVERIFY(list->columnAt(list->viewport()->width() - 3) == -1);
        DoubleClickAt(list, QPoint(list->viewport()->width() - 3, 5));
        // The address is still the page opened for pi, which shows that the double click on the
        // free space had no effect.
        QCOMPARE(ViewerAddress(), AddressOf("sentence/number.htm"));
    }

    void theLayoutFollowsTheSize() {
        CAllKeywordsDlg dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The second size is smaller than the first, so the layout has to follow a shrinking
        // window as well.
        for (const QSize size : {QSize(1000, 600), QSize(700, 420)}) {
            dialog.resize(size);
            QCoreApplication::processEvents();
            // The size is read back from the dialog rather than taken from the request, so the
            // sums below hold for the size it really has.
            const QSize client = dialog.size();
            const QRect help = dialog.HelpButton()->geometry();
            const QRect close = dialog.CloseButton()->geometry();
            const QRect list = dialog.List()->geometry();
            // Margins are 12 on each side. At a width of 1000 the middle is 12 + 976 / 2 = 500, so
            // Help ends at 490 and Close starts at 510, with a gap of 20 between them.
            const int middle = 12 + (client.width() - 24) / 2;
            QCOMPARE(close.size(), help.size());
            QCOMPARE(help.x() + help.width(), middle - 10);
            QCOMPARE(close.x(), middle + 10);
            // The sums use y + height because QRect::bottom() is one less than that. At a height
            // of 600 the buttons end at 588, and the list ends 10 above their top.
            QCOMPARE(help.y() + help.height(), client.height() - 12);
            QCOMPARE(close.y(), help.y());
            QCOMPARE(list.topLeft(), QPoint(12, 12));
            QCOMPARE(list.width(), client.width() - 24);
            QCOMPARE(list.y() + list.height(), help.y() - 10);

            QTableWidget* table = dialog.List();
            QVERIFY(dialog.ListClientWidth() <= table->viewport()->width());
            // Least widths of the columns that do not share the remaining space, paired by index
            // with fixedColumns. They are lower limits, since a longer text may widen a column.
            const int standard[] = {90, 170, 20, 20};
            const int fixedColumns[] = {0, 1, 2, 5};
            int fixed = 0;
            for (int i = 0; i < 4; ++i) {
                QVERIFY(table->columnWidth(fixedColumns[i]) >= standard[i]);
                fixed += table->columnWidth(fixedColumns[i]);
            }
            // The two parameter columns divide what the others leave, 80 to 20. With a client
            // width of 960 and the others at their least, 300 together, 660 remain: at least 528
            // for column 3 and 132 for column 4.
            const int shared = dialog.ListClientWidth() - fixed;
            QVERIFY(table->columnWidth(3) >= shared * 80 / 100);
            QVERIFY(table->columnWidth(4) >= shared * 20 / 100);
        }
    }

    // No heading or cell is cut at the list's font, and the sorted column shows its direction.
    void columnsAreAsWideAsTheirTextAndTheSortShows() {
        CAllKeywordsDlg dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTableWidget* table = dialog.List();
        QHeaderView* header = table->horizontalHeader();
        const QFontMetrics metrics(table->font());
        for (int column = 0; column < AllKeywordsRow::kColumnCount; ++column) {
            const int width = table->columnWidth(column);
            // The size hint of a section covers its heading text with the margins of the style, so
            // a narrower column would cut the heading.
            QVERIFY2(width >= header->sectionSizeHint(column),
                     qPrintable(table->horizontalHeaderItem(column)->text()));
            // Goes through all rows and not just the visible ones, so a long text further down
            // also counts. The width must exceed the text by more than 4 pixels: a text of 60
            // needs at least 65.
            for (int row = 0; row < table->rowCount(); ++row) {
                const QString text = table->item(row, column)->text();
                QVERIFY2(width > metrics.horizontalAdvance(text) + 4, qPrintable(text));
            }
        }
        QVERIFY(header->isSortIndicatorShown());
        // The indicator is switched on but belongs to no section yet, so a new dialog marks no
        // column although its rows are sorted by name.
        QCOMPARE(header->sortIndicatorSection(), -1);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + 5, 5));
        QCOMPARE(header->sortIndicatorSection(), 1);
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
        // A different column is clicked, so the arrow has to move to it and also turn to
        // ascending, in step with the direction that flips on each sort.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(3) + 5, 5));
        QCOMPARE(header->sortIndicatorSection(), 3);
        QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
        QCOMPARE(dialog.SortColumn(), 3);
    }

    void helpOpensTheDialogsPageAndCloseCloses() {
        CAllKeywordsDlg dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(dialog.HelpButton(), Qt::LeftButton);
        QCOMPARE(ViewerAddress(), AddressOf("tools/allkeywords.htm"));
        // The viewer has to be a child of the dialog that opened it, which ties its lifetime to
        // that dialog.
        QCOMPARE(ActiveHelpViewer()->parentWidget(), &dialog);
        QTest::mouseClick(dialog.CloseButton(), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        // Close counts as a rejection, so code that runs the dialog gets Rejected and not
        // Accepted.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
};

// Supplies main() with an application object and runs the slots. The .moc include below is needed
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(AllKeywordsDlgTest)
#include "all_keywords_dlg_test.moc"
