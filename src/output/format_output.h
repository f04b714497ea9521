#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lang/calc_settings.h"
#include "output/output_record.h"

class CSentence;
class CSentenceList;

// Turns the sentence list of a run into the result text, one line per shown sentence (define
// sentences and hidden sentences that calculated cleanly are left out), and sets the position
// ruler. records receives the shown sentences in list order.
std::string FormatOutput(OutputRecords& records, const CSentenceList& list,
                         const CalcSettings& settings, const ExactIntLimits& limits,
                         std::string& rulerText);

// FormatOutput over the sentences at `positions` (ascending positions in the list) alone: they
// are laid out as if they were the whole list, while their sentence numbers stay those of the
// list.
std::string FormatSentencesAt(OutputRecords& records, const CSentenceList& list,
                              const std::vector<int32_t>& positions, const CalcSettings& settings,
                              const ExactIntLimits& limits, std::string& rulerText);

// Fills the texts and flags of a fresh record for one shown sentence; index is its zero-based
// position in the list.
// nameWidth is the width of the name column, blankPrefix the blanks of an unnamed sentence.
void FormatSentence(const CSentence& sentence, int index, const CalcSettings& settings,
                    const ExactIntLimits& limits, OutputRecord& record, int nameWidth,
                    const std::string& blankPrefix);
