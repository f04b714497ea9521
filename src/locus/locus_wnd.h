#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "locus/plot_scene.h"

struct LocusCurve;
class QPainter;

// One page of the locus dialog: draws one curve (or all curves of a calculation) with its axes,
// the labels of its extreme values and, where the sampling stopped early, the last plotted
// parameter. It opens on the fitted view, rescaled to the page's size at every paint; the wheel
// and the + and - keys zoom, a left drag pans, a rectangle drawn with the right button (or with
// Shift and the left) zooms into it, and Home or a double click return to the fitted view. The
// pointer's coordinates and the nearest curve sample are read out at the top. Its context menu
// switches equal scale and the grid, saves the current view as an image and copies the points.
class CLocusWnd : public QWidget {
    Q_OBJECT

public:
    // The commands of the page's context menu.
    static constexpr int kSavePngCommand = 33101;
    static constexpr int kSaveSvgCommand = 33102;
    static constexpr int kCopyCsvCommand = 33103;
    static constexpr int kEqualScaleCommand = 33104;
    static constexpr int kGridCommand = 33105;
    static constexpr int kFittedViewCommand = 33106;

    explicit CLocusWnd(QWidget* parent = nullptr);

    // The curve is not owned; `position` is its 1-based place in its list (for file names).
    void SetCurve(const LocusCurve* curve, int32_t position, int32_t precision);
    // A page of several curves, each in its own colour with a legend.
    void SetCurves(std::vector<const LocusCurve*> shown, int32_t precision);
    const LocusCurve* Curve() const { return curves.empty() ? nullptr : curves.front(); }
    const std::vector<const LocusCurve*>& Curves() const { return curves; }
    int32_t Precision() const { return options.precision; }
    // The mapping of the last paint.
    const PlotMapping& Mapping() const { return mapping; }
    // The mapping the page's current view has at its current size.
    PlotMapping CurrentMapping() const;

    const PlotView& View() const { return options.view; }
    void SetView(const PlotView& view);
    void ShowFittedView() { SetView(PlotView{}); }
    bool EqualScale() const { return options.equalScale; }
    bool Grid() const { return options.grid; }
    void SetEqualScale(bool on);
    void SetGrid(bool on);
    // The read-out lines of the pointer's last position on the page (empty when it is away).
    std::vector<std::string> Readout() const;

    // The page as it is drawn on screen, at its current size and view, without the read-out.
    QImage RenderImage() const;
    // The same as an SVG document.
    std::string SvgText() const;
    // Runs a command of the context menu; false when it did nothing (cancelled, failed, no curve).
    bool RunPageCommand(int commandId);

signals:
    // The user switched equal scale or the grid from the page's menu.
    void viewOptionsChanged(bool equalScale, bool grid);

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // What a held mouse button is doing.
    enum class Drag { None, Pan, Rectangle };

    PlotScene BuildScene() const;
    void PaintPage(QPainter& painter) const;
    void PaintPointerParts(QPainter& painter) const;
    void PaintReadout(QPainter& painter, const PlotMapping& now,
                      const std::vector<std::string>& lines) const;
    bool SaveImage(bool asSvg);
    void OpenMenu(const QPoint& globalPos);
    void ZoomAt(QPointF pixel, double factor);
    void EndDrag(QPoint at, bool rightButton);

    std::vector<const LocusCurve*> curves;
    int32_t position = 1;
    PlotPageOptions options;
    PlotMapping mapping;
    std::optional<QPoint> pointer;
    Drag drag = Drag::None;
    Qt::MouseButton dragButton = Qt::NoButton;
    QPoint dragStart;
    QPoint dragLast;
    bool dragMoved = false;
};

// The page colours with the platform's frame colours.
PlotPalette PagePalette();
// Draws lines of a plot scene one pixel wide, without smoothing.
void PaintPlotLines(QPainter& painter, const std::vector<PlotPolyline>& lines,
                    const PlotPalette& palette);
