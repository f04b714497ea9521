#pragma once

#include <string>

class LocusCurveList;

// Writes every curve of the list into folder as its CSV file (locus/curve_csv.h), creating the
// folder when it does not exist. False with failure set on the first folder or file that cannot
// be written.
bool WriteCurveFiles(const LocusCurveList& curves, const std::string& folder, std::string& failure);
