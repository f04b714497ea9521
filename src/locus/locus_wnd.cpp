/*
 * Holds the curves and view options of a page and turns them into a drawing on the screen, a PNG
 * picture or an SVG text. BuildScene lays the page out for its current size, view and font;
 * PaintPage draws that scene for both paintEvent and RenderImage, while SvgText writes it out as
 * text. The setters change the options and ask for a repaint, which lays the page out afresh.
 * OpenMenu passes the user's choice to RunPageCommand. Curves are held as bare pointers, so they
 * must live as long as the page shows them.
 */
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
constexpr char kEqualScaleText[] = "Equal scale";
constexpr char kGridText[] = "Grid";
constexpr char kFittedViewText[] = "Whole curve (Home)";
constexpr char kWriteFailedMessage[] = "The file could not be written.";

// The inverse of QtColour: red 0x12, green 0x34 and blue 0x56 become 0x563412.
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
        // Width 0 is Qt's cosmetic pen, one pixel wide whatever the painter's scale.
        painter.setPen(QPen(QtColour(palette.Of(line.ink)), 0));
        // A polyline needs two points to show anything, so a single vertex is drawn as a point.
        if (vertices.size() == 1) {
            painter.drawPoint(vertices[0].x, vertices[0].y);
            continue;
        }
        // The polygon is reused from line to line, so it must be resized to drop vertices left
        // from a longer one.
        polygon.resize(static_cast<qsizetype>(vertices.size()));
        for (size_t i = 0; i < vertices.size(); ++i)
            polygon.setPoint(static_cast<int>(i), vertices[i].x, vertices[i].y);
        painter.drawPolyline(polygon);
    }
}

namespace {

void PaintTexts(QPainter& painter, const std::vector<PlotText>& texts, const PlotPalette& palette) {
    // The scene gives the top edge of a text and drawText wants its baseline. The ascent comes
    // from the painter's font, which must be set before this call.
    const int ascent = painter.fontMetrics().ascent();
    for (const PlotText& text : texts) {
        painter.setPen(QtColour(palette.Of(text.ink)));
        painter.drawText(text.left, text.top + ascent, Latin1(text.text));
    }
}

// A file name for the page, as the command-line calculator names the curve's CSV file; a page of
// several curves is "curves".
QString SuggestedName(int32_t position, const std::vector<const LocusCurve*>& curves,
                      const char* extension) {
    if (curves.size() != 1)
        return Latin1(std::string("curves.") + extension);
    std::string name = CurveCsvFileName(position, *curves.front());
    // Cuts the three letters of the csv extension and keeps the dot, so "a.csv" becomes "a." and
    // then "a.png".
    name.resize(name.size() - 3);
    return Latin1(name + extension);
}

} // namespace

// Asks for the system palette at every call, so each paint uses the colours of that moment.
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
    // Without tracking, Qt sends move events only while a button is held, and the read-out would
    // not follow a free pointer.
    setMouseTracking(true);
    // Lets the page take the focus by Tab, click or wheel, so that the zoom and arrow keys reach
    // it.
    setFocusPolicy(Qt::WheelFocus);
}

// A null curve leaves the page empty. The view goes back to the fitted one, since a zoom belongs
// to the old curve, while equal scale and grid stay as set.
void CLocusWnd::SetCurve(const LocusCurve* shown, int32_t place, int32_t labelPrecision) {
    curves.clear();
    if (shown != nullptr)
        curves.push_back(shown);
    position = place;
    options.precision = labelPrecision;
    options.view = PlotView{};
    update();
}

void CLocusWnd::SetCurves(std::vector<const LocusCurve*> shown, int32_t labelPrecision) {
    curves = std::move(shown);
    position = 0;
    options.precision = labelPrecision;
    options.view = PlotView{};
    update();
}

// Worked out from the present size and view at each call, so the mouse and key handlers do not
// depend on a paint having happened since the last change.
PlotMapping CLocusWnd::CurrentMapping() const {
    return MapPlotView(CurvesBox(curves), options.view, options.equalScale, width(), height());
}

void CLocusWnd::SetView(const PlotView& view) {
    options.view = view;
    update();
}

void CLocusWnd::SetEqualScale(bool on) {
    options.equalScale = on;
    update();
}

void CLocusWnd::SetGrid(bool on) {
    options.grid = on;
    update();
}

PlotScene CLocusWnd::BuildScene() const {
    const QFontMetrics metrics(font());
    // Measures the text in the same Latin-1 conversion that PaintTexts draws, so the room reserved
    // fits the drawn label. It refers to the local metrics and must not be kept beyond this call.
    const PlotTextMeasure measure = [&metrics](std::string_view text) {
        const QString shown = Latin1(text);
        return PlotTextSize{metrics.horizontalAdvance(shown), metrics.height()};
    };
    return BuildPageScene(curves, options, width(), height(), measure);
}

// The order decides what covers what: the curves run over the grid, the panels blank out the part
// behind them, and the axes, texts and frame come on top.
void CLocusWnd::PaintPage(QPainter& painter) const {
    const PlotScene scene = BuildScene();
    const PlotPalette palette = PagePalette();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(font());
    painter.setBackgroundMode(Qt::TransparentMode);
    PaintPlotLines(painter, scene.grid, palette);
    PaintPlotLines(painter, scene.curve, palette);
    // A panel's right and bottom edges lie just outside it, while a QRect made from two points
    // includes both; a panel from 10 to 20 fills columns 10 to 19.
    for (const PlotPanel& panel : scene.panels)
        painter.fillRect(
            QRect(QPoint(panel.left, panel.top), QPoint(panel.right - 1, panel.bottom - 1)),
            QtColour(palette.background));
    PaintPlotLines(painter, scene.axes, palette);
    PaintTexts(painter, scene.texts, palette);
    PaintPlotLines(painter, scene.frame, palette);
}

void CLocusWnd::paintEvent(QPaintEvent*) {
    if (curves.empty())
        return;
    mapping = CurrentMapping();
    QPainter painter(this);
    PaintPage(painter);
    PaintPointerParts(painter);
}

QImage CLocusWnd::RenderImage() const {
    QImage image(size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it is filled even when there is no curve to draw.
    image.fill(QtColour(PagePalette().background));
    if (!curves.empty()) {
        QPainter painter(&image);
        PaintPage(painter);
    }
    return image;
}

std::string CLocusWnd::SvgText() const {
    // QFontInfo tells the font really in use, which may differ from the one asked for.
    const QFontInfo shown(font());
    const PlotFont plotFont{shown.family().toLatin1().toStdString(), shown.pixelSize(),
                            QFontMetrics(font()).ascent()};
    PlotScene scene;
    if (!curves.empty())
        scene = BuildScene();
    return PlotSceneSvg(scene, width(), height(), PagePalette(), plotFont);
}

// A cancelled file dialog returns false without a message; a failed write returns false after one.
bool CLocusWnd::SaveImage(bool asSvg) {
    const SaveFileRequest request{
        QString::fromLatin1(asSvg ? "Save picture as SVG" : "Save picture as PNG"),
        SuggestedName(position, curves, asSvg ? "svg" : "png"),
        QString::fromLatin1(asSvg ? "SVG image (*.svg)" : "PNG image (*.png)")};
    const std::optional<QString> path = AskSaveFileName(this, request);
    if (!path)
        return false;
    bool written = false;
    if (asSvg) {
        const std::string svg = SvgText();
        QFile file(*path);
        // A short write counts as a failure, hence the comparison with the full length.
        written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                  file.write(svg.data(), static_cast<qint64>(svg.size())) ==
                      static_cast<qint64>(svg.size());
        // QFile buffers, so a full disk may show up only here; flush() stands first so that it
        // runs whatever came before.
        written = file.flush() && written;
    } else {
        written = RenderImage().save(*path, "PNG");
    }
    if (!written)
        ShowMessage(this, kWriteFailedMessage);
    return written;
}

bool CLocusWnd::RunPageCommand(int commandId) {
    if (curves.empty())
        return false;
    switch (commandId) {
    case kSavePngCommand:
        return SaveImage(false);
    case kSaveSvgCommand:
        return SaveImage(true);
    case kCopyCsvCommand:
        // The CSV text describes one curve, so a page of several refuses the command.
        return curves.size() == 1 && PutClipboardText(CurveCsvText(*curves.front()));
    case kEqualScaleCommand:
        SetEqualScale(!options.equalScale);
        // The signal is sent here and not by the setters, so code that calls SetEqualScale or
        // SetGrid gets no signal back.
        emit viewOptionsChanged(options.equalScale, options.grid);
        return true;
    case kGridCommand:
        SetGrid(!options.grid);
        emit viewOptionsChanged(options.equalScale, options.grid);
        return true;
    case kFittedViewCommand:
        ShowFittedView();
        return true;
    default:
        return false;
    }
}

void CLocusWnd::OpenMenu(const QPoint& globalPos) {
    if (curves.empty())
        return;
    CIconMenu menu(this);
    menu.AppendItem(kEqualScaleCommand, kEqualScaleText);
    menu.CheckItem(kEqualScaleCommand, options.equalScale);
    menu.AppendItem(kGridCommand, kGridText);
    menu.CheckItem(kGridCommand, options.grid);
    menu.AppendItem(kFittedViewCommand, kFittedViewText);
    menu.AppendSeparator();
    menu.AppendItem(kSavePngCommand, kSavePngText);
    menu.AppendItem(kSaveSvgCommand, kSaveSvgText);
    // Matches RunPageCommand, which copies points only for a single curve.
    if (curves.size() == 1) {
        menu.AppendSeparator();
        menu.AppendItem(kCopyCsvCommand, kCopyCsvText);
    }
    // 0 means that the menu was closed without a choice.
    const int chosen = menu.TrackPopup(globalPos);
    if (chosen != 0)
        RunPageCommand(chosen);
}

// The right button draws zoom rectangles, so its click opens the menu when it is released
// (mouseReleaseEvent); the menu key and other requests open it here.
void CLocusWnd::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() == QContextMenuEvent::Mouse) {
        // Accepted so that the request is not offered to the parent widget as well.
        event->accept();
        return;
    }
    OpenMenu(event->globalPos());
}
