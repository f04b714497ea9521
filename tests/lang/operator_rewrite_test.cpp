/*
 * Checks the step that turns infix operators into nested function calls. Fixed tables pin down the
 * binding order, the operand rules and the diagnostics. After that, 50000 generated bodies go
 * through both RewriteSentenceOperators and the slow rewriting in rewrite_reference, and success
 * flag, diagnostic and text must be the same. Half of these bodies are loose piles of symbols and
 * half are mostly valid expressions, so failing and succeeding paths are both exercised.
 */
#include "lang/operator_rewrite.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "lang/text_buffer.h"
#include "rewrite_reference.h"

namespace {

struct Rewritten {
    bool ok;
    std::string text;
    std::string error;
};

// The text is returned on failure too, so that callers can compare how far the rewriting got.
// Index 0 is reported as sentence 1.
Rewritten Rewrite(const std::string& body) {
    CTextBuffer buffer(body);
    std::string error;
    const bool ok = RewriteSentenceOperators(buffer, 0, error);
    return {ok, std::string(buffer.View()), error};
}

struct RewriteCase {
    const char* body;
    const char* expected;
};

TEST(OperatorRewrite, PrecedenceAssociativityAndOperandRules) {
    // Comparisons bind tighter than sums, so "a+b>c" adds a to the result of b > c. A leading
    // minus takes in the whole sum after it, hence neg(plus(1,2)) for "-1 + 2". Shifts get a third
    // argument 0. Blanks are part of the expected text: "!" and an unary "+" each leave one
    // behind, and a single "=" is not an operator and stays.
    const RewriteCase cases[] = {
        {"2 + 3 * 4 ^ 2", "plus(2,times(3,power(4,2)))"},
        {"1 - 2 - 3", "minus(minus(1,2),3)"},
        {"8 / 4 / 2", "divide(divide(8,4),2)"},
        {"2^3^2", "power(power(2,3),2)"},
        {"-1 + 2", "neg(plus(1,2))"},
        {"(-1) + 2", "plus((neg(1)),2)"},
        {"2 * -3", "times(2,neg(3))"},
        {"-2^2", "neg(power(2,2))"},
        {"a << 2", "lsh(a,2,0)"},
        {"a >> b", "rsh(a,b,0)"},
        {"1 + 2 > 2", "plus(1,great_than(2,2))"},
        {"a+b>c", "plus(a,great_than(b,c))"},
        {"a >= b", "great_equals(a,b)"},
        {"a<=b", "less_equals(a,b)"},
        {"x == y", "equals(x,y)"},
        {"x <> y", "not_equals(x,y)"},
        {"x < y", "less_than(x,y)"},
        {"7 % 3", "reminder(7,3)"},
        {"sin(x)^2", "power(sin(x),2)"},
        {"sin (x)^2", "power(sin (x),2)"},
        {"2^sin (x)", "power(2,sin (x))"},
        {"3!", "factorial(3) "},
        {"3!!", "factorial(factorial(3) ) "},
        {"3 !", "factorial(3 ) "},
        {"|a|+|b|", "plus(abs(a),abs(b))"},
        {"|-2|", "abs(neg(2))"},
        {"+ 2", "  2"},
        {"1.5 * 2", "times(1.5,2)"},
        {"max(1, 2 * 3)", "max(1, times(2,3))"},
        {"2*(3+4)", "times(2,(plus(3,4)))"},
        {"- (1 + 2) * 3", "neg( times((plus(1,2)),3))"},
        {"a = b", "a = b"},
    };
    for (const RewriteCase& c : cases) {
        const Rewritten result = Rewrite(c.body);
        EXPECT_TRUE(result.ok) << c.body << ": " << result.error;
        EXPECT_EQ(result.text, c.expected) << c.body;
    }
}

struct ErrorCase {
    const char* body;
    const char* error;
};

TEST(OperatorRewrite, MissingOperandsAndBars) {
    // C002-09 means no left operand, C002-10 no right operand and C002-11 a bar that cannot be
    // paired. Blanks are no operand, so "a >= " fails like "1 <<". In "(|a)(b|)" there are two
    // bars, but a bracket closes between them.
    const ErrorCase cases[] = {
        {"*3", "C002-09: operator \"*\" is used incorrect in sentence 1."},
        {"(^2)", "C002-09: operator \"^\" is used incorrect in sentence 1."},
        {"!3", "C002-09: operator \"!\" is used incorrect in sentence 1."},
        {"3*", "C002-10: operator \"*\" is used incorrect in sentence 1."},
        {"(2^)", "C002-10: operator \"^\" is used incorrect in sentence 1."},
        {"1 <<", "C002-10: operator \"<<\" is used incorrect in sentence 1."},
        {"a >= ", "C002-10: operator \">=\" is used incorrect in sentence 1."},
        {"2 + ", "C002-10: operator \"+\" is used incorrect in sentence 1."},
        {"-", "C002-10: operator \"-\" is used incorrect in sentence 1."},
        {"|x", "C002-11: operator \"|\" is used incorrect in sentence 1."},
        {"(|a)(b|)", "C002-11: operator \"|\" is used incorrect in sentence 1."},
    };
    for (const ErrorCase& c : cases) {
        const Rewritten result = Rewrite(c.body);
        EXPECT_FALSE(result.ok) << c.body;
        EXPECT_EQ(result.error, c.error) << c.body;
    }
}

// Deep left-nested sums are the common shape of long formulas.
TEST(OperatorRewrite, LongSumNestsToTheLeft) {
    std::string body = "1";
    std::string expected = "1";
    for (int i = 0; i < 2000; ++i) {
        body += "+1";
        // Wrapping from the outside mirrors left association: two rounds give plus(plus(1,1),1)
        // for "1+1+1".
        expected = "plus(" + expected + ",1)";
    }
    EXPECT_EQ(Rewrite(body).text, expected);
}

// Random bodies over the operator alphabet, with balanced brackets, give exactly what the literal
// rewriting gives: the same text, or the same diagnostic and the same partly rewritten text.
std::string RandomBody(std::mt19937& random) {
    // Brackets are repeated to raise their share: 6 of the 37 pieces hold one. Neighbouring pieces
    // may also join into new symbols, such as "<" and "=" into "<=".
    static const char* const kPieces[] = {
        "1", "23", "0.5", "x",  "ab", "sin", "f1", "_", " ",  "  ", "+",  "-",  "*",
        "/", "%",  "^",   "!",  "<<", ">>",  "<",  ">", "<=", ">=", "==", "<>", "=",
        "|", ",",  ".",   "2x", "e",  "(",   ")",  "(", ")",  " (", ") ",
    };
    const int count = std::uniform_int_distribution<int>(1, 18)(random);
    std::string body;
    int open = 0;
    for (int i = 0; i < count; ++i) {
        std::string piece =
            kPieces[std::uniform_int_distribution<std::size_t>(0, std::size(kPieces) - 1)(random)];
        // A closing bracket with nothing open is dropped, and those still open are closed after
        // the loop, so the brackets balance. A body whose only piece was dropped comes out empty
        // and is compared as well.
        if (piece.find(')') != std::string::npos) {
            if (open == 0)
                continue;
            --open;
        } else if (piece.find('(') != std::string::npos) {
            ++open;
        }
        body += piece;
    }
    body.append(static_cast<std::size_t>(open), ')');
    return body;
}

// Mostly well-formed expressions: operands with signs, calls, brackets, bars and factorials.
class ExpressionMaker {
public:
    explicit ExpressionMaker(std::mt19937& random) : random_(random) {}

    // Joins one to three terms with operators. Depth falls by one for each bracket, call or pair
    // of bars, which bounds the recursion through Term and Primary.
    std::string Expression(int depth) {
        static const char* const kOperators[] = {"+",  "-", "*", "/",  "%",  "^",  "<<",
                                                 ">>", "<", ">", "<=", ">=", "==", "<>"};
        std::string text = Term(depth);
        const int more = Pick(3);
        for (int i = 0; i < more; ++i)
            text += Blank() + kOperators[Pick(std::size(kOperators))] + Blank() + Term(depth);
        return text;
    }

private:
    std::string Term(int depth) {
        std::string text;
        // One term in four gets a sign, and each further "!" follows with a chance of one in six,
        // so "3!!" turns up now and then.
        if (Pick(4) == 0)
            text += Pick(2) == 0 ? "-" : "+";
        text += Blank() + Primary(depth);
        while (Pick(6) == 0)
            text += Blank() + "!";
        return text;
    }

    std::string Primary(int depth) {
        static const char* const kAtoms[] = {"1", "23", "4.5", "x", "ab", "y2", "_t"};
        // At depth 0 the result is a plain atom. Kinds 0 and 5 also end there, and so does kind 4
        // inside bars.
        const int kind = depth > 0 ? Pick(6) : 0;
        if (kind == 1)
            return "(" + Blank() + Expression(depth - 1) + Blank() + ")";
        if (kind == 2)
            return "sin" + Blank() + "(" + Expression(depth - 1) + ")";
        if (kind == 3)
            return "max(" + Expression(depth - 1) + "," + Expression(depth - 1) + ")";
        // Bars pair up in order of appearance, so in "|a+|b||" the first pair would enclose "a+".
        // The flag keeps a second pair from being generated inside an open one, however deep.
        if (kind == 4 && !inBars_) {
            inBars_ = true;
            std::string text = "|" + Expression(depth - 1) + "|";
            inBars_ = false;
            return text;
        }
        return kAtoms[Pick(std::size(kAtoms))];
    }

    std::string Blank() { return Pick(3) == 0 ? " " : ""; }
    // Gives 0 to n - 1. n must be at least 1, or the range of the distribution would be reversed.
    int Pick(std::size_t n) {
        return std::uniform_int_distribution<int>(0, static_cast<int>(n) - 1)(random_);
    }

    // Refers to the generator that RandomBody also draws from, so it must outlive this object, and
    // a changed draw in one maker shifts the bodies of both.
    std::mt19937& random_;
    bool inBars_ = false;
};

TEST(OperatorRewrite, AgreesWithLiteralRewritingOnRandomBodies) {
    // The seed fixes the raw numbers, but the standard leaves the results of the distributions to
    // the library. Take a failing body from the printed message, not from its round number on
    // another platform.
    std::mt19937 random(20240613);
    ExpressionMaker maker(random);
    for (int i = 0; i < 50000; ++i) {
        // Odd rounds have i % 4 equal to 1 or 3, so expressions are made with those two depths.
        const std::string body = i % 2 == 0 ? RandomBody(random) : maker.Expression(i % 4);
        std::string expectedText = body;
        std::string expectedError;
        const bool expectedOk = rewrite_reference::Rewrite(expectedText, 1, expectedError);
        const Rewritten result = Rewrite(body);
        ASSERT_EQ(result.ok, expectedOk) << "[" << body << "] " << expectedError;
        ASSERT_EQ(result.error, expectedError) << "[" << body << "]";
        ASSERT_EQ(result.text, expectedText) << "[" << body << "]";
    }
}

} // namespace
