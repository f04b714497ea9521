#pragma once

#include <QDialog>
#include <cstdint>
#include <vector>

class CLocusTabControl;
class CLocusWnd;
class LocusCurveList;
class QCheckBox;
class QPushButton;
class QTabBar;

// The curves of the last calculation, one tab per curve, each drawn by its own page; without
// curves only a Help button and a line pointing to it. Beside the tabs, "All curves on one page"
// shows every curve on one further page instead. The dialog keeps its placement in the settings
// file when it is closed from its title bar, and the pages' equal scale and grid whenever they
// change.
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
    QCheckBox* AllCurvesBox() const { return allCurvesBox; }
    // The page of all curves, shown instead of the tabs' pages while the box is checked.
    CLocusWnd* AllCurvesPage() const { return allCurvesPage; }
    // The page on view: the selected tab's or the page of all curves.
    CLocusWnd* ShownPage() const;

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
    void ShowAllCurves(bool all);
    void ApplyViewOptions(bool equalScale, bool grid, bool store);
    void LayoutControls();

    const int32_t precision;
    QPushButton* helpButton = nullptr;
    CLocusTabControl* tabControl = nullptr;
    std::vector<CLocusWnd*> pages;
    QCheckBox* allCurvesBox = nullptr;
    CLocusWnd* allCurvesPage = nullptr;
};
