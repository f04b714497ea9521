/*
 * Moves formulas between the editor and the two stores. The shared file state records what the
 * editor text is bound to: the store, the name and the text last loaded or saved. Being modified
 * is a plain comparison with that saved text, so a successful load or save has to update it. New,
 * Open and OpenSamples go through AskToSave before they replace the text, and Save turns to SaveAs
 * when it has no user formula to replace or the name is taken.
 */
#include "app/file_commands.h"

#include <QWidget>

#include "app/command_table.h"
#include "app/main_messages.h"
#include "editor/formula_edit.h"
#include "locus/locus_curve.h"
#include "platform/latin1_text.h"
#include "platform/message_box.h"
#include "store/calc_file_state.h"
#include "store/formula_file_dlg.h"
#include "store/formula_store_ops.h"
#include "store/sample_files_dlg.h"
#include "store/store_status.h"
#include "ui/main_commands.h"

QString BoundTitle(const std::string& formulaName) {
    return QString::fromLatin1(kTitlePrefix) + Latin1(formulaName);
}

CFileCommands::CFileCommands(QWidget* window, CFormulaEdit& editor, CalcFileState& state,
                             LocusCurveList& curves)
    : window_(window), editor_(editor), state_(state), curves_(curves) {}

bool CFileCommands::IsModified() const {
    return state_.IsModified(editor_.GetText());
}

void CFileCommands::Tell(const std::string& text) {
    ShowMessage(window_, text);
}

// A text that Yes could not save is kept: the command that asked does not go on.
bool CFileCommands::AskToSave() {
    if (!IsModified())
        return true;
    // Any answer but Yes lets the command go on, and the edits are lost when it replaces the text.
    // After Yes, a cancelled Save as dialog makes Save return false and so stops the command.
    if (ShowMessage(window_, kSaveQuestion, MessageButtons::YesNo) != MessageAnswer::Yes)
        return true;
    return Save();
}

// Binds the editor text as it is now to a stored formula.
void CFileCommands::Bind(int fileType, const std::string& name) {
    state_.fileType = fileType;
    state_.formulaName = name;
    // The editor must already hold the new text when Bind is called, because the saved text is
    // read from it.
    state_.savedText = editor_.GetText();
    window_->setWindowTitle(BoundTitle(name));
}

void CFileCommands::New() {
    // This has to come first: saving needs the editor text and the file state, which the steps
    // below clear.
    if (!AskToSave())
        return;
    curves_.Clear();
    state_.Reset();
    editor_.SetText({});
    window_->setWindowTitle(QString::fromLatin1(kNewCalculationTitle));
}

bool CFileCommands::Open() {
    if (!AskToSave())
        return false;
    const bool fromUserStore = state_.fileType == CalcFileState::kUserFile;
    // A sample's name is not passed on, so the dialog cannot take it for the name of a formula in
    // the user store.
    const std::string currentName = fromUserStore ? state_.formulaName : std::string();
    // The callback changes the state and the title as soon as the dialog calls it, so a rename
    // holds even when the dialog is then cancelled.
    CFormulaFileDlg dialog(window_, CFormulaFileDlg::Mode::Open, state_.userFilePath, currentName,
                           {}, [this](const std::string& newName) { RenameCurrent(newName); });
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The editor drops carriage returns: the text it holds is the one counted as saved.
    editor_.SetText(dialog.ChosenText());
    Bind(CalcFileState::kUserFile, dialog.ChosenName());
    curves_.Clear();
    return true;
}

bool CFileCommands::OpenSamples() {
    if (!AskToSave())
        return false;
    CSampleFilesDlg dialog(window_, state_.sampleFilePath, state_.SampleAccess());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    editor_.SetText(dialog.ChosenText());
    Bind(CalcFileState::kSampleFile, dialog.ChosenName());
    return true;
}

// A formula of the user store is replaced in place; a new text or a sample goes through Save as.
// A formula that left the user store behind the window's back is stored again under its name.
bool CFileCommands::Save() {
    if (state_.fileType != CalcFileState::kUserFile)
        return SaveAs();
    const std::string text = editor_.GetText();
    StoreStatus status = ReplaceFormula(state_.userFilePath, state_.formulaName, text);
    // The status can change hands here: kNotFound from the replace leads to a save under the old
    // name, and if that gives kNameUsed the user picks another name in Save as. Whatever else is
    // not kOk is shown as a message, and the saved text stays as it was, so the edits still count
    // as unsaved.
    if (status == StoreStatus::kNotFound)
        status = SaveFormulaAs(state_.userFilePath, state_.formulaName, text);
    if (status == StoreStatus::kNameUsed)
        return SaveAs();
    if (status != StoreStatus::kOk) {
        Tell(std::string(StoreStatusText(status)));
        return false;
    }
    state_.savedText = text;
    return true;
}

bool CFileCommands::SaveAs() {
    CFormulaFileDlg dialog(window_, CFormulaFileDlg::Mode::SaveAs, state_.userFilePath,
                           state_.formulaName, editor_.GetText());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Nothing is written to the store here: an accepted dialog means the text is already stored,
    // and only the binding is left to update.
    state_.fileType = CalcFileState::kUserFile;
    state_.formulaName = dialog.ChosenName();
    state_.savedText = dialog.ChosenText();
    window_->setWindowTitle(BoundTitle(state_.formulaName));
    return true;
}

void CFileCommands::RenameCurrent(const std::string& newName) {
    // The saved text is left alone, so unsaved edits still count as modified after a rename.
    state_.formulaName = newName;
    window_->setWindowTitle(BoundTitle(newName));
}

void RegisterFileCommands(CCommandTable& table, std::function<CFileCommands*()> files) {
    // Wraps a file command as a handler. Each handler keeps its own copy of the getter and calls
    // it when it runs; if that gives null, the command reports false.
    auto command = [files](auto run) {
        return [files, run]() {
            CFileCommands* commands = files();
            return commands != nullptr && run(*commands);
        };
    };
    // New returns nothing, so this reports true even when AskToSave stopped it.
    table.Register(BarCommand::NewFormula, command([](CFileCommands& commands) {
                       commands.New();
                       return true;
                   }));
    table.Register(BarCommand::Save,
                   command([](CFileCommands& commands) { return commands.Save(); }));
    table.Register(BarCommand::SaveAs,
                   command([](CFileCommands& commands) { return commands.SaveAs(); }));
    table.Register(BarCommand::Open,
                   command([](CFileCommands& commands) { return commands.Open(); }));
    table.Register(MainCommand::OpenSamples,
                   command([](CFileCommands& commands) { return commands.OpenSamples(); }));
}
