#pragma once

#include <cstdint>
#include <string>

class CSentence;
class CSentenceList;

// The first stage of a run over the formula text [begin, end), which it rewrites in place:
// comments and carriage returns become blanks, quotes are checked per line (C001-01), the text is
// split into sentences with their headers and names, headers and names are checked (C001-02 to
// -05), line breaks become blanks, the order of names is checked and defines are expanded
// (C001-06, -07, -09 to -11), TABs outside strings become blanks and the brackets of calculable
// sentences are checked and made round (C001-08). The first diagnostic ends the stage.
bool RunSentenceChecks(CSentenceList& list, char* begin, char* end, std::string& error);

// C001-05 for a sentence with a line that holds an odd count of quotes.
bool CheckSentenceQuotes(const CSentence& sentence, int32_t index, std::string& error);
