#pragma once

#include <string>

#include "lang/calc_settings.h"
#include "output/output_record.h"

// Finishes the line of every record (numbers aligned on their decimal point, notes after a blank
// and a TAB), joins the lines into the result text with the empty lines of the break options, and
// sets the position ruler (empty unless wanted and there is a number to number).
std::string LayOutRecords(OutputRecords& records, const CalcSettings& settings, int nameWidth,
                          std::string& rulerText);
