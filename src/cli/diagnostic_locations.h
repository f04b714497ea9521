#pragma once

#include <string>
#include <string_view>

#include "output/sentence_links.h"

// "FILE:LINE:COL: TEXT", one line per diagnostic, in the form editors read as an error list: the
// line and the byte column (both 1-based) where the diagnostic's sentence starts. fileName is
// "-" for standard input.
std::string DiagnosticLocations(const SentenceLinks& links, std::string_view fileName);
