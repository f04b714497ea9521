#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/diagnostics.h"

// Argument checks shared by the bits and normal functions. Each reports in the function form with
// the given code and function name when a value fails, and returns whether the check passed.
// "Whole" means a fractional part of 0.

// x whole and 2 <= x <= 53.
bool CheckBitCount(ErrorCode code, int sentenceIndex, std::string_view functionName, double x,
                   std::string& error);

// x whole and x >= 0; x >= 1 when atLeastOne is set.
bool CheckWholeNumber(ErrorCode code, int sentenceIndex, std::string_view functionName, double x,
                      bool atLeastOne, std::string& error);

// Every value whole and >= 0; > 0 when positive is set.
bool CheckWholeNumbers(ErrorCode code, int sentenceIndex, std::string_view functionName,
                       std::span<const double> values, bool positive, std::string& error);

// x <= 53.
bool CheckNotAbove53(ErrorCode code, int sentenceIndex, std::string_view functionName, double x,
                     std::string& error);

// a and b both negative or both not negative (0 counts as positive).
bool CheckSameSign(ErrorCode code, int sentenceIndex, std::string_view functionName, double a,
                   double b, std::string& error);

// a whole and >= 0, then b whole and >= 0, then c whole and not above 53; the first value that
// fails is reported.
bool CheckTwoWholeAndBits(ErrorCode code, int sentenceIndex, std::string_view functionName,
                          double a, double b, double c, std::string& error);
