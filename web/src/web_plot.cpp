// The locus pages of the web page: curves handed over from the worker, drawn from the core's
// plot scene.
#include <string>
#include <vector>

#include "locus/locus_curve.h"
#include "locus/plot_scene.h"
#include "web_api.h"

namespace {

// Kept in the order of the qw_plot_add calls; that position is the index qw_plot_scene expects.
std::vector<LocusCurve> plotCurves;
std::string sceneJson;

void AppendJsonText(std::string& json, std::string_view text) {
    json += '"';
    for (char c : text) {
        // Unsigned, because where char is signed a byte such as 0xE9 would be negative, count as
        // below 0x20 and index outside the hex table.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            json += '\\';
            json += c;
        } else if (byte < 0x20) {
            static const char hex[] = "0123456789abcdef";
            json += "\\u00";
            json += hex[byte >> 4];
            json += hex[byte & 15];
        } else {
            json += c;
        }
    }
    json += '"';
}

// Writes one member of the scene object, starting with a comma, so another member must already
// stand before it.
void AppendLines(std::string& json, const char* name, const std::vector<PlotPolyline>& lines) {
    json += ",\"";
    json += name;
    json += "\":[";
    bool first = true;
    for (const PlotPolyline& line : lines) {
        const std::vector<PlotPixel> vertices = DrawnVertices(line);
        // Lines without vertices are left out entirely. That is why a flag and not the loop
        // position decides on the comma: if the first line is skipped, the second must still open
        // without one.
        if (vertices.empty())
            continue;
        json += first ? "[" : ",[";
        first = false;
        json += std::to_string(static_cast<int>(line.ink));
        for (const PlotPixel& pixel : vertices)
            json += "," + std::to_string(pixel.x) + "," + std::to_string(pixel.y);
        json += ']';
    }
    json += ']';
}

void AppendTexts(std::string& json, const std::vector<PlotText>& texts) {
    json += ",\"texts\":[";
    for (size_t i = 0; i < texts.size(); ++i) {
        const PlotText& text = texts[i];
        json += i ? ",[" : "[";
        json += std::to_string(static_cast<int>(text.ink)) + "," + std::to_string(text.left) + "," +
                std::to_string(text.top) + ",";
        AppendJsonText(json, text.text);
        json += ']';
    }
    json += ']';
}

} // namespace

void qw_plot_clear() {
    plotCurves.clear();
}

// Rebuilds a curve from the layout qw_curve_info and qw_curve_points produce. The point count
// comes from info[9], so points must hold at least three times that many doubles.
void qw_plot_add(const double* info, const double* points) {
    LocusCurve curve;
    curve.sentence = static_cast<int32_t>(info[0]);
    curve.kind = static_cast<LocusKind>(static_cast<int32_t>(info[1]));
    curve.stoppedEarly = info[2] != 0;
    curve.lastParameter = info[3];
    curve.xMin = info[4];
    curve.xMax = info[5];
    curve.yMin = info[6];
    curve.yMax = info[7];
    curve.removed = static_cast<int32_t>(info[8]);
    const auto count = static_cast<size_t>(info[9]);
    curve.points.reserve(count);
    for (size_t i = 0; i < count; ++i)
        curve.points.push_back({points[3 * i], points[3 * i + 1], points[3 * i + 2] != 0});
    // Moved, so the point list just built is not copied a second time.
    plotCurves.push_back(std::move(curve));
}

const char* qw_plot_scene(int32_t index, int32_t width, int32_t height, int32_t precision,
                          int32_t charWidth, int32_t charHeight) {
    sceneJson.clear();
    // An unknown index yields an empty text, and qw_plot_scene_size then returns 0; the page
    // should check the size before parsing.
    if (index < 0 || static_cast<size_t>(index) >= plotCurves.size())
        return sceneJson.data();
    // One byte is one character in Latin-1, so width is length times cell width: 5 characters in
    // cells 8 wide measure 40.
    const PlotTextMeasure measure = [charWidth, charHeight](std::string_view text) {
        return PlotTextSize{static_cast<int32_t>(text.size()) * charWidth, charHeight};
    };
    const PlotScene scene =
        BuildPlotScene(plotCurves[static_cast<size_t>(index)], width, height, precision, measure);
    const PlotMapping& m = scene.mapping;
    // The four bounds come first because "L" opens the object without a comma, while each append
    // call below brings its own.
    sceneJson = "{\"L\":" + std::to_string(m.L) + ",\"R\":" + std::to_string(m.R) +
                ",\"T\":" + std::to_string(m.T) + ",\"B\":" + std::to_string(m.B);
    AppendLines(sceneJson, "curve", scene.curve);
    AppendLines(sceneJson, "axes", scene.axes);
    AppendTexts(sceneJson, scene.texts);
    sceneJson += '}';
    return sceneJson.data();
}

int32_t qw_plot_scene_size() {
    return static_cast<int32_t>(sceneJson.size());
}
