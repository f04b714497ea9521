/*
 * Drives CFormulaFileDlg through its real widgets and compares three things after each action: the
 * list, the messages shown and the bytes of the store file. A test writes a store with StoreOf,
 * queues answers in ScriptedMessages where a question is expected, then clicks and types as a user
 * would. Message texts are collected until TakeTexts hands them over and empties the record, so a
 * later check sees only what came after. Open mode covers opening, renaming and deleting, SaveAs
 * mode covers saving, and moving records is tried in both.
 */
#include <QtTest>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include <initializer_list>
#include <string>
#include <vector>

#include "store/formula_file_dlg.h"
#include "store/scripted_messages.h"
#include "store/store_records.h"
#include "store/store_status.h"
#include "store/store_test_files.h"

namespace {

using Mode = CFormulaFileDlg::Mode;

// A store with the header and one record per name, whose text is "<name> text;\n".
std::string StoreBytes(std::initializer_list<std::string> names) {
    std::string bytes(kStoreHeader);
    for (const std::string& name : names)
        bytes += EncodeRecord(name, name + " text;\n");
    return bytes;
}

std::vector<std::string> ListedTexts(const QListWidget* list) {
    std::vector<std::string> texts;
    for (int row = 0; row < list->count(); ++row)
        texts.push_back(list->item(row)->text().toStdString());
    return texts;
}

// Goes by the selection and not by the current row, since Qt keeps a current row even after the
// selection is cleared. Returns -1 when nothing is selected.
int SelectedRow(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.front());
}

void ClickRow(QListWidget* list, int row) {
    // visualItemRect gives viewport coordinates, so the click has to be sent to the viewport and
    // not to the list widget.
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// A double click as the list sees it: a press and release, then the second press.
void DoubleClickRow(QListWidget* list, int row) {
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

void TypeName(CFormulaFileDlg& dialog, const QString& name) {
    // Key clicks insert at the cursor, so a name left by a preselection or a clicked row must go
    // first.
    dialog.NameEdit()->clear();
    QTest::keyClicks(dialog.NameEdit(), name);
}

const std::string kWriteFailed(StoreStatusText(StoreStatus::kWriteFailed));

} // namespace

// Qt Test runs all slots on one object, so the folder and the store path are shared by the tests.
// Each test that uses the store therefore begins with StoreOf, which overwrites what the test
// before it left behind.
class FormulaFileDlgTest : public QObject {
    Q_OBJECT

private:
    // Returns the bytes as read back from the disk, for tests that later prove the file did not
    // change.
    std::string StoreOf(std::initializer_list<std::string> names) {
        WriteBytes(path_, StoreBytes(names));
        return ReadBytes(path_);
    }

    // Must stay declared before path_, whose initializer calls it; members are initialized in the
    // order of declaration.
    TempFolder folder_;
    std::string path_ = folder_.File("user.file");

private slots:
    void OpenModeListsInFileOrderAndPreselectsTheCurrentName() {
        // The names are deliberately out of alphabetical order: a sorted list would start with
        // "alpha", and the preselected row would be 0 instead of 1.
        StoreOf({"zeta", "alpha", "mid"});
        CFormulaFileDlg dialog(nullptr, Mode::Open, path_, "alpha");
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("File"));
        QVERIFY(dialog.SaveAsButton()->isHidden());
        QVERIFY(!dialog.OpenButton()->isHidden());
        QCOMPARE(ListedTexts(dialog.List()), (std::vector<std::string>{"zeta", "alpha", "mid"}));
        QCOMPARE(SelectedRow(dialog.List()), 1);
        QCOMPARE(dialog.NameEdit()->text(), QStringLiteral("alpha"));
        ClickRow(dialog.List(), 2);
        QCOMPARE(dialog.NameEdit()->text(), QStringLiteral("mid"));
    }

    void SaveAsModeShowsOnlySaveAsInTheMiddle() {
        StoreOf({"a"});
        CFormulaFileDlg dialog(nullptr, Mode::SaveAs, path_, "", "1+1;");
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Save as ..."));
        QVERIFY(dialog.OpenButton()->isHidden());
        QVERIFY(dialog.RenameButton()->isHidden());
        QVERIFY(dialog.DeleteButton()->isHidden());
        QVERIFY(!dialog.SaveAsButton()->isHidden());
        const QPushButton* saveAs = dialog.SaveAsButton();
        // The button sits two button heights above the middle. In a dialog 300 high with buttons
        // of 24 that is 150 - 48 = 102. Column and size are still taken from the hidden Open
        // button.
        QCOMPARE(saveAs->y(), dialog.height() / 2 - 2 * saveAs->height());
        QCOMPARE(saveAs->x(), dialog.OpenButton()->x());
        QCOMPARE(saveAs->size(), dialog.OpenButton()->size());
    }

    void OpenTakesTheSelectedRecord() {
        // "a" is also the beginning of "ab", which comes first. A lookup that matched only a
        // prefix would return the text of the wrong record.
        StoreOf({"ab", "a"});
        ScriptedMessages messages;
        CFormulaFileDlg dialog(nullptr, Mode::Open, path_, "");
        dialog.show();
        // Nothing is selected because the current name is empty, so Open shows a message and
        // leaves the dialog up.
        dialog.OpenButton()->click();
        QCOMPARE(messages.TakeTexts(), std::vector<std::string>{"Select a file to open"});
        QVERIFY(dialog.isVisible());
        DoubleClickRow(dialog.List(), 1);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.ChosenName(), std::string("a"));
        QCOMPARE(dialog.ChosenText(), std::string("a text;\n"));
        QVERIFY(messages.TakeTexts().empty());
    }

    void ADoubleClickInTheSaveAsModeOnlyPicksTheName() {
        const std::string before = StoreOf({"a"});
        CFormulaFileDlg dialog(nullptr, Mode::SaveAs, path_, "", "x;");
        dialog.show();
        // In Open mode the same gesture accepts the dialog. Here it must neither close it nor
        // overwrite the record "a"; the name just lands in the edit field.
        DoubleClickRow(dialog.List(), 0);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.NameEdit()->text(), QStringLiteral("a"));
        QCOMPARE(ReadBytes(path_), before);
    }

    void SaveAsRefusesEmptyDuplicateAndDelimitedNames_data() {
        // Qt Test calls this slot first and then runs the slot of the same name without _data once
        // for each row.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << "Please input a new file name to save.";
        // Blanks alone count as empty, because the name is trimmed before it is checked.
        QTest::newRow("blanks") << "   "
                                << "Please input a new file name to save.";
        // Trimmed, this is "Test", which collides with the stored "test": saving compares names
        // without regard to letter case.
        QTest::newRow("other case") << " Test "
                                    << "The file name has been used,please input another name.";
        // The literal is split because "b" is a hex digit and would otherwise be read as part of
        // the escape. fromLatin1 turns the byte B6 into the one character that the dialog has to
        // refuse.
        QTest::newRow("delimiter")
            << QString::fromLatin1("a\xB6"
                                   "b")
            << QString::fromLatin1(StoreStatusText(StoreStatus::kNameHasDelimiter).data());
    }
    void SaveAsRefusesEmptyDuplicateAndDelimitedNames() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        const std::string before = StoreOf({"test"});
        ScriptedMessages messages;
        CFormulaFileDlg dialog(nullptr, Mode::SaveAs, path_, "", "1+1;");
        dialog.show();
        TypeName(dialog, typed);
        QTest::mouseClick(dialog.SaveAsButton(), Qt::LeftButton);
        QCOMPARE(messages.TakeTexts(), std::vector<std::string>{message.toLatin1().toStdString()});
        // A refusal keeps the dialog open so that the user can correct the name, and the store is
        // not touched.
        QVERIFY(dialog.isVisible());
        QCOMPARE(ReadBytes(path_), before);
    }

    void SaveAsAppendsTheTextUnderTheTrimmedName() {
        const std::string before = StoreOf({"test"});
        CFormulaFileDlg dialog(nullptr, Mode::SaveAs, path_, "", "1+1;");
        dialog.show();
        TypeName(dialog, QStringLiteral("  a  "));
        QTest::mouseClick(dialog.SaveAsButton(), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.ChosenName(), std::string("a"));
        // The old content stays byte for byte and the new record goes to the end: B6 opens it, E6
        // parts the name from the text. The pieces are joined at run time because "a" and "1" are
        // hex digits and would run into the escapes before them.
        QCOMPARE(ReadBytes(path_), before + "\xB6" + "a\xE6" + "1+1;");
    }

    void AnEmptyTextIsSavedAsOneBlank() {
        const std::string before = StoreOf({});
        CFormulaFileDlg dialog(nullptr, Mode::SaveAs, path_, "", "");
        TypeName(dialog, QStringLiteral("empty"));
        dialog.SaveAsButton()->click();
        // The blank after E6 is the whole stored text, so a record saved from an empty text still
        // has one byte there.
        QCOMPARE(ReadBytes(path_), before + "\xB6" + "empty\xE6 ");
    }

    void AFailedWriteIsToldAndTheDialogStaysOpen() {
        const std::string before = StoreOf({"a"});
        ScriptedMessages messages;
        // 10000 bytes cannot fit under the limit of 4096 set below, while the small store already
        // on the disk does.
        CFormulaFileDlg dialog(nullptr, Mode::SaveAs, path_, "", std::string(10000, 'y'));
        dialog.show();
        TypeName(dialog, QStringLiteral("big"));
        {
            FileSizeLimit limit(4096);
            dialog.SaveAsButton()->click();
        }
        QCOMPARE(messages.TakeTexts(), std::vector<std::string>{kWriteFailed});
        QVERIFY(dialog.isVisible());
        // The file must be back at its former content and length; a record cut off in the middle
        // would damage the store.
        QCOMPARE(ReadBytes(path_), before);
    }

    void AnUnreadableStoreShowsAnEmptyListAndRefusesToSave() {
        ScriptedMessages messages;
        // This path names a folder, which cannot be read as a store.
        const std::string folderPath = folder_.File("");
        CFormulaFileDlg dialog(nullptr, Mode::SaveAs, folderPath, "", "1;");
        dialog.show();
        QCOMPARE(dialog.List()->count(), 0);
        TypeName(dialog, QStringLiteral("a"));
        dialog.SaveAsButton()->click();
        // Exactly one message is expected for building the dialog, showing it and clicking Save as
        // together.
        QCOMPARE(messages.TakeTexts(),
                 std::vector<std::string>{std::string(StoreStatusText(StoreStatus::kUnreadable))});
        QVERIFY(dialog.isVisible());
    }

    void RenameRefusals_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Row -1 tells the test to click no row at all.
        QTest::newRow("no selection") << -1 << "x"
                                      << "Please select a file to rename";
        // Trimmed, the typed name equals the selected one, so there is nothing to rename.
        QTest::newRow("unchanged") << 0 << " test "
                                   << "Please modify the file name to rename";
        QTest::newRow("empty") << 0 << "  "
                               << "Please input a new file name to rename";
        // "other" is the name of the second record, spelled the same; only such an exact match is
        // refused when renaming.
        QTest::newRow("used exactly") << 0 << "other"
                                      << "The file name has been used,please input another name.";
    }
    void RenameRefusals() {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        const std::string before = StoreOf({"test", "other"});
        ScriptedMessages messages;
        CFormulaFileDlg dialog(nullptr, Mode::Open, path_, "");
        dialog.show();
        if (row >= 0)
            ClickRow(dialog.List(), row);
        // Has to follow the click on the row, since selecting a row puts its name into the edit
        // field and would overwrite the typed one.
        TypeName(dialog, typed);
        QTest::mouseClick(dialog.RenameButton(), Qt::LeftButton);
        QCOMPARE(messages.TakeTexts(), std::vector<std::string>{message.toStdString()});
        QCOMPARE(ListedTexts(dialog.List()), (std::vector<std::string>{"test", "other"}));
        QCOMPARE(ReadBytes(path_), before);
    }

    void RenameToAnotherCaseIsAccepted() {
        StoreOf({"first", "test"});
        ScriptedMessages messages;
        CFormulaFileDlg dialog(nullptr, Mode::Open, path_, "");
        dialog.show();
        ClickRow(dialog.List(), 1);
        // Differs from the selected "test" in case only. Save as would refuse it as used, but
        // renaming compares exactly and lets it through.
        TypeName(dialog, QStringLiteral("Test"));
        QTest::mouseClick(dialog.RenameButton(), Qt::LeftButton);
        QVERIFY(messages.TakeTexts().empty());
        QCOMPARE(ListedTexts(dialog.List()), (std::vector<std::string>{"first", "Test"}));
        QCOMPARE(SelectedRow(dialog.List()), 1);
        // The record is encoded by hand because StoreBytes would derive the text "Test text;" from
        // the new name, while a rename must keep the old text.
        QCOMPARE(ReadBytes(path_), StoreBytes({"first"}) + EncodeRecord("Test", "test text;\n"));
    }

    void RenamingTheCurrentFormulaAsksAndTellsTheWindow() {
        StoreOf({"a", "cur"});
        ScriptedMessages messages;
        std::vector<std::string> told;
        CFormulaFileDlg dialog(nullptr, Mode::Open, path_, "cur", {},
                               [&](const std::string& name) { told.push_back(name); });
        dialog.show();
        // No row is clicked: the constructor has already selected "cur", the current formula.
        TypeName(dialog, QStringLiteral("renamed"));
        // Queues the answer before the click, as the question is asked and answered while click()
        // is still running.
        messages.Script({MessageAnswer::No});
        dialog.RenameButton()->click();
        QCOMPARE(messages.Requests().size(), size_t(1));
        QCOMPARE(messages.Requests()[0].text,
                 std::string("The file is currently in open,do you want to rename it?"));
        QCOMPARE(messages.Requests()[0].buttons, MessageButtons::YesNo);
        QCOMPARE(messages.Requests()[0].title, std::string("Message"));
        messages.TakeTexts();
        // After No, neither the callback nor the list may have changed.
        QVERIFY(told.empty());
        QCOMPARE(ListedTexts(dialog.List()), (std::vector<std::string>{"a", "cur"}));

        messages.Script({MessageAnswer::Yes});
        // The edit field still holds "renamed" after the refusal, so a second click repeats the
        // same request.
        dialog.RenameButton()->click();
        // The callback gets the new name, and gets it once.
        QCOMPARE(told, std::vector<std::string>{"renamed"});
        QCOMPARE(ListedTexts(dialog.List()), (std::vector<std::string>{"a", "renamed"}));
        QCOMPARE(ReadBytes(path_), StoreBytes({"a"}) + EncodeRecord("renamed", "cur text;\n"));
        // From now on the renamed record is the current one: deleting it is refused.
        messages.TakeTexts();
        dialog.DeleteButton()->click();
        QCOMPARE(messages.TakeTexts(),
                 std::vector<std::string>{
                     "the file: renamed\nis currently in open and can not be deleted."});
    }

    void DeleteRefusesTheCurrentFormulaAndAsksFirst() {
        const std::string before = StoreOf({"a", "cur"});
        ScriptedMessages messages;
        CFormulaFileDlg dialog(nullptr, Mode::Open, path_, "cur");
        dialog.show();
        // "cur" is selected from the start. The refusal comes without a question, so no answer is
        // queued for it.
        dialog.DeleteButton()->click();
        QCOMPARE(messages.TakeTexts(),
                 std::vector<std::string>{
                     "the file: cur\nis currently in open and can not be deleted."});
        ClickRow(dialog.List(), 0);
        messages.Script({MessageAnswer::No});
        dialog.DeleteButton()->click();
        QCOMPARE(messages.TakeTexts(), std::vector<std::string>{"delete the file:\na ?"});
        QCOMPARE(ReadBytes(path_), before);
        QCOMPARE(dialog.List()->count(), 2);
        // Row 0 may remain the current item in the list; with no selection the dialog must still
        // ask for one.
        dialog.List()->clearSelection();
        dialog.DeleteButton()->click();
        QCOMPARE(messages.TakeTexts(), std::vector<std::string>{"Select a file to delete"});
    }

    void DeleteSelectsTheEntryThatTakesItsPlace() {
        StoreOf({"a", "b", "c"});
        ScriptedMessages messages;
        CFormulaFileDlg dialog(nullptr, Mode::Open, path_, "");
        dialog.show();
        ClickRow(dialog.List(), 1);
        messages.Script({MessageAnswer::Yes});
        dialog.DeleteButton()->click();
        QCOMPARE(ListedTexts(dialog.List()), (std::vector<std::string>{"a", "c"}));
        // "c" moved up into row 1, the place of the deleted "b", and is selected there.
        QCOMPARE(SelectedRow(dialog.List()), 1);
        messages.Script({MessageAnswer::Yes});
        // Needs no new click, because the selection already stands on "c". That was the last row,
        // so the selection then falls back to row 0.
        dialog.DeleteButton()->click();
        QCOMPARE(ListedTexts(dialog.List()), std::vector<std::string>{"a"});
        QCOMPARE(SelectedRow(dialog.List()), 0);
        QCOMPARE(ReadBytes(path_), StoreBytes({"a"}));
    }

    void DeletingTheOnlyRecordLeavesTheHeaderAlone() {
        StoreOf({"only"});
        ScriptedMessages messages;
        CFormulaFileDlg dialog(nullptr, Mode::Open, path_, "");
        dialog.show();
        ClickRow(dialog.List(), 0);
        messages.Script({MessageAnswer::Yes});
        dialog.DeleteButton()->click();
        // The store is not emptied to zero bytes; the header has to survive so that it remains a
        // valid store.
        QCOMPARE(ReadBytes(path_), std::string(kStoreHeader));
        QCOMPARE(dialog.List()->count(), 0);
        // The one text is the question before deleting. Taking it also clears the record for the
        // check below.
        QCOMPARE(messages.TakeTexts().size(), size_t(1));
        // An empty list: Delete does nothing at all.
        dialog.DeleteButton()->click();
        QVERIFY(messages.TakeTexts().empty());
    }

    void MovesAtTheEndsDoNothing() {
        const std::string before = StoreOf({"a", "b", "c"});
        ScriptedMessages messages;
        CFormulaFileDlg dialog(nullptr, Mode::Open, path_, "");
        dialog.show();
        // No current name means no selection, so each arrow asks for one.
        dialog.MoveUpButton()->click();
        dialog.MoveDownButton()->click();
        QCOMPARE(messages.TakeTexts(), (std::vector<std::string>{"Select a file for moving",
                                                                 "Select a file for moving"}));
        ClickRow(dialog.List(), 0);
        // The first row cannot go up and the last cannot go down. Both clicks pass in silence,
        // unlike a move without a selection.
        QTest::mouseClick(dialog.MoveUpButton(), Qt::LeftButton);
        ClickRow(dialog.List(), 2);
        QTest::mouseClick(dialog.MoveDownButton(), Qt::LeftButton);
        QVERIFY(messages.TakeTexts().empty());
        QCOMPARE(ReadBytes(path_), before);
        QCOMPARE(ListedTexts(dialog.List()), (std::vector<std::string>{"a", "b", "c"}));
        QCOMPARE(SelectedRow(dialog.List()), 2);
    }

    void MovesSwapNeighboursAndKeepTheSelection() {
        StoreOf({"a", "b", "c"});
        // The arrows work in SaveAs mode too.
        CFormulaFileDlg dialog(nullptr, Mode::SaveAs, path_, "", "x;");
        dialog.show();
        ClickRow(dialog.List(), 2);
        QTest::mouseClick(dialog.MoveUpButton(), Qt::LeftButton);
        QCOMPARE(ListedTexts(dialog.List()), (std::vector<std::string>{"a", "c", "b"}));
        QCOMPARE(SelectedRow(dialog.List()), 1);
        // The selection travels with the moved record, so clicking again moves "c" once more: a b
        // c becomes a c b, then c a b. The two moves down undo both steps.
        QTest::mouseClick(dialog.MoveUpButton(), Qt::LeftButton);
        QCOMPARE(SelectedRow(dialog.List()), 0);
        QTest::mouseClick(dialog.MoveDownButton(), Qt::LeftButton);
        QTest::mouseClick(dialog.MoveDownButton(), Qt::LeftButton);
        QCOMPARE(ListedTexts(dialog.List()), (std::vector<std::string>{"a", "b", "c"}));
        QCOMPARE(SelectedRow(dialog.List()), 2);
        // Four swaps that cancel out must return the very same bytes, with the text of each record
        // still beside its name.
        QCOMPARE(ReadBytes(path_), StoreBytes({"a", "b", "c"}));
        QVERIFY(!dialog.MoveUpButton()->icon().isNull());
        QVERIFY(!dialog.MoveDownButton()->icon().isNull());
    }

    // The arrows are drawn by the program: a wide head on a narrow shaft, up and down.
    void TheMoveArrowsPointUpAndDown() {
        StoreOf({});
        CFormulaFileDlg dialog(nullptr, Mode::Open, path_, "");
        const QImage up = dialog.MoveUpButton()->icon().pixmap(16, 16).toImage();
        const QImage down = dialog.MoveDownButton()->icon().pixmap(16, 16).toImage();
        // Three probes in a 16 by 16 picture: (3,7) lies in the wide head, (3,12) beside the shaft
        // and (8,12) on it.
        QCOMPARE(qAlpha(up.pixel(3, 7)), 255);
        QCOMPARE(qAlpha(up.pixel(3, 12)), 0);
        QCOMPARE(qAlpha(up.pixel(8, 12)), 255);
        // The same points mirrored from top to bottom, y becoming 15 - y: 7 turns into 8 and 12
        // into 3.
        QCOMPARE(qAlpha(down.pixel(3, 8)), 255);
        QCOMPARE(qAlpha(down.pixel(3, 3)), 0);
        QCOMPARE(qAlpha(down.pixel(8, 3)), 255);
    }

    void RecordsThatLeftTheFileChangeTheListOnly() {
        StoreOf({"a", "b"});
        ScriptedMessages messages;
        CFormulaFileDlg dialog(nullptr, Mode::Open, path_, "");
        dialog.show();
        // Replaces the file behind the open dialog, whose list still shows "a" and "b".
        WriteBytes(path_, StoreBytes({"b"}));
        ClickRow(dialog.List(), 0);
        TypeName(dialog, QStringLiteral("c"));
        dialog.RenameButton()->click();
        // The record "a" is gone from the file, yet its list entry takes the new name. The file
        // gains no record "c", as the last check shows.
        QCOMPARE(ListedTexts(dialog.List()), (std::vector<std::string>{"c", "b"}));
        ClickRow(dialog.List(), 0);
        messages.Script({MessageAnswer::Yes});
        // Likewise the entry "c", which has no record, leaves the list while "b" stays untouched
        // in the file.
        dialog.DeleteButton()->click();
        QCOMPARE(ListedTexts(dialog.List()), std::vector<std::string>{"b"});
        QCOMPARE(ReadBytes(path_), StoreBytes({"b"}));
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, after the class.
QTEST_MAIN(FormulaFileDlgTest)
#include "formula_file_dlg_test.moc"
