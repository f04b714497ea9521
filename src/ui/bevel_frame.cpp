/*
 * Paints a rectangular border as four one-pixel-thick fills, so the painter's pen and brush
 * neither affect the result nor are changed by it.
 */
#include "ui/bevel_frame.h"

#include <QColor>
#include <QPainter>
#include <QRect>

void DrawBevelFrame(QPainter& painter, const QRect& rect, const QColor& topLeft,
                    const QColor& bottomRight) {
    painter.fillRect(rect.left(), rect.top(), rect.width(), 1, topLeft);
    painter.fillRect(rect.left(), rect.top(), 1, rect.height(), topLeft);
    painter.fillRect(rect.left(), rect.bottom(), rect.width(), 1, bottomRight);
    painter.fillRect(rect.right(), rect.top(), 1, rect.height(), bottomRight);
}
