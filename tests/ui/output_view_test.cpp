/*
 * Checks the read-only result view: coloured text goes in as bytes and must come out the same,
 * apart from line ends, while keys may move, select and copy but not change it. Tests use real key
 * and mouse events on a shown widget, and the clipboard is read back to prove a copy. The context
 * menu offers the same commands, and its enabled state is refreshed from the current selection by
 * UpdateMenuItems.
 */
#include <QtTest>

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTextBlock>
#include <memory>

#include "platform/clipboard_text.h"
#include "ui/icon_menu.h"
#include "ui/output_view.h"

namespace {

std::string ManyLines(int count) {
    std::string text;
    for (int line = 0; line < count; ++line) {
        text += "line " + std::to_string(line) + " = +" + std::to_string(line * 7) + "\n";
    }
    return text;
}

// charFormat() describes the character before the cursor, so the cursor steps over the character
// at `position` first. That character must exist.
QColor ColourAt(const COutputView& view, int position) {
    QTextCursor cursor(view.document());
    cursor.setPosition(position);
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    return cursor.charFormat().foreground().color();
}

} // namespace

class OutputViewTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<COutputView> view;

private slots:
    void init() {
        view = std::make_unique<COutputView>();
        view->Initialise();
        // Kept small so that a few hundred lines are sure to need scrolling. The view is shown and
        // focused because the tests send it keys and read its scroll bar.
        view->resize(300, 120);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        view->setFocus();
    }
    void cleanup() { view.reset(); }

    void rulerComesFirstInItsOwnColour() {
        OutputColours colours = OutputColoursFor(true);
        view->SetColouredText("1234\r\n", colours.ruler);
        view->AppendColouredText("a = +1\n", colours.result);
        // CR LF comes back as a single LF, so the ruler takes five positions and the result starts
        // at 5, where its colour is probed below.
        QCOMPARE(view->Bytes(), std::string("1234\na = +1\n"));
        QCOMPARE(ColourAt(*view, 0), QColor(192, 192, 192));
        QCOMPARE(ColourAt(*view, 5), QColor(255, 255, 255));
        // The colours of the black look are used for the text only; setting text must not touch
        // the background, which has its own call.
        QCOMPARE(view->palette().color(QPalette::Base), QColor(255, 255, 255));
    }

    void coloursOfTheTwoLooks() {
        OutputColours black = OutputColoursFor(true);
        OutputColours white = OutputColoursFor(false);
        QCOMPARE(black.background, QColor(0, 0, 0));
        QCOMPARE(black.ruler, QColor(192, 192, 192));
        QCOMPARE(black.result, QColor(255, 255, 255));
        QCOMPARE(white.background, QColor(255, 255, 255));
        QCOMPARE(white.ruler, QColor(128, 128, 128));
        QCOMPARE(white.result, QColor(0, 0, 0));
        view->SetBackground(black.background);
        QCOMPARE(view->palette().color(QPalette::Base), QColor(0, 0, 0));
    }

    void longTextIsShownWholeAndInOrder() {
        std::string text = ManyLines(5000);
        view->SetColouredText(text, Qt::black);
        QCOMPARE(view->Bytes(), text);
        // Appending nothing is allowed and must not add a line end.
        view->AppendColouredText(std::string(), Qt::red);
        QCOMPARE(view->Bytes(), text);
    }

    void bytesAboveAsciiSurviveTheRoundTrip() {
        // 0xE9 followed by a space is not valid UTF-8, so this text survives only if each byte is
        // turned into one character and back.
        std::string text = "caf\xE9 = +1\n";
        view->SetColouredText(text, Qt::black);
        QCOMPARE(view->Bytes(), text);
    }

    void typingAndEditingKeysChangeNothing() {
        const std::string text = "a = +1\nb = +2\n";
        view->SetColouredText(text, Qt::black);
        QTest::keyClicks(view.get(), "xyz");
        for (int key : {Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Return, Qt::Key_Tab,
                        Qt::Key_Insert, Qt::Key_Space}) {
            QTest::keyClick(view.get(), Qt::Key(key));
        }
        // Something must be on the clipboard, or the paste keys below would change nothing even in
        // an editable view.
        QApplication::clipboard()->setText(QStringLiteral("pasted"));
        for (int key : {Qt::Key_V, Qt::Key_X, Qt::Key_Z, Qt::Key_Y}) {
            QTest::keyClick(view.get(), Qt::Key(key), Qt::ControlModifier);
        }
        // Shift+Insert and Shift+Delete are the older keys for paste and cut, and they need
        // refusing as well.
        QTest::keyClick(view.get(), Qt::Key_Insert, Qt::ShiftModifier);
        QTest::keyClick(view.get(), Qt::Key_Delete, Qt::ShiftModifier);
        QCOMPARE(view->Bytes(), text);
    }

    void ctrlASelectsAll() {
        view->SetColouredText("abc\nde", Qt::black);
        QTest::keyClick(view.get(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(view->SelectedBytes(), std::string("abc\nde"));
        QCOMPARE(view->Bytes(), std::string("abc\nde"));
    }

    void ctrlCCopiesTheSelection() {
        view->SetColouredText("first\nsecond\n", Qt::black);
        view->ScrollToFirstLine();
        // From the start, Shift+Down selects "first" and its line end, and Shift+End extends the
        // selection to the end of "second" without the last line end.
        QTest::keyClick(view.get(), Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(view.get(), Qt::Key_End, Qt::ShiftModifier);
        QCOMPARE(view->SelectedBytes(), std::string("first\nsecond"));
        // A known other text is put there first, so that an old clipboard content cannot pass for
        // the copy.
        PutClipboardText("before");
        QTest::keyClick(view.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(GetClipboardText().value_or(""), std::string("first\nsecond"));
        QCOMPARE(view->Bytes(), std::string("first\nsecond\n"));
    }

    void navigationKeysMoveTheCaret() {
        view->SetColouredText(ManyLines(200), Qt::black);
        view->ScrollToFirstLine();
        QTest::keyClick(view.get(), Qt::Key_Right);
        QCOMPARE(view->textCursor().position(), 1);
        QTest::keyClick(view.get(), Qt::Key_Down);
        QCOMPARE(view->textCursor().blockNumber(), 1);
        QTest::keyClick(view.get(), Qt::Key_PageDown);
        // The caret stood on the second line, so a page must move it by more than one line and
        // scroll the view with it.
        QVERIFY(view->textCursor().blockNumber() > 2);
        QVERIFY(view->verticalScrollBar()->value() > 0);
        QTest::keyClick(view.get(), Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(view->textCursor().position(), 0);
    }

    void escapeGoesOnToTheWindow() {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &escape);
        // Qt offers a key event that is not accepted to the parent widget, which is how Escape can
        // reach the window around the view.
        QVERIFY(!escape.isAccepted());
    }

    void showingTextScrollsBackToTheFirstLine() {
        view->SetColouredText(ManyLines(300), Qt::black);
        // Scrolled to the end first, so that the return to the top is a real move of the view.
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        QVERIFY(view->verticalScrollBar()->value() > 0);
        view->ScrollToFirstLine();
        QCOMPARE(view->verticalScrollBar()->value(), 0);
        QCOMPARE(view->textCursor().position(), 0);
    }

    void contextMenuCopyNeedsASelection() {
        view->SetColouredText("one two\n", Qt::black);
        CIconMenu* menu = view->ContextMenu();
        QVERIFY(menu != nullptr);
        QCOMPARE(menu->actions().size(), 2);
        // Qt menus show the part after the tab in the shortcut column; it is still part of the
        // item's text.
        QCOMPARE(menu->actions()[0]->text(), QStringLiteral("Copy\tCtrl+C"));
        QCOMPARE(menu->actions()[1]->text(), QStringLiteral("Select all\tCtrl+A"));
        QVERIFY(!menu->actions()[0]->icon().isNull());
        QVERIFY(!menu->actions()[1]->icon().isNull());
        // The enabled state is brought up to date by this call, so it comes before each check:
        // Copy is off while nothing is selected, Select all is on.
        view->UpdateMenuItems();
        QVERIFY(!menu->FindItem(OutputCommand::Copy)->isEnabled());
        QVERIFY(menu->FindItem(OutputCommand::SelectAll)->isEnabled());

        view->RunCommand(OutputCommand::SelectAll);
        QCOMPARE(view->SelectedBytes(), std::string("one two\n"));
        view->UpdateMenuItems();
        QVERIFY(menu->FindItem(OutputCommand::Copy)->isEnabled());
        view->RunCommand(OutputCommand::Copy);
        // The selection takes in the last line end, so it is copied too.
        QCOMPARE(GetClipboardText().value_or(""), std::string("one two\n"));
    }

    void rightClickOpensTheMenuAndRunsTheChoice() {
        view->SetColouredText("abc\n", Qt::black);
        CIconMenu* menu = view->ContextMenu();
        // The right click is handled until the menu closes, so the click on "Select all" has to be
        // queued before the event is sent.
        QTimer::singleShot(0, this, [menu] {
            QTest::mouseClick(menu, Qt::LeftButton, {},
                              menu->actionGeometry(menu->actions()[1]).center());
        });
        // Sent to the viewport, the child widget that takes the mouse in a scrolling text view,
        // with the same point in both local and screen coordinates.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                view->viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(view->viewport(), &event);
        QCOMPARE(view->SelectedBytes(), std::string("abc\n"));
    }

    void pastingByTheControlIsRefused() {
        view->SetColouredText("abc\n", Qt::black);
        PutClipboardText("pasted");
        // Calls the control's own paste directly, so the refusal cannot rest on the filtering of
        // keys alone.
        view->paste();
        QCOMPARE(view->Bytes(), std::string("abc\n"));
    }
};

QTEST_MAIN(OutputViewTest)
#include "output_view_test.moc"
