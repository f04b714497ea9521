#pragma once

class QColor;
class QPainter;
class QRect;

// Draws a one-pixel border along the inside of `rect`: `topLeft` on the top and left edges, then
// `bottomRight` on the bottom and right edges (so the two corners they share take that colour).
// A light top-left shows the rect raised, a dark one sunken.
void DrawBevelFrame(QPainter& painter, const QRect& rect, const QColor& topLeft,
                    const QColor& bottomRight);
