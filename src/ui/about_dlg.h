#pragma once

#include <QDialog>

class QLabel;

// "About Quantora": the program's icon, name and version and what it is, with an OK button.
class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* owner);

    QLabel* VersionLabel() const { return version; }

private:
    QLabel* version;
};
