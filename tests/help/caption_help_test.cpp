// Help from a dialog's title bar and from F1.
#include "help/caption_help.h"
#include "help/help_viewer.h"
#include "help_test_support.h"

#include <QDialog>
#include <QPushButton>
#include <QWhatsThis>
#include <QtTest>

class CaptionHelpTest : public QObject {
    Q_OBJECT

private slots:
    void theTitleBarHelpButtonOpensTheDialogsPage() {
        QDialog dialog;
        InstallCaptionHelp(&dialog, "options/textcolor.htm");
        QVERIFY(dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
        dialog.show();
        dialog.activateWindow();
        // The dialog must be the active window before What's This mode starts, since an inactive
        // one leaves the mode alone, as the last test shows.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));

        // Entering the mode stands in for a press on the title bar's help button. The dialog has
        // to end the mode at once, while the page may open a little later, hence QTRY_COMPARE.
        QWhatsThis::enterWhatsThisMode();
        QVERIFY(!QWhatsThis::inWhatsThisMode());
        QTRY_COMPARE(ViewerAddress(), AddressOf("options/textcolor.htm"));
        QCOMPARE(ActiveHelpViewer()->parentWidget(), &dialog);
    }

    void f1OpensThePageFromAnyControlOfTheDialog() {
        QDialog dialog;
        auto* button = new QPushButton(QStringLiteral("Apply"), &dialog);
        InstallCaptionHelp(&dialog, "options/genoption.htm");
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        button->setFocus();
        // The key goes to the button and not to the dialog, so this shows that F1 works while a
        // child control has the focus.
        QTest::keyClick(button, Qt::Key_F1);
        QTRY_COMPARE(ViewerAddress(), AddressOf("options/genoption.htm"));
    }

    // What's This mode entered while another window is active belongs to that window.
    void anInactiveDialogLeavesWhatsThisModeAlone() {
        QDialog dialog;
        InstallCaptionHelp(&dialog, "options/genoption.htm");
        const QString before = ViewerAddress();
        QWhatsThis::enterWhatsThisMode();
        QVERIFY(QWhatsThis::inWhatsThisMode());
        QWhatsThis::leaveWhatsThisMode();
        // Lets queued events run, so a page opened with a delay would show up in the comparison
        // below.
        QCoreApplication::processEvents();
        QCOMPARE(ViewerAddress(), before);
    }
};

QTEST_MAIN(CaptionHelpTest)
#include "caption_help_test.moc"
