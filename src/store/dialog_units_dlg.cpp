/*
 * Measures a font once, so that dialog units turn into pixels by integer arithmetic.
 */
#include "store/dialog_units_dlg.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>

CDialogUnits::CDialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Rounds the mean of 52 letters: 390 pixels average 7.5, and 390 / 26 = 15, plus 1, halved
    // gives 8.
    baseX_ = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
    baseY_ = metrics.height();
}
