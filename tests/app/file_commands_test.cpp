/*
 * Runs the file commands of the main window (New, Open, Save, Save as, samples, closing) and
 * checks the bytes of the user store, the bound formula, the title and the questions asked. A
 * modal dialog blocks the command that opens it, so a test first queues its answers in
 * ScriptedMessages and its steps in ModalDialogs and only then gives the command. A timer in
 * ModalDialogs works each dialog while the command waits. init builds a fresh program folder for
 * each test and cleanup takes it away; the global curve list is cleared at both ends because all
 * the tests share it.
 */
#include <QtTest>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/file_commands.h"
#include "app/main_dlg.h"
#include "editor/formula_edit.h"
#include "editor/formula_view.h"
#include "locus/locus_curve.h"
#include "store/file_lock.h"
#include "store/formula_file_dlg.h"
#include "store/sample_files_dlg.h"
#include "store/sample_formulas.h"
#include "store/scripted_messages.h"
#include "store/store_records.h"
#include "store/store_status.h"
#include "store/store_test_files.h"
#include "store/user_folders.h"
#include "support/program_folder.h"
#include "ui/icon_menu.h"
#include "ui/main_commands.h"
#include "ui/menu_bar.h"

namespace {

// Works the modal dialogs that the commands open, one scripted step per dialog shown. A dialog
// that no step expects is cancelled and counted, so a test never hangs on it.
class ModalDialogs {
public:
    using Step = std::function<void(QDialog&)>;

    // The timer keeps firing inside the event loop of a modal dialog, which is how this object
    // gets control while the command that opened the dialog is still waiting.
    ModalDialogs() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }

    // Steps are used up in the order they were queued, so queue them before the command. A step
    // should close its dialog: one left open is met again at the next tick and gets the following
    // step, or is cancelled and counted as unexpected.
    void Then(Step step) { steps_.push_back(std::move(step)); }
    int Unexpected() const { return unexpected_; }
    int Pending() const { return static_cast<int>(steps_.size()); }
    const std::vector<QString>& Titles() const { return titles_; }

private:
    // Does nothing while no QDialog is modal. Otherwise it notes the title and either runs the
    // next step or cancels the dialog.
    void Poll() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || busy_)
            return;
        // A step may enter an event loop of its own. While this flag is set Poll returns at once,
        // so the next step cannot start inside the one still running.
        busy_ = true;
        titles_.push_back(dialog->windowTitle());
        if (steps_.empty()) {
            ++unexpected_;
            dialog->reject();
        } else {
            // The step is taken out of the queue before it runs, so a step that calls Then adds to
            // a queue that no longer holds itself.
            Step step = std::move(steps_.front());
            steps_.pop_front();
            step(*dialog);
        }
        busy_ = false;
    }

    QTimer timer_;
    std::deque<Step> steps_;
    std::vector<QString> titles_;
    int unexpected_ = 0;
    bool busy_ = false;
};

// Gives the first row with exactly this text, or -1, which as a current row selects nothing.
int RowOf(const QListWidget* list, const QString& text) {
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text() == text)
            return row;
    }
    return -1;
}

// Steps for the File dialog and the Sample files dialog.
ModalDialogs::Step OpenRecord(const QString& name) {
    // The name is captured by value because the step runs long after this function has returned.
    // The cast to a reference throws if another kind of dialog has come up, so a step never works
    // on the wrong one.
    return [name](QDialog& dialog) {
        auto& file = dynamic_cast<CFormulaFileDlg&>(dialog);
        file.List()->setCurrentRow(RowOf(file.List(), name));
        QTest::mouseClick(file.OpenButton(), Qt::LeftButton);
    };
}

ModalDialogs::Step SaveUnder(const QString& name) {
    return [name](QDialog& dialog) {
        auto& file = dynamic_cast<CFormulaFileDlg&>(dialog);
        // Replaces whatever name the dialog had filled in.
        file.NameEdit()->setText(name);
        QTest::mouseClick(file.SaveAsButton(), Qt::LeftButton);
    };
}

// The row is also used as an index into SampleFormulas(), so the list has to show the samples in
// the order of that table.
ModalDialogs::Step OpenSample(int row) {
    return [row](QDialog& dialog) {
        auto& samples = dynamic_cast<CSampleFilesDlg&>(dialog);
        samples.List()->setCurrentRow(row);
        QTest::mouseClick(samples.OpenButton(), Qt::LeftButton);
    };
}

ModalDialogs::Step Cancel() {
    return [](QDialog& dialog) { dialog.reject(); };
}

// Builds the whole expected file, header first and then the records in the given order. Comparing
// it with the bytes on disk checks names, texts and order, and that nothing else was written. With
// no records it is the header alone.
std::string StoreWith(const std::vector<std::pair<std::string, std::string>>& records) {
    std::string bytes(kStoreHeader);
    for (const auto& [name, text] : records)
        bytes += EncodeRecord(name, text);
    return bytes;
}

} // namespace

class FileCommandsTest : public QObject {
    Q_OBJECT

private:
    // Held by pointer so that init can make a new folder for each test and cleanup can remove it.
    std::unique_ptr<TempFolder> folder_;
    std::string userPath_;
    std::string samplePath_;

    // The keys go in at the cursor, wherever that is after a load. Tests that type into an opened
    // text therefore read the result back with EditorText instead of working it out.
    void Type(CMainDlg& window, const char* keys) {
        QTest::keyClicks(window.Editor()->View(), QString::fromLatin1(keys));
    }
    // Clicks a command-bar button of the window as the user does.
    void ClickBar(CMainDlg& window, int button) {
        // The button is found by the rectangle the bar reports, and the mouse events go to the
        // window itself.
        const QPoint centre = window.CommandBar().ButtonRect(button).center();
        QTest::mousePress(&window, Qt::LeftButton, {}, centre);
        QTest::mouseRelease(&window, Qt::LeftButton, {}, centre);
    }
    std::string EditorText(CMainDlg& window) { return window.Editor()->GetText(); }
    // One curve in the list, as a calculation would leave it.
    void LeaveACurve() {
        // Cleared first, so that the list holds one curve however often this is called.
        g_locusCurveList.Clear();
        g_locusCurveList.Append(0, kLocusXy);
    }

private slots:
    // The Setting folder has to exist before the sample store is written into it, and the program
    // folder has to be redirected before a test makes a window. The user store is left out on
    // purpose: the first test checks that the window creates it.
    void init() {
        folder_ = std::make_unique<TempFolder>();
        std::filesystem::create_directory(folder_->Path() / "Setting");
        userPath_ = folder_->File("Setting/user.file");
        samplePath_ = folder_->File("Setting/sample.file");
        QVERIFY(WriteSampleStore(samplePath_));
        OverrideExecutableDir(folder_->Path().string());
        g_locusCurveList.Clear();
    }
    void cleanup() {
        // The redirection ends before the folder it points to is removed.
        UseTheProgramFolder();
        g_locusCurveList.Clear();
        folder_.reset();
    }

    void TheStartCreatesTheUserStoreAndRegistersTheCommands() {
        CMainDlg window;
        // init wrote no user store, so this header can only come from the window's start.
        QCOMPARE(ReadBytes(userPath_), std::string(kStoreHeader));
        QCOMPARE(window.windowTitle(), QStringLiteral("Quantora"));
        QVERIFY(window.Commands().Has(BarCommand::NewFormula));
        QVERIFY(window.Commands().Has(BarCommand::Save));
        QVERIFY(window.Commands().Has(BarCommand::SaveAs));
        QVERIFY(window.Commands().Has(BarCommand::Open));
        QVERIFY(window.Popup(CMenuBar::kHelp)->FindItem(MainCommand::OpenSamples) != nullptr);
    }

    void NewAndClosingWhenUnmodifiedAskNothing() {
        ScriptedMessages messages;
        ModalDialogs dialogs;
        CMainDlg window;
        window.show();
        // Gives New something to clear; on an empty list the check below would pass without New
        // doing anything.
        LeaveACurve();
        ClickBar(window, CCommandBar::kNewFormula);
        QCOMPARE(window.windowTitle(), QStringLiteral("Quantora: new calculation"));
        QVERIFY(g_locusCurveList.IsEmpty());
        QCOMPARE(window.FileState().fileType, CalcFileState::kNotBound);
        QVERIFY(!window.IsModified());
        QVERIFY(window.close());
        QVERIFY(messages.Requests().empty());
        QCOMPARE(dialogs.Unexpected(), 0);
    }

    void NewAsksFirstWhenTheTextChanged() {
        ScriptedMessages messages;
        ModalDialogs dialogs;
        CMainDlg window;
        Type(window, "a = 1;");
        // No means that the text may be dropped without saving.
        messages.Script({MessageAnswer::No});
        window.FileCommands()->New();
        QCOMPARE(messages.Requests().size(), size_t(1));
        QCOMPARE(messages.Requests()[0].text, std::string("save the calculation?"));
        QCOMPARE(messages.Requests()[0].buttons, MessageButtons::YesNo);
        QCOMPARE(EditorText(window), std::string());
        QVERIFY(!window.IsModified());

        // Yes saves through Save as first; the text is in the user store before it is dropped.
        Type(window, "b = 2;");
        messages.Script({MessageAnswer::Yes});
        // Queued before New is called, because New returns only after the dialog has closed.
        dialogs.Then(SaveUnder(QStringLiteral("kept")));
        window.FileCommands()->New();
        QCOMPARE(ReadBytes(userPath_), StoreWith({{"kept", "b = 2;"}}));
        QCOMPARE(EditorText(window), std::string());
        QCOMPARE(window.windowTitle(), QStringLiteral("Quantora: new calculation"));

        // Yes with Save as cancelled keeps the text: nothing was saved.
        Type(window, "c = 3;");
        messages.Script({MessageAnswer::Yes});
        dialogs.Then(Cancel());
        window.FileCommands()->New();
        QCOMPARE(EditorText(window), std::string("c = 3;"));
        QCOMPARE(dialogs.Unexpected(), 0);
    }

    // Unlike New, closing offers Cancel as well. A refused close shows as close() returning false,
    // and the same window is then used for the next answer.
    void ClosingAsksWithYesNoAndCancel() {
        ScriptedMessages messages;
        ModalDialogs dialogs;
        CMainDlg window;
        window.show();
        Type(window, "x = 1;");
        messages.Script({MessageAnswer::Cancel});
        QVERIFY(!window.close());
        QCOMPARE(messages.Requests().back().buttons, MessageButtons::YesNoCancel);
        QCOMPARE(messages.Requests().back().text, std::string("save the calculation?"));

        // Yes, then Save as cancelled: the window stays.
        messages.Script({MessageAnswer::Yes});
        dialogs.Then(Cancel());
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());

        // Yes and saved: the window closes with the text in the store.
        messages.Script({MessageAnswer::Yes});
        dialogs.Then(SaveUnder(QStringLiteral("on close")));
        QVERIFY(window.close());
        QCOMPARE(ReadBytes(userPath_), StoreWith({{"on close", "x = 1;"}}));
        QCOMPARE(dialogs.Unexpected(), 0);

        // The first window is closed and its text saved, so the answer No needs a second one with
        // unsaved text.
        CMainDlg other;
        other.show();
        Type(other, "y = 2;");
        messages.Script({MessageAnswer::No});
        QVERIFY(other.close());
    }

    // Escape ends the program as the close button does: at once when nothing changed, after the
    // save question when the text changed, and not at all when that question is cancelled.
    void EscapeAsksBeforeAChangedTextIsLost() {
        ScriptedMessages messages;
        ModalDialogs dialogs;
        CMainDlg unchanged;
        unchanged.show();
        // The key goes to the editor's view, where the user's focus would be, and still has to
        // reach the window.
        QTest::keyClick(unchanged.Editor()->View(), Qt::Key_Escape);
        QVERIFY(!unchanged.isVisible());
        QVERIFY(messages.Requests().empty());

        CMainDlg window;
        window.show();
        Type(window, "x = 1;");
        messages.Script({MessageAnswer::Cancel});
        QTest::keyClick(window.Editor()->View(), Qt::Key_Escape);
        QVERIFY(window.isVisible());
        // The first window asked nothing, so this one request belongs to the changed text.
        QCOMPARE(messages.Requests().size(), size_t(1));
        QCOMPARE(messages.Requests().back().text, std::string("save the calculation?"));
        QCOMPARE(EditorText(window), std::string("x = 1;"));

        messages.Script({MessageAnswer::No});
        QTest::keyClick(window.Editor()->View(), Qt::Key_Escape);
        QVERIFY(!window.isVisible());
        QCOMPARE(dialogs.Unexpected(), 0);
    }

    void SavingASampleGoesThroughSaveAsIntoTheUserStore() {
        ScriptedMessages messages;
        ModalDialogs dialogs;
        CMainDlg window;
        window.show();
        LeaveACurve();
        // Entry 4 of the table and row 4 of the list, chosen in the next line, have to be the same
        // sample.
        const SampleFormula& sample = SampleFormulas()[4];
        dialogs.Then(OpenSample(4));
        window.DispatchCommand(MainCommand::OpenSamples);
        QCOMPARE(window.FileState().fileType, CalcFileState::kSampleFile);
        QCOMPARE(window.FileState().formulaName, std::string(sample.name));
        QCOMPARE(window.windowTitle(), BoundTitle(std::string(sample.name)));
        QVERIFY(!window.IsModified());
        QVERIFY(!g_locusCurveList.IsEmpty()); // opening a sample keeps the curves

        // Changes the sample, so that Save has something to store and the window counts as
        // modified.
        Type(window, "more = 1;");
        QString prefilled;
        // The suggested name is read before SaveUnder overwrites it. SaveUnder only returns a
        // step, which is called here at once on the same dialog. Capturing by reference is fine
        // because the step runs during the ClickBar call below, while the locals still exist.
        dialogs.Then([&](QDialog& dialog) {
            auto& file = dynamic_cast<CFormulaFileDlg&>(dialog);
            prefilled = file.NameEdit()->text();
            SaveUnder(QStringLiteral("my dates"))(dialog);
        });
        ClickBar(window, CCommandBar::kSave);
        QCOMPARE(dialogs.Titles().back(), QStringLiteral("Save as ..."));
        QCOMPARE(prefilled.toStdString(), std::string(sample.name));
        QCOMPARE(window.FileState().fileType, CalcFileState::kUserFile);
        QCOMPARE(window.FileState().formulaName, std::string("my dates"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Quantora: my dates"));
        QVERIFY(!window.IsModified());
        // Read after saving: the sample's text together with what was typed. The store has to hold
        // this as its only record.
        const std::string saved = EditorText(window);
        QCOMPARE(ReadBytes(userPath_), StoreWith({{"my dates", saved}}));

        // From now on Save replaces the record in place, without a dialog.
        Type(window, "again = 2;");
        ClickBar(window, CCommandBar::kSave);
        // Still a single record: a Save that appended instead of replacing would leave two.
        QCOMPARE(ReadBytes(userPath_), StoreWith({{"my dates", EditorText(window)}}));
        QVERIFY(!window.IsModified());
        QCOMPARE(dialogs.Unexpected(), 0);
        QVERIFY(messages.Requests().empty());
    }

    void SaveAsButtonStoresACopyUnderANewName() {
        // Written before the window is made, so its start meets an existing store and has to leave
        // the records alone.
        WriteBytes(userPath_, StoreWith({{"a", "a = 1;"}}));
        ScriptedMessages messages;
        ModalDialogs dialogs;
        CMainDlg window;
        window.show();
        dialogs.Then(OpenRecord(QStringLiteral("a")));
        ClickBar(window, CCommandBar::kOpen);
        Type(window, "b = 2;");
        dialogs.Then(SaveUnder(QStringLiteral("b")));
        ClickBar(window, CCommandBar::kSaveAs);
        QCOMPARE(window.FileState().formulaName, std::string("b"));
        // Record "a" keeps its old text: the edit went only into the new record "b", which follows
        // it.
        QCOMPARE(ReadBytes(userPath_), StoreWith({{"a", "a = 1;"}, {"b", EditorText(window)}}));
        QCOMPARE(window.windowTitle(), QStringLiteral("Quantora: b"));
        QCOMPARE(dialogs.Unexpected(), 0);
    }

    void CancellingTheFileDialogAfterNoKeepsTheEdits() {
        WriteBytes(userPath_, StoreWith({{"a", "a = 1;"}}));
        ScriptedMessages messages;
        ModalDialogs dialogs;
        CMainDlg window;
        window.show();
        dialogs.Then(OpenRecord(QStringLiteral("a")));
        ClickBar(window, CCommandBar::kOpen);
        Type(window, " edited;");
        const std::string edited = EditorText(window);
        LeaveACurve();
        messages.Script({MessageAnswer::No});
        dialogs.Then(Cancel());
        ClickBar(window, CCommandBar::kOpen);
        // One request in all, from the second Open; the first found an unchanged text and did not
        // ask.
        QCOMPARE(messages.Requests().size(), size_t(1));
        // No only allows the text to be replaced. It is dropped when a formula is really opened,
        // so cancelling the dialog afterwards leaves text, binding and curves as they were.
        QCOMPARE(EditorText(window), edited);
        QVERIFY(window.IsModified());
        QCOMPARE(window.FileState().formulaName, std::string("a"));
        QVERIFY(!g_locusCurveList.IsEmpty());
        QCOMPARE(ReadBytes(userPath_), StoreWith({{"a", "a = 1;"}}));
        QCOMPARE(dialogs.Unexpected(), 0);
    }

    void OpenOfATextWithCarriageReturnsIsNotModified() {
        // The wanted record is the second one, so opening the first row by default would be
        // noticed.
        WriteBytes(userPath_, StoreWith({{"other", "o;"}, {"crlf", "a = 1;\r\nb = 2;\r\n"}}));
        ScriptedMessages messages;
        ModalDialogs dialogs;
        CMainDlg window;
        window.show();
        LeaveACurve();
        // A starting value that tells a step that never ran from a name field that was empty.
        QString preselected = QStringLiteral("none");
        dialogs.Then(OpenRecord(QStringLiteral("crlf")));
        window.FileCommands()->Open();
        QCOMPARE(EditorText(window).find('\r'), std::string::npos);
        // The editor's text is shorter than the stored one, two line ends having lost their
        // carriage return. A modified check against the stored bytes would report a change right
        // after opening.
        QVERIFY(!window.IsModified());
        QCOMPARE(window.FileState().fileType, CalcFileState::kUserFile);
        QCOMPARE(window.windowTitle(), QStringLiteral("Quantora: crlf"));
        QVERIFY(g_locusCurveList.IsEmpty());
        QVERIFY(messages.Requests().empty());

        // The next Open preselects the current formula.
        dialogs.Then([&](QDialog& dialog) {
            auto& file = dynamic_cast<CFormulaFileDlg&>(dialog);
            preselected = file.NameEdit()->text();
            dialog.reject();
        });
        window.FileCommands()->Open();
        QCOMPARE(preselected, QStringLiteral("crlf"));
        QCOMPARE(dialogs.Unexpected(), 0);
    }

    void RenamingTheCurrentFormulaRetitlesTheWindow() {
        WriteBytes(userPath_, StoreWith({{"first", "f;"}, {"cur", "c;"}}));
        ScriptedMessages messages;
        ModalDialogs dialogs;
        CMainDlg window;
        window.show();
        dialogs.Then(OpenRecord(QStringLiteral("cur")));
        window.FileCommands()->Open();
        QString titleInside;
        dialogs.Then([&](QDialog& dialog) {
            auto& file = dynamic_cast<CFormulaFileDlg&>(dialog);
            file.NameEdit()->setText(QStringLiteral("renamed"));
            // Renaming asks for confirmation. That question is answered by ScriptedMessages, not
            // by a dialog step, so the answer has to be ready before the click.
            messages.Script({MessageAnswer::Yes});
            QTest::mouseClick(file.RenameButton(), Qt::LeftButton);
            // Read while the dialog is still open: the title has to change with the rename, not
            // when the dialog closes. The reject that follows must not undo it.
            titleInside = window.windowTitle();
            dialog.reject();
        });
        window.FileCommands()->Open();
        QCOMPARE(titleInside, QStringLiteral("Quantora: renamed"));
        QCOMPARE(window.FileState().formulaName, std::string("renamed"));
        QCOMPARE(window.FileState().fileType, CalcFileState::kUserFile);

        // Save now writes the record under its new name.
        Type(window, "x;");
        window.FileCommands()->Save();
        // The renamed record stays in second place, where "cur" was, and no record with the old
        // name remains.
        QCOMPARE(ReadBytes(userPath_),
                 StoreWith({{"first", "f;"}, {"renamed", EditorText(window)}}));
        QCOMPARE(dialogs.Unexpected(), 0);
    }

    // A formula deleted from the store behind the window's back is stored again under its name.
    void SaveOfAFormulaThatLeftTheStoreStoresItAgain() {
        WriteBytes(userPath_, StoreWith({{"a", "a;"}}));
        ScriptedMessages messages;
        ModalDialogs dialogs;
        CMainDlg window;
        dialogs.Then(OpenRecord(QStringLiteral("a")));
        window.FileCommands()->Open();
        // Replaces the store with one that has no "a", while the window is still bound to that
        // name.
        WriteBytes(userPath_, StoreWith({{"b", "b;"}}));
        Type(window, "x;");
        QVERIFY(window.FileCommands()->Save());
        // The formula comes back as a new record after "b". The zero count of unexpected dialogs
        // below shows that Save did not fall back to Save as.
        QCOMPARE(ReadBytes(userPath_), StoreWith({{"b", "b;"}, {"a", EditorText(window)}}));
        QVERIFY(!window.IsModified());
        QCOMPARE(dialogs.Unexpected(), 0);
    }

    // A Save that cannot write is told, fails, and keeps the text modified, so closing waits.
    void AFailedSaveIsToldAndKeepsTheWindowOpen() {
        WriteBytes(userPath_, StoreWith({{"a", "a;"}}));
        ScriptedMessages messages;
        ModalDialogs dialogs;
        CMainDlg window;
        window.show();
        dialogs.Then(OpenRecord(QStringLiteral("a")));
        window.FileCommands()->Open();
        // At 10000 bytes the text cannot fit under the limit of 4096 set below, so writing the
        // store must fail.
        window.Editor()->SetText(std::string(10000, 'y'));
        const std::string before = ReadBytes(userPath_);
        bool closed = true;
        {
            // The limit is meant for the close alone, so it lives in a block of its own and is
            // gone before the checks.
            FileSizeLimit limit(4096);
            messages.Script({MessageAnswer::Yes});
            closed = window.close();
        }
        QVERIFY(!closed);
        // The old store has to survive whole, not cut off at the limit.
        QCOMPARE(ReadBytes(userPath_), before);
        QVERIFY(window.IsModified());
        const std::vector<std::string> texts = messages.TakeTexts();
        // The order matters: first the question, then the report that writing failed.
        QCOMPARE(texts, (std::vector<std::string>{
                            "save the calculation?",
                            std::string(StoreStatusText(StoreStatus::kWriteFailed))}));
        QCOMPARE(dialogs.Unexpected(), 0);
    }

    // Another program holds the store's lock for longer than the wait: Save tells so and changes
    // nothing; the text stays modified.
    void ASaveWhileAnotherProgramHoldsTheStoreIsTold() {
        WriteBytes(userPath_, StoreWith({{"a", "a;"}}));
        ScriptedMessages messages;
        ModalDialogs dialogs;
        CMainDlg window;
        dialogs.Then(OpenRecord(QStringLiteral("a")));
        window.FileCommands()->Open();
        Type(window, "x;");
        const std::string before = ReadBytes(userPath_);
        // The child uses this pipe to say whether it has the lock.
        int ready[2];
        QVERIFY(::pipe(ready) == 0);
        // A separate process takes the lock, since the test is about another program holding it.
        const pid_t holder = ::fork();
        QVERIFY(holder >= 0);
        if (holder == 0) {
            FileLock lock;
            // Sent as one byte, 1 when the lock was taken and 0 when not. The child leaves through
            // _exit, which runs no destructors, so its copies of the window and the folder object
            // are not torn down and the parent's temporary folder stays in place.
            const char held = lock.Acquire(LockPathFor(userPath_)) == FileLock::Result::kLocked;
            if (::write(ready[1], &held, 1) != 1)
                ::_exit(2);
            ::usleep(3'000'000);
            ::_exit(0);
        }
        char held = 0;
        // Blocks until the child has reported. Without this, Save could reach the lock first and
        // succeed.
        QCOMPARE(::read(ready[0], &held, 1), ssize_t(1));
        QVERIFY(held);
        // The child sleeps for 3,000,000 microseconds, three seconds, which has to stay longer
        // than Save is willing to wait. If that wait is ever raised, the sleep must grow with it.
        QVERIFY(!window.FileCommands()->Save());
        // The child is waited for, so it has ended before cleanup removes the folder with the
        // locked store.
        int status = 0;
        ::waitpid(holder, &status, 0);
        ::close(ready[0]);
        ::close(ready[1]);
        QCOMPARE(ReadBytes(userPath_), before);
        QVERIFY(window.IsModified());
        QCOMPARE(messages.TakeTexts(),
                 (std::vector<std::string>{
                     "The formula file is in use by another program, the change is not saved."}));
        QCOMPARE(dialogs.Unexpected(), 0);
    }
};

QTEST_MAIN(FileCommandsTest)
#include "file_commands_test.moc"
