/*
 * Checks the editing rules of FormulaEditModel, and of the FormulaText beneath it, without opening
 * a window. Most cases set a text and a caret, make one or two edits and compare the text, the
 * caret and the undo history. Positions are pairs of a zero-based line and a byte column, while
 * display columns, in which a tab is wider than one, appear only in the movement and width cases.
 * The expected values fix how edits, undo records and selections depend on one another, so a
 * change in one often shows in several cases.
 */
#include "editor/formula_edit_model.h"
#include "editor_test_support.h"

namespace {

// Each character is a separate edit with its own undo record, which the history counts below rely
// on. A line break has to go through Enter.
void Type(FormulaEditModel& model, const std::string& text) {
    for (char c : text) {
        if (c == '\n') {
            model.Enter();
        } else {
            model.InsertChar(c);
        }
    }
}

// Loading the text leaves no undo record, so a case that starts here counts only its own edits.
FormulaEditModel ModelWith(const std::string& text, TextPos caret) {
    FormulaEditModel model;
    model.SetText(text);
    model.MoveCaret(caret, false);
    return model;
}

} // namespace

Q_DECLARE_METATYPE(TextPos)

class FormulaEditModelTest : public QObject {
    Q_OBJECT

private slots:
    void freshTextIsEmpty() {
        FormulaEditModel model;
        QCOMPARE(model.GetText(), std::string());
        QCOMPARE(model.Text().LineCount(), 1);
    }

    void setTextDropsCarriageReturnsAndNuls() {
        FormulaEditModel model;
        model.SetText(std::string("a\r\nb", 4));
        QCOMPARE(model.Text().LineCount(), 2);
        QCOMPARE(model.Text().LineBytes(0), std::string("a"));
        QCOMPARE(model.Text().LineBytes(1), std::string("b"));
        QCOMPARE(model.GetText(), std::string("a\nb"));
        // The length is passed because the bytes hold a NUL; without it the string would end after
        // "x".
        model.SetText(std::string("x\0y\n\n", 5));
        QCOMPARE(model.GetText(), std::string("xy\n\n"));
        // Two trailing breaks give two empty lines after "xy", three lines in all.
        QCOMPARE(model.Text().LineCount(), 3);
    }

    void editsAtTheEdgesChangeNothing() {
        FormulaEditModel model = ModelWith("ab\ncd", {0, 0});
        // At the start of the text there is nothing to erase, and the edit must not leave an empty
        // record in the history either.
        QVERIFY(!model.Backspace().Changed());
        model.MoveCaret({1, 2}, false);
        QVERIFY(!model.DeleteForward().Changed());
        QCOMPARE(model.GetText(), std::string("ab\ncd"));
        QCOMPARE(model.History().Count(), 0);
    }

    void backspaceAndDeleteJoinLines() {
        FormulaEditModel model = ModelWith("ab\ncd", {1, 0});
        // Joining lines moves all the lines below, so the outcome is Everything and not OneByte.
        QCOMPARE(model.Backspace().kind, EditOutcome::Kind::Everything);
        QCOMPARE(model.GetText(), std::string("abcd"));
        QCOMPARE(model.Caret(), (TextPos{0, 2}));
        model.Undo();
        QCOMPARE(model.GetText(), std::string("ab\ncd"));

        model.MoveCaret({0, 2}, false);
        model.DeleteForward();
        QCOMPARE(model.GetText(), std::string("abcd"));
        // Delete joins the next line to this one without moving the caret, whereas Backspace above
        // carried it from (1, 0) to the seam at (0, 2).
        QCOMPARE(model.Caret(), (TextPos{0, 2}));
    }

    void oneByteEditsReportTheOldLine() {
        FormulaEditModel model = ModelWith("sin", {0, 3});
        EditOutcome typed = model.InsertChar('(');
        QCOMPARE(typed.kind, EditOutcome::Kind::OneByte);
        // The line as it was before the edit comes with the outcome, so a caller can compare old
        // and new; the model itself already holds "sin(" here.
        QCOMPARE(typed.lineBefore, std::string("sin"));
        QCOMPARE(typed.typed, '(');
        EditOutcome erased = model.Backspace();
        QCOMPARE(erased.kind, EditOutcome::Kind::OneByte);
        QCOMPARE(erased.lineBefore, std::string("sin("));
        model.MoveCaret({0, 0}, false);
        EditOutcome deleted = model.DeleteForward();
        QCOMPARE(deleted.kind, EditOutcome::Kind::OneByte);
        QCOMPARE(model.GetText(), std::string("in"));
    }

    void enterSplitsTheLineAtTheCaret() {
        FormulaEditModel model = ModelWith("a=1;b=2;", {0, 4});
        model.Enter();
        QCOMPARE(model.GetText(), std::string("a=1;\nb=2;"));
        QCOMPARE(model.Caret(), (TextPos{1, 0}));
        model.Undo();
        QCOMPARE(model.GetText(), std::string("a=1;b=2;"));
        // Undo puts the caret back where Enter was pressed, after the first semicolon, and not at
        // the start of a line.
        QCOMPARE(model.Caret(), (TextPos{0, 4}));
    }

    void undoTwiceRedoOnce() {
        FormulaEditModel model;
        Type(model, "ab");
        model.Undo();
        model.Undo();
        QCOMPARE(model.GetText(), std::string());
        // Two characters made two records, so two undos use them up; the redo that follows brings
        // back the older one, "a", first.
        QVERIFY(!model.History().CanUndo());
        model.Redo();
        QCOMPARE(model.GetText(), std::string("a"));
        QCOMPARE(model.Caret(), (TextPos{0, 1}));
        QVERIFY(model.History().CanRedo());
    }

    void onlyTheLatest150OfTwoHundredEditsCanBeUndone() {
        FormulaEditModel model;
        std::string typed;
        for (int i = 0; i < 200; ++i) {
            typed.push_back(static_cast<char>('a' + i % 26));
        }
        Type(model, typed);
        // The history holds 150 records and drops the oldest: of 200 keystrokes the first 50 can
        // no longer be undone, so their characters are what remains at the end.
        QCOMPARE(model.History().Count(), 150);
        int undone = 0;
        while (model.History().CanUndo()) {
            QVERIFY(model.Undo().Changed());
            ++undone;
        }
        QCOMPARE(undone, 150);
        QCOMPARE(model.GetText(), typed.substr(0, 50));
    }

    void editAfterUndoDiscardsRedo() {
        FormulaEditModel model;
        Type(model, "abc");
        model.Undo();
        model.Undo();
        model.InsertChar('x');
        QVERIFY(!model.History().CanRedo());
        // Of three records two are undone; typing 'x' discards those two and adds one, which
        // leaves "a" and "x".
        QCOMPARE(model.History().Count(), 2);
        QCOMPARE(model.GetText(), std::string("ax"));
    }

    void setTextKeepsHistoryAndAMismatchChangesNothing() {
        FormulaEditModel model;
        Type(model, "abc");
        model.SetText("xyz");
        QCOMPARE(model.History().Count(), 3);
        // The latest record says 'c' was typed at (0, 2), but 'z' stands there now. Undo checks
        // the text before it removes anything and refuses.
        QVERIFY(!model.Undo().Changed());
        QCOMPARE(model.GetText(), std::string("xyz"));
        QCOMPARE(model.History().Cursor(), 2);
        // a record whose place is gone from the text is refused as well
        model.SetText("");
        QVERIFY(!model.Undo().Changed());
        QCOMPARE(model.History().Cursor(), 2);
    }

    void typingOverASelectionIsOneStep() {
        FormulaEditModel model = ModelWith("x = 10;\ny", {0, 4});
        // The selection is "10;" with the line break after it, so replacing it also joins "y" to
        // the first line. Removal and insertion share one record, and a single undo restores both.
        model.Select({0, 4}, {1, 0});
        EditOutcome outcome = model.InsertChar('7');
        QCOMPARE(outcome.kind, EditOutcome::Kind::Everything);
        QCOMPARE(model.GetText(), std::string("x = 7y"));
        QCOMPARE(model.History().Count(), 1);
        model.Undo();
        QCOMPARE(model.GetText(), std::string("x = 10;\ny"));
        model.Redo();
        QCOMPARE(model.GetText(), std::string("x = 7y"));
        QCOMPARE(model.Caret(), (TextPos{0, 5}));
    }

    void pasteReplacesTheSelectionAndPutsTheCaretAfter() {
        FormulaEditModel model = ModelWith("a+b", {0, 0});
        model.Select({0, 1}, {0, 2});
        model.Paste("*\nc\n-");
        QCOMPARE(model.GetText(), std::string("a*\nc\n-b"));
        // The pasted text ends two lines further down with one character, '-', so the caret lands
        // at (2, 1).
        QCOMPARE(model.Caret(), (TextPos{2, 1}));
        model.Undo();
        QCOMPARE(model.GetText(), std::string("a+b"));
        // After undo the caret stands behind the restored '+', at the end of the text put back,
        // not where the selection began.
        QCOMPARE(model.Caret(), (TextPos{0, 2}));
        model.Redo();
        QCOMPARE(model.GetText(), std::string("a*\nc\n-b"));
        QVERIFY(!model.Paste("").Changed());
    }

    void deleteSelectionPushesTheRemovedText() {
        FormulaEditModel model = ModelWith("one\ntwo\nthree", {0, 0});
        model.Select({0, 2}, {2, 1});
        model.DeleteSelection();
        QCOMPARE(model.GetText(), std::string("onhree"));
        QCOMPARE(model.Caret(), (TextPos{0, 2}));
        model.Undo();
        QCOMPARE(model.GetText(), std::string("one\ntwo\nthree"));
        // The removed "e\ntwo\nt" is put back from (0, 2), and the caret goes to its end at (2,
        // 1).
        QCOMPARE(model.Caret(), (TextPos{2, 1}));
    }

    void selectAllLeavesTheCaret() {
        FormulaEditModel model = ModelWith("ab\ncde", {0, 1});
        model.SelectAll();
        QCOMPARE(model.SelectionStart(), (TextPos{0, 0}));
        QCOMPARE(model.SelectionEnd(), (TextPos{1, 3}));
        // The caret may therefore lie inside a selection, and code must not take it for one of the
        // ends.
        QCOMPARE(model.Caret(), (TextPos{0, 1}));
        QCOMPARE(model.SelectedText(), std::string("ab\ncde"));
    }

    void selectionExtendsFromTheAnchor() {
        FormulaEditModel model = ModelWith("abc\ndef", {0, 1});
        model.MoveCaret({1, 2}, true);
        QCOMPARE(model.SelectedText(), std::string("bc\nde"));
        model.MoveCaret({0, 0}, true);
        // The caret has passed the anchor at (0, 1), so the two swap roles: start and end are
        // given in text order, whichever way the selection was made.
        QCOMPARE(model.SelectionStart(), (TextPos{0, 0}));
        QCOMPARE(model.SelectionEnd(), (TextPos{0, 1}));
        model.MoveCaret({0, 2}, false);
        QVERIFY(!model.HasSelection());
    }

    void doubleClickRule_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("selected");
        QTest::newRow("digit of a number") << 4 << "3.14";
        QTest::newRow("last digit") << 7 << "3.14";
        // A dot is treated by what was clicked: from a digit the selection runs across it, but a
        // click on the dot itself takes only the dot. In a name the dot belongs to the word.
        QTest::newRow("dot inside a number") << 5 << ".";
        QTest::newRow("plus") << 9 << "+";
        QTest::newRow("blank") << 8 << "";
        QTest::newRow("tab") << 10 << "";
        QTest::newRow("name with underscore and dot") << 12 << "y_1.z";
        QTest::newRow("line end") << 16 << "";
    }

    void doubleClickRule() {
        QFETCH(int, column);
        QFETCH(QString, selected);
        FormulaEditModel model = ModelWith("x = 3.14 +\ty_1.z", {0, column});
        model.SelectWordAtCaret();
        QCOMPARE(QString::fromStdString(model.SelectedText()), selected);
    }

    void movementKeepsTheDisplayColumn_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("fromColumn");
        QTest::addColumn<int>("expected");
        QTest::newRow("plain") << "abcdef" << 3 << 3;
        QTest::newRow("past the end") << "ab" << 5 << 2;
        QTest::newRow("near side of a tab") << "\tx" << 1 << 0;
        // A tab at the line start covers display columns 0 to 4. Column 1 is nearer its left side,
        // and column 2 is the exact middle, which goes to the right.
        QTest::newRow("tie inside a tab takes the far side") << "\tx" << 2 << 1;
        QTest::newRow("far side of a tab") << "\tx" << 3 << 1;
        QTest::newRow("after a tab") << "a\tb" << 4 << 2;
    }

    void movementKeepsTheDisplayColumn() {
        QFETCH(QString, target);
        QFETCH(int, fromColumn);
        QFETCH(int, expected);
        // The first line has no tabs, so its byte column equals the display column that is carried
        // to the second line.
        FormulaEditModel model = ModelWith("abcdefgh\n" + target.toStdString(), {0, fromColumn});
        QCOMPARE(model.OnLineKeepingColumn(1), (TextPos{1, expected}));
    }

    void nearestColumnOfAPoint() {
        QCOMPARE(ColumnNearest("ab", 0.4), 0);
        // Halves round to the right: 0.5 already gives column 1. Points before the line or beyond
        // its end are clamped to 0 and to the length.
        QCOMPARE(ColumnNearest("ab", 0.5), 1);
        QCOMPARE(ColumnNearest("ab", 1.6), 2);
        QCOMPARE(ColumnNearest("ab", 9.0), 2);
        QCOMPARE(ColumnNearest("ab", -3.0), 0);
        QCOMPARE(ColumnNearest("\t", 1.9), 0);
        QCOMPARE(ColumnNearest("\t", 2.0), 1);
    }

    void leftAndRightCrossLineBreaks() {
        FormulaEditModel model = ModelWith("ab\ncd", {1, 0});
        QCOMPARE(model.LeftOfCaret(), (TextPos{0, 2}));
        model.MoveCaret({0, 2}, false);
        QCOMPARE(model.RightOfCaret(), (TextPos{1, 0}));
        model.MoveCaret({0, 0}, false);
        // At either end of the text the position is returned unchanged instead of leaving the
        // text.
        QCOMPARE(model.LeftOfCaret(), (TextPos{0, 0}));
        model.MoveCaret({1, 2}, false);
        QCOMPARE(model.RightOfCaret(), (TextPos{1, 2}));
    }

    void textStandsAtChecksWholeLines() {
        FormulaText text;
        text.SetText("ab\ncd\nef");
        QVERIFY(text.TextStandsAt({0, 1}, "b\ncd\ne"));
        // After "a" the document goes on with "b" where the searched text has a line break. Only
        // the last line searched for may stop short, as "e" does against "ef" above.
        QVERIFY(!text.TextStandsAt({0, 0}, "a\ncd"));
        QVERIFY(!text.TextStandsAt({2, 0}, "ef\n"));
        // Even an empty text needs a valid position, and column 3 lies beyond the two bytes of
        // "ab".
        QVERIFY(!text.TextStandsAt({0, 3}, ""));
        QCOMPARE(text.MaxLineLength(), 2);
    }

    void longestLineCountsBytesAndColumns() {
        FormulaText text;
        text.SetText("abc\n\t\tx");
        QCOMPARE(text.MaxLineLength(), 3);
        // The two maxima come from different lines: "abc" has the same three bytes as the second
        // line, whose two tabs of four columns and an x are nine columns wide.
        QCOMPARE(text.MaxLineWidth(), 9);
        text.Remove({0, 0}, {1, 2});
        QCOMPARE(text.GetText(), std::string("x"));
        // The widest line is now gone, so the maximum has to shrink after a removal and not only
        // grow.
        QCOMPARE(text.MaxLineWidth(), 1);
    }
};

// The Q_OBJECT class is defined in this source file, so the output of moc is included below, after
// the class.
QTEST_MAIN(FormulaEditModelTest)
#include "formula_edit_model_test.moc"
