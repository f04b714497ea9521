/*
 * Runs the dialog that opens, saves, renames, deletes and reorders the named records of a store
 * file. The list's row numbers index names_, so a change has to reach both at the same position.
 * The actions check the selection or typed name first, ask the user where needed, then call the
 * store; names_ and the list change only after the store reports success or, for rename and
 * delete, that the record is gone. Opening and saving set the chosen name and text before they end
 * the dialog.
 */
#include "store/formula_file_dlg.h"

#include <QColor>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QPushButton>
#include <QToolButton>

#include <utility>

#include "platform/latin1_text.h"
#include "platform/message_box.h"
#include "store/dialog_units_dlg.h"
#include "store/formula_store_ops.h"
#include "store/store_records.h"
#include "store/store_status.h"

namespace {

// The dialog's geometry in dialog units.
constexpr int kDialogWidthDlu = 390;
// Across the 390 units the edit and list take 7 to 307, the move buttons 313 to 330 and the button
// column 335 to 385, so widening one means shifting what stands to its right.
constexpr int kDialogHeightDlu = 290;
constexpr int kMarginDlu = 7;
constexpr int kListWidthDlu = 300;
constexpr int kEditTopDlu = 17;
constexpr int kEditHeightDlu = 13;
constexpr int kListTopDlu = 36;
constexpr int kButtonLeftDlu = 335;
constexpr int kButtonWidthDlu = 50;
constexpr int kButtonHeightDlu = 14;
constexpr int kMoveLeftDlu = 313;
constexpr int kMoveSizeDlu = 17;
constexpr int kMoveUpTopDlu = 140;
constexpr int kMoveDownTopDlu = 162;

// In pixels, unlike the values above. The polygon in ArrowIcon is drawn for a 16 by 16 square, so
// a new value here does not scale the arrow.
constexpr int kArrowSize = 16;

constexpr const char* kTitleOpen = "File";
constexpr const char* kTitleSaveAs = "Save as ...";

constexpr const char* kSelectToOpen = "Select a file to open";
constexpr const char* kInputNameToSave = "Please input a new file name to save.";
constexpr const char* kNameUsed = "The file name has been used,please input another name.";
constexpr const char* kSelectToRename = "Please select a file to rename";
constexpr const char* kModifyToRename = "Please modify the file name to rename";
constexpr const char* kInputNameToRename = "Please input a new file name to rename";
constexpr const char* kRenameCurrent = "The file is currently in open,do you want to rename it?";
constexpr const char* kSelectToDelete = "Select a file to delete";
constexpr const char* kSelectToMove = "Select a file for moving";

std::string DeleteCurrentRefusal(const std::string& name) {
    return "the file: " + name + "\nis currently in open and can not be deleted.";
}

std::string DeleteQuestion(const std::string& name) {
    return "delete the file:\n" + name + " ?";
}

// Strips spaces and tabs at both ends and keeps those inside: for " a b " first is 1 and last is
// 3, which gives "a b". Text of blanks alone gives an empty string, which the callers treat as no
// name typed.
std::string TrimBlanks(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// An arrow pointing up, or down when flipped: a triangular head on a short shaft.
QIcon ArrowIcon(bool down) {
    QPixmap pixmap(kArrowSize, kArrowSize);
    // A new QPixmap holds undefined pixels, so the area around the arrow must be cleared before
    // drawing.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (down) {
        // The two calls together map y to 16 - y, so the tip at 1.5 lands at 14.5. Without the
        // shift the mirrored arrow would fall above the pixmap.
        painter.translate(0, kArrowSize);
        painter.scale(1, -1);
    }
    const QPolygonF arrow(
        {{8, 1.5}, {15, 8.5}, {10.5, 8.5}, {10.5, 14.5}, {5.5, 14.5}, {5.5, 8.5}, {1, 8.5}});
    painter.setPen(QPen(QColor(0, 64, 64), 1));
    painter.setBrush(QColor(0, 128, 128));
    painter.drawPolygon(arrow);
    return QIcon(pixmap);
}

QPushButton* MakeButton(QWidget* parent, const char* caption, int id) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::number(id));
    // Push buttons in a QDialog are auto-default unless told otherwise, and the focused one would
    // then take the Enter key. With this off, Enter goes to the button that ApplyMode makes the
    // default.
    button->setAutoDefault(false);
    return button;
}

QToolButton* MakeMoveButton(QWidget* parent, bool down, int id) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::number(id));
    button->setIcon(ArrowIcon(down));
    button->setIconSize({kArrowSize, kArrowSize});
    button->setToolTip(down ? QStringLiteral("Move down") : QStringLiteral("Move up"));
    return button;
}

} // namespace

CFormulaFileDlg::CFormulaFileDlg(QWidget* owner, Mode mode, std::string storePath,
                                 std::string currentName, std::string textToSave,
                                 RenameCurrentHandler onRenameCurrent)
    : QDialog(owner), mode_(mode), storePath_(std::move(storePath)),
      currentName_(std::move(currentName)), textToSave_(std::move(textToSave)),
      onRenameCurrent_(std::move(onRenameCurrent)) {
    // The order matters: PlaceControls needs the widgets, ApplyMode reads the sizes that
    // PlaceControls set, and FillList may select a row, which fills the name edit through the
    // connection made in CreateControls.
    CreateControls();
    PlaceControls();
    ApplyMode();
    FillList();
}

// Each control gets the dialog as its parent, so Qt deletes it with the dialog and the member
// pointers own nothing.
void CFormulaFileDlg::CreateControls() {
    auto* nameLabel = new QLabel(QStringLiteral("File name:"), this);
    nameLabel->setObjectName(QStringLiteral("nameLabel"));
    nameEdit_ = new QLineEdit(this);
    nameEdit_->setObjectName(QString::number(kNameEditId));
    nameLabel->setBuddy(nameEdit_);
    list_ = new QListWidget(this);
    list_->setObjectName(QString::number(kListId));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    saveAs_ = MakeButton(this, "Save as", kSaveAsId);
    open_ = MakeButton(this, "Open", kOpenId);
    rename_ = MakeButton(this, "Rename", kRenameId);
    delete_ = MakeButton(this, "Delete", kDeleteId);
    cancel_ = MakeButton(this, "Cancel", QDialog::Rejected);
    moveUp_ = MakeMoveButton(this, false, kMoveUpId);
    moveDown_ = MakeMoveButton(this, true, kMoveDownId);

    // Fires for selections made by Select as well as by the user, so the name edit follows the
    // preselected or moved row without a separate call.
    connect(list_, &QListWidget::itemSelectionChanged, this, &CFormulaFileDlg::ShowNameOfSelection);
    connect(list_, &QListWidget::itemDoubleClicked, this, &CFormulaFileDlg::OnDoubleClick);
    connect(saveAs_, &QPushButton::clicked, this, &CFormulaFileDlg::SaveUnderTypedName);
    connect(open_, &QPushButton::clicked, this, &CFormulaFileDlg::OpenSelected);
    connect(rename_, &QPushButton::clicked, this, &CFormulaFileDlg::RenameSelected);
    connect(delete_, &QPushButton::clicked, this, &CFormulaFileDlg::DeleteSelected);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(moveUp_, &QToolButton::clicked, this, &CFormulaFileDlg::MoveSelectedUp);
    connect(moveDown_, &QToolButton::clicked, this, &CFormulaFileDlg::MoveSelectedDown);
}

void CFormulaFileDlg::PlaceControls() {
    // The font is read once, at construction; a later font change does not lay the dialog out
    // again.
    const CDialogUnits units(font());
    setFixedSize(units.Size(kDialogWidthDlu, kDialogHeightDlu));
    // The label has no member, so it is looked up by the name given in CreateControls. The two
    // strings must match, since findChild returns null when nothing does.
    findChild<QLabel*>(QStringLiteral("nameLabel"))
        ->setGeometry(units.Rect(kMarginDlu, kMarginDlu, kListWidthDlu, 9));
    nameEdit_->setGeometry(units.Rect(kMarginDlu, kEditTopDlu, kListWidthDlu, kEditHeightDlu));
    list_->setGeometry(units.Rect(kMarginDlu, kListTopDlu, kListWidthDlu,
                                  kDialogHeightDlu - kListTopDlu - kMarginDlu));
    QPushButton* column[] = {saveAs_, open_, rename_, delete_};
    // Each button starts 14 + 6 = 20 units below the last, so the tops are 17, 37, 57 and 77.
    // "Save as" and "Open" keep their own slots although only one of them is shown.
    int top = kEditTopDlu;
    for (QPushButton* button : column) {
        button->setGeometry(units.Rect(kButtonLeftDlu, top, kButtonWidthDlu, kButtonHeightDlu));
        top += kButtonHeightDlu + 6;
    }
    cancel_->setGeometry(units.Rect(kButtonLeftDlu,
                                    kDialogHeightDlu - kMarginDlu - kButtonHeightDlu,
                                    kButtonWidthDlu, kButtonHeightDlu));
    moveUp_->setGeometry(units.Rect(kMoveLeftDlu, kMoveUpTopDlu, kMoveSizeDlu, kMoveSizeDlu));
    moveDown_->setGeometry(units.Rect(kMoveLeftDlu, kMoveDownTopDlu, kMoveSizeDlu, kMoveSizeDlu));
}

// The open mode hides "Save as"; the save-as mode hides "Open", "Rename" and "Delete" and moves
// "Save as" to the vertical middle of the dialog.
void CFormulaFileDlg::ApplyMode() {
    if (mode_ == Mode::Open) {
        setWindowTitle(QString::fromLatin1(kTitleOpen));
        saveAs_->hide();
        // Enter now presses Open, which takes the selected row and ignores what is typed in the
        // name edit.
        open_->setDefault(true);
        return;
    }
    setWindowTitle(QString::fromLatin1(kTitleSaveAs));
    open_->hide();
    rename_->hide();
    delete_->hide();
    // Uses pixel sizes already set by PlaceControls: a dialog 400 high with a button 20 high gives
    // 200 - 40 = 160.
    const int top = height() / 2 - 2 * saveAs_->height();
    saveAs_->move(saveAs_->x(), top);
    saveAs_->setDefault(true);
    // The old name is only a starting point, selected so that typing replaces it. Left unchanged,
    // a name that is in the list is refused by SaveUnderTypedName.
    nameEdit_->setText(Latin1(currentName_));
    nameEdit_->selectAll();
}

// The list shows the store's names in file order; the open mode preselects the current formula.
// A store that cannot be read shows an empty list.
void CFormulaFileDlg::FillList() {
    if (ListFormulaNames(storePath_, names_) != StoreStatus::kOk)
        names_.clear();
    for (const std::string& name : names_)
        list_->addItem(Latin1(name));
    if (mode_ != Mode::Open || currentName_.empty())
        return;
    // Names are compared byte for byte. Without a match no row is selected and the name edit stays
    // empty.
    for (size_t index = 0; index < names_.size(); ++index) {
        if (names_[index] == currentName_) {
            Select(static_cast<int>(index));
            break;
        }
    }
}

// Overwrites whatever was typed when another row is selected, but leaves the edit alone when the
// selection is cleared.
void CFormulaFileDlg::ShowNameOfSelection() {
    const int index = SelectedIndex();
    if (index >= 0)
        nameEdit_->setText(Latin1(names_[static_cast<size_t>(index)]));
}

// In the save-as mode a double click only picks the name: ending the dialog there would report
// a text as saved that was never stored.
void CFormulaFileDlg::OnDoubleClick() {
    if (mode_ == Mode::Open)
        OpenSelected();
}

// Asks for the selection and not the current row, because a list can have a current row with
// nothing selected. The actions take -1 as "nothing selected".
int CFormulaFileDlg::SelectedIndex() const {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    return selected.isEmpty() ? -1 : list_->row(selected.front());
}

// Any index outside the list clears the selection; DeleteSelected relies on this when it passes -1
// for an emptied list.
void CFormulaFileDlg::Select(int index) {
    if (index < 0 || index >= list_->count()) {
        list_->clearSelection();
        return;
    }
    list_->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

// Gives the text as Latin-1 bytes, so that it can be compared with the entries of names_ and
// passed to the store.
std::string CFormulaFileDlg::TypedName() const {
    const QByteArray bytes = nameEdit_->text().toLatin1();
    return TrimBlanks(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
}

// Saving ignores case, so "SUM" is refused beside "Sum". Renaming compares exactly, because a
// record's own name in other letter case would otherwise count as used.
bool CFormulaFileDlg::IsListed(const std::string& name, bool ignoreCase) const {
    for (const std::string& listed : names_) {
        if (ignoreCase ? EqualNamesIgnoringCase(listed, name) : listed == name)
            return true;
    }
    return false;
}

void CFormulaFileDlg::Tell(const std::string& text) {
    ShowMessage(this, text);
}

// Only Yes counts as consent; any other answer leaves things as they are.
bool CFormulaFileDlg::AskYesNo(const std::string& text) {
    return ShowMessage(this, text, MessageButtons::YesNo) == MessageAnswer::Yes;
}

// A record that left the file behind the dialog's back opens as an empty text.
void CFormulaFileDlg::OpenSelected() {
    const int index = SelectedIndex();
    if (index < 0) {
        Tell(kSelectToOpen);
        return;
    }
    const std::string& name = names_[static_cast<size_t>(index)];
    // Read into a local, so a failure leaves the chosen name and text untouched and the dialog
    // open for another choice.
    std::string text;
    const StoreStatus status = ReadFormula(storePath_, name, text);
    if (status != StoreStatus::kOk && status != StoreStatus::kNotFound) {
        Tell(std::string(StoreStatusText(status)));
        return;
    }
    chosenName_ = name;
    chosenText_ = text;
    accept();
}

void CFormulaFileDlg::SaveUnderTypedName() {
    const std::string name = TypedName();
    if (name.empty()) {
        Tell(kInputNameToSave);
        return;
    }
    // names_ was read when the dialog was built, so this check can miss a name stored since.
    // SaveFormulaAs may still answer kNameUsed, which shows the same message.
    if (IsListed(name, true)) {
        Tell(kNameUsed);
        return;
    }
    const StoreStatus status = SaveFormulaAs(storePath_, name, textToSave_);
    if (status != StoreStatus::kOk) {
        Tell(status == StoreStatus::kNameUsed ? std::string(kNameUsed)
                                              : std::string(StoreStatusText(status)));
        return;
    }
    chosenName_ = name;
    chosenText_ = textToSave_;
    accept();
}

void CFormulaFileDlg::RenameSelected() {
    const int index = SelectedIndex();
    if (index < 0) {
        Tell(kSelectToRename);
        return;
    }
    const std::string oldName = names_[static_cast<size_t>(index)];
    const std::string newName = TypedName();
    // Selecting a row copies its name into the edit, so pressing Rename straight away ends here,
    // with a hint to change the name first.
    if (newName == oldName) {
        Tell(kModifyToRename);
        return;
    }
    if (newName.empty()) {
        Tell(kInputNameToRename);
        return;
    }
    // A name that differs from a listed one only in case passes here, and RenameFormula decides
    // whether it is taken.
    if (IsListed(newName, false)) {
        Tell(kNameUsed);
        return;
    }
    // An empty currentName_ means that the editor text does not come from this store, so no record
    // counts as current then.
    const bool renamingCurrent = !currentName_.empty() && oldName == currentName_;
    if (renamingCurrent && !AskYesNo(kRenameCurrent))
        return;
    // A record that left the file behind the dialog's back is renamed in the list only.
    const StoreStatus status = RenameFormula(storePath_, oldName, newName);
    if (status != StoreStatus::kOk && status != StoreStatus::kNotFound) {
        Tell(status == StoreStatus::kNameUsed ? std::string(kNameUsed)
                                              : std::string(StoreStatusText(status)));
        return;
    }
    names_[static_cast<size_t>(index)] = newName;
    list_->item(index)->setText(Latin1(newName));
    Select(index);
    if (renamingCurrent) {
        // Must follow the rename: with the old name kept here, DeleteSelected would no longer
        // recognise the open record and would let it be deleted.
        currentName_ = newName;
        // The handler is optional, and calling an empty std::function throws.
        if (onRenameCurrent_)
            onRenameCurrent_(newName);
    }
}

void CFormulaFileDlg::DeleteSelected() {
    if (names_.empty())
        return;
    const int index = SelectedIndex();
    if (index < 0) {
        Tell(kSelectToDelete);
        return;
    }
    const std::string name = names_[static_cast<size_t>(index)];
    if (!currentName_.empty() && name == currentName_) {
        Tell(DeleteCurrentRefusal(name));
        return;
    }
    if (!AskYesNo(DeleteQuestion(name)))
        return;
    // A record that left the file behind the dialog's back leaves the list only.
    const StoreStatus status = DeleteFormula(storePath_, name);
    if (status != StoreStatus::kOk && status != StoreStatus::kNotFound) {
        Tell(std::string(StoreStatusText(status)));
        return;
    }
    names_.erase(names_.begin() + index);
    // takeItem removes the row and hands the item over to the caller, who has to delete it.
    delete list_->takeItem(index);
    const int count = static_cast<int>(names_.size());
    // The row that moved up into the gap is selected, or the new last row: deleting row 2 of 3
    // leaves a count of 2 and selects row 1. Deleting the only entry gives -1, which clears the
    // selection.
    Select(index < count ? index : count - 1);
}

void CFormulaFileDlg::MoveSelectedUp() {
    const int index = SelectedIndex();
    if (index < 0) {
        Tell(kSelectToMove);
        return;
    }
    // The top row has nowhere to go. Returning here also keeps index - 1 from becoming negative
    // below.
    if (index == 0)
        return;
    const StoreStatus status = MoveFormulaUp(storePath_, names_[static_cast<size_t>(index)]);
    if (status == StoreStatus::kOk) {
        // SwapEntries takes the upper row of the pair: a record at row 3 gives (2, 2), so rows 2
        // and 3 trade places and row 2 is selected.
        SwapEntries(index - 1, index - 1);
    } else if (status != StoreStatus::kNotFound) {
        // kNotFound passes without a message and, unlike in rename and delete, leaves the list
        // unchanged.
        Tell(std::string(StoreStatusText(status)));
    }
}

void CFormulaFileDlg::MoveSelectedDown() {
    const int index = SelectedIndex();
    if (index < 0) {
        Tell(kSelectToMove);
        return;
    }
    if (index + 1 >= static_cast<int>(names_.size()))
        return;
    const StoreStatus status = MoveFormulaDown(storePath_, names_[static_cast<size_t>(index)]);
    if (status == StoreStatus::kOk) {
        // Here the record itself is the upper row: from row 3 the call is (3, 4), and the
        // selection follows it to row 4.
        SwapEntries(index, index + 1);
    } else if (status != StoreStatus::kNotFound) {
        Tell(std::string(StoreStatusText(status)));
    }
}

// Needs index + 1 to be a valid row, which both callers check first. The items stay in place and
// only their texts are exchanged, so the selection must be moved separately. Select comes last
// because it triggers ShowNameOfSelection, which reads the already swapped names_.
void CFormulaFileDlg::SwapEntries(int index, int selectAfter) {
    const size_t upper = static_cast<size_t>(index);
    std::swap(names_[upper], names_[upper + 1]);
    list_->item(index)->setText(Latin1(names_[upper]));
    list_->item(index + 1)->setText(Latin1(names_[upper + 1]));
    Select(selectAfter);
}
