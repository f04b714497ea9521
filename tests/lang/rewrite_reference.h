/*
 * Turns infix operators into function calls by editing one string pass after pass. Rewrite runs
 * the passes from the tightest binding to the loosest, so an operand of a later pass may already
 * be a finished call. Left and Right find the operands around an operator as half-open ranges,
 * with the two Match functions pairing their brackets. A pass ends when its operator no longer
 * occurs, and since the inserted text holds none of these operators, each rewrite brings that end
 * closer. A diagnostic stops the chain at once.
 */
#pragma once

// A slow, literal operator rewriting used to check the real one: every pass finds the first
// occurrence in the flat text, rewrites it and searches again from the start, and every bracket
// is matched by counting. Written for clarity, not speed; test inputs are short.

#include <string>
#include <string_view>
#include <vector>

#include "lang/char_class.h"
#include "lang/check_messages.h"

namespace rewrite_reference {

struct Op {
    std::string text;
    std::string function;
    // Inserted before the closing bracket, comma included: ",0" turns a << 2 into lsh(a,2,0).
    std::string extra;
};

// open must be the index of a "(". In "(a(b))" the depth goes 1, 2, 1, 0 and the result is 5; npos
// means the bracket is not closed.
inline std::size_t MatchForward(const std::string& t, std::size_t open) {
    int depth = 0;
    for (std::size_t k = open; k < t.size(); ++k) {
        if (t[k] == '(')
            ++depth;
        else if (t[k] == ')' && --depth == 0)
            return k;
    }
    return std::string::npos;
}

inline std::size_t MatchBackward(const std::string& t, std::size_t close) {
    int depth = 0;
    // Testing before decrementing visits close first and index 0 last without the unsigned index
    // wrapping round.
    for (std::size_t k = close + 1; k-- > 0;) {
        if (t[k] == ')')
            ++depth;
        else if (t[k] == '(' && --depth == 0)
            return k;
    }
    return std::string::npos;
}

// Finds the operand that ends before p. In "sin (x)^2" with p = 7 the bracket opens at 4, and the
// name in front of it, across the blank, moves begin to 0, so the range is 0 to 7. On failure the
// outputs are not meaningful.
inline bool Left(const std::string& t, std::size_t p, std::size_t& begin, std::size_t& end) {
    if (p == 0)
        return false;
    std::size_t e = p - 1;
    while (e > 0 && t[e] == ' ')
        --e;
    if (t[e] == ')') {
        const std::size_t open = MatchBackward(t, e);
        if (open == std::string::npos)
            return false;
        begin = open;
        // With the bracket at index 0 there is no name to look for, and open - 1 would wrap round.
        if (open != 0) {
            std::size_t j = open - 1;
            while (j > 0 && t[j] == ' ')
                --j;
            if (IsWordChar(t[j])) {
                while (j > 0 && IsWordChar(t[j - 1]))
                    --j;
                begin = j;
            }
        }
    } else if (IsWordChar(t[e])) {
        // The run may contain points, so "1.5" is one operand, but it has to end in a word
        // character.
        begin = e;
        while (begin > 0 && (IsWordChar(t[begin - 1]) || t[begin - 1] == '.'))
            --begin;
    } else {
        return false;
    }
    end = e + 1;
    return true;
}

// Finds the operand that starts at or after from. begin stays in front of any signs, so "2 * -3"
// yields the operand "-3" and the negation pass later finds that minus inside times(2,-3).
inline bool Right(const std::string& t, std::size_t from, std::size_t& begin, std::size_t& end) {
    const std::size_t n = t.size();
    std::size_t s = from;
    while (s < n && t[s] == ' ')
        ++s;
    std::size_t e = s;
    while (e < n && (t[e] == '+' || t[e] == '-' || t[e] == ' '))
        ++e;
    // Nothing but signs and blanks up to the end is no operand, as in "2 + ".
    if (e >= n)
        return false;
    if (t[e] == '(') {
        const std::size_t close = MatchForward(t, e);
        if (close == std::string::npos)
            return false;
        e = close + 1;
    } else if (IsWordChar(t[e])) {
        while (e < n && (IsWordChar(t[e]) || t[e] == '.'))
            ++e;
        // An operand that starts with a letter takes in a bracket that follows, even after blanks,
        // so "sin (x)" stays together. In "2 (3)" the operand is just the 2.
        if (IsLetter(t[s])) {
            std::size_t k = e;
            while (k < n && t[k] == ' ')
                ++k;
            if (k < n && t[k] == '(') {
                const std::size_t close = MatchForward(t, k);
                if (close != std::string::npos)
                    e = close + 1;
            }
        }
    } else {
        return false;
    }
    begin = s;
    end = e;
    return true;
}

inline bool Fail(CheckMessage message, std::string_view op, int sentence, std::string& error) {
    return ReportCheckError(message, {op, sentence}, error);
}

inline bool Bars(std::string& t, int sentence, std::string& error) {
    for (;;) {
        const std::size_t b1 = t.find('|');
        if (b1 == std::string::npos)
            return true;
        const std::size_t b2 = t.find('|', b1 + 1);
        if (b2 == std::string::npos)
            return ReportCheckError(CheckMessage::BarWithoutPartner, {sentence}, error);
        // A bracket that closes between the bars without having opened there would be torn apart
        // by "abs(...)". In "(|a)(b|)" the text between them is "a)(b", and the depth drops to -1
        // at once.
        int depth = 0;
        for (std::size_t k = b1 + 1; k < b2; ++k) {
            if (t[k] == '(')
                ++depth;
            if (t[k] == ')' && --depth < 0)
                return ReportCheckError(CheckMessage::BarWithoutPartner, {sentence}, error);
        }
        t = t.substr(0, b1) + "abs(" + t.substr(b1 + 1, b2 - b1 - 1) + ")" + t.substr(b2 + 1);
    }
}

inline bool Factorials(std::string& t, int sentence, std::string& error) {
    for (;;) {
        const std::size_t p = t.find('!');
        if (p == std::string::npos)
            return true;
        std::size_t begin = 0, end = 0;
        if (!Left(t, p, begin, end))
            return Fail(CheckMessage::OperatorWithoutLeft, "!", sentence, error);
        // The "!" becomes a blank, and the operand is copied up to p with its own blanks. "3!!"
        // first gives "factorial(3) !", and the second round wraps that whole call.
        t[p] = ' ';
        t = t.substr(0, begin) + "factorial(" + t.substr(begin, p - begin) + ")" + t.substr(p);
    }
}

inline bool Binary(std::string& t, const std::vector<Op>& ops, bool sums, int sentence,
                   std::string& error) {
    for (;;) {
        std::size_t p = std::string::npos;
        const Op* found = nullptr;
        // Positions are the outer loop, so the leftmost operator of the group wins: "8 / 4 / 2"
        // becomes "divide(8,4) / 2" and then divide(divide(8,4),2). At one position the order of
        // ops decides, so longer symbols must come before their prefixes, or ">=" would be taken
        // as ">".
        for (std::size_t i = 0; i < t.size() && !found; ++i) {
            for (const Op& op : ops) {
                if (t.compare(i, op.text.size(), op.text) != 0)
                    continue;
                if (sums) {
                    // binary only after ")" or a word character
                    std::size_t k = i;
                    // A sign at the start, after "(" or after a comma has no left operand here. It
                    // is passed over and left for the later steps.
                    while (k > 0 && t[k - 1] == ' ')
                        --k;
                    if (k == 0 || !(t[k - 1] == ')' || IsWordChar(t[k - 1])))
                        continue;
                }
                p = i;
                found = &op;
                break;
            }
        }
        if (!found)
            return true;
        std::size_t lb = 0, le = 0, rb = 0, re = 0;
        if (!Left(t, p, lb, le))
            return Fail(CheckMessage::OperatorWithoutLeft, found->text, sentence, error);
        if (!Right(t, p + found->text.size(), rb, re))
            return Fail(CheckMessage::OperatorWithoutRight, found->text, sentence, error);
        t = t.substr(0, lb) + found->function + "(" + t.substr(lb, le - lb) + "," +
            t.substr(rb, re - rb) + found->extra + ")" + t.substr(re);
    }
}

// Runs after the sums, so the minus signs still in the text are unary. "-1 + 2" arrives as
// "-plus(1,2)" and becomes neg(plus(1,2)); "--2" takes two rounds, first neg(-2) and then
// neg(neg(2)).
inline bool Negations(std::string& t, int sentence, std::string& error) {
    for (;;) {
        const std::size_t p = t.find('-');
        if (p == std::string::npos)
            return true;
        std::size_t b = 0, e = 0;
        if (!Right(t, p + 1, b, e))
            return Fail(CheckMessage::OperatorWithoutRight, "-", sentence, error);
        t = t.substr(0, p) + "neg(" + t.substr(p + 1, e - p - 1) + ")" + t.substr(e);
    }
}

// All nine passes; the text holds what was done when a diagnostic stopped them.
inline bool Rewrite(std::string& t, int sentence, std::string& error) {
    // Bars go first so that the other passes see abs(...) as an ordinary call and can use it as an
    // operand.
    if (!Bars(t, sentence, error) || !Factorials(t, sentence, error))
        return false;
    if (!Binary(t, {{"^", "power", ""}}, false, sentence, error))
        return false;
    if (!Binary(t, {{"<<", "lsh", ",0"}, {">>", "rsh", ",0"}}, false, sentence, error))
        return false;
    if (!Binary(t, {{"*", "times", ""}, {"/", "divide", ""}, {"%", "reminder", ""}}, false,
                sentence, error))
        return false;
    // Handled before the sums: "a+b>c" becomes "a+great_than(b,c)" here, and the sum pass then
    // takes that call as its right operand.
    if (!Binary(t,
                {{">=", "great_equals", ""},
                 {"<=", "less_equals", ""},
                 {"==", "equals", ""},
                 {"<>", "not_equals", ""},
                 {">", "great_than", ""},
                 {"<", "less_than", ""}},
                false, sentence, error))
        return false;
    if (!Binary(t, {{"+", "plus", ""}, {"-", "minus", ""}}, true, sentence, error))
        return false;
    // What is left of "+" is unary and has no effect. Blanking it any earlier would destroy sums.
    for (char& c : t) {
        if (c == '+')
            c = ' ';
    }
    return Negations(t, sentence, error);
}

} // namespace rewrite_reference
