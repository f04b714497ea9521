#pragma once

#include <cstdint>
#include <string>

#include "locus/plot_scene.h"

// The font the page's texts are measured in, for a drawing that is read elsewhere.
struct PlotFont {
    std::string family;
    int32_t pixelSize = 12;
    int32_t ascent = 10; // from a text's top edge to its baseline
};

// The page as an SVG document of width x height pixels: the background, then the scene's grid,
// lines and texts in drawing order, each line through the centres of the pixels it draws. Text
// bytes are Latin-1 and come out as UTF-8 with the XML specials escaped.
std::string PlotSceneSvg(const PlotScene& scene, int32_t width, int32_t height,
                         const PlotPalette& palette, const PlotFont& font);
