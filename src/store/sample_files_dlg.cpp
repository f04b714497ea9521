/*
 * Shows the names of a formula store and hands back the chosen name with its text. The constructor
 * builds the controls, then fills the list once; the text is read from the store only when an
 * entry is opened. List rows and names_ run in parallel, which is how a selected row leads back to
 * the stored name.
 */
#include "store/sample_files_dlg.h"

#include <QListWidget>
#include <QPushButton>

#include <utility>

#include "platform/latin1_text.h"
#include "platform/message_box.h"
#include "store/dialog_units_dlg.h"
#include "store/formula_store_ops.h"
#include "store/store_status.h"

namespace {

// The dialog's geometry in dialog units.
constexpr int kDialogWidthDlu = 420;
constexpr int kDialogHeightDlu = 244;
constexpr int kMarginDlu = 7;
constexpr int kButtonWidthDlu = 50;
constexpr int kButtonHeightDlu = 14;

constexpr const char* kTitle = "Sample files";
constexpr const char* kSelectToOpen = "Select a file to open";

QPushButton* MakeButton(QWidget* parent, const char* caption, int id) {
    auto* button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::number(id));
    // Otherwise a focused button would take over Enter; this way Open, the default button, keeps
    // it.
    button->setAutoDefault(false);
    return button;
}

} // namespace

CSampleFilesDlg::CSampleFilesDlg(QWidget* owner, std::string storePath, StoreAccess access)
    : QDialog(owner), storePath_(std::move(storePath)), access_(access) {
    setWindowTitle(QString::fromLatin1(kTitle));
    CreateControls();
    FillList();
}

void CSampleFilesDlg::CreateControls() {
    list_ = new QListWidget(this);
    list_->setObjectName(QString::number(kListId));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    open_ = MakeButton(this, "Open", kOpenId);
    open_->setDefault(true);
    cancel_ = MakeButton(this, "Cancel", QDialog::Rejected);

    const CDialogUnits units(font());
    setFixedSize(units.Size(kDialogWidthDlu, kDialogHeightDlu));
    // 420 - 7 - 50 puts the buttons at 363; the list is 363 - 14 = 349 wide and ends at 356, one
    // margin short of them.
    const int buttonLeft = kDialogWidthDlu - kMarginDlu - kButtonWidthDlu;
    list_->setGeometry(units.Rect(kMarginDlu, kMarginDlu, buttonLeft - 2 * kMarginDlu,
                                  kDialogHeightDlu - 2 * kMarginDlu));
    open_->setGeometry(units.Rect(buttonLeft, kMarginDlu, kButtonWidthDlu, kButtonHeightDlu));
    cancel_->setGeometry(units.Rect(buttonLeft, kDialogHeightDlu - kMarginDlu - kButtonHeightDlu,
                                    kButtonWidthDlu, kButtonHeightDlu));

    connect(list_, &QListWidget::itemDoubleClicked, this, &CSampleFilesDlg::OpenSelected);
    connect(open_, &QPushButton::clicked, this, &CSampleFilesDlg::OpenSelected);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// A store that cannot be read shows an empty list.
void CSampleFilesDlg::FillList() {
    if (ListFormulaNames(storePath_, names_, access_) != StoreStatus::kOk)
        names_.clear();
    // Items must stay in the order of names_; sorting the widget would make OpenSelected pick the
    // wrong name.
    for (const std::string& name : names_)
        list_->addItem(Latin1(name));
}

void CSampleFilesDlg::OpenSelected() {
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    if (selected.isEmpty()) {
        ShowMessage(this, kSelectToOpen);
        return;
    }
    const std::string& name = names_[static_cast<size_t>(list_->row(selected.front()))];
    std::string text;
    const StoreStatus status = ReadFormula(storePath_, name, text, access_);
    // When the record has gone since the list was filled, kNotFound passes and the dialog ends
    // with the name and an empty text, as ReadFormula clears text first. Other failures keep the
    // dialog open.
    if (status != StoreStatus::kOk && status != StoreStatus::kNotFound) {
        ShowMessage(this, std::string(StoreStatusText(status)));
        return;
    }
    // Set only after the read, so a failed attempt leaves the previous choice unchanged.
    chosenName_ = name;
    chosenText_ = text;
    accept();
}
