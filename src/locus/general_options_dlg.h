#pragma once

#include <QDialog>

struct CalcSettings;
class QComboBox;
class QPushButton;

// The "Options" dialog: how finely locus curves are thinned before they are drawn. Item k of the
// list thins at k + 1 pixels; "Apply" stores the choice in the settings, which the next
// calculation's curves use. Enter does nothing, Escape leaves the settings unchanged.
class CGeneralOptionsDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kFinenessCount = 20;

    CGeneralOptionsDlg(QWidget* parent, CalcSettings& settings);

    QComboBox* FinenessCombo() const { return fineness; }
    QPushButton* ApplyButton() const { return apply; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Apply();

    CalcSettings& settings;
    QComboBox* fineness = nullptr;
    QPushButton* apply = nullptr;
};
