/*
 * Drives the pop-up keyword list through simulated keys and mouse events and checks what the list
 * and the editor show afterwards. Most tests follow one path: type the start of a word, press F1
 * to open the list, send more input, then compare the selection, the top row, the text and the
 * caret. Keys go through the window helper while the editor keeps the focus, whereas mouse events
 * are sent to the list widget itself. Sizes are computed from the list's own font and row height,
 * so the expectations do not depend on one font.
 */
#include <QScrollBar>

#include "assist_test_support.h"

class KeywordListTest : public QObject {
    Q_OBJECT

private:
    AssistWindow w;

    // A point of the list's client area, in the list's widget coordinates.
    QPoint ListPoint(QPoint client) const { return client + w.list->contentsRect().topLeft(); }
    // Gives the middle of a visible row, counted from the top row on show and not from the start
    // of the table. With rows 16 pixels high, row 2 gives y = 2 * 16 + 8 = 40.
    QPoint RowPoint(int row) const {
        return ListPoint({10, row * w.list->RowHeight() + w.list->RowHeight() / 2});
    }
    void PressList(QPoint at) { QTest::mousePress(w.list, Qt::LeftButton, {}, at); }
    void ReleaseList(QPoint at) { QTest::mouseRelease(w.list, Qt::LeftButton, {}, at); }

private slots:
    // QtTest runs init before and cleanup after each test function, and again for each data row. A
    // failed Open() skips that test function.
    void init() { QVERIFY(w.Open()); }
    void cleanup() { w.window.reset(); }

    void sizedOnceForTheLongestNameAndGroup() {
        QFontMetrics metrics(w.list->font());
        // The name column is measured for the longest name and the group column for "condition",
        // so the width is settled before the list is first opened and does not depend on the rows
        // in view.
        QCOMPARE(w.list->NameWidth(),
                 metrics.horizontalAdvance("integral_area_parametric_polar") + 30);
        QCOMPARE(w.list->width(),
                 w.list->NameWidth() + metrics.horizontalAdvance("condition") + 33);
        QCOMPARE(w.list->RowHeight(), metrics.height() + 1);
        // The client area, without the frame, holds exactly 12 whole rows.
        QCOMPARE(w.list->contentsRect().height(), 12 * w.list->RowHeight());
        QCOMPARE(w.list->Rows(), 12);
        // With 164 entries and 12 rows the last possible top row is 152, which leaves entry 163 on
        // the bottom row.
        QCOMPARE(w.list->MaxTop(), 164 - 12);
        QVERIFY(!w.list->isVisible());
    }

    // The everyday functions are in the list like every keyword, and "(" accepts them.
    void offersTheEverydayFunctions() {
        w.Type("pst");
        w.Key(Qt::Key_F1);
        QCOMPARE(w.SelectedName(), std::string("pstdev"));
        // The parenthesis accepts the selected entry: the typed "pst" is completed first, then "("
        // is added and the list closes.
        w.Type("(");
        QCOMPARE(w.Text(), std::string("pstdev("));
        QVERIFY(!w.list->IsShown());
    }

    // s, i, F1: the first keyword beginning with "si" at the top; n moves on to "sin"
    void followsTheWordBeingTyped() {
        w.Type("si");
        w.Key(Qt::Key_F1);
        QVERIFY(w.list->IsShown());
        QVERIFY(w.list->isVisible());
        QCOMPARE(w.SelectedName(), std::string("sign"));
        QCOMPARE(w.list->Top(), AssistWindow::IndexOf("sign"));
        // the list never takes the focus
        QVERIFY(w.view->hasFocus());
        QCOMPARE(QApplication::focusWidget(), w.view);

        w.Type("n");
        QCOMPARE(w.Text(), std::string("sin"));
        QCOMPARE(w.SelectedName(), std::string("sin"));
        QCOMPARE(w.list->Top(), AssistWindow::IndexOf("sin"));

        // Backspace edits and refreshes
        w.Key(Qt::Key_Backspace);
        QCOMPARE(w.SelectedName(), std::string("sign"));
        // Two more Backspaces remove "si" altogether. An empty word does not close the list; it
        // clears the selection (-1) and scrolls back to the first row.
        w.Key(Qt::Key_Backspace);
        w.Key(Qt::Key_Backspace);
        QVERIFY(w.list->IsShown());
        QCOMPARE(w.list->Selected(), -1);
        QCOMPARE(w.list->Top(), 0);
    }

    void placedBelowTheCaret() {
        w.Type("x = ma");
        w.Key(Qt::Key_F1);
        QPoint cell = w.ScreenCell(w.Caret());
        // The list's top left corner lies one line height below the top of the caret's cell, so
        // the line being typed stays readable.
        QCOMPARE(w.list->pos(), cell + QPoint(0, w.view->Metrics().lineHeight));
        // the list follows the caret
        w.Key(Qt::Key_Left);
        cell = w.ScreenCell(w.Caret());
        QCOMPARE(w.list->pos(), cell + QPoint(0, w.view->Metrics().lineHeight));
        QCOMPARE(w.SelectedName(), std::string("matrix"));
    }

    void flipsToTheLeftNearTheRightEdge() {
        w.window->resize(760, 260);
        // The resize may take effect later, so wait for it. The viewport must be wider than two
        // lists, or there would be no room to the left of the caret.
        QTRY_VERIFY(w.view->viewport()->width() > 2 * w.list->width());
        int columns = (w.view->viewport()->width() - 40) / w.view->Metrics().charWidth;
        // The padding and "si" together are `columns` characters long, which puts the caret about
        // 40 pixels from the right edge.
        std::string line(columns - 2, ' ');
        line += "si";
        w.edit->SetText(line);
        w.Key(Qt::Key_End);
        QPoint cell = w.view->CellOf(w.Caret());
        // Both conditions must hold for the case to mean anything: the list does not fit to the
        // right of the caret but does fit to the left.
        QVERIFY(cell.x() + w.list->width() > w.view->viewport()->width());
        QVERIFY(cell.x() - w.list->width() >= 0);
        w.Key(Qt::Key_F1);
        // Only x changes when flipping: the list's right edge meets the caret. A caret at x = 700
        // and a list 300 wide give x = 400, still one line below.
        QPoint expected(cell.x() - w.list->width(), cell.y() + w.view->Metrics().lineHeight);
        QCOMPARE(w.list->pos(), w.view->viewport()->mapToGlobal(expected));
    }

    void f1OnlyWithoutSelection() {
        w.Type("sin");
        // Shift+Left selects the "n", and with a selection F1 leaves the list closed.
        w.Key(Qt::Key_Left, Qt::ShiftModifier);
        w.Key(Qt::Key_F1);
        QVERIFY(!w.list->IsShown());
    }

    // what typing a character does while the list is open, for each kind of keyword
    void acceptCharacters_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("open");
        QTest::newRow("function takes (") << "sin"
                                          << "("
                                          << "sin(" << false;
        QTest::newRow("function refuses :") << "sin"
                                            << ":"
                                            << "sin:" << true;
        QTest::newRow("function refuses +") << "sq"
                                            << "+"
                                            << "sq+" << true;
        QTest::newRow("header takes :") << "he"
                                        << ":"
                                        << "hex:" << false;
        QTest::newRow("header refuses (") << "he"
                                          << "("
                                          << "he(" << true;
        QTest::newRow("constant takes +") << "pi"
                                          << "+"
                                          << "pi+" << false;
        QTest::newRow("constant takes )") << "tru"
                                          << ")"
                                          << "true)" << false;
        QTest::newRow("constant refuses (") << "pi"
                                            << "("
                                            << "pi(" << true;
        QTest::newRow("other characters insert") << "sq"
                                                 << "r"
                                                 << "sqr" << true;
    }
    void acceptCharacters() {
        QFETCH(QString, typed);
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(bool, open);
        w.Type(typed.toLatin1().constData());
        w.Key(Qt::Key_F1);
        // Without a selected entry the "refuses" rows would pass for the wrong reason, because
        // there would be nothing to accept.
        QVERIFY(w.list->SelectedEntry() != nullptr);
        w.Type(key.toLatin1().constData());
        QCOMPARE(w.Text(), text.toStdString());
        QCOMPARE(w.Caret(), (TextPos{0, static_cast<int>(text.size())}));
        QCOMPARE(w.list->IsShown(), open);
        QCOMPARE(w.list->isVisible(), open);
    }

    void acceptingIsOneUndoStepAndOpensTheHint() {
        w.Type("si");
        w.Key(Qt::Key_F1);
        w.Key(Qt::Key_Down); // sign -> sin
        QCOMPARE(w.SelectedName(), std::string("sin"));
        w.Type("(");
        QCOMPARE(w.Text(), std::string("sin("));
        QCOMPARE(w.HintName(), std::string("sin"));
        // One undo takes back the completion and the parenthesis together, "sin(" to "si". The
        // next one removes only the "i", since typed letters are undone singly here.
        w.Key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.Text(), std::string("si"));
        w.Key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(w.Text(), std::string("s"));
    }

    // the whole word at the caret is replaced, also the part after the caret
    void enterReplacesTheWholeWord() {
        w.edit->SetText("x = sqr_y + 1");
        // Six steps put the caret after "sq" in "sqr_y". Only the part before the caret is
        // matched, which finds "sqrt"; the whole "sqr_y" would match no such name.
        for (int i = 0; i < 6; ++i) {
            w.Key(Qt::Key_Right);
        }
        w.Key(Qt::Key_F1);
        QCOMPARE(w.SelectedName(), std::string("sqrt"));
        w.Key(Qt::Key_Return);
        QCOMPARE(w.Text(), std::string("x = sqrt + 1"));
        // The word starts at column 4 and "sqrt" has 4 letters, so the caret ends at column 8,
        // right behind the new word.
        QCOMPARE(w.Caret(), (TextPos{0, 8}));
        QVERIFY(!w.list->IsShown());
    }

    void aWordThatMatchesNothing() {
        w.Type("zz");
        w.Key(Qt::Key_F1);
        QVERIFY(w.list->IsShown());
        QCOMPARE(w.list->Selected(), -1);
        QCOMPARE(w.list->Top(), 0);
        // With nothing selected, Return is swallowed: it neither accepts an entry nor breaks the
        // line, and the list stays open.
        w.Key(Qt::Key_Return);
        QCOMPARE(w.Text(), std::string("zz"));
        QVERIFY(w.list->IsShown());
        w.Type("(");
        QCOMPARE(w.Text(), std::string("zz("));
    }

    void listKeysMoveTheSelection() {
        w.Type("fr");
        w.Key(Qt::Key_F1);
        int frac = AssistWindow::IndexOf("frac");
        QCOMPARE(w.list->Selected(), frac);
        w.Key(Qt::Key_Up);
        QCOMPARE(w.list->Selected(), frac - 1);
        // The selection was on the top row, so moving up scrolls by one. The two steps down that
        // follow stay inside the 12 visible rows and leave the top alone.
        QCOMPARE(w.list->Top(), frac - 1);
        w.Key(Qt::Key_Down);
        w.Key(Qt::Key_Down);
        QCOMPARE(w.list->Selected(), frac + 1);
        QCOMPARE(w.list->Top(), frac - 1);
        w.Key(Qt::Key_PageDown);
        // A page is 12 rows: from frac + 1 to frac + 13.
        QCOMPARE(w.list->Selected(), frac + 13);
        // scrolled by the least amount: the selection on the last row
        QCOMPARE(w.list->Top(), frac + 13 - 11);
        w.Key(Qt::Key_End);
        QCOMPARE(w.list->Selected(), 163);
        QCOMPARE(w.list->Top(), w.list->MaxTop());
        w.Key(Qt::Key_PageDown);
        // Movement stops at the last entry, and at entry 0 further down, instead of wrapping
        // round.
        QCOMPARE(w.list->Selected(), 163);
        w.Key(Qt::Key_PageUp);
        QCOMPARE(w.list->Selected(), 163 - 12);
        w.Key(Qt::Key_Home);
        QCOMPARE(w.list->Selected(), 0);
        QCOMPARE(w.list->Top(), 0);
        w.Key(Qt::Key_Up);
        QCOMPARE(w.list->Selected(), 0);
        // the editor did not move
        QCOMPARE(w.Caret(), (TextPos{0, 2}));
        QCOMPARE(w.Text(), std::string("fr"));
    }

    void otherKeysAreIgnoredWhileOpen() {
        w.edit->SetText("a\nbc");
        w.Key(Qt::Key_Down);
        w.Key(Qt::Key_End);
        w.Key(Qt::Key_F1);
        // Neither Tab nor a second F1 may change the text or close the list.
        w.Key(Qt::Key_Tab);
        w.Key(Qt::Key_F1);
        QCOMPARE(w.Text(), std::string("a\nbc"));
        QVERIFY(w.list->IsShown());
        // Left and Right move the caret and refresh
        w.Key(Qt::Key_Left);
        QCOMPARE(w.Caret(), (TextPos{1, 1}));
        // Escape closes the list instead of reaching the window
        w.Key(Qt::Key_Escape);
        QVERIFY(!w.list->IsShown());
        QVERIFY(w.window->isVisible());
    }

    void pressOnARowSelectsItAndDoubleClickAccepts() {
        w.Type("co");
        w.Key(Qt::Key_F1);
        int top = w.list->Top();
        // A single press only selects. The row is relative to the top one, so row 2 is entry top +
        // 2.
        PressList(RowPoint(2));
        ReleaseList(RowPoint(2));
        QCOMPARE(w.list->Selected(), top + 2);
        QTest::mouseDClick(w.list, Qt::LeftButton, {}, RowPoint(1));
        // List rows and table entries share their indexes, so the expected name is read from the
        // table.
        std::string name = g_keywordTable.entries[top + 1]->name;
        QCOMPARE(w.Text(), name);
        QVERIFY(!w.list->IsShown());
    }

    void pressOutsideClosesListAndHint() {
        w.Type("max(s");
        QCOMPARE(w.HintName(), std::string("max"));
        w.Key(Qt::Key_F1);
        QVERIFY(w.list->IsShown());
        // Negative coordinates lie outside the list. It still has to handle such a press, because
        // it grabs the mouse while shown.
        PressList(QPoint(-5, -5));
        QVERIFY(!w.list->IsShown());
        QVERIFY(!w.tip->IsShown());
        QVERIFY(w.assist->Stack().Empty());
        QCOMPARE(w.Text(), std::string("max(s"));
        QCOMPARE(w.Caret(), (TextPos{0, 5}));
    }

    void holdsTheMouseWhileShown() {
        w.Key(Qt::Key_F1);
        QCOMPARE(QWidget::mouseGrabber(), w.list);
        w.Key(Qt::Key_Escape);
        // The grab must end with the list, or other widgets would get no mouse events.
        QVERIFY(QWidget::mouseGrabber() != w.list);
    }

    void scrollStripArrowsThumbAndPaging() {
        w.Key(Qt::Key_F1);
        CKeywordList* list = w.list;
        QRect up = list->UpArrowBox();
        QRect down = list->DownArrowBox();
        QCOMPARE(up, QRect(list->ClientRect().width() - 13, 0, 13, 13));
        QCOMPARE(down.bottom(), list->ClientRect().bottom());
        // The pixels between the arrows. QRect::bottom() is the last row inside the box, 12 for
        // the upper arrow, hence the extra 1.
        int track = down.top() - up.bottom() - 1;
        QCOMPARE(list->ThumbBox().top(), 13);

        PressList(ListPoint(down.center()));
        ReleaseList(ListPoint(down.center()));
        QCOMPARE(list->Top(), 1);
        // The 13 pixel thumb has track - 13 pixels to travel over MaxTop() steps, rounded down.
        // With rows of 16 pixels the track is 192 - 26 = 166, so top 1 gives 13 + 153 / 152 = 14.
        QCOMPARE(list->ThumbBox().top(), 13 + 1 * (track - 13) / list->MaxTop());
        PressList(ListPoint(up.center()));
        ReleaseList(ListPoint(up.center()));
        QCOMPARE(list->Top(), 0);

        // paging in the strip below and above the thumb
        QPoint below(up.center().x(), list->ThumbBox().bottom() + 20);
        PressList(ListPoint(below));
        ReleaseList(ListPoint(below));
        QCOMPARE(list->Top(), 12);
        QPoint above(up.center().x(), list->ThumbBox().top() - 2);
        PressList(ListPoint(above));
        ReleaseList(ListPoint(above));
        QCOMPARE(list->Top(), 0);

        // dragging the thumb to the bottom and back
        QPoint thumb = list->ThumbBox().center();
        PressList(ListPoint(thumb));
        // Dragging 40 pixels past the end of the track must stop at the last position.
        QTest::mouseMove(list, ListPoint({thumb.x(), down.top() + 40}));
        QCOMPARE(list->Top(), list->MaxTop());
        // Returning to the pressed point restores the first row, so overshooting leaves no offset
        // behind.
        QTest::mouseMove(list, ListPoint({thumb.x(), thumb.y()}));
        QCOMPARE(list->Top(), 0);
        ReleaseList(ListPoint(thumb));
        // After the release a mere move must not scroll any more.
        QTest::mouseMove(list, ListPoint({thumb.x(), down.top()}));
        QCOMPARE(list->Top(), 0);
    }

    void arrowHeldRepeatsEvery150ms() {
        w.Key(Qt::Key_F1);
        QPoint down = ListPoint(w.list->DownArrowBox().center());
        PressList(down);
        QCOMPARE(w.list->Top(), 1);
        // the first tick after the press is skipped, the next ones scroll a row each
        QTRY_VERIFY_WITH_TIMEOUT(w.list->Top() >= 3, 2000);
        ReleaseList(down);
        int stopped = w.list->Top();
        // Long enough for at least two more ticks at 150 ms, so a repeat that outlived the release
        // would show.
        QTest::qWait(400);
        QCOMPARE(w.list->Top(), stopped);
    }

    void paintsRowsGroupsAndStrip() {
        w.Type("sin");
        w.Key(Qt::Key_F1);
        // grab() includes the frame, so client positions are shifted by the contents' origin.
        QImage image = w.list->grab().toImage();
        QPoint origin = w.list->contentsRect().topLeft();
        int rowHeight = w.list->RowHeight();
        // the selected row is the top one and green; the next one has the list's background
        QCOMPARE(image.pixelColor(origin + QPoint(1, 1)), QColor(0, 255, 0));
        QCOMPARE(image.pixelColor(origin + QPoint(1, rowHeight + 1)), QColor(255, 255, 247));
        QPoint strip = origin + QPoint(w.list->ClientRect().width() - 7, 13 + 13 + 20);
        QCOMPARE(image.pixelColor(strip), QColor(210, 210, 210));
        // a dark grey group label beside a black name
        bool grey = false;
        bool black = false;
        // Only the second row is searched, as the first has the selection colour. Smoothed text
        // has many in-between shades, so one pixel of the exact colour on the proper side of the
        // name column is enough.
        for (int x = 0; x < image.width(); ++x) {
            for (int y = origin.y() + rowHeight; y < origin.y() + 2 * rowHeight; ++y) {
                QColor c = image.pixelColor(x, y);
                grey |= c == QColor(96, 96, 96) && x > w.list->NameWidth();
                black |= c == QColor(0, 0, 0) && x < w.list->NameWidth();
            }
        }
        QVERIFY(grey);
        QVERIFY(black);
    }
};

// Supplies main() with the application object. The moc file is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(KeywordListTest)
#include "keyword_list_test.moc"
