/*
 * Puts formula text into the main dialog, calculates, and compares the output pane with what the
 * command-line calculator writes for the same text. An Options value describes one run:
 * SetControls applies it to the dialog's controls and CalculatorArguments turns it into switches,
 * so an option has to be handled in both to be compared at all. The other tests take the same
 * dialog through empty and blank text, a calculation that throws, precision and word limits, and a
 * long run that is stopped by a key. Each test makes a ProgramFolder before its dialog and reads
 * the messages shown from it.
 */
#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>

#include "app/main_dlg.h"
#include "app_test_support.h"
#include "editor/formula_edit.h"
#include "editor/formula_view.h"
#include "ui/output_view.h"

namespace {

// An unreadable file gives an empty string, which the data function below turns into a failure.
// The file is opened without text mode, so its line endings arrive as they are stored.
std::string TourText() {
    QFile file(QStringLiteral(QUANTORA_TEST_DATA "/../../examples/tour.qf"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QByteArray bytes = file.readAll();
    // The explicit length keeps a zero byte in the file from cutting the text short.
    return std::string(bytes.constData(), size_t(bytes.size()));
}

std::string WithoutCarriageReturns(std::string text) {
    std::erase(text, '\r');
    return text;
}

// The data rows fill this by position, as in Options{16, "5", false, true, true, false}, so the
// order of the fields is part of every such row. Swapping two of the bools would still compile and
// quietly change the runs.
struct Options {
    int bits = 32;
    QString precision = QStringLiteral("2");
    bool sign = true;
    bool positionLine = false;
    bool formulaBreak = false;
    bool breakText = true;
};

} // namespace

// The macro specialises a Qt template and has to stand at global scope, which is why the unnamed
// namespace is closed before it and opened again after it. Without it Options could not be a test
// column.
Q_DECLARE_METATYPE(Options)

namespace {

void SetControls(CMainDlg& dialog, const Options& options) {
    // Index 0 of the list stands for 2 bits, so 32 bits is index 30 and 53 bits is index 51.
    dialog.SystemBitsCombo()->setCurrentIndex(options.bits - 2);
    dialog.PrecisionEdit()->setText(options.precision);
    dialog.ShowSignBox()->setChecked(options.sign);
    dialog.PositionLineBox()->setChecked(options.positionLine);
    dialog.FormulaBreakBox()->setChecked(options.formulaBreak);
    dialog.BreakTextBox()->setChecked(options.breakText);
}

// The sign switch is passed both ways, the others only when they differ from the defaults in
// Options. Options{} gives --bits 32 --precision 2 --sign; the 16-bit row gives --bits 16
// --precision 5 --no-sign --position-line --formula-break --no-break-text.
QStringList CalculatorArguments(const Options& options) {
    QStringList arguments = {QStringLiteral("--bits"), QString::number(options.bits),
                             QStringLiteral("--precision"), options.precision,
                             options.sign ? QStringLiteral("--sign") : QStringLiteral("--no-sign")};
    if (options.positionLine) {
        arguments << QStringLiteral("--position-line");
    }
    if (options.formulaBreak) {
        arguments << QStringLiteral("--formula-break");
    }
    if (!options.breakText) {
        arguments << QStringLiteral("--no-break-text");
    }
    return arguments;
}

// A sum of twenty million terms: long enough to be stopped while it runs.
const char kLongRun[] = "define: f = sin(x) * cos(x);\ns = series(x, 1, 1, 20000000, f);\n"
                        "after = 1 + 1;\n";

} // namespace

class CalculateTest : public QObject {
    Q_OBJECT

private slots:
    // The pane shows exactly what quantora-calc writes for the same text and options.
    void paneEqualsTheCommandLineCalculator_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<Options>("options");
        std::string tour = TourText();
        // Stops before a row is added, as rows with an empty text would not test the tour.
        QVERIFY(!tour.empty());
        QByteArray tourBytes(tour.data(), qsizetype(tour.size()));
        QTest::newRow("tour, defaults") << tourBytes << Options{};
        QTest::newRow("tour, 16 bits, ruler, breaks, no sign")
            << tourBytes << Options{16, QStringLiteral("5"), false, true, true, false};
        QTest::newRow("tour, 53 bits, precision 40")
            << tourBytes << Options{53, QStringLiteral("40"), true, false, false, true};
        QTest::newRow("tour, 2 bits, precision 0")
            << tourBytes << Options{2, QStringLiteral("0"), true, true, false, true};
        QTest::newRow("front-end diagnostic") << QByteArray("a = 1;\nfoo: b = 2;\n") << Options{};
        QTest::newRow("line break only") << QByteArray("\n") << Options{};
        QTest::newRow("carriage returns")
            << QByteArray("a = 2;\r\nhex: b = a * 8;\r\n")
            << Options{8, QStringLiteral("3"), true, true, false, true};
    }
    void paneEqualsTheCommandLineCalculator() {
        QFETCH(QByteArray, text);
        QFETCH(Options, options);
        ProgramFolder folder;
        CMainDlg dialog;
        std::string formula(text.constData(), size_t(text.size()));
        dialog.Editor()->SetText(formula);
        SetControls(dialog, options);
        dialog.Calculate();
        // the editor drops carriage returns; the calculator gets the text the editor holds
        std::string expected =
            RunCalculator(dialog.Editor()->GetText(), CalculatorArguments(options));
        // If the calculator failed to run and returned nothing, an empty pane would match it. Only
        // the row with a single line break may have no output.
        QVERIFY(!expected.empty() || formula == "\n");
        // The dialog keeps the ruler and the results apart, while the calculator writes both as
        // one text with the ruler first.
        QCOMPARE(dialog.RulerText() + dialog.ResultText(), expected);
        // The pane holds no carriage returns, so they are removed from the expected text here,
        // though the comparison above keeps them.
        QCOMPARE(dialog.Output()->Bytes(), WithoutCarriageReturns(expected));
        QVERIFY(folder.messages.empty());
        QVERIFY(!dialog.Progress()->isVisible());
        dialog.reject();
    }

    void emptyTextAsksForFormulasAndKeepsTheOutput() {
        ProgramFolder folder;
        CMainDlg dialog;
        dialog.Editor()->SetText("a = 1;");
        dialog.Calculate();
        // A copy of the first output, to compare with after the second Calculate. The single
        // message counted below also shows that the first run raised none.
        const std::string shown = dialog.Output()->Bytes();
        QVERIFY(!shown.empty());
        dialog.Editor()->SetText("");
        dialog.Calculate();
        QCOMPARE(folder.messages.size(), size_t(1));
        QCOMPARE(folder.messages[0].title, std::string("Message"));
        QCOMPARE(folder.messages[0].text, std::string("Please input formulas for calculation."));
        QCOMPARE(folder.messages[0].buttons, MessageButtons::Ok);
        QCOMPARE(dialog.Output()->Bytes(), shown);
    }

    // Memory that runs out in the calculation: a message, no half result, the text kept, and the
    // next calculation runs as usual.
    void runningOutOfMemoryShowsAMessageAndKeepsTheText() {
        ProgramFolder folder;
        CMainDlg dialog;
        dialog.Editor()->SetText("a = 1;");
        dialog.Calculate();
        dialog.Editor()->SetText("b = 2;");
        dialog.SetCalculationFunction(
            [](std::string_view, const CalcSettings&, CalculationOutput& output) {
                output.resultText = "half";
                throw std::bad_alloc();
                return CalculationStatus::Calculated;
            });
        dialog.Calculate();
        QCOMPARE(folder.messages.size(), size_t(1));
        QCOMPARE(folder.messages[0].text, std::string("The calculation needed more memory than "
                                                      "there is and was abandoned."));
        // Neither "half" nor the result of the earlier "a = 1;" may be left.
        QCOMPARE(dialog.ResultText(), std::string());
        QCOMPARE(dialog.Editor()->GetText(), std::string("b = 2;"));
        QVERIFY(!dialog.Progress()->isVisible());
        dialog.SetCalculationFunction(CalculateText);
        dialog.Calculate();
        // No switches are passed, so this also holds the dialog's starting options to the
        // calculator's defaults.
        QCOMPARE(dialog.ResultText(), RunCalculator("b = 2;", {}));
    }

    void blanksAreNotAnEmptyText() {
        ProgramFolder folder;
        CMainDlg dialog;
        dialog.Editor()->SetText("   ");
        dialog.Calculate();
        QVERIFY(folder.messages.empty());
        QCOMPARE(dialog.ResultText(), RunCalculator("   ", {}));
    }

    void precisionFortyRunsAsThirtyTwoAndIsSavedAsForty() {
        // The inner block destroys the dialog before the settings file is read, so whatever it
        // saves on closing is on disk by then.
        ProgramFolder folder;
        {
            CMainDlg dialog;
            dialog.Editor()->SetText("third = 1 / 3;");
            dialog.PrecisionEdit()->setText(QStringLiteral("40"));
            dialog.Calculate();
            QCOMPARE(dialog.ResultText(),
                     RunCalculator("third = 1 / 3;",
                                   {QStringLiteral("--precision"), QStringLiteral("32")}));
            QCOMPARE(dialog.PrecisionEdit()->text(), QStringLiteral("40"));
            QCOMPARE(dialog.Settings().floatPrecision, 40);
            dialog.reject();
        }
        QCOMPARE(KeyValue(folder.Read("Setting/Quantora.set"), "KEY_PRECISION"), std::string("40"));
    }

    // For n bits the limits are 2^n, 2^n - 1, 2^(n-1) - 1 and -2^(n-1). With n = 2 that is 4, 3, 1
    // and -2. Index 51 gives n = 53, where a double still holds these values exactly, so comparing
    // with == is sound.
    void wordLimitsFollowTheSystemBits() {
        ProgramFolder folder;
        CMainDlg dialog;
        dialog.Editor()->SetText("a = 1;");
        dialog.SystemBitsCombo()->setCurrentIndex(0);
        dialog.Calculate();
        QCOMPARE(dialog.Settings().pow2Bits, 4.0);
        QCOMPARE(dialog.Settings().unsignedMax, 3.0);
        QCOMPARE(dialog.Settings().signedMax, 1.0);
        QCOMPARE(dialog.Settings().signedMin, -2.0);
        dialog.SystemBitsCombo()->setCurrentIndex(51);
        dialog.Calculate();
        QCOMPARE(dialog.Settings().pow2Bits, 9007199254740992.0);
        QCOMPARE(dialog.Settings().unsignedMax, 9007199254740991.0);
        QCOMPARE(dialog.Settings().signedMax, 4503599627370495.0);
        QCOMPARE(dialog.Settings().signedMin, -4503599627370496.0);
        QVERIFY(dialog.Settings().progress == nullptr);
    }

    // While the run goes on: the status text and the progress bar show, the pane still paints,
    // typing and clicks do nothing; Escape stops the run and the sentences after it still
    // calculate.
    void escapeStopsARunThatKeepsPainting() {
        ProgramFolder folder;
        CMainDlg dialog;
        dialog.setWindowState(Qt::WindowNoState);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.Editor()->SetText(kLongRun);

        // Calculate returns only when the run is over, so the state during the run is noted here
        // by timers and checked afterwards. A QVERIFY inside a timer's lambda would only leave the
        // lambda, not the test.
        struct Seen {
            std::string paneText;
            bool progressShown = false;
            int paintsWhileRunning = 0;
            bool stillRunning = false;
        } seen;
        int paints = 0;
        auto* counter = new PaintCounter(&paints, dialog.Output()->viewport());
        QList<int> barValues;
        connect(dialog.Progress(), &QProgressBar::valueChanged, this,
                [&](int value) { barValues << value; });

        QTimer::singleShot(100, this, [&] {
            seen.paneText = dialog.Output()->Bytes();
            seen.progressShown = dialog.Progress()->isVisible();
            QTest::keyClicks(dialog.Editor()->View(), "zz");
            QTest::mouseClick(&dialog, Qt::LeftButton, {},
                              dialog.CommandBar().ButtonRect(CCommandBar::kCalculate).center());
            // Paints from before this moment don't count. The update asks for a new one, which
            // arrives only if the run lets events through.
            paints = 0;
            dialog.Output()->viewport()->update();
        });
        QTimer::singleShot(400, this, [&] {
            // Both values are noted before Escape is sent, since the key ends the state they
            // describe.
            seen.paintsWhileRunning = paints;
            seen.stillRunning = dialog.Progress()->isVisible();
            QTest::keyClick(dialog.Editor()->View(), Qt::Key_Escape);
        });
        dialog.Calculate();
        // The counter has no parent, and its destructor uses the viewport, so it has to go while
        // the dialog still exists.
        delete counter;

        QCOMPARE(seen.paneText, std::string("Now is calculating,please wait..."));
        QVERIFY(seen.progressShown);
        QVERIFY(seen.stillRunning);
        QVERIFY(seen.paintsWhileRunning > 0);
        QVERIFY(!barValues.isEmpty());
        for (int value : barValues) {
            QVERIFY(value >= 0 && value <= 100 && value % 10 == 0);
        }
        QVERIFY(!dialog.Progress()->isVisible());
        QVERIFY(dialog.isVisible());
        // The "zz" typed during the run must have left no trace.
        QCOMPARE(dialog.Editor()->GetText(), std::string(kLongRun));
        QVERIFY(dialog.ResultText().find("calculation was stopped") != std::string::npos);
        QVERIFY(dialog.ResultText().find("after = +2") != std::string::npos);
        dialog.reject();
    }

private:
    // Counts the paint events of one widget.
    class PaintCounter : public QObject {
    public:
        PaintCounter(int* count, QWidget* watched) : count(count), watched(watched) {
            watched->installEventFilter(this);
        }
        ~PaintCounter() override { watched->removeEventFilter(this); }
        // Returning false passes the event on; returning true would keep the viewport from
        // painting at all.
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                ++*count;
            }
            return false;
        }

    private:
        // Points to a local variable of the test and is not owned.
        int* count;
        QWidget* watched;
    };
};

// Supplies main() with an application object. The moc file is included below because the Q_OBJECT
// class is defined in this source file rather than in a header.
QTEST_MAIN(CalculateTest)
#include "calculate_test.moc"
