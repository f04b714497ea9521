#pragma once

#include <QDialog>

#include <string>
#include <vector>

#include "store/calc_file_state.h"

class QListWidget;
class QPushButton;

// The "Sample files" dialog: the names of the sample store in file order; "Open" or a double
// click ends it with OK and the chosen name and its text.
class CSampleFilesDlg : public QDialog {
    Q_OBJECT
public:
    // Control ids, kept as the objects' names.
    static constexpr int kListId = 1014;
    static constexpr int kOpenId = 1030;

    // A read-only store is only read, never written back.
    CSampleFilesDlg(QWidget* owner, std::string storePath,
                    StoreAccess access = StoreAccess::kReadWrite);

    const std::string& ChosenName() const { return chosenName_; }
    const std::string& ChosenText() const { return chosenText_; }

    QListWidget* List() const { return list_; }
    QPushButton* OpenButton() const { return open_; }
    const std::vector<std::string>& Names() const { return names_; }

    void OpenSelected();

private:
    void CreateControls();
    void FillList();

    std::string storePath_;
    StoreAccess access_;
    std::string chosenName_;
    std::string chosenText_;
    std::vector<std::string> names_;

    QListWidget* list_ = nullptr;
    QPushButton* open_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
