/*
 * Checks the signature hint that appears above the line when a call is typed, together with the
 * stack of open calls behind it. The tests type text or move the caret, then compare the name in
 * the hint, its position and the stack. An opening parenthesis after a suitable keyword pushes a
 * call, and the matching closing one returns to the enclosing call or hides the hint. Further
 * tests cover what hides it, its size and colours, and the word handed to keyword help on F2.
 */
#include <QLineEdit>

#include "assist_test_support.h"

class SignatureTipTest : public QObject {
    Q_OBJECT

private:
    AssistWindow w;

    // The hint's bottom-left corner must sit at the top-left of the cell of `pos`.
    void VerifyAnchoredAt(TextPos pos) {
        QPoint cell = w.ScreenCell(pos);
        QCOMPARE(w.tip->geometry().left(), cell.x());
        QCOMPARE(w.tip->geometry().top() + w.tip->height(), cell.y());
    }

private slots:
    void init() { QVERIFY(w.Open()); }
    void cleanup() { w.window.reset(); }

    void opensWhenAParenthesisFollowsAKeyword() {
        w.Type("x = sin");
        QVERIFY(!w.tip->IsShown());
        w.Type("(");
        QCOMPARE(w.HintName(), std::string("sin"));
        QVERIFY(w.tip->isVisible());
        // A newly opened hint sits at the caret, column 8 here, while the stack records column 4,
        // where the name begins.
        VerifyAnchoredAt(w.Caret());
        QVERIFY(w.view->hasFocus());
        QCOMPARE(w.assist->Stack().Line(), 0);
        QCOMPARE(w.assist->Stack().Calls().size(), size_t(1));
        QCOMPARE(w.assist->Stack().Top()->nameColumn, 4);
    }

    void blanksBetweenNameAndParenthesis() {
        w.Type("max \t(");
        QCOMPARE(w.HintName(), std::string("max"));
        QCOMPARE(w.assist->Stack().Top()->nameColumn, 0);
    }

    void nothingForOtherWords() {
        // Names are case-sensitive, a bare parenthesis has no name, and "pi" and "hex" are
        // keywords that take no parenthesis.
        for (const char* text : {"Sin(", "foo(", "(", "1+(", "pi(", "hex("}) {
            w.edit->SetText(text);
            w.Key(Qt::Key_End);
            // SetText() does not count as typing, so the parenthesis is removed and typed again to
            // give the hint its chance to open.
            w.Key(Qt::Key_Backspace);
            w.Type("(");
            QVERIFY2(!w.tip->IsShown(), text);
            QVERIFY(w.assist->Stack().Empty());
        }
    }

    // max(sin(x: ")" steps back to max, anchored at its name; ")" again hides the hint
    void followsNestedCallsBackOut() {
        w.Type("max(sin(x");
        QCOMPARE(w.HintName(), std::string("sin"));
        w.Type(")");
        QCOMPARE(w.HintName(), std::string("max"));
        VerifyAnchoredAt({0, 0});
        w.Type(")");
        QVERIFY(!w.tip->IsShown());
        QVERIFY(!w.tip->isVisible());
        QVERIFY(w.assist->Stack().Empty());
    }

    void parenthesesInStringsAndCommentsDoNotClose() {
        // The quote opens a string, so this parenthesis is part of its text. Only the one typed
        // after the closing quote ends the call.
        w.Type("strlen(\")");
        QCOMPARE(w.HintName(), std::string("strlen"));
        w.Type("\"");
        QCOMPARE(w.HintName(), std::string("strlen"));
        w.Type(")");
        QVERIFY(!w.tip->IsShown());

        w.Key(Qt::Key_Return);
        w.Type("sin(x // )");
        QCOMPARE(w.HintName(), std::string("sin"));
    }

    void movingToAnotherLineHides() {
        // The empty first line receives the call, and "second" gives the Down key a line to move
        // to.
        w.edit->SetText("\nsecond");
        w.Type("cos(");
        QCOMPARE(w.HintName(), std::string("cos"));
        w.Key(Qt::Key_Down);
        QVERIFY(!w.tip->IsShown());
        QVERIFY(w.assist->Stack().Empty());
    }

    void caretBeforeTheNameHides() {
        w.Type("1+max(2,");
        // Column 7 is still behind the name, which starts at column 2, so the hint stays. Home
        // goes to column 0, before the name.
        w.Key(Qt::Key_Left);
        QCOMPARE(w.HintName(), std::string("max"));
        w.Key(Qt::Key_Home);
        QVERIFY(!w.tip->IsShown());
    }

    void mousePressInTheEditorHides() {
        w.Type("sum(1");
        QVERIFY(w.tip->IsShown());
        QTest::mouseClick(w.view->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(!w.tip->IsShown());
        QVERIFY(w.assist->Stack().Empty());
        // the call is not followed any more once hidden
        w.Key(Qt::Key_End);
        QVERIFY(!w.tip->IsShown());
    }

    void leavingTheEditorHidesBothPopups() {
        auto* other = new QLineEdit(w.window.get());
        // A child added to a window already on screen stays hidden until shown, and a hidden
        // widget cannot take the focus.
        other->show();
        w.Type("sin(s");
        w.Key(Qt::Key_F1);
        QVERIFY(w.tip->IsShown());
        QVERIFY(w.list->IsShown());
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        QVERIFY(!w.tip->IsShown());
        QVERIFY(!w.list->IsShown());
        QVERIFY(!w.list->isVisible());
    }

    void sizedToItsRows() {
        w.Type("length(");
        QCOMPARE(w.tip->Rows().size(), size_t(2));
        int widest = 0;
        for (const HintRow& row : w.tip->Rows()) {
            widest = std::max(widest, w.tip->RowWidth(row));
        }
        int frame = 2 * w.tip->frameWidth();
        // The widest row sets the width, with 6 pixels of padding and the frame on both sides. For
        // the height, two rows of 17 and a frame of 1 give 34 + 3 + 2 = 39.
        QCOMPARE(w.tip->width(), widest + 6 + frame);
        QCOMPARE(w.tip->height(), 2 * w.tip->RowHeight() + 3 + frame);
        QCOMPARE(w.tip->RowHeight(), QFontMetrics(w.tip->font()).height() + 1);
    }

    void paintsEachKindInItsColour() {
        w.Type("max(");
        QImage image = w.tip->grab().toImage();
        // This close to the right edge there is only padding, so the pixel shows the background.
        QCOMPARE(image.pixelColor(w.tip->width() - 3, w.tip->height() / 2), QColor(255, 255, 239));
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // The mask drops the alpha byte, so plain black is stored as 0.
                colours.insert(image.pixel(x, y) & 0xFFFFFF);
            }
        }
        QVERIFY(colours.contains(QColor(128, 128, 128).rgb() & 0xFFFFFF)); // return type
        QVERIFY(colours.contains(QColor(128, 0, 0).rgb() & 0xFFFFFF));     // main parameters
        QVERIFY(colours.contains(QColor(0, 128, 0).rgb() & 0xFFFFFF));     // optional ones
        QVERIFY(colours.contains(0));                                      // name and commas
    }

    void pieceColours() {
        QCOMPARE(HintPieceColour(HintPieceKind::ReturnType), QColor(128, 128, 128));
        QCOMPARE(HintPieceColour(HintPieceKind::Name), QColor(0, 0, 0));
        QCOMPARE(HintPieceColour(HintPieceKind::Punctuation), QColor(0, 0, 0));
        QCOMPARE(HintPieceColour(HintPieceKind::MainParam), QColor(128, 0, 0));
        QCOMPARE(HintPieceColour(HintPieceKind::OptionalParam), QColor(0, 128, 0));
    }

    void keywordHelpWord() {
        w.Type("x = sin(1) + co");
        w.Key(Qt::Key_F2);
        w.Key(Qt::Key_Home);
        w.Key(Qt::Key_F2);
        for (int i = 0; i < 5; ++i) {
            w.Key(Qt::Key_Right);
        }
        // Column 5 is inside "sin", and without a selection the whole word is taken.
        w.Key(Qt::Key_F2);
        w.Key(Qt::Key_Right, Qt::ShiftModifier);
        w.Key(Qt::Key_Right, Qt::ShiftModifier);
        // Columns 5 and 6 are selected now, and the selection "in" takes precedence over the word
        // around it.
        w.Key(Qt::Key_F2);
        std::vector<std::string> expected = {"co", "x", "sin", "in"};
        QCOMPARE(w.helpWords, expected);
    }
};

QTEST_MAIN(SignatureTipTest)
#include "signature_tip_test.moc"
