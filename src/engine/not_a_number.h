#pragma once

#include <cstdint>
#include <string>

#include "engine/diagnostics.h"

class CCalcValue;
class CFuncNode;

// True when an element of value is not a number.
bool HoldsNotANumber(const CCalcValue& value);
// True when an element of value is infinite or not a number.
bool HoldsNonFinite(const CCalcValue& value);

// After a function has computed node's value: a not-a-number there that no evaluated argument
// held was made by the function itself (infinity minus infinity, infinity times zero), and would
// print as a plausible 0. Reports code with "generates an infinite or unaccepted number" and
// returns false then, unless the node accepts non-finite values or an error is already reported.
bool CheckNotANumberResult(ErrorCode code, int32_t sentenceIndex, const CFuncNode& node,
                           std::string& error);
// As CheckNotANumberResult, and besides an infinite result of finite arguments is reported too:
// for the functions whose results never overflow by design (a determinant, an inverse).
bool CheckNonFiniteResult(ErrorCode code, int32_t sentenceIndex, const CFuncNode& node,
                          std::string& error);
