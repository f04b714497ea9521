#pragma once

#include <cstdint>
#include <string>

class CSentenceList;
struct CalcSettings;

// Replaces every constant name (e, pi, true, false) of the body of sentence sentenceIndex by its
// number. Names are runs of letters, digits and "_" that start with a letter or "_"; a run that
// starts with a digit is skipped whole, so "2pi" and "pie" stay as they are.
void SubstituteConstants(CSentenceList& list, int32_t sentenceIndex);

// The end of a calculation: every calculable sentence, in order, has its constants replaced,
// redundant brackets and blanks removed, its tree built and evaluated. A diagnostic of building
// or evaluation is moved from error into that sentence's `error`, and the next sentence is
// calculated; error is empty again when this returns.
void EvaluateSentences(CSentenceList& list, const CalcSettings& settings, std::string& error);
