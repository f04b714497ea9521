#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <functional>

#include "app/app_test_support.h"
#include "app/main_dlg.h"
#include "help/help_viewer.h"
#include "locus/locus_curve.h"
#include "locus/locus_dlg.h"
#include "locus/locus_wnd.h"
#include "locus/plot_view.h"
#include "output/calculate_text.h"
#include "ui/icon_menu.h"
#include "ui/main_commands.h"

namespace {

// The curves of one calculation of `text`, in a list of their own.
void CalculateCurves(const std::string& text, LocusCurveList& curves) {
    CalcSettings settings;
    settings.locusCurves = &curves;
    CalculationOutput output;
    QCOMPARE(CalculateText(text, settings, output), CalculationStatus::Calculated);
    QVERIFY2(!output.hasDiagnostic, output.resultText.c_str());
}

const char kThreeCurves[] = "locus_xy(x, 0, 2, 100, x^2); b = 1;"
                            "locus_polar(t, 0, pi/2, 10, 1); locus_parametric(t, 0, 1, 10, t, -t);";

// Runs `inspect` on the modal dialog that the next call opens, then ends that dialog.
void WhenModalOpens(QObject* context, std::function<void(QWidget*)> inspect) {
    QTimer::singleShot(0, context, [inspect] {
        QWidget* modal = QApplication::activeModalWidget();
        inspect(modal);
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
    });
}

int CountDark(const QImage& image, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += qGray(image.pixel(x, y)) < 100;
    }
    return count;
}

} // namespace

class LocusDlgTest : public QObject {
    Q_OBJECT

private slots:
    // Before any curve: only the centred Help button, and above the middle the line that points
    // to it.
    void withoutCurvesOnlyHelpIsShown() {
        ProgramFolder folder;
        const LocusCurveList none;
        CLocusDlg dialog(nullptr, none, 2);
        dialog.resize(400, 300);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Locus"));
        QVERIFY(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
        QVERIFY(dialog.Pages().empty());
        QVERIFY(!dialog.TabControl()->isVisible());
        QVERIFY(dialog.HelpButton()->isVisible());
        const QRect help = dialog.HelpButton()->geometry();
        QCOMPARE(help.top(), 150);
        QCOMPARE(help.left(), (400 - help.width()) / 2);

        const QImage image = dialog.grab().toImage();
        const int textHeight = dialog.fontMetrics().height();
        const QRect line(0, 150 - 20 - textHeight, 400, textHeight);
        QVERIFY(CountDark(image, line) > 0);
        QCOMPARE(CountDark(image, QRect(0, 0, 400, line.top())), 0);
        QCOMPARE(CountDark(image, QRect(0, line.bottom() + 1, 400, 148 - line.bottom())), 0);
        // centred: as much room left of the text as right of it
        int first = 400, last = -1;
        for (int x = 0; x < 400; ++x) {
            if (CountDark(image, QRect(x, line.top(), 1, textHeight)) > 0) {
                first = std::min(first, x);
                last = x;
            }
        }
        QVERIFY(std::abs(first - (399 - last)) <= 3);

        QTest::mouseClick(dialog.HelpButton(), Qt::LeftButton);
        QVERIFY(ActiveHelpViewer() != nullptr);
        QVERIFY(QString::fromStdString(ActiveHelpViewer()->CurrentAddress())
                    .endsWith(QStringLiteral("::/html/function/variable/locus.htm")));
        ActiveHelpViewer()->close();
    }

    // One page per curve in list order, labelled by sentence and kind, laid over the tab
    // control's panel inside a double frame; a tab shows its page alone.
    void pagesFollowTheCurves() {
        ProgramFolder folder;
        LocusCurveList curves;
        CalculateCurves(kThreeCurves, curves);
        CLocusDlg dialog(nullptr, curves, 3);
        dialog.resize(500, 400);
        dialog.show();
        QTabBar* tabs = dialog.Tabs();
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(0), QStringLiteral("1: xy"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("3: polar"));
        QCOMPARE(tabs->tabText(2), QStringLiteral("4: param"));
        QCOMPARE(dialog.Pages().size(), size_t(3));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(dialog.Pages()[size_t(i)]->Curve(), &curves.At(i));
            QCOMPARE(dialog.Pages()[size_t(i)]->Precision(), 3);
        }
        QVERIFY(!dialog.HelpButton()->isVisible());
        QVERIFY(dialog.Pages()[0]->isVisible());
        QVERIFY(!dialog.Pages()[1]->isVisible() && !dialog.Pages()[2]->isVisible());

        const QRect control(10, 10, 480, 380);
        QCOMPARE(dialog.TabControl()->geometry(), control);
        const int header = tabs->tabRect(0).height();
        const QRect page(12, 10 + header + 2 + 2, 476, 380 - header - 2 - 4);
        for (CLocusWnd* each : dialog.Pages())
            QCOMPARE(each->geometry(), page);

        tabs->setCurrentIndex(2);
        QVERIFY(dialog.Pages()[2]->isVisible());
        QVERIFY(!dialog.Pages()[0]->isVisible() && !dialog.Pages()[1]->isVisible());

        // the outer ring of the double frame, 3 pixels around the tab control
        const QImage image = dialog.grab().toImage();
        QCOMPARE(QColor(image.pixel(7, 100)), QColor(Qt::black));
        QCOMPARE(QColor(image.pixel(100, 7)), QColor(Qt::black));
        QCOMPARE(QColor(image.pixel(492, 100)), QColor(Qt::white));
        QCOMPARE(QColor(image.pixel(100, 392)), QColor(Qt::white));
        QCOMPARE(image.pixel(8, 100), QGuiApplication::palette().color(QPalette::Dark).rgb());

        // pages rescale with the dialog
        dialog.resize(600, 450);
        QCOMPARE(dialog.TabControl()->geometry(), QRect(10, 10, 580, 430));
        QCOMPARE(dialog.Pages()[2]->width(), 576);
    }

    // The placement is kept when the dialog is closed from its title bar and comes back with the
    // next dialog; Enter and Escape end the dialog without keeping it.
    void placementIsKeptOnCloseOnly() {
        ProgramFolder folder;
        folder.Write("Setting/Quantora.set", SettingsWithKeys({}));
        LocusCurveList curves;
        CalculateCurves(kThreeCurves, curves);
        {
            CLocusDlg dialog(nullptr, curves, 2);
            dialog.setGeometry(60, 70, 420, 300);
            dialog.show();
            QTest::keyClick(&dialog, Qt::Key_Return);
            QVERIFY(!dialog.isVisible());
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        {
            CLocusDlg dialog(nullptr, curves, 2);
            dialog.show();
            QTest::keyClick(&dialog, Qt::Key_Escape);
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
        }
        QCOMPARE(KeyValue(folder.Read("Setting/Quantora.set"), "KEY_DLGLOCUSPLACE"),
                 std::string("<missing>"));
        {
            CLocusDlg dialog(nullptr, curves, 2);
            dialog.setGeometry(60, 70, 420, 300);
            dialog.show();
            QVERIFY(dialog.close());
        }
        QCOMPARE(KeyValue(folder.Read("Setting/Quantora.set"), "KEY_DLGLOCUSPLACE"),
                 std::string("1/0/60/70/480/370/-1/-1/-1/-1/"));
        CLocusDlg again(nullptr, curves, 2);
        QCOMPARE(again.geometry(), QRect(60, 70, 420, 300));
        QCOMPARE(again.TabControl()->geometry(), QRect(10, 10, 400, 280));
    }

    // "All curves on one page", beside the tabs, shows one page of every curve instead of the
    // selected tab's page; unchecked, the tab's page comes back.
    void allCurvesOnOnePage() {
        ProgramFolder folder;
        LocusCurveList curves;
        CalculateCurves(kThreeCurves, curves);
        CLocusDlg dialog(nullptr, curves, 2);
        dialog.resize(500, 400);
        dialog.show();
        QCheckBox* box = dialog.AllCurvesBox();
        QCOMPARE(box->text(), QStringLiteral("All curves on one page"));
        QVERIFY(box->isVisible() && !box->isChecked());
        QVERIFY(box->geometry().left() > dialog.Tabs()->tabRect(2).right()); // beside the tabs
        QVERIFY(!dialog.AllCurvesPage()->isVisible());
        box->click();
        CLocusWnd* all = dialog.AllCurvesPage();
        QVERIFY(all->isVisible());
        QCOMPARE(dialog.ShownPage(), all);
        for (CLocusWnd* page : dialog.Pages())
            QVERIFY(!page->isVisible());
        QCOMPARE(all->Curves().size(), size_t(3));
        QCOMPARE(all->geometry(), dialog.Pages()[0]->geometry());
        // the legend names each sentence
        const QImage image = all->grab().toImage();
        QVERIFY(CountDark(image, QRect(all->width() / 2, 30, all->width() / 2 - 30, 60)) > 0);
        box->click();
        QVERIFY(!all->isVisible());
        QVERIFY(dialog.Pages()[0]->isVisible());

        // the shown page takes the keys it zooms with; Escape still ends the dialog
        QTest::keyClick(dialog.Pages()[0], Qt::Key_Plus);
        QVERIFY(!dialog.Pages()[0]->View().fitted);
        QTest::keyClick(dialog.Pages()[0], Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
    }

    // Equal scale and the grid, switched on one page, hold for all pages, reach the settings
    // file at once and come back with the next dialog.
    void viewOptionsAreSharedAndKept() {
        ProgramFolder folder;
        folder.Write("Setting/Quantora.set", SettingsWithKeys({}));
        LocusCurveList curves;
        CalculateCurves(kThreeCurves, curves);
        {
            CLocusDlg dialog(nullptr, curves, 2);
            QVERIFY(!dialog.Pages()[1]->EqualScale() && !dialog.Pages()[1]->Grid());
            QVERIFY(dialog.Pages()[0]->RunPageCommand(CLocusWnd::kEqualScaleCommand));
            for (CLocusWnd* page : dialog.Pages())
                QVERIFY(page->EqualScale() && !page->Grid());
            QVERIFY(dialog.AllCurvesPage()->EqualScale());
            QCOMPARE(KeyValue(folder.Read("Setting/Quantora.set"), "KEY_LOCUSEQUAL"),
                     std::string("1"));
            QVERIFY(dialog.Pages()[2]->RunPageCommand(CLocusWnd::kGridCommand));
            QVERIFY(dialog.Pages()[0]->Grid());
        }
        const std::string stored = folder.Read("Setting/Quantora.set");
        QCOMPARE(KeyValue(stored, "KEY_LOCUSGRID"), std::string("1"));
        CLocusDlg again(nullptr, curves, 2);
        QVERIFY(again.Pages()[1]->EqualScale() && again.Pages()[1]->Grid());
        QVERIFY(again.AllCurvesPage()->Grid());
    }

    // View > Locus opens the dialog on the last calculation's curves with the precision typed in
    // the main window; text that is no number gives 0.
    void mainWindowOpensTheLocusDialog() {
        ProgramFolder folder;
        CMainDlg main;
        QVERIFY(main.Popup(CMenuBar::kView)->FindItem(MainCommand::Locus) != nullptr);
        g_locusCurveList.Clear();
        CalculateCurves(kThreeCurves, g_locusCurveList);
        for (const auto& [typed, precision] :
             {std::pair{"5", 5}, std::pair{"abc", 0}, std::pair{"12x", 12}}) {
            main.PrecisionEdit()->setText(QString::fromLatin1(typed));
            CLocusDlg* opened = nullptr;
            WhenModalOpens(this, [&](QWidget* modal) {
                opened = qobject_cast<CLocusDlg*>(modal);
                QVERIFY(opened != nullptr);
                QCOMPARE(opened->parentWidget(), &main);
                QCOMPARE(opened->Precision(), precision);
                QCOMPARE(opened->Pages().size(), size_t(3));
            });
            main.DispatchCommand(MainCommand::Locus);
            QVERIFY(opened != nullptr);
        }
        g_locusCurveList.Clear();
        main.reject();
    }
};

QTEST_MAIN(LocusDlgTest)
#include "locus_dlg_test.moc"
