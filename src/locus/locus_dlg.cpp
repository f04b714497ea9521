/*
 * Shows each curve on its own tab page and all of them together on one more page, or a hint and a
 * Help button when there are none. BuildPages makes the pages from the curve list, LayoutControls
 * then places them, and ShowPage picks the visible one from the current tab and the check box. An
 * empty page list is what tells the layout and the painting that there are no curves. View options
 * changed on one page go to all pages and into the settings file, which also keeps the window
 * placement.
 */
#include "locus/locus_dlg.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <algorithm>
#include <string>

#include "help/help_topics.h"
#include "help/show_help.h"
#include "locus/locus_curve.h"
#include "locus/locus_view_settings.h"
#include "locus/locus_wnd.h"
#include "platform/window_placement_qt.h"
#include "store/main_settings.h"
#include "store/settings_file.h"
#include "store/settings_keys.h"
#include "store/user_folders.h"

// The tab control: the row of tabs with the panel frame under it. The pages are not its children
// but the dialog's, placed over its panel.
class CLocusTabControl : public QWidget {
public:
    explicit CLocusTabControl(QWidget* parent) : QWidget(parent), bar(new QTabBar(this)) {
        // paintEvent draws the panel frame, so the bar's own base line is turned off.
        bar->setDrawBase(false);
        bar->setExpanding(false);
    }

    QTabBar* Bar() const { return bar; }
    // The height of tab 0's header.
    int HeaderHeight() const { return bar->count() > 0 ? bar->tabRect(0).height() : 0; }
    // A control that stands at the right end of the row of tabs.
    void SetCorner(QWidget* widget) {
        corner = widget;
        PlaceRow();
    }

protected:
    void resizeEvent(QResizeEvent*) override { PlaceRow(); }

    void paintEvent(QPaintEvent*) override {
        QStyleOptionTabWidgetFrame option;
        option.initFrom(this);
        // The frame begins one pixel above the bottom of the tab headers, so that the two join. A
        // header 24 high puts its top at y = 23.
        option.rect = rect().adjusted(0, HeaderHeight() - 1, 0, 0);
        option.tabBarSize = bar->size();
        QPainter painter(this);
        style()->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter, this);
    }

private:
    // The bar gets the width that the corner widget and its gap leave, and the gap is split
    // between both sides of the widget. At width 400 with a corner widget 120 wide, the bar takes
    // 272 and the widget starts at 276, which leaves 4 pixels on either side.
    void PlaceRow() {
        const int cornerWidth = corner != nullptr ? corner->sizeHint().width() + kCornerGap : 0;
        bar->setGeometry(0, 0, std::max(0, width() - cornerWidth), bar->sizeHint().height());
        if (corner != nullptr) {
            const QSize hint = corner->sizeHint();
            // The taller of the two sets the row height, so the centring offset cannot become
            // negative.
            const int row = std::max(HeaderHeight(), hint.height());
            corner->setGeometry(width() - hint.width() - kCornerGap / 2, (row - hint.height()) / 2,
                                hint.width(), hint.height());
        }
    }

    static constexpr int kCornerGap = 8;
    QTabBar* bar;
    QWidget* corner = nullptr;
};

namespace {

constexpr char kNoCurvesText[] = "Please click button Help for assistance";
constexpr char kAllCurvesText[] = "All curves on one page";
constexpr int kTabMargin = 10;
constexpr int kPageMargin = 2;
constexpr int kFrameGrowth = 3;
// The line without curves stands this far above the middle of the dialog.
constexpr int kNoCurvesTextLift = 20;

// False when there is no settings path or the file does not open; callers then keep their defaults
// or store nothing.
bool OpenSettingsFile(CSettingsFile& file) {
    const std::string path = CurrentUserFolders().SettingsPath();
    return !path.empty() && file.Open(path);
}

} // namespace

CLocusDlg::CLocusDlg(QWidget* parent, const LocusCurveList& curves, int32_t labelPrecision)
    : QDialog(parent), precision(labelPrecision) {
    setWindowTitle(QStringLiteral("Locus"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    const QFontMetrics metrics(font());
    // Converts dialog units to pixels: a quarter of the average character width across, an eighth
    // of the font height down. Multiplying first keeps the fraction: 10 units at width 7 give 17,
    // while dividing first would give 10.
    resize(kDialogUnitsWide * metrics.averageCharWidth() / 4,
           kDialogUnitsHigh * metrics.height() / 8);

    tabControl = new CLocusTabControl(this);
    helpButton = new QPushButton(QStringLiteral("Help"), this);
    helpButton->adjustSize();
    connect(helpButton, &QPushButton::clicked, this, [this] { ShowHelp(this, kLocusHelpPage); });
    connect(tabControl->Bar(), &QTabBar::currentChanged, this, &CLocusDlg::ShowPage);
    // Must exist before BuildPages runs, because ShowPage and ShownPage read its state.
    allCurvesBox = new QCheckBox(QString::fromLatin1(kAllCurvesText), tabControl);
    tabControl->SetCorner(allCurvesBox);
    connect(allCurvesBox, &QCheckBox::toggled, this, &CLocusDlg::ShowAllCurves);

    // The stored placement overrides the default size set above. The controls are laid out last,
    // when the size and the tabs are known.
    ApplyStoredPlacement();
    BuildPages(curves);
    LayoutControls();
}

CLocusDlg::~CLocusDlg() = default;

QTabBar* CLocusDlg::Tabs() const {
    return tabControl->Bar();
}

QWidget* CLocusDlg::TabControl() const {
    return tabControl;
}

void CLocusDlg::ApplyStoredPlacement() {
    CSettingsFile file;
    WindowPlacement placement;
    if (OpenSettingsFile(file) && ReadLocusDialogPlacement(file, placement))
        ApplyPlacement(*this, placement);
}

void CLocusDlg::StorePlacement() const {
    CSettingsFile file;
    if (OpenSettingsFile(file))
        WriteLocusDialogPlacement(file, CapturePlacement(*this));
}

void CLocusDlg::BuildPages(const LocusCurveList& curves) {
    for (CLocusWnd* page : pages)
        delete page;
    pages.clear();
    delete allCurvesPage;
    allCurvesPage = nullptr;
    QTabBar* bar = tabControl->Bar();
    // Adding and removing tabs changes the current index, and the signal would call ShowPage while
    // tabs and pages do not match. The bar stays silent until this method returns.
    const QSignalBlocker quiet(bar);
    while (bar->count() > 0)
        bar->removeTab(0);
    // Without curves the control stays hidden and both the page list and allCurvesPage stay empty.
    tabControl->hide();
    if (curves.IsEmpty())
        return;
    tabControl->show();
    std::vector<const LocusCurve*> all;
    for (int32_t i = 0; i < curves.Count(); ++i) {
        const LocusCurve& curve = curves.At(i);
        auto* page = new CLocusWnd(this);
        // The sentence index is zero-based and the label counts from 1, so a polar curve of
        // sentence 2 reads "3: polar".
        bar->addTab(QString::number(curve.sentence + 1) + QStringLiteral(": ") +
                    QLatin1String(LocusKindWord(curve.kind)));
        page->SetCurve(&curve, i + 1, precision);
        pages.push_back(page);
        all.push_back(&curve);
    }
    allCurvesPage = new CLocusWnd(this);
    allCurvesPage->SetCurves(std::move(all), precision);
    allCurvesPage->hide();
    for (CLocusWnd* page : pages)
        connect(page, &CLocusWnd::viewOptionsChanged, this,
                [this](bool equal, bool grid) { ApplyViewOptions(equal, grid, true); });
    connect(allCurvesPage, &CLocusWnd::viewOptionsChanged, this,
            [this](bool equal, bool grid) { ApplyViewOptions(equal, grid, true); });
    CSettingsFile file;
    const LocusViewSettings stored =
        OpenSettingsFile(file) ? ReadLocusViewSettings(file) : LocusViewSettings{};
    // Not stored, since these values were just read from the file or are the defaults.
    ApplyViewOptions(stored.equalScale, stored.grid, false);
    bar->setCurrentIndex(0);
    // Called directly because the blocked bar does not report its new index.
    ShowPage(0);
}

void CLocusDlg::ShowCurves(const LocusCurveList& curves) {
    BuildPages(curves);
    // New pages have no geometry yet, and the header height depends on the new tabs.
    LayoutControls();
    update();
}

// While the check box is on, the index is ignored and every single page is hidden. The page that
// ends up shown gets the focus, so that it receives the keys.
void CLocusDlg::ShowPage(int index) {
    const bool all = allCurvesBox->isChecked();
    for (size_t i = 0; i < pages.size(); ++i)
        pages[i]->setVisible(!all && static_cast<int>(i) == index);
    if (allCurvesPage != nullptr)
        allCurvesPage->setVisible(all);
    if (CLocusWnd* shown = ShownPage())
        shown->setFocus();
}

// Tab i belongs to pages[i], since BuildPages adds them in pairs. The result is null when there is
// no page to show.
CLocusWnd* CLocusDlg::ShownPage() const {
    if (allCurvesBox->isChecked())
        return allCurvesPage;
    const int index = tabControl->Bar()->currentIndex();
    if (index < 0 || static_cast<size_t>(index) >= pages.size())
        return nullptr;
    return pages[static_cast<size_t>(index)];
}

void CLocusDlg::ShowAllCurves(bool all) {
    // The disabled bar keeps its current tab, so clearing the box returns to the page shown
    // before.
    tabControl->Bar()->setEnabled(!all);
    ShowPage(tabControl->Bar()->currentIndex());
}

// Equal scale and the grid hold for every page; a change the user made is kept in the settings.
void CLocusDlg::ApplyViewOptions(bool equalScale, bool grid, bool store) {
    for (CLocusWnd* page : pages) {
        page->SetEqualScale(equalScale);
        page->SetGrid(grid);
    }
    if (allCurvesPage != nullptr) {
        allCurvesPage->SetEqualScale(equalScale);
        allCurvesPage->SetGrid(grid);
    }
    CSettingsFile file;
    // The file is opened only when the change is to be stored.
    if (store && OpenSettingsFile(file))
        WriteLocusViewSettings(file, {equalScale, grid});
}

void CLocusDlg::LayoutControls() {
    // Resize events lead here too, so the controls are checked before use.
    if (helpButton == nullptr || tabControl == nullptr)
        return;
    const QSize button = helpButton->size();
    helpButton->move((width() - button.width()) / 2, height() / 2);
    if (pages.empty()) {
        helpButton->show();
        // Puts the whole control beyond the upper left corner, outside the dialog's area.
        tabControl->move(-tabControl->width() - width(), -tabControl->height() - height());
        update();
        return;
    }
    helpButton->hide();
    const QRect tabs = rect().adjusted(kTabMargin, kTabMargin, -kTabMargin, -kTabMargin);
    tabControl->setGeometry(tabs);
    // In a dialog of 400 by 300 with headers 24 high, the tab control is 380 by 280 at (10, 10)
    // and the page 376 by 250 at (12, 38). Hidden pages get the same place, so switching tabs
    // needs no new layout.
    const QRect page = tabs.adjusted(0, tabControl->HeaderHeight() + 2, 0, 0)
                           .adjusted(kPageMargin, kPageMargin, -kPageMargin, -kPageMargin);
    for (CLocusWnd* each : pages)
        each->setGeometry(page);
    if (allCurvesPage != nullptr)
        allCurvesPage->setGeometry(page);
    update();
}

void CLocusDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (pages.empty()) {
        const QString text = QString::fromLatin1(kNoCurvesText);
        const QFontMetrics metrics(font());
        const int textWidth = metrics.horizontalAdvance(text);
        // The bottom of the line, not its top, stands at the lift above the middle: at height 300
        // and font height 16, top is 114 and the line ends at 130. drawText takes the baseline,
        // hence the added ascent.
        const int top = height() / 2 - kNoCurvesTextLift - metrics.height();
        painter.setBackgroundMode(Qt::TransparentMode);
        painter.drawText((width() - textWidth) / 2, top + metrics.ascent(), text);
        return;
    }
    // Two nested edges are drawn just outside the tab control, where no child widget covers the
    // dialog.
    const QRect outer =
        tabControl->geometry().adjusted(-kFrameGrowth, -kFrameGrowth, kFrameGrowth, kFrameGrowth);
    std::vector<PlotPolyline> frame;
    // x plus width is one more than QRect::right() would give, and likewise for the bottom.
    const int right = outer.x() + outer.width();
    const int bottom = outer.y() + outer.height();
    AppendRect3d(frame, outer.x(), outer.y(), right, bottom, PlotInk::Black, PlotInk::White);
    AppendRect3d(frame, outer.x() + 1, outer.y() + 1, right - 1, bottom - 1, PlotInk::ButtonShadow,
                 PlotInk::Light3d);
    PaintPlotLines(painter, frame, PagePalette());
}

void CLocusDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    LayoutControls();
}

// Closing from the title bar keeps the placement; Enter and Escape end the dialog without it.
void CLocusDlg::closeEvent(QCloseEvent* event) {
    StorePlacement();
    QDialog::closeEvent(event);
}

void CLocusDlg::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The Enter key of the number pad carries the keypad modifier; without removing it that key
    // would not count as plain Enter. Enter with Ctrl, Shift or Alt goes on to QDialog.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::NoModifier) {
        // LayoutControls shows Help only when there are no curves, so with curves plain Enter
        // accepts the dialog.
        if (helpButton->isVisible() && helpButton->hasFocus()) {
            helpButton->click();
        } else {
            accept();
        }
        return;
    }
    QDialog::keyPressEvent(event);
}
