#pragma once

#include <string>

class CSentenceList;
struct CalcSettings;

// One calculation over the formula text [begin, end), a working copy that the run rewrites in
// place. The list must be empty; it receives the sentences. Five front-end stages run in turn,
// each over the whole list: sentence checks and define expansion, string functions, lexical
// checks and sign folding, operator rewriting, symbol checks. The first front-end diagnostic is
// left in `error` and ends the run, with no sentence evaluated. Otherwise every calculable
// sentence is built and evaluated in order; a diagnostic of building or evaluation stays with its
// sentence, and `error` stays empty.
void RunCalculation(CSentenceList& list, char* begin, char* end, const CalcSettings& settings,
                    std::string& error);

// The five front-end stages of RunCalculation alone, without evaluating anything: true when they
// passed, otherwise false with the first diagnostic in `error`.
bool RunFrontEnd(CSentenceList& list, char* begin, char* end, std::string& error);
