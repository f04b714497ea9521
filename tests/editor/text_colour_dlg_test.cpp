/*
 * Exercises the text colour dialog by sending it mouse clicks and then reading its colours,
 * result, geometry and grabbed pixels. Before each test the real colour chooser is replaced by a
 * callback that records the colour it was opened with and hands out answers from a queue, while
 * message boxes are answered from a script. Answers therefore have to be in place before the click
 * that uses them. The last test goes one level up and runs the modal command on an editor,
 * steering the dialog from a timer.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QtTest>
#include <memory>
#include <optional>
#include <vector>

#include "editor/formula_edit.h"
#include "editor/text_colour_dlg.h"
#include "editor_test_support.h"
#include "platform/colour_chooser.h"
#include "store/scripted_messages.h"

namespace {

constexpr uint32_t kNumber = 4;
constexpr uint32_t kSymbol = 5;

// Colour words keep red in the lowest byte, so the first one is red 0x33, green 0x22, blue 0x11.
// The bytes within each word differ, so a swapped channel changes the colour.
const TextColours kCustom = {0x112233, 0x445566, 0x778899, 0xAABBCC, 0xDDEEFF, 0x010203, 0x0A0B0C};

} // namespace

class TextColourDlgTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CTextColourDlg> dialog;
    std::vector<uint32_t> chooserAsked;
    std::vector<std::optional<uint32_t>> chooserAnswers;
    std::optional<ScriptedMessages> messages;

    // The chooser answers the queued colours in turn (nothing when the queue is empty).
    void Choose(int category, std::optional<uint32_t> colour) {
        chooserAnswers.push_back(colour);
        QTest::mouseClick(dialog->ColourButton(category), Qt::LeftButton);
    }

    // Callers wrap this in QVERIFY, so a window that does not get exposed ends the test before any
    // clicks or pixels are checked.
    bool OpenDialog(const TextColours& start) {
        dialog = std::make_unique<CTextColourDlg>();
        dialog->Begin(&start);
        dialog->show();
        return QTest::qWaitForWindowExposed(dialog.get());
    }

private slots:
    void init() {
        chooserAsked.clear();
        chooserAnswers.clear();
        // The lambda captures this, so the override must not outlive the test; cleanup() replaces
        // it with an empty function.
        OverrideColourChooser([this](uint32_t initial) -> std::optional<uint32_t> {
            chooserAsked.push_back(initial);
            if (chooserAnswers.empty()) {
                // Stands for a cancelled chooser: the row keeps its colour.
                return std::nullopt;
            }
            std::optional<uint32_t> next = chooserAnswers.front();
            chooserAnswers.erase(chooserAnswers.begin());
            return next;
        });
        messages.emplace();
    }
    void cleanup() {
        // The dialog goes first, while the chooser override and the message script still exist.
        dialog.reset();
        OverrideColourChooser({});
        messages.reset();
    }

    void controlsInTheirPlaces() {
        QVERIFY(OpenDialog(kCustom));
        QCOMPARE(dialog->windowTitle(), QString("Text color options"));
        QVERIFY(dialog->windowFlags() & Qt::WindowContextHelpButtonHint);
        for (int i = 0; i < 7; ++i) {
            QAbstractButton* button = dialog->ColourButton(i);
            QCOMPARE(button->objectName(), QString::number(1027 + i));
            QCOMPARE(button->size(), QSize(20, 20));
            if (i > 0) {
                // QRect::bottom() is top + height - 1, so buttons may touch but not overlap: with
                // the one above at y 10, its bottom is 29 and the next y is at least 30.
                QVERIFY(button->y() > dialog->ColourButton(i - 1)->geometry().bottom());
                QCOMPARE(button->x(), dialog->ColourButton(0)->x());
            }
        }
        QCOMPARE(dialog->OkButton()->text(), QString("OK"));
        QCOMPARE(dialog->OkButton()->objectName(), QString("1005"));
        QCOMPARE(dialog->CancelButton()->objectName(), QString("1006"));
        QCOMPARE(dialog->RestoreButton()->text(), QString("Restore"));
        // Cancel above Restore above OK, all in one column right of the colour buttons
        QVERIFY(dialog->CancelButton()->y() < dialog->RestoreButton()->y());
        QVERIFY(dialog->RestoreButton()->y() < dialog->OkButton()->y());
        QVERIFY(dialog->OkButton()->x() > dialog->ColourButton(0)->geometry().right());
        QCOMPARE(dialog->Colours(), kCustom);
        QCOMPARE(dialog->InitialColours(), kCustom);
    }

    void buttonFacesAreRaisedAndSunken() {
        QVERIFY(OpenDialog(kCustom));
        QAbstractButton* button = dialog->ColourButton(0);
        QImage up = button->grab().toImage();
        // setDown() switches the face without emitting clicked, so no chooser opens.
        button->setDown(true);
        QImage down = button->grab().toImage();
        QCOMPARE(up.size(), QSize(20, 20));
        QVERIFY(up != down);
        QCOMPARE(up.pixelColor(0, 0), QColor(Qt::white));
        QCOMPARE(down.pixelColor(0, 0), QColor(Qt::black));
        QCOMPARE(up.pixelColor(19, 19), QColor(Qt::black));
    }

    void rowsFollowTheButtons() {
        QVERIFY(OpenDialog(kCustom));
        for (int i = 0; i < 7; ++i) {
            CTextColourDlg::RowRects row = dialog->RowLayout(i);
            QRect button = dialog->ColourButton(i)->geometry();
            // With a button at x 210, z is 200, m1 is 216 / 2 - 6 = 102 and m2 is 302 / 2 = 151.
            // The name then covers columns 16 to 101, the swatch 102 to 146 and the hex text 155
            // to 199, both ends included.
            int a = 16;
            int z = button.left() - 10;
            int m1 = (a + z) / 2 - 6;
            int m2 = (m1 + z) / 2;
            QCOMPARE(row.name,
                     QRect(QPoint(a, button.top() + 2), QPoint(m1 - 1, button.bottom() - 2)));
            QCOMPARE(row.swatch.left(), m1);
            QCOMPARE(row.swatch.right(), m2 - 5);
            QCOMPARE(row.hex.left(), m2 + 4);
            QCOMPARE(row.hex.right(), z - 1);
            QCOMPARE(row.strip, QRect(0, button.top(), button.left(), button.height()));
        }
    }

    void paintsSwatchesWithTheirFrames() {
        QVERIFY(OpenDialog(kCustom));
        QImage image = dialog->grab().toImage();
        for (int i = 0; i < 7; ++i) {
            QRect swatch = dialog->RowLayout(i).swatch;
            QCOMPARE(image.pixelColor(swatch.center()), ColourFromWord(kCustom[i]));
            // The outer frame is white at the top left and black at the bottom right; one pixel
            // further in, the two colours change places.
            QCOMPARE(image.pixelColor(swatch.topLeft()), QColor(Qt::white));
            QCOMPARE(image.pixelColor(swatch.bottomRight()), QColor(Qt::black));
            QCOMPARE(image.pixelColor(swatch.topLeft() + QPoint(1, 1)), QColor(Qt::black));
            QCOMPARE(image.pixelColor(swatch.bottomRight() - QPoint(1, 1)), QColor(Qt::white));
        }
    }

    void hexTextIsRedGreenBlue() {
        QCOMPARE(CTextColourDlg::HexText(0x800080), QString("80 00 80"));
        // The low byte is printed first: 0xFF0000 reads 00, 00, FF from low to high.
        QCOMPARE(CTextColourDlg::HexText(0xFF0000), QString("00 00 FF"));
        QCOMPARE(CTextColourDlg::HexText(0x0A0B0C), QString("0C 0B 0A"));
    }

    void restoreAnsweredYesTakesTheDefaults() {
        QVERIFY(OpenDialog(kCustom));
        messages->Script({MessageAnswer::Yes});
        QTest::mouseClick(dialog->RestoreButton(), Qt::LeftButton);
        QCOMPARE(messages->Requests().size(), size_t(1));
        QCOMPARE(messages->Requests()[0].title, std::string("Message"));
        QCOMPARE(messages->Requests()[0].text, std::string("Restore to default colors?"));
        QVERIFY(messages->Requests()[0].buttons == MessageButtons::YesNo);
        QCOMPARE(CTextColourDlg::HexText(dialog->Colours()[kNumber]), QString("80 00 80"));
        QCOMPARE(CTextColourDlg::HexText(dialog->Colours()[kSymbol]), QString("00 00 FF"));
        QCOMPARE(dialog->Colours(), kDefaultSyntaxColours);
        QImage image = dialog->grab().toImage();
        QCOMPARE(image.pixelColor(dialog->RowLayout(kNumber).swatch.center()), QColor(128, 0, 128));
    }

    void restoreAnsweredNoChangesNothing() {
        QVERIFY(OpenDialog(kCustom));
        messages->Script({MessageAnswer::No});
        QTest::mouseClick(dialog->RestoreButton(), Qt::LeftButton);
        // The question was asked, so the unchanged colours come from the answer and not from a
        // missed click.
        QCOMPARE(messages->Requests().size(), size_t(1));
        QCOMPARE(dialog->Colours(), kCustom);
    }

    void chooserStartsFromTheRowsColour() {
        QVERIFY(OpenDialog(kCustom));
        Choose(2, std::nullopt);
        QCOMPARE(chooserAsked, std::vector<uint32_t>{kCustom[2]});
        QCOMPARE(dialog->Colours(), kCustom);
        Choose(2, 0x123456);
        // The chooser must now open with the colour picked a moment ago, not with the one the
        // dialog began with.
        Choose(2, std::nullopt);
        QCOMPARE(chooserAsked.back(), uint32_t(0x123456));
        QCOMPARE(dialog->Colours()[2], uint32_t(0x123456));
    }

    void aNewColourRepaintsItsRowOnly() {
        QVERIFY(OpenDialog(kCustom));
        PaintRecorder recorder(dialog.get());
        Choose(3, kCustom[3]);
        // The strip ends where the button begins, so the button's own repaint on a click does not
        // count. Choosing the colour the row already has must leave the strip alone.
        QVERIFY(!recorder.painted.intersects(dialog->RowLayout(3).strip));

        Choose(3, 0x00FF00);
        QVERIFY(recorder.painted.contains(dialog->RowLayout(3).strip));
        QVERIFY(!recorder.painted.intersects(dialog->RowLayout(2).strip));
        QVERIFY(!recorder.painted.intersects(dialog->RowLayout(4).strip));
        QImage image = dialog->grab().toImage();
        QCOMPARE(image.pixelColor(dialog->RowLayout(3).swatch.center()), QColor(0, 255, 0));
    }

    void okWithoutChangeEndsAsCancel() {
        QVERIFY(OpenDialog(kCustom));
        // What counts is the difference between start and end: row 0 goes from 0x112233 to
        // 0x000001 and back, so OK reports Rejected.
        Choose(0, 0x000001);
        Choose(0, kCustom[0]);
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QVERIFY(!dialog->isVisible());
    }

    void okAfterAChangeAccepts() {
        QVERIFY(OpenDialog(kCustom));
        Choose(6, 0x000001);
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
    }

    // the command as the main window runs it: the editor changes only when the dialog accepts
    void commandCopiesColoursIntoTheEditor_data() {
        QTest::addColumn<int>("finish"); // 0 OK after a change, 1 Cancel after changes,
                                         // 2 OK after changing back
        QTest::newRow("ok") << 0;
        QTest::newRow("cancel") << 1;
        QTest::newRow("changed back") << 2;
    }
    void commandCopiesColoursIntoTheEditor() {
        QFETCH(int, finish);
        CFormulaEdit editor;
        editor.SetColours(kCustom);
        bool seen = false;
        // The command blocks in the dialog's own event loop, so the timer is set before the call
        // and fires inside that loop.
        QTimer::singleShot(0, this, [&] {
            auto* modal = qobject_cast<CTextColourDlg*>(QApplication::activeModalWidget());
            // A failed QVERIFY returns from the lambda only; seen then stays false and the check
            // after the command stops the test body.
            QVERIFY(modal != nullptr);
            seen = true;
            // Choose() works on the fixture's own dialog, which is not the one the command opens,
            // so the queue is filled directly.
            chooserAnswers = {0x0000FE, 0x00FE00};
            if (finish == 2) {
                chooserAnswers = {0x0000FE, kCustom[1]};
            }
            QTest::mouseClick(modal->ColourButton(1), Qt::LeftButton);
            // With finish 2, button 1 is clicked twice and the second answer puts kCustom[1] back;
            // otherwise row 5 takes 0x00FE00.
            QTest::mouseClick(modal->ColourButton(finish == 2 ? 1 : 5), Qt::LeftButton);
            QTest::mouseClick(finish == 1 ? modal->CancelButton() : modal->OkButton(),
                              Qt::LeftButton);
        });
        bool changed = EditEditorColours(nullptr, editor);
        QVERIFY(seen);
        QCOMPARE(changed, finish == 0);
        TextColours expected = kCustom;
        if (finish == 0) {
            expected[1] = 0x0000FE;
            expected[5] = 0x00FE00;
        }
        QCOMPARE(editor.Colours(), expected);
    }
};

QTEST_MAIN(TextColourDlgTest)
#include "text_colour_dlg_test.moc"
