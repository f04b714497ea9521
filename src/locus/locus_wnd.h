#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <string>

#include "locus/plot_scene.h"

struct LocusCurve;
class QPainter;

// One page of the locus dialog: draws one curve with its axes, the labels of its extreme values
// and, where the sampling stopped early, the last plotted parameter, all rescaled to the page's
// size at every paint. Its context menu saves the page as an image and copies the curve's points.
class CLocusWnd : public QWidget {
    Q_OBJECT

public:
    // The commands of the page's context menu.
    static constexpr int kSavePngCommand = 33101;
    static constexpr int kSaveSvgCommand = 33102;
    static constexpr int kCopyCsvCommand = 33103;

    explicit CLocusWnd(QWidget* parent = nullptr);

    // The curve is not owned; `position` is its 1-based place in its list (for file names).
    void SetCurve(const LocusCurve* curve, int32_t position, int32_t precision);
    const LocusCurve* Curve() const { return curve; }
    int32_t Precision() const { return precision; }
    // The mapping of the last paint.
    const PlotMapping& Mapping() const { return mapping; }

    // The page as it is drawn on screen, at its current size.
    QImage RenderImage() const;
    // The page as an SVG document.
    std::string SvgText() const;
    // Runs a command of the context menu; false when it did nothing (cancelled, failed, no curve).
    bool RunPageCommand(int commandId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    PlotScene BuildScene() const;
    void PaintPage(QPainter& painter) const;
    bool SaveImage(bool asSvg);

    const LocusCurve* curve = nullptr;
    int32_t position = 1;
    int32_t precision = 0;
    PlotMapping mapping;
};

// The page colours with the platform's frame colours.
PlotPalette PagePalette();
// Draws lines of a plot scene one pixel wide, without smoothing.
void PaintPlotLines(QPainter& painter, const std::vector<PlotPolyline>& lines,
                    const PlotPalette& palette);
