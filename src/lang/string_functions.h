#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CSentenceList;
class CTextBuffer;

// Replaces every call of strlen, strsum and strsumspecial in the calculable sentences by its
// number, in list order. The argument may hold only strings, "+", brackets and blanks, and at
// least one string; its value is the contents of the strings joined. A name not followed by "("
// gives E003-01, a bad argument E003-02; the first diagnostic ends the stage.
bool ReplaceStringFunctions(CSentenceList& list, std::string& error);
bool ReplaceSentenceStringFunctions(CTextBuffer& body, int32_t sentenceIndex, std::string& error);

// The value of one string function over its joined argument; false when strsumspecial meets a
// byte outside its table.
bool StringFunctionValue(std::string_view function, std::string_view argument, double& value);
