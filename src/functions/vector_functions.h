#pragma once

#include <cstdint>
#include <string>

class CFuncNode;
struct CalcSettings;
struct KeywordEntry;

// The vector functions (keyword group 6) and the bracketed list without a name, for which
// keyword is nullptr. A single argument is taken whole, several must be numbers and form a
// column; the collected value must be one row or one column. A list keeps it as it is; point,
// vector_clm and vector_column make it a column, vector_row a row.
void EvaluateVectorFunction(CFuncNode& node, const KeywordEntry* keyword, int32_t sentenceIndex,
                            const CalcSettings& settings, std::string& error);

// True for the vector functions that hand a single number argument on unchanged (point,
// vector_clm, vector_column, vector_row); a bracketed list of one number does the same.
bool IsVectorBuilder(const KeywordEntry* keyword);
