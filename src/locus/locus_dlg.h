#pragma once

#include <QDialog>
#include <cstdint>
#include <vector>

class CLocusTabControl;
class CLocusWnd;
class LocusCurveList;
class QPushButton;
class QTabBar;

// The curves of the last calculation, one tab per curve, each drawn by its own page; without
// curves only a Help button and a line pointing to it. The dialog keeps its placement in the
// settings file when it is closed from its title bar.
class CLocusDlg : public QDialog {
    Q_OBJECT

public:
    static constexpr int kDialogUnitsWide = 300;
    static constexpr int kDialogUnitsHigh = 185;

    // The curves must stay unchanged while the dialog lives; labels get `precision` decimals.
    CLocusDlg(QWidget* parent, const LocusCurveList& curves, int32_t precision);
    ~CLocusDlg() override;

    // Shows another list of curves, which must then stay unchanged while the dialog lives.
    void ShowCurves(const LocusCurveList& curves);

    int32_t Precision() const { return precision; }
    const std::vector<CLocusWnd*>& Pages() const { return pages; }
    QTabBar* Tabs() const;
    QWidget* TabControl() const;
    QPushButton* HelpButton() const { return helpButton; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ApplyStoredPlacement();
    void StorePlacement() const;
    void BuildPages(const LocusCurveList& curves);
    void ShowPage(int index);
    void LayoutControls();

    const int32_t precision;
    QPushButton* helpButton = nullptr;
    CLocusTabControl* tabControl = nullptr;
    std::vector<CLocusWnd*> pages;
};
