#include "locus/locus_dlg.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <string>

#include "help/help_topics.h"
#include "help/show_help.h"
#include "locus/locus_curve.h"
#include "locus/locus_wnd.h"
#include "platform/exe_dir.h"
#include "platform/window_placement_qt.h"
#include "store/main_settings.h"
#include "store/settings_file.h"
#include "store/settings_keys.h"

// The tab control: the row of tabs with the panel frame under it. The pages are not its children
// but the dialog's, placed over its panel.
class CLocusTabControl : public QWidget {
public:
    explicit CLocusTabControl(QWidget* parent) : QWidget(parent), bar(new QTabBar(this)) {
        bar->setDrawBase(false);
        bar->setExpanding(false);
    }

    QTabBar* Bar() const { return bar; }
    // The height of tab 0's header.
    int HeaderHeight() const { return bar->count() > 0 ? bar->tabRect(0).height() : 0; }

protected:
    void resizeEvent(QResizeEvent*) override {
        bar->setGeometry(0, 0, width(), bar->sizeHint().height());
    }

    void paintEvent(QPaintEvent*) override {
        QStyleOptionTabWidgetFrame option;
        option.initFrom(this);
        option.rect = rect().adjusted(0, HeaderHeight() - 1, 0, 0);
        option.tabBarSize = bar->size();
        QPainter painter(this);
        style()->drawPrimitive(QStyle::PE_FrameTabWidget, &option, &painter, this);
    }

private:
    QTabBar* bar;
};

namespace {

constexpr char kNoCurvesText[] = "Please click button Help for assistance";
constexpr int kTabMargin = 10;
constexpr int kPageMargin = 2;
constexpr int kFrameGrowth = 3;
// The line without curves stands this far above the middle of the dialog.
constexpr int kNoCurvesTextLift = 20;

bool OpenSettingsFile(CSettingsFile& file) {
    const std::string path = BelowExecutable(kSettingsRelativePath);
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
    resize(kDialogUnitsWide * metrics.averageCharWidth() / 4,
           kDialogUnitsHigh * metrics.height() / 8);

    tabControl = new CLocusTabControl(this);
    helpButton = new QPushButton(QStringLiteral("Help"), this);
    helpButton->adjustSize();
    connect(helpButton, &QPushButton::clicked, this, [this] { ShowHelp(this, kLocusHelpPage); });
    connect(tabControl->Bar(), &QTabBar::currentChanged, this, &CLocusDlg::ShowPage);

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
    QTabBar* bar = tabControl->Bar();
    const QSignalBlocker quiet(bar);
    while (bar->count() > 0)
        bar->removeTab(0);
    tabControl->hide();
    if (curves.IsEmpty())
        return;
    tabControl->show();
    for (int32_t i = 0; i < curves.Count(); ++i) {
        const LocusCurve& curve = curves.At(i);
        auto* page = new CLocusWnd(this);
        bar->addTab(QString::number(curve.sentence + 1) + QStringLiteral(": ") +
                    QLatin1String(LocusKindWord(curve.kind)));
        page->SetCurve(&curve, i + 1, precision);
        pages.push_back(page);
    }
    bar->setCurrentIndex(0);
    ShowPage(0);
}

void CLocusDlg::ShowCurves(const LocusCurveList& curves) {
    BuildPages(curves);
    LayoutControls();
    update();
}

void CLocusDlg::ShowPage(int index) {
    for (size_t i = 0; i < pages.size(); ++i)
        pages[i]->setVisible(static_cast<int>(i) == index);
}

void CLocusDlg::LayoutControls() {
    if (helpButton == nullptr || tabControl == nullptr)
        return;
    const QSize button = helpButton->size();
    helpButton->move((width() - button.width()) / 2, height() / 2);
    if (pages.empty()) {
        helpButton->show();
        tabControl->move(-tabControl->width() - width(), -tabControl->height() - height());
        update();
        return;
    }
    helpButton->hide();
    const QRect tabs = rect().adjusted(kTabMargin, kTabMargin, -kTabMargin, -kTabMargin);
    tabControl->setGeometry(tabs);
    const QRect page = tabs.adjusted(0, tabControl->HeaderHeight() + 2, 0, 0)
                           .adjusted(kPageMargin, kPageMargin, -kPageMargin, -kPageMargin);
    for (CLocusWnd* each : pages)
        each->setGeometry(page);
    update();
}

void CLocusDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (pages.empty()) {
        const QString text = QString::fromLatin1(kNoCurvesText);
        const QFontMetrics metrics(font());
        const int textWidth = metrics.horizontalAdvance(text);
        const int top = height() / 2 - kNoCurvesTextLift - metrics.height();
        painter.setBackgroundMode(Qt::TransparentMode);
        painter.drawText((width() - textWidth) / 2, top + metrics.ascent(), text);
        return;
    }
    const QRect outer =
        tabControl->geometry().adjusted(-kFrameGrowth, -kFrameGrowth, kFrameGrowth, kFrameGrowth);
    std::vector<PlotPolyline> frame;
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
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::NoModifier) {
        if (helpButton->isVisible() && helpButton->hasFocus()) {
            helpButton->click();
        } else {
            accept();
        }
        return;
    }
    QDialog::keyPressEvent(event);
}
