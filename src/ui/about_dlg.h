#pragma once

#include <QDialog>

class QLabel;

// "About Quantora": the program's icon, name and version, what it is, its licence and where this
// run keeps its files, with an OK button.
class CAboutDlg : public QDialog {
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* owner);

    QLabel* VersionLabel() const { return version; }
    QLabel* FilesLabel() const { return files; }

private:
    QLabel* version;
    QLabel* files;
};
