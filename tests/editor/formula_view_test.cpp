/*
 * Drives the formula editor as a user would, with keys, mouse events, the clipboard and the
 * context menu, and reads the outcome from the view, its model or a grabbed picture. Each test
 * gets a new active window whose view has the focus, built in init and destroyed in cleanup.
 * Expected positions are computed from the view's own character size and its count of visible
 * lines, so they do not depend on the font or the exact window height. Where an effect arrives
 * through the event loop, such as painting, blinking or a resize, the test waits for it before
 * checking.
 */
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>
#include <memory>

#include "editor/editor_menu.h"
#include "editor/formula_edit.h"
#include "editor/formula_view.h"
#include "editor_test_support.h"
#include "engine/keyword_table.h"
#include "ui/icon_menu.h"

namespace {

// There is no break after the last line, so the text has exactly `count` lines: Lines(3, "L")
// gives "L0\nL1\nL2".
std::string Lines(int count, const std::string& each) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += (i > 0 ? "\n" : "") + each + std::to_string(i);
    }
    return text;
}

} // namespace

class FormulaViewTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> window;
    CFormulaEdit* edit = nullptr;
    CFormulaView* view = nullptr;
    QLineEdit* other = nullptr;

    int CharWidth() const { return view->Metrics().charWidth; }
    int LineHeight() const { return view->Metrics().lineHeight; }

    // A point inside the cell of (line, display column), `fraction` of a character in.
    QPoint PointAt(int line, int displayColumn, double fraction = 0.25) const {
        // The scroll position is subtracted, so callers name lines and columns of the text. The
        // default quarter of a character keeps the point on the left half of its cell, where a
        // click resolves to that column and not the next.
        int x = (displayColumn - view->FirstColumn()) * CharWidth() + int(fraction * CharWidth());
        return {x, (line - view->FirstLine()) * LineHeight() + LineHeight() / 2};
    }

    void Drag(const QPoint& to) {
        // A move has no button that changes, hence NoButton, while the held left button is what
        // makes it a drag. Sending the event straight to the viewport also allows points outside
        // it.
        QMouseEvent move(QEvent::MouseMove, to, view->viewport()->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &move);
    }

    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(view, Qt::Key(key), modifiers);
    }

    void SetClipboard(const QString& text) { QApplication::clipboard()->setText(text); }
    QString Clipboard() const { return QApplication::clipboard()->text(); }

    // Opens the context menu with a right click, lets `inspect` look at the open popup, then
    // chooses the item `choose` (0 closes the menu without a choice).
    void WithContextMenu(const std::function<void(CIconMenu*)>& inspect, int choose = 0) {
        // Stays false if the timer never ran or found no popup. A failed QVERIFY in the lambda
        // leaves only the lambda, so the check at the end is what stops this helper.
        bool seen = false;
        // The timer must be set before the event is sent: the menu is expected to run its own
        // event loop inside sendEvent, and the timer fires in there. The captured references are
        // still alive at that point.
        QTimer::singleShot(0, this, [&] {
            auto* popup = qobject_cast<CIconMenu*>(QApplication::activePopupWidget());
            QVERIFY(popup != nullptr);
            seen = true;
            inspect(popup);
            if (choose != 0) {
                QAction* item = popup->FindItem(choose);
                // A real click at the item's place tests the path from the menu to the command,
                // not only the action.
                QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(item).center());
            } else {
                popup->close();
            }
        });
        QPoint at(20, 10);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(view->viewport(), &event);
        QVERIFY(seen);
    }

private slots:
    // Qt Test calls this before each test function and each data row, so no text, history or
    // scroll position carries over.
    void init() {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        edit = new CFormulaEdit;
        // A second widget that can take the focus away from the view.
        other = new QLineEdit;
        layout->addWidget(edit);
        layout->addWidget(other);
        edit->LoadKeywords(g_keywordTable);
        window->resize(400, 260);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        // A widget gains the keyboard focus only in an active window, so this wait has to come
        // before setFocus.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        view = edit->View();
        view->setFocus();
        QTRY_VERIFY(view->hasFocus());
        // The clipboard is shared by the whole application and would otherwise keep the text of an
        // earlier test.
        QApplication::clipboard()->clear();
    }

    // The editor and the line edit are children of the window and go with it; the raw pointers are
    // not valid again until the next init.
    void cleanup() { window.reset(); }

    void metricsComeFromTheFixedFont() {
        QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        QFontMetrics metrics(font);
        // The width is the average over ten digits in whole pixels, and a line is one pixel higher
        // than the font.
        QCOMPARE(CharWidth(), metrics.horizontalAdvance("1234567890") / 10);
        QCOMPARE(LineHeight(), metrics.height() + 1);
        // drawn text stays on the same grid
        QFontMetricsF drawn(view->Metrics().font);
        // A rounding error in one character would add up across the twenty letters and push the
        // text off the whole-pixel grid that hit testing relies on.
        QCOMPARE(qRound(drawn.horizontalAdvance("abcdefghijklmnopqrst")), 20 * CharWidth());
        QCOMPARE(view->geometry().topLeft(), edit->contentsRect().topLeft() + QPoint(1, 1));
    }

    void keywordListsComeFromTheTable() {
        const SyntaxVocabulary& words = view->Vocabulary();
        QVERIFY(words.IsHeaderKeyword("hex"));
        // The two lists are kept apart: "hex" counts as a keyword only in the header list.
        QVERIFY(!words.IsCommonKeyword("hex"));
        QVERIFY(words.IsCommonKeyword("sin"));
        QVERIFY(words.IsCommonKeyword("pi"));
        QVERIFY(words.IsCommonKeyword("round"));
        QVERIFY(words.IsCommonKeyword("pstdev"));
        QVERIFY(words.IsSymbolChar(';'));
        QVERIFY(std::is_sorted(words.CommonKeywords().begin(), words.CommonKeywords().end()));
    }

    void typingInsertsCharacters() {
        QTest::keyClicks(view, "a = 1;");
        QCOMPARE(edit->GetText(), std::string("a = 1;"));
        QCOMPARE(view->Model().Caret(), (TextPos{0, 6}));
        // Tab has to reach the text as a character; by default Qt would use it to move the focus
        // to the line edit.
        Key(Qt::Key_Tab);
        QCOMPARE(edit->GetText(), std::string("a = 1;\t"));
        QVERIFY(view->hasFocus());
    }

    void keysThatInsertNothing() {
        QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(view, Qt::Key_Q, Qt::ControlModifier);
        QTest::keyClick(view, Qt::Key_Escape);
        // The key event carries the text "é", which lies outside ASCII and must be ignored. The
        // tilde, the last printable ASCII character, is still accepted.
        QKeyEvent accented(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QString(QChar(0xE9)));
        QCoreApplication::sendEvent(view, &accented);
        QKeyEvent tilde(QEvent::KeyPress, Qt::Key_AsciiTilde, Qt::NoModifier, "~");
        QCoreApplication::sendEvent(view, &tilde);
        QCOMPARE(edit->GetText(), std::string("~"));
    }

    void backspaceAndDeleteAtTheEdges() {
        edit->SetText("ab\ncd");
        Key(Qt::Key_Backspace);
        Key(Qt::Key_End, Qt::ControlModifier);
        // Down and End after Ctrl+End make sure that the caret is behind "cd", where Delete has
        // nothing to remove.
        Key(Qt::Key_Down);
        Key(Qt::Key_End);
        Key(Qt::Key_Delete);
        QCOMPARE(edit->GetText(), std::string("ab\ncd"));
        QCOMPARE(view->Model().History().Count(), 0);
        Key(Qt::Key_Home);
        Key(Qt::Key_Backspace);
        QCOMPARE(edit->GetText(), std::string("abcd"));
        // The caret stayed at the seam, between "ab" and "cd", so Delete takes the 'c'.
        Key(Qt::Key_Delete);
        QCOMPARE(edit->GetText(), std::string("abd"));
    }

    void enterSplitsLines() {
        edit->SetText("a=1;b=2;");
        for (int i = 0; i < 4; ++i) {
            Key(Qt::Key_Right);
        }
        Key(Qt::Key_Return);
        QCOMPARE(edit->GetText(), std::string("a=1;\nb=2;"));
        QCOMPARE(view->Model().Caret(), (TextPos{1, 0}));
    }

    void undoAndRedoByControlKeys() {
        QTest::keyClicks(view, "ab");
        Key(Qt::Key_Z, Qt::ControlModifier);
        Key(Qt::Key_Z, Qt::ControlModifier);
        Key(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(edit->GetText(), std::string("a"));
        QCOMPARE(view->Model().Caret(), (TextPos{0, 1}));
    }

    void undoAfterSetTextThatNoLongerMatches() {
        QTest::keyClicks(view, "xyz");
        edit->SetText("other");
        Key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(edit->GetText(), std::string("other"));
        // The refused undo leaves something to undo, so the history is not thrown away when the
        // text has been replaced.
        QVERIFY(view->Model().History().CanUndo());
    }

    void twoHundredKeystrokesKeepTheLatest150() {
        for (int i = 0; i < 200; ++i) {
            QTest::keyClick(view, char('a' + i % 26));
        }
        // The last ten of these 160 undos find the history empty and must do nothing.
        for (int i = 0; i < 160; ++i) {
            Key(Qt::Key_Z, Qt::ControlModifier);
        }
        QCOMPARE(edit->GetText().size(), size_t(50));
    }

    void shiftExtendsTheSelection() {
        edit->SetText("abc\ndef");
        Key(Qt::Key_Right);
        Key(Qt::Key_Right, Qt::ShiftModifier);
        Key(Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(view->Model().SelectedText(), std::string("bc\nde"));
        Key(Qt::Key_Left);
        QVERIFY(!view->Model().HasSelection());
        // Left drops the selection and steps one place from the caret at (1, 2); it does not jump
        // to the start of the selection.
        QCOMPARE(view->Model().Caret(), (TextPos{1, 1}));
    }

    void typingReplacesTheSelection() {
        edit->SetText("x = 10;");
        for (int i = 0; i < 4; ++i) {
            Key(Qt::Key_Right);
        }
        Key(Qt::Key_Right, Qt::ShiftModifier);
        Key(Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClicks(view, "7");
        QCOMPARE(edit->GetText(), std::string("x = 7;"));
    }

    void mouseSelectsByDragging() {
        edit->SetText("abcdef\nghijkl");
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, PointAt(0, 1));
        Drag(PointAt(1, 3));
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, PointAt(1, 3));
        QCOMPARE(view->Model().SelectedText(), std::string("bcdef\nghi"));
        QCOMPARE(view->Model().Caret(), (TextPos{1, 3}));
    }

    void clickHitsTheNearerSideOfACharacter() {
        edit->SetText("abc\tz");
        // With a character 7 pixels wide the two clicks fall 2 and 4 pixels into the second cell,
        // on either side of its middle at 3.5. The rounding up in the second keeps it past the
        // middle for odd widths.
        int half = CharWidth() / 2;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(CharWidth() + half - 1, 2));
        QCOMPARE(view->Model().Caret(), (TextPos{0, 1}));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          QPoint(CharWidth() + (CharWidth() + 1) / 2, 2));
        QCOMPARE(view->Model().Caret(), (TextPos{0, 2}));
        // beyond the end of a line, below the last line
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(300, 5 * LineHeight()));
        // A point below the text belongs to the last line, and one beyond its end to the line's
        // length, here five bytes.
        QCOMPARE(view->Model().Caret(), (TextPos{0, 5}));
        QCOMPARE(view->HitTest(QPoint(3 * CharWidth() + 1, 1)), (TextPos{0, 3}));
    }

    void dragBelowTheViewScrollsByTheOvershoot() {
        edit->SetText(Lines(60, "line"));
        int visible = view->VisibleLines();
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, PointAt(0, 0));
        Drag(QPoint(5, visible * LineHeight() + LineHeight() + 2));
        QCOMPARE(view->FirstLine(), 2);
        QCOMPARE(view->Model().Caret().line, visible + 1);
        // One pixel above the view counts as row -1: the view scrolls back by one line, from 2 to
        // 1, and the caret follows to the new top line.
        Drag(QPoint(5, -1));
        QCOMPARE(view->FirstLine(), 1);
        QCOMPARE(view->Model().Caret().line, 1);
        QCOMPARE(view->Model().Anchor(), (TextPos{0, 0}));
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    }

    void doubleClick_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("selected");
        QTest::newRow("on 3.14") << 4 << "3.14";
        QTest::newRow("on a plus") << 9 << "+";
        QTest::newRow("on a tab") << 10 << "";
    }

    void doubleClick() {
        QFETCH(int, column);
        QFETCH(QString, selected);
        edit->SetText("x = 3.14 +\ty");
        // PointAt takes display columns, so the byte column is converted first.
        int display = DisplayColumnOf("x = 3.14 +\ty", column);
        // the toolkit delivers press and release before the double click
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, PointAt(0, display));
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, PointAt(0, display));
        QCOMPARE(QString::fromStdString(view->Model().SelectedText()), selected);
    }

    void pasteDropsCarriageReturns() {
        SetClipboard("1;\r\n2;\r\n");
        Key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->GetText(), std::string("1;\n2;\n"));
        // Each CR LF pair leaves one break, so the caret ends on the empty third line.
        QCOMPARE(view->Model().Caret(), (TextPos{2, 0}));
        Key(Qt::Key_Z, Qt::ControlModifier);
        // The whole paste is one undo step, however many lines it had.
        QCOMPARE(edit->GetText(), std::string());
    }

    void copyAndCutUseTheClipboard() {
        edit->SetText("ab\ncd");
        Key(Qt::Key_Right);
        Key(Qt::Key_Down, Qt::ShiftModifier);
        Key(Qt::Key_C, Qt::ControlModifier);
        // Right puts the anchor at (0, 1) and Shift+Down the caret at (1, 1), so the selection is
        // "b", the break and "c".
        QCOMPARE(Clipboard(), QString("b\nc"));
        Key(Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(edit->GetText(), std::string("ad"));
        // nothing selected: the clipboard keeps its text
        Key(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(Clipboard(), QString("b\nc"));
        // bytes above 127 survive the round trip
        edit->SetText("\xB0\xE9");
        view->SelectAll();
        Key(Qt::Key_C, Qt::ControlModifier);
        // Each byte of the text stands for the Latin-1 character of the same number, so it must
        // not be read as UTF-8 on the way out.
        QCOMPARE(Clipboard(), QString::fromLatin1("\xB0\xE9"));
    }

    void pageUpAndDown() {
        edit->SetText(Lines(100, "L"));
        int page = view->VisibleLines();
        QVERIFY(page > 2);
        Key(Qt::Key_PageDown);
        QCOMPARE(view->Model().Caret().line, page - 1);
        QCOMPARE(view->FirstLine(), 0);
        Key(Qt::Key_PageDown);
        QCOMPARE(view->Model().Caret().line, 2 * page - 1);
        QCOMPARE(view->FirstLine(), page);
        Key(Qt::Key_PageUp);
        // PageUp mirrors this: first to the top visible line, then a page back.
        QCOMPARE(view->Model().Caret().line, page);
        Key(Qt::Key_PageUp);
        QCOMPARE(view->Model().Caret().line, 0);
        QCOMPARE(view->FirstLine(), 0);
        for (int i = 0; i < 100; ++i) {
            Key(Qt::Key_PageDown);
        }
        // Far more pages than the text has must stop at the last line, number 99.
        QCOMPARE(view->Model().Caret().line, 99);
    }

    void caretMovementScrollsSideways() {
        edit->SetText(std::string(300, 'x'));
        int width = view->VisibleColumns();
        Key(Qt::Key_End);
        // The range goes on for some columns beyond the longest line. With 50 visible columns it
        // ends at 287, and the End key scrolls that far, which puts the caret, at column 300, 13
        // cells into the view.
        int maximum = 300 + 36 - width + 1;
        QCOMPARE(view->FirstColumn(), std::min(300 - width + 37, maximum));
        Key(Qt::Key_Home);
        QCOMPARE(view->FirstColumn(), 0);
    }

    // The caret's cell lies whole inside the view.
    bool CaretCellVisible() const {
        // The limits use whole lines and columns, so a cell cut off by the edge does not count as
        // visible. Qt Test does not run this function as a test, since it returns a value.
        QPoint cell = view->CellOf(view->Model().Caret());
        return cell.x() >= 0 && cell.x() < view->VisibleColumns() * CharWidth() && cell.y() >= 0 &&
               cell.y() < view->VisibleLines() * LineHeight();
    }

    // Typing, Enter, paste and undo scroll just far enough to show the caret.
    void editsBringTheCaretIntoViewByTheLeastScroll() {
        edit->SetText(Lines(40, "L"));
        int page = view->VisibleLines();
        int columns = view->VisibleColumns();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, PointAt(page - 1, 1));
        // The caret was on the last visible line, so the new line lies one below the view and a
        // scroll by one is enough.
        Key(Qt::Key_Return);
        QCOMPARE(view->FirstLine(), 1);
        // Enter left the caret in column 0, so these characters bring it to the last visible
        // column and nothing scrolls; the single 'y' after them pushes it one past the edge.
        QTest::keyClicks(view, QString(columns - 1, 'y'));
        QCOMPARE(view->FirstColumn(), 0);
        QTest::keyClicks(view, QStringLiteral("y"));
        QCOMPARE(view->FirstColumn(), 1);
        QVERIFY(CaretCellVisible());
        view->PasteText("zzzzzzzzzz\nw");
        QCOMPARE(view->FirstLine(), 2);
        // The caret is now in column 1, the leftmost visible one. It can be seen already, so the
        // view must not scroll back to 0.
        QCOMPARE(view->FirstColumn(), 1);
        QVERIFY(CaretCellVisible());
        // Scrolling to the top hides the place the paste changed, so undo has to bring it back
        // into view.
        view->verticalScrollBar()->setValue(0);
        view->Undo();
        QVERIFY(CaretCellVisible());
        QCOMPARE(view->FirstLine(), 1);
        QCOMPARE(view->FirstColumn(), 1);
    }

    void scrollRangesFollowTheText() {
        edit->SetText(Lines(30, "abc"));
        QTest::qWait(10);
        int page = view->VisibleLines();
        // With a page of 12 the maximum is 24, which leaves room to scroll past the last line.
        QCOMPARE(view->verticalScrollBar()->maximum(), 30 + 5 - page + 1);
        QCOMPARE(view->verticalScrollBar()->pageStep(), page);
        int columns = view->VisibleColumns();
        QCOMPARE(view->horizontalScrollBar()->maximum(), std::max(0, 5 + 36 - columns + 1));
        Key(Qt::Key_Return);
        // No waiting here: the range must already be right when the key press has been handled.
        QCOMPARE(view->verticalScrollBar()->maximum(), 31 + 5 - page + 1);
    }

    void resizeKeepsTheFirstVisibleLineAndColumn() {
        edit->SetText(Lines(60, std::string(200, 'w')));
        view->verticalScrollBar()->setValue(10);
        view->horizontalScrollBar()->setValue(10);
        int oldWidth = edit->width();
        window->resize(420, 300);
        // The layout passes the new size on later, so the scroll position is compared only once
        // the editor has really changed its width.
        QTRY_VERIFY(edit->width() != oldWidth);
        QCOMPARE(view->FirstLine(), 10);
        QCOMPARE(view->FirstColumn(), 10);
    }

    void caretBlinksWhileFocused() {
        QTest::keyClick(view, 'q');
        QVERIFY(view->IsCaretDrawn());
        QTRY_VERIFY_WITH_TIMEOUT(!view->IsCaretDrawn(), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(view->IsCaretDrawn(), 3000);
        // Waits for the hidden phase on purpose: only then does the next check prove that a key
        // press shows the caret at once, and not that it happened to be drawn.
        QTRY_VERIFY_WITH_TIMEOUT(!view->IsCaretDrawn(), 3000);
        QTest::keyClick(view, Qt::Key_Left);
        QVERIFY(view->IsCaretDrawn());
    }

    void losingTheFocusCollapsesTheSelection() {
        edit->SetText("abc");
        view->SelectAll();
        other->setFocus();
        QTRY_VERIFY(!view->hasFocus());
        QVERIFY(!view->Model().HasSelection());
        QVERIFY(!view->IsCaretDrawn());
        // The earlier selection is gone for good, but a click brings back both the focus and a
        // drawn caret.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, PointAt(0, 1));
        QVERIFY(view->hasFocus());
        QVERIFY(view->IsCaretDrawn());
    }

    void oneByteChangeRepaintsFromTheWordOnward() {
        edit->SetText("x = si");
        Key(Qt::Key_End);
        // Lets the painting caused by the new text finish, so that the recorder sees only what the
        // next key causes.
        QTest::qWait(20);
        PaintRecorder recorder(view->viewport());
        QTest::keyClick(view, 'n');
        QTRY_VERIFY(!recorder.painted.isEmpty());
        // The 'n' completes "sin", so the word's first letters change colour too. The repaint
        // therefore starts at column 4, where the word begins, and runs to the right edge.
        QRect row(4 * CharWidth(), 0, view->viewport()->width() - 4 * CharWidth(), LineHeight());
        QCOMPARE(recorder.painted.boundingRect(), row);

        // The recorder adds regions up, so the earlier one must be cleared before the next key.
        recorder.painted = QRegion();
        QTest::keyClick(view, ':');
        QTRY_VERIFY(!recorder.painted.isEmpty());
        // A colon repaints the row from column 0, as it can affect text to its left, unlike the
        // letter before.
        QCOMPARE(recorder.painted.boundingRect(),
                 QRect(0, 0, view->viewport()->width(), LineHeight()));
    }

    // Whether some pixel of the cells [from, to) of row `line` is drawn mostly in `colour`.
    bool CellsShow(const QImage& image, int line, int from, int to, QColor colour) const {
        for (int y = line * LineHeight(); y < (line + 1) * LineHeight(); ++y) {
            for (int x = from * CharWidth(); x < to * CharWidth(); ++x) {
                QColor pixel = image.pixelColor(x, y);
                // The margin allows for glyph edges blended with the background: (200, 40, 40)
                // still passes for pure red, with differences of 55, 40 and 40. Pure white never
                // counts.
                if (std::abs(pixel.red() - colour.red()) < 60 &&
                    std::abs(pixel.green() - colour.green()) < 60 &&
                    std::abs(pixel.blue() - colour.blue()) < 60 && pixel != Qt::white) {
                    return true;
                }
            }
        }
        return false;
    }

    void linesAreDrawnInTheirColours() {
        edit->SetText("sin(x) // c\n\nhex: 12");
        view->SelectAll();
        // Replaces the full selection with the single '1' of "12", which leaves the '2' beside it
        // in its syntax colour for the checks below.
        view->Select({2, 5}, {2, 6});
        QImage image = view->viewport()->grab().toImage();
        QVERIFY(CellsShow(image, 0, 0, 3, QColor(255, 0, 0)));
        QVERIFY(CellsShow(image, 0, 3, 4, QColor(0, 0, 255)));
        QVERIFY(CellsShow(image, 0, 7, 11, QColor(128, 128, 128)));
        QVERIFY(CellsShow(image, 2, 0, 3, QColor(0, 128, 0)));
        QVERIFY(CellsShow(image, 2, 6, 7, QColor(128, 0, 128)));
        const QColor highlight = view->palette().color(QPalette::Active, QPalette::Highlight);
        // The corner of a cell is taken because the glyph is unlikely to reach it, so the pixel
        // shows the background.
        QCOMPARE(image.pixelColor(5 * CharWidth() + 1, 2 * LineHeight() + 1), highlight);
        QCOMPARE(image.pixelColor(6 * CharWidth() + 1, 2 * LineHeight() + 1), QColor(Qt::white));

        // selected text is drawn in the highlighted-text colour, whatever its syntax colour
        view->Select({2, 0}, {2, 3});
        image = view->viewport()->grab().toImage();
        QVERIFY(!CellsShow(image, 2, 0, 3, QColor(0, 128, 0)));
        const QColor ink = view->palette().color(QPalette::Active, QPalette::HighlightedText);
        int inked = 0;
        for (int y = 2 * LineHeight(); y < 3 * LineHeight(); ++y) {
            for (int x = 0; x < 3 * CharWidth(); ++x) {
                QColor pixel = image.pixelColor(x, y);
                // The three channel differences are summed here, and a pixel counts as ink when
                // they stay below 90 together.
                inked += std::abs(pixel.red() - ink.red()) + std::abs(pixel.green() - ink.green()) +
                                     std::abs(pixel.blue() - ink.blue()) <
                                 90
                             ? 1
                             : 0;
            }
        }
        QVERIFY(inked > 3);

        TextColours grey = kDefaultSyntaxColours;
        // Red is in the lowest byte and blue in the third, so 0x808000 has no red and 128 each of
        // green and blue.
        grey[static_cast<int>(SyntaxColour::CommonKeyword)] = 0x808000; // RGB(0, 128, 128)
        edit->SetColours(grey);
        image = view->viewport()->grab().toImage();
        QVERIFY(CellsShow(image, 0, 0, 3, QColor(0, 128, 128)));
        QVERIFY(!CellsShow(image, 0, 0, 3, QColor(255, 0, 0)));
    }

    void longLinesArePaintedScrolled() {
        // The line is a comment from its first column, so "42" at the far end must be grey and not
        // in the number colour, although the "//" lies about two million columns outside the view.
        std::string line = "//" + std::string(2000000, 'x') + " 42";
        edit->SetText("1\n" + line);
        Key(Qt::Key_Down);
        Key(Qt::Key_End);
        QVERIFY(view->FirstColumn() > 1000000);
        QImage image = view->viewport()->grab().toImage();
        // Turns the caret's column into one of the view; the two cells before it hold "42".
        int caretColumn = view->Model().CaretDisplayColumn() - view->FirstColumn();
        QVERIFY(CellsShow(image, 1, caretColumn - 2, caretColumn, QColor(128, 128, 128)));
    }

    void contextMenuEnablesByState() {
        WithContextMenu([](CIconMenu* menu) {
            for (int id : {EditorCommand::Cut, EditorCommand::Copy, EditorCommand::Paste,
                           EditorCommand::Delete, EditorCommand::Undo, EditorCommand::Redo}) {
                // The command number goes into the message, as the loop would otherwise not tell
                // which item failed.
                QVERIFY2(!menu->FindItem(id)->isEnabled(), qPrintable(QString::number(id)));
            }
            QVERIFY(menu->FindItem(EditorCommand::SelectAll)->isEnabled());
            QCOMPARE(menu->actions().size(), 9); // seven items and two separators
        });

        QTest::keyClicks(view, "ab");
        // One of two keystrokes is undone, which leaves something to undo and something to redo;
        // Shift+Left then selects the remaining "a" for Cut, Copy and Delete.
        Key(Qt::Key_Z, Qt::ControlModifier);
        Key(Qt::Key_Left, Qt::ShiftModifier);
        SetClipboard("\r\r");
        WithContextMenu([](CIconMenu* menu) {
            QVERIFY(menu->FindItem(EditorCommand::Cut)->isEnabled());
            QVERIFY(menu->FindItem(EditorCommand::Copy)->isEnabled());
            QVERIFY(menu->FindItem(EditorCommand::Delete)->isEnabled());
            QVERIFY(menu->FindItem(EditorCommand::Undo)->isEnabled());
            QVERIFY(menu->FindItem(EditorCommand::Redo)->isEnabled());
            // only carriage returns: nothing to paste
            QVERIFY(!menu->FindItem(EditorCommand::Paste)->isEnabled());
        });
    }

    void contextMenuCommandsRun() {
        edit->SetText("one\ntwo");
        Key(Qt::Key_Right);
        WithContextMenu([](CIconMenu*) {}, EditorCommand::SelectAll);
        QCOMPARE(view->Model().SelectedText(), std::string("one\ntwo"));
        QCOMPARE(view->Model().Caret(), (TextPos{0, 1}));
        // Cut works on what the previous menu call selected, so opening a menu must not collapse
        // the selection the way a focus change to another widget does.
        WithContextMenu([](CIconMenu*) {}, EditorCommand::Cut);
        QCOMPARE(edit->GetText(), std::string());
        QCOMPARE(Clipboard(), QString("one\ntwo"));
        WithContextMenu(
            [](CIconMenu* menu) { QVERIFY(menu->FindItem(EditorCommand::Paste)->isEnabled()); },
            EditorCommand::Paste);
        QCOMPARE(edit->GetText(), std::string("one\ntwo"));
        WithContextMenu([](CIconMenu*) {}, EditorCommand::Undo);
        // Undo takes back the paste alone and returns to the empty text that Cut left, not to the
        // text before it.
        QCOMPARE(edit->GetText(), std::string());
    }
};

QTEST_MAIN(FormulaViewTest)
#include "formula_view_test.moc"
