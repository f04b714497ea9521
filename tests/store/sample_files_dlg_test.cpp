/*
 * Drives the sample file dialog with simulated mouse events and checks what it lists, what it asks
 * and what it returns. initTestCase writes one sample store before the tests run, and they share
 * it through path_, while each test builds a dialog of its own. QTEST_MAIN supplies the
 * application object that the widgets need.
 */
#include <QtTest>

#include <QListWidget>
#include <QPushButton>

#include <string>
#include <vector>

#include "store/sample_files_dlg.h"
#include "store/sample_formulas.h"
#include "store/scripted_messages.h"
#include "store/store_test_files.h"

class SampleFilesDlgTest : public QObject {
    Q_OBJECT

private:
    TempFolder folder_;
    // The initialiser calls folder_, so path_ must stay declared after it: members are initialised
    // in declaration order.
    std::string path_ = folder_.File("sample.file");

private slots:
    void initTestCase() { QVERIFY(WriteSampleStore(path_)); }

    void ListsTheSamplesInFileOrder() {
        CSampleFilesDlg dialog(nullptr, path_);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Sample files"));
        QCOMPARE(dialog.List()->count(), static_cast<int>(SampleFormulas().size()));
        for (int row = 0; row < dialog.List()->count(); ++row) {
            QCOMPARE(dialog.List()->item(row)->text().toStdString(),
                     std::string(SampleFormulas()[static_cast<size_t>(row)].name));
        }
        // No row is selected at first, which the next test relies on.
        QVERIFY(dialog.List()->selectedItems().isEmpty());
    }

    void OpenWithoutASelectionAsksForOne() {
        // The responder has to be in place before the click. With no script it answers Ok to a
        // plain message, so the box is recorded and the test goes on.
        ScriptedMessages messages;
        CSampleFilesDlg dialog(nullptr, path_);
        dialog.show();
        QTest::mouseClick(dialog.OpenButton(), Qt::LeftButton);
        QCOMPARE(messages.Requests().size(), size_t(1));
        QCOMPARE(messages.Requests()[0].text, std::string("Select a file to open"));
        QCOMPARE(messages.Requests()[0].title, std::string("Message"));
        QVERIFY(dialog.isVisible());
    }

    void OpenAndDoubleClickTakeTheSelectedSample() {
        const SampleFormula& third = SampleFormulas()[2];
        CSampleFilesDlg dialog(nullptr, path_);
        dialog.show();
        // The rectangle is in viewport coordinates, so the clicks go to the viewport and not to
        // the list widget.
        const QRect rect = dialog.List()->visualItemRect(dialog.List()->item(2));
        QTest::mouseClick(dialog.List()->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(dialog.List()->viewport(), Qt::LeftButton, {}, rect.center());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.ChosenName(), std::string(third.name));
        QCOMPARE(dialog.ChosenText(), std::string(third.text));

        CSampleFilesDlg again(nullptr, path_);
        again.show();
        again.List()->setCurrentRow(0);
        QTest::mouseClick(again.OpenButton(), Qt::LeftButton);
        QCOMPARE(again.result(), int(QDialog::Accepted));
        QCOMPARE(again.ChosenName(), std::string(SampleFormulas()[0].name));
    }

    void AMissingStoreShowsAnEmptyList() {
        CSampleFilesDlg dialog(nullptr, folder_.File("missing.file"));
        QCOMPARE(dialog.List()->count(), 0);
    }
};

QTEST_MAIN(SampleFilesDlgTest)
#include "sample_files_dlg_test.moc"
