#pragma once

#include <QPaintEvent>
#include <QRegion>
#include <QWidget>
#include <QtTest>
#include <string>

#include "editor/formula_text.h"

// Readable failure messages for the byte strings and text positions the editor tests compare.
namespace QTest {
template <> inline char* toString(const std::string& text) {
    return QTest::toString(QString::fromLatin1(text.data(), qsizetype(text.size())));
}
} // namespace QTest

inline char* toString(const TextPos& pos) {
    return QTest::toString(QStringLiteral("(%1, %2)").arg(pos.line).arg(pos.column));
}

// Collects the regions a widget is asked to paint.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* target) { target->installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return QObject::eventFilter(watched, event);
    }
};
