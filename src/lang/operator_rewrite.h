#pragma once

#include <cstdint>
#include <string>

class CSentenceList;
class CTextBuffer;

// Rewrites the operators of every calculable sentence into nested function calls, in list order,
// all passes on one sentence before the next: bars into abs, then !, ^, << >>, * / %, the
// comparisons, binary + -, unary + and last unary -. `2 + 3 * 4` becomes `plus(2,times(3,4))`.
// The bodies must hold only round brackets, balanced, and no strings (the checks before see to
// it). The first C002-09, -10 or -11 diagnostic ends the stage; the sentences before it are
// rewritten, its own sentence holds the passes done so far, the others are untouched.
bool RewriteOperators(CSentenceList& list, std::string& error);

// All passes on one sentence body.
bool RewriteSentenceOperators(CTextBuffer& body, int32_t sentenceIndex, std::string& error);
