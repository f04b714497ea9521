#pragma once

#include <QDialog>
#include <QSize>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/command_table.h"
#include "app/main_layout.h"
#include "lang/calc_settings.h"
#include "output/calculate_text.h"
#include "store/calc_file_state.h"
#include "ui/command_bar.h"
#include "ui/menu_bar.h"

class CFileCommands;
class CFormulaEdit;
class CIconMenu;
class COutputView;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;

// The calculator's one window: the formula editor above the output pane, the command bar and the
// options in the right-hand column, the menu titles along the top. It owns the calculation
// settings and the file state, reads the settings file when it starts and writes it back when it
// ends, and dispatches every command by its id through its command table.
class CMainDlg : public QDialog {
    Q_OBJECT

public:
    // The client size of the window before settings place it.
    static constexpr QSize kInitialClientSize{760, 560};
    static constexpr int kFirstSystemBits = 2;
    static constexpr int kLastSystemBits = 53;
    static constexpr int kDialogFontPixels = 11;

    // Builds the window and runs the start-up: controls, menus, icons, command-bar images, formula
    // stores, editor and keyword lists, then the settings file (colours, options, the last
    // formula, the placement), then the layout. The window is not shown yet.
    explicit CMainDlg(QWidget* parent = nullptr);
    ~CMainDlg() override;

    // Places every child for the current client size; false when the children do not exist yet.
    bool LayoutControls(uint32_t calcHeightCmd);
    void SettingsToControls();
    void ControlsToSettings();
    void ApplyBlackOutput();
    void ApplyAlwaysOnTop();
    void ShowOutput();

    // The command bar's "Calculate": the editor text through the calculation into the output pane.
    void Calculate();
    // What Calculate runs on the worker thread: CalculateText, unless a test puts another in its
    // place (one that runs out of memory, say).
    using CalculationFunction = std::function<CalculationStatus(
        std::string_view text, const CalcSettings& settings, CalculationOutput& output)>;
    void SetCalculationFunction(CalculationFunction function) {
        calculationFunction = std::move(function);
    }

    // Runs the command of a menu item; unknown ids do nothing.
    void DispatchCommand(int commandId);
    // Runs what button `button` of the command bar stands for.
    void RunBarButton(int button);
    // Opens the popup of a menu-bar title at the title's lower-left corner and runs the chosen
    // command; returns its id, or 0 when the popup was cancelled.
    int OpenMenuTitle(int title);
    // Sets the check marks of the Options popup from the settings.
    void UpdateOptionChecks();

    // The text differs from the text last loaded or saved.
    bool IsModified() const;
    // The window title for the file state: "Quantora", or "Quantora: " and the formula's name.
    void SetTitleForFormula(const std::string& formulaName);

    // Registering a command puts its item into the menus (see CCommandTable, MainMenuTemplate).
    CCommandTable& Commands() { return commands; }
    // Builds the menus again from the command table, with their icons.
    void RebuildMenus();

    CalcSettings& Settings() { return settings; }
    CalcFileState& FileState() { return fileState; }
    CFormulaEdit* Editor() const { return editor; }
    // New, Open, Save, Save as and Open samples.
    CFileCommands* FileCommands() const { return fileCommands.get(); }
    COutputView* Output() const { return output; }
    CIconMenu* Menu() const { return menu; }
    CIconMenu* Popup(int title) const;
    CMenuBar& MenuBar() { return menuBar; }
    CCommandBar& CommandBar() { return commandBar; }
    QProgressBar* Progress() const { return progress; }
    QComboBox* SystemBitsCombo() const { return bitsCombo; }
    QLineEdit* PrecisionEdit() const { return precisionEdit; }
    QCheckBox* ShowSignBox() const { return showSign; }
    QCheckBox* PositionLineBox() const { return positionLine; }
    QCheckBox* FormulaBreakBox() const { return formulaBreak; }
    QCheckBox* BreakTextBox() const { return breakText; }
    QLabel* EditorLabel() const { return editorLabel; }
    QLabel* OutputLabel() const { return outputLabel; }
    QGroupBox* SystemBitsGroup() const { return bitsGroup; }
    QGroupBox* PrecisionGroup() const { return precisionGroup; }
    const std::string& ResultText() const { return resultText; }
    const std::string& RulerText() const { return rulerText; }
    // The layout that the last LayoutControls placed.
    const MainLayout& Layout() const { return layout; }
    // Whether the settings file could be opened at start-up.
    bool SettingsFileFound() const { return settingsFileFound; }

    // Ends the window: the settings are written back first.
    void done(int result) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // start-up, main_dlg.cpp
    void CreateControls();
    void CreateOptionControls();
    void RegisterCommands();
    void LoadCommandBarImages();
    void CreateEditor();
    void ReadSettingsAtStart();
    void RestoreLastFormula(int storedType, const std::string& name);
    // exit, main_dlg.cpp
    void WriteSettingsAtExit();
    // painting, main_dlg_events.cpp
    void PaintGrooves(QPainter& painter) const;
    // options, main_dlg_options.cpp
    void ToggleBlackOutput();
    void SetCalcHeight(int commandId);
    void ToggleAlwaysOnTop();
    // dialogs of the Help menu, main_dlg_commands.cpp
    void ShowAbout();
    void ShowNews();

    CalcSettings settings;
    CalculationFunction calculationFunction = CalculateText;
    CalcFileState fileState;
    CCommandTable commands;
    MainLayout layout;
    std::string resultText;
    std::string rulerText;
    bool settingsFileFound = false;
    bool settingsWritten = false;
    bool popupOpen = false;

    QCheckBox* breakText = nullptr;
    QCheckBox* formulaBreak = nullptr;
    QProgressBar* progress = nullptr;
    QCheckBox* positionLine = nullptr;
    QCheckBox* showSign = nullptr;
    QLineEdit* precisionEdit = nullptr;
    QGroupBox* precisionGroup = nullptr;
    QComboBox* bitsCombo = nullptr;
    QGroupBox* bitsGroup = nullptr;
    QLabel* outputLabel = nullptr;
    COutputView* output = nullptr;
    QLabel* editorLabel = nullptr;
    CFormulaEdit* editor = nullptr;
    std::unique_ptr<CFileCommands> fileCommands;
    CIconMenu* menu = nullptr;
    CCommandBar commandBar;
    CMenuBar menuBar;
};
