#pragma once

#include <cstdint>
#include <string>

class CFuncNode;
struct CalcSettings;
struct KeywordEntry;

// The matrix functions (keyword group 7): matrix, determinant, transpose, minor, inverse,
// adjugate and rank. The matrix is the single argument, or one row per point argument.
void EvaluateMatrixFunction(CFuncNode& node, const KeywordEntry* keyword, int32_t sentenceIndex,
                            const CalcSettings& settings, std::string& error);

// matrix_minor(row, column, matrix or points): the matrix without the given row and column,
// both counted from 1 and checked against the matrix before they are used as indexes.
void EvaluateMatrixMinor(CFuncNode& node, int32_t sentenceIndex, const CalcSettings& settings,
                         std::string& error);
