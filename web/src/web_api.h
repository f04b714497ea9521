#pragma once

// The C interface of the web page's module. Text crosses it as Latin-1 bytes with a length (the
// page turns characters above U+00FF into '?'); a returned pointer stays valid until the next call
// of the same family.

#include <cstdint>

extern "C" {

// Option bits of qw_calculate.
enum : int32_t {
    kWebShowSign = 1,
    kWebPositionLine = 2,
    kWebBreakText = 4,
    kWebFormulaBreak = 8,
};

// Calculates a formula text as the window's Calculate does. Returns 0 when calculated, 1 for an
// empty text, 2 for a text holding a NUL byte. The output is the ruler text followed by the
// result text.
int32_t qw_calculate(const char* text, int32_t length, int32_t systemBits, int32_t precision,
                     int32_t optionBits);
const char* qw_output_data();
int32_t qw_output_size();
int32_t qw_ruler_size();
int32_t qw_has_diagnostic();

// The curves of the last calculation: per curve ten doubles (sentence, kind, stopped early, last
// parameter, xMin, xMax, yMin, yMax, removed, point count) and three doubles per point (x, y,
// pen up).
int32_t qw_curve_count();
const double* qw_curve_info(int32_t index);
const double* qw_curve_points(int32_t index);

// Curves handed over from another instance (the page's worker), for drawing.
void qw_plot_clear();
void qw_plot_add(const double* info, const double* points);
// The page of one handed-over curve as JSON text: {"L","R","T","B","curve","axes","texts"}, lines
// as [ink, x0, y0, x1, y1, ...] with the vertices a painter drawing both ends sees, texts as
// [ink, left, top, "text"]. Texts are measured in a fixed-pitch font of the given cell size.
const char* qw_plot_scene(int32_t index, int32_t width, int32_t height, int32_t precision,
                          int32_t charWidth, int32_t charHeight);
int32_t qw_plot_scene_size();

// Colouring of a whole text, line by line: triples (begin, length, colour) with begin counted
// from the start of the text. Returns the number of triples.
int32_t qw_colour_text(const char* text, int32_t length);
const int32_t* qw_colour_data();

// The sample formulas of the sample store, in their listed order.
int32_t qw_sample_count();
const char* qw_sample_name(int32_t index);
int32_t qw_sample_name_size(int32_t index);
const char* qw_sample_text(int32_t index);
int32_t qw_sample_text_size(int32_t index);
}
