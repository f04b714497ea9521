#pragma once

#include <QString>

#include <functional>
#include <string>

class CCommandTable;
class CFormulaEdit;
class LocusCurveList;
class QWidget;
struct CalcFileState;

// The window title after New.
inline constexpr const char kNewCalculationTitle[] = "Quantora: new calculation";
// "Quantora: " followed by the name of the stored formula.
QString BoundTitle(const std::string& formulaName);

// The file commands of the main window: they move the editor text to and from the two formula
// stores, keep the file state up to date, set the window's title and ask before unsaved text is
// replaced. The dialogs they open and the message boxes they show are owned by `window`.
class CFileCommands {
public:
    CFileCommands(QWidget* window, CFormulaEdit& editor, CalcFileState& state,
                  LocusCurveList& curves);

    // The editor text differs from the text last loaded or saved.
    bool IsModified() const;

    void New();
    // True when a formula was opened.
    bool Open();
    // True when the text reached the user store.
    bool Save();
    bool SaveAs();
    // True when a sample was opened.
    bool OpenSamples();
    // The current formula was renamed in the user store.
    void RenameCurrent(const std::string& newName);

private:
    // Before the text is replaced: true when the command may go on.
    bool AskToSave();
    void Bind(int fileType, const std::string& name);
    void Tell(const std::string& text);

    QWidget* window_;
    CFormulaEdit& editor_;
    CalcFileState& state_;
    LocusCurveList& curves_;
};

// Registers the command bar's New, Save, Save as and Open and the Help menu's "Open samples".
// `files` gives the commands when one runs: the window makes them once its editor exists.
void RegisterFileCommands(CCommandTable& table, std::function<CFileCommands*()> files);
