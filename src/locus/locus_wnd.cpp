#include "locus/locus_wnd.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include "locus/curve_csv.h"
#include "locus/locus_curve.h"
#include "locus/plot_svg.h"
#include "platform/clipboard_text.h"
#include "platform/latin1_text.h"
#include "platform/message_box.h"
#include "platform/save_file_dialog.h"
#include "ui/icon_menu.h"

namespace {

constexpr char kSavePngText[] = "Save picture as PNG...";
constexpr char kSaveSvgText[] = "Save picture as SVG...";
constexpr char kCopyCsvText[] = "Copy points as CSV";
constexpr char kWriteFailedMessage[] = "The file could not be written.";

uint32_t ColourWord(const QColor& colour) {
    return static_cast<uint32_t>(colour.red()) | static_cast<uint32_t>(colour.green()) << 8 |
           static_cast<uint32_t>(colour.blue()) << 16;
}

QColor QtColour(uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

} // namespace

void PaintPlotLines(QPainter& painter, const std::vector<PlotPolyline>& lines,
                    const PlotPalette& palette) {
    QPolygon polygon;
    for (const PlotPolyline& line : lines) {
        const std::vector<PlotPixel> vertices = DrawnVertices(line);
        if (vertices.empty())
            continue;
        painter.setPen(QPen(QtColour(palette.Of(line.ink)), 0));
        if (vertices.size() == 1) {
            painter.drawPoint(vertices[0].x, vertices[0].y);
            continue;
        }
        polygon.resize(static_cast<qsizetype>(vertices.size()));
        for (size_t i = 0; i < vertices.size(); ++i)
            polygon.setPoint(static_cast<int>(i), vertices[i].x, vertices[i].y);
        painter.drawPolyline(polygon);
    }
}

namespace {

void PaintTexts(QPainter& painter, const std::vector<PlotText>& texts, const PlotPalette& palette) {
    const int ascent = painter.fontMetrics().ascent();
    for (const PlotText& text : texts) {
        painter.setPen(QtColour(palette.Of(text.ink)));
        painter.drawText(text.left, text.top + ascent, Latin1(text.text));
    }
}

// A file name for the page, as the command-line calculator names the curve's CSV file.
QString SuggestedName(int32_t position, const LocusCurve& curve, const char* extension) {
    std::string name = CurveCsvFileName(position, curve);
    name.resize(name.size() - 3);
    return Latin1(name + extension);
}

} // namespace

PlotPalette PagePalette() {
    const QPalette system = QGuiApplication::palette();
    return MakePlotPalette(ColourWord(system.color(QPalette::Button)),
                           ColourWord(system.color(QPalette::Dark)),
                           ColourWord(system.color(QPalette::Midlight)));
}

CLocusWnd::CLocusWnd(QWidget* parent) : QWidget(parent) {
    QPalette background = palette();
    background.setColor(QPalette::Window, QtColour(PagePalette().background));
    setPalette(background);
    setAutoFillBackground(true);
}

void CLocusWnd::SetCurve(const LocusCurve* shown, int32_t place, int32_t labelPrecision) {
    curve = shown;
    position = place;
    precision = labelPrecision;
    update();
}

PlotScene CLocusWnd::BuildScene() const {
    const QFontMetrics metrics(font());
    const PlotTextMeasure measure = [&metrics](std::string_view text) {
        const QString shown = Latin1(text);
        return PlotTextSize{metrics.horizontalAdvance(shown), metrics.height()};
    };
    return BuildPlotScene(*curve, width(), height(), precision, measure);
}

void CLocusWnd::PaintPage(QPainter& painter) const {
    const PlotScene scene = BuildScene();
    const PlotPalette palette = PagePalette();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(font());
    painter.setBackgroundMode(Qt::TransparentMode);
    PaintPlotLines(painter, scene.curve, palette);
    PaintPlotLines(painter, scene.axes, palette);
    PaintTexts(painter, scene.texts, palette);
    PaintPlotLines(painter, scene.frame, palette);
}

void CLocusWnd::paintEvent(QPaintEvent*) {
    if (curve == nullptr)
        return;
    mapping = ComputePlotMapping(*curve, width(), height());
    QPainter painter(this);
    PaintPage(painter);
}

QImage CLocusWnd::RenderImage() const {
    QImage image(size(), QImage::Format_RGB32);
    image.fill(QtColour(PagePalette().background));
    if (curve != nullptr) {
        QPainter painter(&image);
        PaintPage(painter);
    }
    return image;
}

std::string CLocusWnd::SvgText() const {
    const QFontInfo shown(font());
    const PlotFont plotFont{shown.family().toLatin1().toStdString(), shown.pixelSize(),
                            QFontMetrics(font()).ascent()};
    PlotScene scene;
    if (curve != nullptr)
        scene = BuildScene();
    return PlotSceneSvg(scene, width(), height(), PagePalette(), plotFont);
}

bool CLocusWnd::SaveImage(bool asSvg) {
    const SaveFileRequest request{
        QString::fromLatin1(asSvg ? "Save picture as SVG" : "Save picture as PNG"),
        SuggestedName(position, *curve, asSvg ? "svg" : "png"),
        QString::fromLatin1(asSvg ? "SVG image (*.svg)" : "PNG image (*.png)")};
    const std::optional<QString> path = AskSaveFileName(this, request);
    if (!path)
        return false;
    bool written = false;
    if (asSvg) {
        const std::string svg = SvgText();
        QFile file(*path);
        written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                  file.write(svg.data(), static_cast<qint64>(svg.size())) ==
                      static_cast<qint64>(svg.size());
        written = file.flush() && written;
    } else {
        written = RenderImage().save(*path, "PNG");
    }
    if (!written)
        ShowMessage(this, kWriteFailedMessage);
    return written;
}

bool CLocusWnd::RunPageCommand(int commandId) {
    if (curve == nullptr)
        return false;
    switch (commandId) {
    case kSavePngCommand:
        return SaveImage(false);
    case kSaveSvgCommand:
        return SaveImage(true);
    case kCopyCsvCommand:
        return PutClipboardText(CurveCsvText(*curve));
    default:
        return false;
    }
}

void CLocusWnd::contextMenuEvent(QContextMenuEvent* event) {
    if (curve == nullptr)
        return;
    CIconMenu menu(this);
    menu.AppendItem(kSavePngCommand, kSavePngText);
    menu.AppendItem(kSaveSvgCommand, kSaveSvgText);
    menu.AppendSeparator();
    menu.AppendItem(kCopyCsvCommand, kCopyCsvText);
    const int chosen = menu.TrackPopup(event->globalPos());
    if (chosen != 0)
        RunPageCommand(chosen);
}
