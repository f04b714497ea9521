#pragma once

#include <cstdint>
#include <string>

class CFuncNode;
struct CalcSettings;
struct KeywordEntry;

// The bits functions (keyword group 2): word limits, bitwise operations and shifts at a word
// size given as the last argument; a size below 2 selects the system bits.
void EvaluateBitsFunction(CFuncNode& node, const KeywordEntry* keyword, int32_t sentenceIndex,
                          const CalcSettings& settings, std::string& error);

// Bitwise operations on non-negative integers held as doubles, worked out by repeated halving:
// each pass reads the low bits as the fractional parts of a / 2 and b / 2.
double BitAnd(double a, double b);
double BitOr(double a, double b);
double BitXor(double a, double b);

// a doubled (left) or halved n times, the fraction dropped, reduced modulo m = 2^bits; 0 when
// n >= bits.
double BitShift(double a, double n, int32_t bits, double m, bool left);
