#pragma once

#include <cstdint>
#include <string>

class CFuncNode;
struct CalcSettings;

// Argument collection shared by the families. Both replace the node's `args` and report in the
// function form with the node's name; they return false after reporting.

// Every child must be a single number ("parameter is incorrect", E011-01); each becomes a
// one-number row of args, so args is a column of the arguments in order.
bool CollectNumberArgs(CFuncNode& node, int32_t sentenceIndex, const CalcSettings& settings,
                       std::string& error);

// Every child from firstChild on becomes one row of args holding its numbers in order. The first
// of them must hold one number per row, a point or a number ("point parameter is incorrect",
// E011-02); every later one must have its shape ("point parameter is incompatible", E011-03).
bool CollectPointRows(CFuncNode& node, int32_t sentenceIndex, const CalcSettings& settings,
                      int32_t firstChild, std::string& error);
