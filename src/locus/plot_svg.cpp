/*
 * Builds an SVG 1.0-style XML string piece by piece from a finished plot scene. PlotSceneSvg
 * writes the root element and a background rectangle, then appends the scene's parts from bottom
 * to top, since later SVG elements paint over earlier ones. Lines pass through DrawnVertices
 * before they are written, and ink colours are looked up in the palette. Helpers append to the one
 * output string, so the order of calls is the order of painting.
 */
#include "locus/plot_svg.h"

#include <cstdio>

namespace {

// The lowest byte is red, so 0x0000FF gives "#FF0000". The buffer holds exactly the seven
// characters and the terminating NUL.
std::string ColourText(uint32_t bgr) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", bgr & 0xFF, (bgr >> 8) & 0xFF,
                  (bgr >> 16) & 0xFF);
    return text;
}

// Latin-1 bytes as UTF-8 character data.
void AppendEscaped(std::string& out, const std::string& text) {
    for (const char c : text) {
        // Plain char may be signed, so the range tests below need the unsigned value.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            if (byte >= 0x80) {
                // Two UTF-8 bytes cover all of 0x80 to 0xFF: 0xE9 becomes 0xC3 0xA9.
                out += static_cast<char>(0xC0 | (byte >> 6));
                out += static_cast<char>(0x80 | (byte & 0x3F));
            } else if (byte >= 0x20 || c == '\t') {
                // Control characters other than tab, line breaks included, are dropped; XML 1.0
                // does not allow most of them.
                out += c;
            }
        }
    }
}

std::string PixelCentre(const PlotPixel& pixel) {
    return std::to_string(pixel.x) + ".5," + std::to_string(pixel.y) + ".5";
}

void AppendLine(std::string& out, const PlotPolyline& line, const PlotPalette& palette) {
    const std::vector<PlotPixel> vertices = DrawnVertices(line);
    if (vertices.empty())
        return;
    const std::string colour = ColourText(palette.Of(line.ink));
    // A polyline needs two points to have a length, so a lone pixel becomes a unit square placed
    // by its corner, not its centre.
    if (vertices.size() == 1) {
        out += "<rect x=\"" + std::to_string(vertices[0].x) + "\" y=\"" +
               std::to_string(vertices[0].y) + "\" width=\"1\" height=\"1\" fill=\"" + colour +
               "\"/>\n";
        return;
    }
    out += "<polyline fill=\"none\" stroke=\"" + colour + "\" points=\"";
    for (size_t i = 0; i < vertices.size(); ++i) {
        if (i > 0)
            out += ' ';
        out += PixelCentre(vertices[i]);
    }
    out += "\"/>\n";
}

void AppendLines(std::string& out, const std::vector<PlotPolyline>& lines,
                 const PlotPalette& palette) {
    for (const PlotPolyline& line : lines)
        AppendLine(out, line, palette);
}

void AppendText(std::string& out, const PlotText& text, const PlotPalette& palette,
                const PlotFont& font) {
    // SVG places text by its baseline: top 20 with ascent 10 gives y 30. The sum is taken in 64
    // bits so that it cannot overflow.
    out += "<text x=\"" + std::to_string(text.left) + "\" y=\"" +
           std::to_string(int64_t{text.top} + font.ascent) + "\" fill=\"" +
           ColourText(palette.Of(text.ink)) + "\">";
    AppendEscaped(out, text.text);
    out += "</text>\n";
}

} // namespace

std::string PlotSceneSvg(const PlotScene& scene, int32_t width, int32_t height,
                         const PlotPalette& palette, const PlotFont& font) {
    const std::string w = std::to_string(width);
    const std::string h = std::to_string(height);
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
           "\" viewBox=\"0 0 " + w + " " + h +
           "\" shape-rendering=\"crispEdges\" stroke-width=\"1\" stroke-linecap=\"square\" "
           "font-family=\"";
    // The family stands inside a quoted attribute, so a quote in it must be escaped too.
    AppendEscaped(out, font.family);
    out += "\" font-size=\"" + std::to_string(font.pixelSize) + "px\">\n";
    out += "<rect width=\"" + w + "\" height=\"" + h + "\" fill=\"" +
           ColourText(palette.background) + "\"/>\n";
    AppendLines(out, scene.grid, palette);
    AppendLines(out, scene.curve, palette);
    // Panels are opaque in the background colour and hide the grid and curve beneath them, so they
    // must come before the axes, texts and frame.
    for (const PlotPanel& panel : scene.panels) {
        out += "<rect x=\"" + std::to_string(panel.left) + "\" y=\"" + std::to_string(panel.top) +
               "\" width=\"" + std::to_string(int64_t{panel.right} - panel.left) + "\" height=\"" +
               std::to_string(int64_t{panel.bottom} - panel.top) + "\" fill=\"" +
               ColourText(palette.background) + "\"/>\n";
    }
    AppendLines(out, scene.axes, palette);
    for (const PlotText& text : scene.texts)
        AppendText(out, text, palette, font);
    AppendLines(out, scene.frame, palette);
    out += "</svg>\n";
    return out;
}
