#include "app/main_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QProxyStyle>
#include <QRegularExpressionValidator>
#include <algorithm>

#include "app/file_commands.h"
#include "app/live_calculation.h"
#include "app/main_menu.h"
#include "app/main_messages.h"
#include "editor/formula_edit.h"
#include "engine/keyword_table.h"
#include "locus/locus_curve.h"
#include "platform/latin1_text.h"
#include "platform/message_box.h"
#include "platform/window_placement_qt.h"
#include "store/formula_store_ops.h"
#include "store/main_settings.h"
#include "store/settings_keys.h"
#include "ui/app_icon.h"
#include "ui/icon_menu.h"
#include "ui/main_menu_icons.h"
#include "ui/output_view.h"

namespace {

constexpr char kUpBitmap[] = "Bitmaps/Base_111up.bmp";
constexpr char kDownBitmap[] = "Bitmaps/Base_111dn.bmp";

static_assert(kSyntaxColourCount == kColourCategoryCount,
              "the editor colours and the stored colour words are the same seven");

bool OpenSettingsFile(CSettingsFile& file, const UserFolders& folders) {
    std::string path = folders.SettingsPath();
    return !path.empty() && file.Open(path);
}

// A menu bar is as high as a line of the dialog font and its padding.
constexpr int kMenuBarPadding = 6;

QCheckBox* MakeCheckBox(const char* text, QWidget* parent) {
    return new QCheckBox(QString::fromLatin1(text), parent);
}

// Styles that open a drop-down list over the whole screen, centred on the current item, open it
// below the combo here, as high as the layout gives the combo's list.
class CDropDownListStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == QStyle::SH_ComboBox_Popup) {
            return 0;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Room for the editor beside the right-hand column in the smallest window.
constexpr int kMinimumEditorWidth = 120;

} // namespace

CMainDlg::CMainDlg(QWidget* parent)
    : QDialog(parent), folders(CurrentUserFolders()), commandBar(this), menuBar(this) {
    setWindowTitle(QString::fromLatin1(kWindowTitle));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setMouseTracking(true);
    resize(kInitialClientSize);
    // the pixel layout is made for a dialog font 11 pixels high
    QFont dialogFont = font();
    dialogFont.setPixelSize(kDialogFontPixels);
    setFont(dialogFont);

    CreateControls();
    progress->hide();
    output->Initialise();
    setWindowIcon(AppIcon());
    RegisterCommands();
    RebuildMenus();
    menuBar.ComputeRects(fontMetrics().height() + kMenuBarPadding);
    FitOptionsColumnToFont();
    LoadCommandBarImages();
    output->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ReportUnusableFolders();
    InitFormulaStores(fileState, folders);
    CreateEditor();
    SetUpLiveCalculation();
    AddShortcuts();
    fileCommands = std::make_unique<CFileCommands>(this, *editor, fileState, g_locusCurveList);
    ReadSettingsAtStart();
    LayoutControls(settings.calcHeightCmd);
    editor->setFocus();
}

CMainDlg::~CMainDlg() = default;

// The controls in the order the window owns them; the editor comes later, at run time.
void CMainDlg::CreateControls() {
    CreateOptionControls();
    outputLabel = new QLabel(QStringLiteral("Result output"), this);
    output = new COutputView(this);
    editorLabel = new QLabel(QStringLiteral("Calculation"), this);
    statusLine = new QLabel(this);
}

void CMainDlg::CreateOptionControls() {
    breakText = MakeCheckBox("Break + text", this);
    formulaBreak = MakeCheckBox("Formula + break", this);
    progress = new QProgressBar(this);
    progress->setRange(0, 100);
    progress->setTextVisible(false);
    positionLine = MakeCheckBox("Position line", this);
    showSign = MakeCheckBox("Show sign", this);

    precisionEdit = new QLineEdit(this);
    precisionEdit->setAlignment(Qt::AlignCenter);
    precisionEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    precisionGroup = new QGroupBox(QStringLiteral("Float precision"), this);

    bitsCombo = new QComboBox(this);
    for (int bits = kFirstSystemBits; bits <= kLastSystemBits; ++bits) {
        bitsCombo->addItem(QString::number(bits));
    }
    bitsCombo->setCurrentIndex(-1);
    auto* dropDownStyle = new CDropDownListStyle;
    dropDownStyle->setParent(bitsCombo);
    bitsCombo->setStyle(dropDownStyle);
    bitsGroup = new QGroupBox(QStringLiteral("System bits"), this);

    // the group boxes frame their controls from behind
    precisionGroup->lower();
    bitsGroup->lower();
}

// The column grows by what its widest check box or group-box title needs beyond the standard
// widths, the bottom margin by what the status line needs, and the window may not shrink below the
// size at which every option control is whole.
void CMainDlg::FitOptionsColumnToFont() {
    int extra = 0;
    for (const QCheckBox* box : {showSign, positionLine, breakText, formulaBreak}) {
        extra = std::max(extra, box->sizeHint().width() - kCheckBoxWidth);
    }
    for (const QGroupBox* group : {bitsGroup, precisionGroup}) {
        extra = std::max(extra, group->minimumSizeHint().width() - kGroupBoxWidth);
    }
    columnExtra = extra;
    statusHeight = statusLine->fontMetrics().height();
    const int columnWidth = kRightColumnWidth + columnExtra + kLayoutRight;
    const int menuRight = menuBar.TitleRect(CMenuBar::kTitleCount - 1).right() + kLayoutRight;
    setMinimumSize(std::max(kLayoutLeft + kMinimumEditorWidth + columnWidth, menuRight),
                   kLayoutTop + kOptionsColumnHeight + kLayoutBottom);
}

void CMainDlg::RebuildMenus() {
    delete menu;
    menu = CIconMenu::FromTemplate(this, MainMenuTemplate(commands), true);
    menu->AddIcons(MainMenuIcons());
}

CIconMenu* CMainDlg::Popup(int title) const {
    return menu != nullptr ? menu->SubMenu(title) : nullptr;
}

void CMainDlg::LoadCommandBarImages() {
    commandBar.LoadImages(folders.DataPath(kUpBitmap), folders.DataPath(kDownBitmap));
}

// Installed, the user's folders are made on first use; one that cannot be used is reported once,
// and the program goes on with the defaults.
void CMainDlg::ReportUnusableFolders() {
    const std::string problems = PrepareUserFolders(folders);
    if (!problems.empty()) {
        ShowMessage(this, kUnusableFolderMessage + problems);
    }
}

void CMainDlg::CreateEditor() {
    editor = new CFormulaEdit(this);
    editor->setGeometry(0, 0, 10, 10);
    editor->LoadKeywords(g_keywordTable);
    SetTabOrder();
}

// Tab stays a character in the editor; from the options it goes down the column, then to the
// output pane.
void CMainDlg::SetTabOrder() {
    QWidget* order[] = {editor,       bitsCombo, precisionEdit, showSign,
                        positionLine, breakText, formulaBreak,  output};
    for (size_t i = 0; i + 1 < std::size(order); ++i) {
        setTabOrder(order[i], order[i + 1]);
    }
}

// Without a settings file nothing stored is applied; the options show their defaults.
void CMainDlg::ReadSettingsAtStart() {
    CSettingsFile file;
    settingsFileFound = OpenSettingsFile(file, folders);
    if (!settingsFileFound) {
        ApplyBlackOutput();
        SettingsToControls();
        return;
    }
    EditorColours colours;
    LastFormulaRef lastFormula;
    ReadStartupSettings(file, settings, colours, lastFormula);
    ReadWorksheetSettings(file, worksheet);
    editor->SetColours(colours.words);
    ApplyBlackOutput();
    SettingsToControls();
    ApplyAlwaysOnTop();
    RestoreLastFormula(lastFormula.fileType, lastFormula.name);

    WindowPlacement placement;
    if (ReadMainPlacement(file, placement)) {
        ApplyPlacement(*this, placement);
    } else {
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

void CMainDlg::RestoreLastFormula(int storedType, const std::string& name) {
    std::string text;
    if (ReadLastFormula(fileState, storedType, name, text) != StoreStatus::kOk) {
        return;
    }
    editor->SetText(text);
    fileState.fileType = storedType == CalcFileState::kUserFile ? CalcFileState::kUserFile
                                                                : CalcFileState::kSampleFile;
    fileState.savedText = editor->GetText();
    fileState.formulaName = name;
    SetTitleForFormula(name);
}

void CMainDlg::SetTitleForFormula(const std::string& formulaName) {
    std::string title = kTitlePrefix + formulaName;
    setWindowTitle(Latin1(title));
}

bool CMainDlg::IsModified() const {
    return fileState.IsModified(editor->GetText());
}

void CMainDlg::done(int result) {
    live->Cancel();
    WriteSettingsAtExit();
    QDialog::done(result);
}

// Nothing is written when the settings file cannot be opened. Installed, a missing file is made
// first; the portable folder never gets one it did not have.
void CMainDlg::WriteSettingsAtExit() {
    if (settingsWritten) {
        return;
    }
    settingsWritten = true;
    if (folders.mode == FolderMode::kInstalled) {
        CreateSettingsFile(folders.SettingsPath());
    }
    CSettingsFile file;
    if (!OpenSettingsFile(file, folders)) {
        return;
    }
    ControlsToSettings();
    EditorColours colours;
    colours.words = editor->Colours();
    WriteExitSettings(file, settings, colours, fileState, CapturePlacement(*this));
    WriteWorksheetSettings(file, worksheet);
}
