/*
 * Offers the fineness values in a list and copies the chosen index into the caller's settings when
 * Apply is clicked. The settings are held by reference, so they must outlive the dialog.
 */
#include "locus/general_options_dlg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "help/caption_help.h"
#include "help/help_topics.h"
#include "lang/calc_settings.h"

CGeneralOptionsDlg::CGeneralOptionsDlg(QWidget* parent, CalcSettings& edited)
    : QDialog(parent), settings(edited) {
    setWindowTitle(QStringLiteral("Options"));
    InstallCaptionHelp(this, kGeneralOptionsHelpPage);

    auto* group = new QGroupBox(QStringLiteral("Draw locus function"), this);
    fineness = new QComboBox(group);
    for (int i = 0; i < kFinenessCount; ++i)
        fineness->addItem(i == 0 ? QStringLiteral("0 - best") : QString::number(i));
    // an index outside the list selects nothing
    fineness->setCurrentIndex(settings.locusFineness >= 0 && settings.locusFineness < kFinenessCount
                                  ? settings.locusFineness
                                  : -1);
    auto* row = new QHBoxLayout(group);
    row->addWidget(new QLabel(QStringLiteral("Fine"), group));
    row->addWidget(fineness, 1);

    apply = new QPushButton(QStringLiteral("Apply"), this);
    // An auto-default button with the focus handles Enter itself, before keyPressEvent below could
    // swallow the key.
    apply->setAutoDefault(false);
    connect(apply, &QPushButton::clicked, this, &CGeneralOptionsDlg::Apply);

    auto* column = new QVBoxLayout(this);
    column->addWidget(group);
    column->addWidget(apply, 0, Qt::AlignRight);
    setFixedSize(sizeHint());
}

void CGeneralOptionsDlg::Apply() {
    // With nothing selected this stores -1, which BuildLocusCurve raises to 0 and so thins at 1
    // pixel.
    settings.locusFineness = fineness->currentIndex();
    accept();
}

// Enter stops here because QDialog would use it to press a default button; other keys go on, among
// them Escape, which rejects the dialog.
void CGeneralOptionsDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
