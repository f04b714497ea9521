#pragma once

#include <string>
#include <string_view>

#include "lang/sentence.h"
#include "lang/sentence_list.h"

// The first steps of a calculation: clean the formula text, cut it into sentences and recognise
// each sentence's header and name. Each step is callable on its own, because the sentence checks
// place their diagnostics between them; the two bundles run the steps in their fixed order.

// A CR becomes a blank; the text keeps its length.
void BlankCarriageReturns(char* begin, char* end);
// Every "//" comment outside a string becomes blanks up to its LF, so lines keep their numbers.
void BlankComments(char* begin, char* end);
// Both of the above, in that order.
void CleanSourceText(char* begin, char* end);
void CleanSourceText(std::string& text);

// Appends one sentence per ";" outside strings, and the rest after the last ";". The ";" belongs
// to no sentence; empty ranges add nothing. An unclosed string runs to the end of the text.
// Each sentence's `source` is set to where it stands in `text`.
void SplitSentences(std::string_view text, CSentenceList& list);
// Removes the sentences whose body is only blanks, TABs and LFs.
void RemoveWhiteSentences(CSentenceList& list);

// "white identifier white :" at the start of the body becomes the header; the body loses it up
// to and including the ":".
void RecogniseHeader(CSentence& sentence);
// Outside text sentences, "white identifier white =" at the start of the body becomes the name;
// the identifier up to and including the "=" turns into blanks.
void RecogniseName(CSentence& sentence);
// Outside text sentences, deletes the white at the start of the body.
void RemoveLeadingWhite(CSentence& sentence);

void RecogniseHeaders(CSentenceList& list);
void RecogniseNames(CSentenceList& list);
void RemoveLeadingWhite(CSentenceList& list);

// Splitting, removal of white sentences, headers, names and leading white, in that order.
void BuildSentences(std::string_view text, CSentenceList& list);
