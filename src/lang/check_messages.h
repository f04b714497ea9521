#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// The diagnostics of the front-end checks (C001 names, defines and brackets; C002 lexical,
// operator and symbol checks), written exactly as the user sees them. Each ends the whole run.
enum class CheckMessage : int {
    StringInLine,            // C001-01 line
    UnknownHeader,           // C001-02 header, sentence
    DuplicateName,           // C001-03 name, sentence, sentence
    ReservedName,            // C001-04 name, sentence
    StringInSentence,        // C001-05 sentence
    DefineUsesLaterDefine,   // C001-06 define, name, later define
    FormulaUsesLaterFormula, // C001-07 formula, name, later formula
    BraceNotMatched,         // C001-08 sentence
    DefineUsesOwnName,       // C001-09 define, name
    SentenceTooLong,         // C001-10 sentence, byte limit
    FormulaTooLong,          // C001-11 byte limit, sentence
    StringOutsideFunction,   // C002-01 sentence
    UnknownSymbol,           // C002-02 symbol, sentence
    WordAfterWord,           // C002-03 word, sentence
    DecimalPoint,            // C002-04 excerpt, sentence
    SymbolSequence,          // C002-05 symbols, sentence
    UnknownNumber,           // C002-06 literal, sentence
    OperatorWithoutLeft,     // C002-09 operator, sentence
    OperatorWithoutRight,    // C002-10 operator, sentence
    BarWithoutPartner,       // C002-11 sentence
    Count
};

// One value for a placeholder of a message: a number for "%d", a text for "%s".
class CheckArg {
public:
    CheckArg(int32_t number) : number_(number), isText_(false) {}
    CheckArg(std::string_view text) : text_(text), isText_(true) {}
    CheckArg(const std::string& text) : text_(text), isText_(true) {}
    CheckArg(const char* text) : text_(text), isText_(true) {}

    void AppendTo(std::string& out) const;

private:
    std::string_view text_;
    int32_t number_ = 0;
    bool isText_;
};

std::string_view CheckMessageText(CheckMessage message);

// Writes the message with its placeholders filled in order into the run's error text (replacing
// what it held) and returns false, so that a failing check can `return ReportCheckError(...)`.
bool ReportCheckError(CheckMessage message, std::initializer_list<CheckArg> args,
                      std::string& error);

// Sentence numbers in messages are 1-based positions in the list.
inline int32_t SentenceNumber(int32_t index) {
    return index + 1;
}
