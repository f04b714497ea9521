// How a locus page follows the mouse and the keys: zoom, pan, rectangle zoom, the fitted view
// and the read-out of the pointer.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>

#include "locus/locus_wnd.h"
#include "locus/nearest_point.h"
#include "locus/plot_readout.h"
#include "platform/latin1_text.h"

namespace {

// One notch of a common mouse wheel.
constexpr double kWheelNotch = 120;
// A right-button press that moves less than this is a click that opens the menu.
constexpr int kClickSlack = 3;
// Pixels an arrow key moves the view.
constexpr int kArrowStep = 20;
constexpr int kReadoutInset = 8;
constexpr int kMarkerHalf = 3;

// Red sits in the lowest byte, so 0x0000FF gives pure red and 0xFF0000 pure blue.
QColor Colour(uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

PlotPixel Pixel(QPoint point) {
    return {point.x(), point.y()};
}

} // namespace

// Scales the view about the given pixel; a mapping that is not sound leaves the view as it was.
void CLocusWnd::ZoomAt(QPointF pixel, double factor) {
    const PlotMapping now = CurrentMapping();
    if (!now.sound)
        return;
    SetView(ZoomView(now, pixel.x(), pixel.y(), factor));
}

void CLocusWnd::wheelEvent(QWheelEvent* event) {
    // A delta of 120 is 1 notch, 60 from a finer wheel is 0.5, and a turn the other way is
    // negative.
    const double notches = event->angleDelta().y() / kWheelNotch;
    // A purely sideways scroll has a vertical delta of 0; ignoring the event lets the parent
    // widget have it.
    if (curves.empty() || notches == 0) {
        event->ignore();
        return;
    }
    // The power makes the steps multiply: two notches zoom by kZoomStep squared, and a notch back
    // divides by what a notch forward multiplied.
    ZoomAt(event->position(), std::pow(kZoomStep, notches));
    event->accept();
}

void CLocusWnd::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    setFocus(Qt::MouseFocusReason);
    // A second button pressed during a drag is passed over, so the start point and the button of
    // the running drag stay as they are.
    if (curves.empty() || drag != Drag::None)
        return;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    if (event->button() == Qt::LeftButton)
        drag = shift ? Drag::Rectangle : Drag::Pan;
    else if (event->button() == Qt::RightButton)
        drag = Drag::Rectangle;
    else
        return;
    // Remembered because the release of this button, and of no other, ends the drag.
    dragButton = event->button();
    dragStart = dragLast = at;
    dragMoved = false;
    event->accept();
}

void CLocusWnd::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    pointer = at;
    // Once set, the flag stays set until the next press, so a drag that returns to its start is
    // not taken for a click. The distance is the sum of both axes: 2 across and 2 down make 4 and
    // count as moved, 3 across alone does not.
    if ((at - dragStart).manhattanLength() > kClickSlack)
        dragMoved = dragMoved || drag != Drag::None;
    // Each event pans by the distance since the previous one, because the view already holds the
    // earlier moves; dragLast must therefore be updated after this step.
    if (drag == Drag::Pan) {
        const PlotMapping now = CurrentMapping();
        if (now.sound)
            SetView(PanView(now, at.x() - dragLast.x(), at.y() - dragLast.y()));
    }
    dragLast = at;
    update();
}

void CLocusWnd::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const bool right = event->button() == Qt::RightButton;
    // A right button pressed during a left drag starts nothing of its own; if it is released after
    // that drag has ended, it arrives here and opens the menu.
    if (drag == Drag::None) {
        if (right)
            OpenMenu(event->globalPosition().toPoint());
        return;
    }
    if (event->button() == dragButton)
        EndDrag(at, right);
}

// Finishes a drag as a rectangle zoom, a menu click or nothing. The state is reset before the menu
// opens, because TrackPopup returns only with the choice and the page must not count as dragging
// meanwhile.
void CLocusWnd::EndDrag(QPoint at, bool rightButton) {
    const Drag ended = drag;
    // Measured again at the release, in case no move event reported the last stretch.
    const bool moved = dragMoved || (at - dragStart).manhattanLength() > kClickSlack;
    drag = Drag::None;
    update();
    if (ended == Drag::Rectangle && moved) {
        const PlotMapping now = CurrentMapping();
        if (now.sound)
            SetView(ZoomToRectangle(now, Pixel(dragStart), Pixel(at)));
        return;
    }
    // A pan has already been applied move by move, and an unmoved press of the left button with
    // Shift needs no action, so only the right click is left.
    if (rightButton && !moved)
        OpenMenu(mapToGlobal(at));
}

void CLocusWnd::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && !curves.empty())
        ShowFittedView();
}

void CLocusWnd::keyPressEvent(QKeyEvent* event) {
    const QPointF centre(width() / 2.0, height() / 2.0);
    const PlotMapping now = CurrentMapping();
    if (curves.empty() || !now.sound) {
        // Handing the key to the base class lets it travel on to the parent widget.
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Plus:
    // On many keyboards + is Shift and =, so the plain = key zooms in as well.
    case Qt::Key_Equal:
        ZoomAt(centre, kZoomStep);
        break;
    case Qt::Key_Minus:
        ZoomAt(centre, 1 / kZoomStep);
        break;
    case Qt::Key_Home:
        ShowFittedView();
        break;
    // The arrows name the direction to look in: Left shifts the drawing 20 pixels to the right, as
    // a drag to the right would, and brings in what lay beyond the left edge.
    case Qt::Key_Left:
        SetView(PanView(now, kArrowStep, 0));
        break;
    case Qt::Key_Right:
        SetView(PanView(now, -kArrowStep, 0));
        break;
    case Qt::Key_Up:
        SetView(PanView(now, 0, kArrowStep));
        break;
    case Qt::Key_Down:
        SetView(PanView(now, 0, -kArrowStep));
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CLocusWnd::leaveEvent(QEvent* event) {
    // Without a pointer position the next paint leaves out the marker and the read-out.
    pointer.reset();
    update();
    QWidget::leaveEvent(event);
}

std::vector<std::string> CLocusWnd::Readout() const {
    if (!pointer || curves.empty())
        return {};
    const PlotMapping now = CurrentMapping();
    if (!now.sound || !rect().contains(*pointer))
        return {};
    const std::optional<NearestPoint> near =
        FindNearestPoint(curves, now, pointer->x(), pointer->y());
    return PointerReadout(now, pointer->x(), pointer->y(), curves, near, options.precision);
}

// The rectangle being drawn, the marker of the nearest sample and the read-out lines, on the
// side of the page away from the Y axis.
void CLocusWnd::PaintPointerParts(QPainter& painter) const {
    const PlotPalette palette = PagePalette();
    // Waiting for real movement keeps a plain right click from flashing a tiny rectangle.
    if (drag == Drag::Rectangle && dragMoved) {
        painter.setPen(QPen(Colour(palette.Of(PlotInk::Axis)), 0, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        // A drag up or to the left gives a negative size, which normalized() turns round.
        painter.drawRect(QRect(dragStart, dragLast).normalized());
    }
    // While a button is held, move events keep coming from outside the page, so the stored
    // position can lie beyond its edges.
    if (!pointer || !rect().contains(*pointer))
        return;
    const PlotMapping now = CurrentMapping();
    if (!now.sound)
        return;
    const std::optional<NearestPoint> near =
        FindNearestPoint(curves, now, pointer->x(), pointer->y());
    if (near) {
        const QPointF at(now.PixelX(near->x), now.PixelY(near->y));
        painter.setPen(QPen(Colour(palette.Of(CurveInk(near->curve))), 0));
        painter.setBrush(Qt::NoBrush);
        // Rounding centres the square on a whole pixel: a sample at column 50.4 gets a square from
        // 47 to 53.
        painter.drawRect(QRectF(std::round(at.x()) - kMarkerHalf, std::round(at.y()) - kMarkerHalf,
                                2 * kMarkerHalf, 2 * kMarkerHalf));
    }
    PaintReadout(painter, now,
                 PointerReadout(now, pointer->x(), pointer->y(), curves, near, options.precision));
}

// The lines on a background of their own at the top, on the side away from the Y axis; a page of
// several curves keeps its right side for the legend.
void CLocusWnd::PaintReadout(QPainter& painter, const PlotMapping& now,
                             const std::vector<std::string>& lines) const {
    if (lines.empty())
        return;
    const PlotPalette palette = PagePalette();
    const QFontMetrics metrics(font());
    int widest = 0;
    for (const std::string& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(Latin1(line)));
    // With L = 0 and R = 400, a Y axis at column 300 puts the lines at the left; at column 100
    // they go to the right, where the widest one ends at R.
    const bool leftSide = curves.size() > 1 || now.ZeroColumn() > (now.L + now.R) / 2;
    const int left = leftSide ? now.L + kReadoutInset : now.R - widest;
    const QRect box(left - 2, kReadoutInset - 1, widest + 4,
                    metrics.height() * static_cast<int>(lines.size()) + 2);
    painter.fillRect(box, Colour(palette.background));
    painter.setPen(Colour(palette.Of(PlotInk::Readout)));
    // drawText takes the baseline, so each line starts at its top edge plus the ascent.
    for (size_t i = 0; i < lines.size(); ++i)
        painter.drawText(left,
                         kReadoutInset + static_cast<int>(i) * metrics.height() + metrics.ascent(),
                         Latin1(lines[i]));
}
