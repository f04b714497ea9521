#pragma once

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

// The "File" dialog over the user formula store: a name edit, the names in file order, and the
// buttons that save the editor text under a new name, open, rename, delete and reorder records.
// Every change is one complete load-change-write-close cycle on the store file; a change that
// does not reach the file is told to the user and leaves the list as it was.
//
// The open mode ends with OK and the chosen name and text; the save-as mode ("Save as ...") shows
// only the name edit, the list, the moves and "Save as", and ends with OK once the text is stored.
class CFormulaFileDlg : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Open, SaveAs };

    // Control ids, kept as the objects' names.
    static constexpr int kNameEditId = 1016;
    static constexpr int kListId = 1014;
    static constexpr int kSaveAsId = 1033;
    static constexpr int kOpenId = 1030;
    static constexpr int kRenameId = 1031;
    static constexpr int kDeleteId = 1032;
    static constexpr int kMoveUpId = 1011;
    static constexpr int kMoveDownId = 1012;

    // Told the new name when the user renames the record that is the current formula.
    using RenameCurrentHandler = std::function<void(const std::string& newName)>;

    // currentName: the record whose text is in the editor, empty when the editor text does not
    // come from this store; the open mode preselects it. textToSave: what the save-as mode stores.
    CFormulaFileDlg(QWidget* owner, Mode mode, std::string storePath, std::string currentName,
                    std::string textToSave = {}, RenameCurrentHandler onRenameCurrent = {});

    // After OK: the chosen (open) or new (save-as) name, and in the open mode its text.
    const std::string& ChosenName() const { return chosenName_; }
    const std::string& ChosenText() const { return chosenText_; }

    Mode DialogMode() const { return mode_; }
    QLineEdit* NameEdit() const { return nameEdit_; }
    QListWidget* List() const { return list_; }
    QPushButton* SaveAsButton() const { return saveAs_; }
    QPushButton* OpenButton() const { return open_; }
    QPushButton* RenameButton() const { return rename_; }
    QPushButton* DeleteButton() const { return delete_; }
    QToolButton* MoveUpButton() const { return moveUp_; }
    QToolButton* MoveDownButton() const { return moveDown_; }
    const std::vector<std::string>& Names() const { return names_; }

    // The button actions.
    void OpenSelected();
    void SaveUnderTypedName();
    void RenameSelected();
    void DeleteSelected();
    void MoveSelectedUp();
    void MoveSelectedDown();

private:
    void CreateControls();
    void PlaceControls();
    void ApplyMode();
    void FillList();
    void ShowNameOfSelection();
    void OnDoubleClick();
    int SelectedIndex() const;
    void Select(int index);
    // Swaps the entries index and index + 1 in the list, keeping the moved one selected.
    void SwapEntries(int index, int selectAfter);
    std::string TypedName() const;
    bool IsListed(const std::string& name, bool ignoreCase) const;

    void Tell(const std::string& text);
    bool AskYesNo(const std::string& text);

    Mode mode_;
    std::string storePath_;
    std::string currentName_;
    std::string textToSave_;
    RenameCurrentHandler onRenameCurrent_;
    std::string chosenName_;
    std::string chosenText_;
    std::vector<std::string> names_; // the list's entries, as bytes

    QLineEdit* nameEdit_ = nullptr;
    QListWidget* list_ = nullptr;
    QPushButton* saveAs_ = nullptr;
    QPushButton* open_ = nullptr;
    QPushButton* rename_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QToolButton* moveUp_ = nullptr;
    QToolButton* moveDown_ = nullptr;
};
