/*
 * Exercises the arithmetic functions neg, plus, minus, times, divide and abs, and the builder
 * complex, by comparing exact text. Most tests are tables that pair a formula with the printed
 * result or the whole error message, and run it through Calc. Matrices and rows cannot be written
 * that way, so ApplyTo assembles a call node from ready values and hands it to Apply. In the
 * expected text each bracket pair is one row, commas separate the columns, and a leading c marks a
 * complex number. Error codes such as E009-22 are part of the text, so a case also pins which
 * check refused the operands.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/dispatch.h"
#include "engine/eval_support.h"
#include "engine/func_node.h"
#include "engine/keyword_table.h"

namespace {

using eval_support::Calc;

struct Case {
    // Formula text to evaluate; it is also what a failure prints.
    const char* body;
    // The printed value, or the complete error message when the formula must fail, so one string
    // covers both outcomes.
    const char* expected;
};

// A mismatch is reported from this one loop whatever the test, so the formula is added to the
// output to tell which case failed. EXPECT_EQ lets the remaining cases run.
void ExpectAll(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c)
        EXPECT_EQ(Calc(c->body), c->expected) << c->body;
}

// The argument must be a real array, not a pointer to its first element, because std::begin and
// std::end need the array bound.
#define EXPECT_CASES(cases) ExpectAll(std::begin(cases), std::end(cases))

// A macro rather than a constant, because adjacent string literals are joined by the compiler:
// "neg(" Z ")" becomes "neg(complex(1,2))".
#define Z "complex(1,2)"

// The sign changes in every component, so a complex number has both parts negated, and nested
// calls hand their result outward: 4 becomes -4, 4 and finally -4.
TEST(OperatorFunctionsTest, Negation) {
    const Case cases[] = {
        {"neg(3)", "[-3]"},
        {"negative(neg(2.5))", "[2.5]"},
        // The doubled brackets collapse before building: two arguments.
        {"neg((1,neg(2)))", "E009-01 sentence  1: function \"neg\": parameter count is incorrect."},
        {"neg(" Z ")", "c[-1,-2]"},
        {"neg(1,2)", "E009-01 sentence  1: function \"neg\": parameter count is incorrect."},
        {"neg(neg(neg(4)))", "[-4]"},
    };
    EXPECT_CASES(cases);
}

// Naming the point first is what lets neg receive it as one value; written directly inside the
// call, its brackets would collapse into two arguments. The second sentence, index 1, holds the
// result, and (1,-2) turns into -1 and 2.
TEST(OperatorFunctionsTest, NegatesAPointNamedByAnEarlierFormula) {
    CSentenceList list;
    eval_support::CalculateInto(list, {{"p", "(1,neg(2))"}, {"", "neg(p)"}});
    EXPECT_EQ(eval_support::Outcome(list.At(1)), "[-1][2]");
}

TEST(OperatorFunctionsTest, PlusAndMinus) {
    // A real number joins a complex one through the real part only: 3-(1+2i) gives 2-2i. The
    // refusals differ by cause: 21 for two points of unequal size, 22 for a number against a
    // point, and 02 for an unknown name on either side.
    const Case cases[] = {
        {"plus(1,2)", "[3]"},
        {"minus(5,7)", "[-2]"},
        {"plus((1,2),(3,4))", "[4][6]"},
        {"minus((1,2),(3,4))", "[-2][-2]"},
        {"plus((1,2),(1,2,3))",
         "E009-21 sentence  1: function \"plus\": parameters are incompatible."},
        {"plus(1,(1,2))", "E009-22 sentence  1: function \"plus\": parameters are incompatible."},
        {"minus((1,2),1)", "E009-22 sentence  1: function \"minus\": parameters are incompatible."},
        {"plus(" Z ",3)", "c[4,2]"},
        {"plus(3," Z ")", "c[4,2]"},
        {"minus(3," Z ")", "c[2,-2]"},
        {"minus(" Z ",3)", "c[-2,2]"},
        {"plus(" Z ",complex(1,neg(2)))", "c[2,0]"}, // stays complex with a zero imaginary part
        {"plus(" Z ",complex(3,4))", "c[4,6]"},
        {"plus(1)", "E009-01 sentence  1: function \"plus\": parameter count is incorrect."},
        {"minus(1,2,3)", "E009-01 sentence  1: function \"minus\": parameter count is incorrect."},
        {"plus(x,1)", "E009-02 sentence  1: function \"plus\": unknown error."},
        {"minus(1,x)", "E009-02 sentence  1: function \"minus\": unknown error."},
    };
    EXPECT_CASES(cases);
}

TEST(OperatorFunctionsTest, Times) {
    // Complex operands follow the product rule: (1+2i)(3+4i) is 3-8 and 4+6, so -5 and 10. Two
    // points are two columns, whose matrix product does not exist, hence code 22. A complex number
    // against a point is refused with 23 in either order.
    const Case cases[] = {
        {"times(2,3)", "[6]"},
        {"times(2,(1,2))", "[2][4]"},
        {"times((1,2),2)", "[2][4]"},
        {"times((1,2),(3,4))",
         "E009-22 sentence  1: function \"times\": parameters are incompatible."},
        {"times(" Z ",complex(3,4))", "c[-5,10]"},
        {"times(2," Z ")", "c[2,4]"},
        {"times(" Z ",2)", "c[2,4]"},
        {"times(" Z ",(1,2))",
         "E009-23 sentence  1: function \"times\": parameters are incompatible."},
        {"times((1,2)," Z ")",
         "E009-23 sentence  1: function \"times\": parameters are incompatible."},
        {"times(x,2)", "E009-02 sentence  1: function \"times\": unknown error."},
    };
    EXPECT_CASES(cases);
}

TEST(OperatorFunctionsTest, Divide) {
    // The complex quotient multiplies by the conjugate: (1+2i)(3-4i)/25 is 11/25 and 2/25, so 0.44
    // and 0.08. Zero divisors have separate codes, 41 under a real number and 43 under a complex
    // one. The nested case divides i by i and still ends as the real [1], not as a complex number
    // with a zero imaginary part.
    const Case cases[] = {
        {"divide(1,4)", "[0.25]"},
        {"divide((2,4),2)", "[1][2]"},
        {"divide((2,4),neg(0.5))", "[-4][-8]"},
        {"divide(" Z ",2)", "c[0.5,1]"},
        {"divide(1,0)",
         "E009-41 sentence  1: function \"divide\": generates an infinite or unaccepted number."},
        {"divide(complex(1,1),0)",
         "E009-43 sentence  1: function \"divide\": generates an infinite or unaccepted number."},
        {"divide(2,(1,2))",
         "E009-30 sentence  1: function \"divide\": parameters are incompatible."},
        {"divide(" Z ",(1,2))",
         "E009-33 sentence  1: function \"divide\": parameters are incompatible."},
        {"divide(" Z ",complex(3,4))", "c[0.44,0.08]"},
        {"divide(3,complex(0,1))", "c[0,-3]"},
        {"divide((1,2),complex(0,1))",
         "E009-23 sentence  1: function \"divide\": parameters are incompatible."},
        {"divide(1,divide(complex(0,1),complex(0,1)))", "[1]"},
        {"divide(1,2,3)",
         "E009-01 sentence  1: function \"divide\": parameter count is incorrect."},
    };
    EXPECT_CASES(cases);
}

TEST(OperatorFunctionsTest, AbsoluteValueLengthModulusAndDeterminant) {
    // The meaning depends on the arguments: magnitude for a number, modulus for a complex number,
    // length for a point, determinant for several points. Bare numbers count as coordinates of one
    // point, so abs(1,2) is the square root of 5, while (1,2),(3,4) gives 1*4-2*3 = -2. Three
    // 2-points are not square and get code 14. Two complex arguments fail as points, with E011
    // instead of E009.
    const Case cases[] = {
        {"abs(neg(3))", "[3]"},
        {"absolute(2)", "[2]"},
        {"abs(complex(3,4))", "[5]"},
        {"abs((3,4))", "[5]"},
        {"abs((1,2),(3,4))", "[-2]"},
        {"abs(1,2)", "[2.2360679775]"},
        {"abs((1,2),(3,4),(5,6))",
         "E009-14 sentence  1: function \"abs\": parameters are incompatible."},
        {"abs((1,2),3)", "E009-11 sentence  1: function \"abs\": parameters are incompatible."},
        {"abs(x)", "E009-10 sentence  1: function \"abs\": unknown error."},
        {"abs(" Z "," Z ")",
         "E011-02 sentence  1: function \"abs\": point parameter is incorrect."},
    };
    EXPECT_CASES(cases);
}

TEST(OperatorFunctionsTest, DeterminantOfASquareMatrixValue) {
    // abs of three 3-points is the determinant of the matrix whose rows they are.
    EXPECT_EQ(Calc("abs((2,0,0),(0,3,0),(0,0,4))"), "[24]");
    // Swapping the rows of the identity gives 0*0-1*1 = -1: the determinant keeps its sign
    // although the function is called abs.
    EXPECT_EQ(Calc("abs((0,1),(1,0))"), "[-1]");
}

TEST(ComplexFunctionTest, BuildsComplexNumbers) {
    // A zero imaginary part yields the real number [1], whereas plus keeps c[2,0] in the same
    // situation. Both arguments must be real numbers, so neither a point nor another complex
    // number is accepted.
    const Case cases[] = {
        {"complex(1,2)", "c[1,2]"},
        {"complex(1,0)", "[1]"},
        {"complex(1)", "E012-01 sentence  1: function \"complex\": parameter count is incorrect."},
        {"complex(1,2,3)",
         "E012-01 sentence  1: function \"complex\": parameter count is incorrect."},
        {"complex(x,1)", "E012-02 sentence  1: function \"complex\": unknown error."},
        {"complex((1,2),3)",
         "E012-03 sentence  1: function \"complex\": parameters are incompatible."},
        {"complex(" Z ",3)",
         "E012-03 sentence  1: function \"complex\": parameters are incompatible."},
    };
    EXPECT_CASES(cases);
}

} // namespace

namespace {

// Values that no function of this family can build, such as matrices and real rows, given to
// the call directly as evaluated arguments.
std::string ApplyTo(const char* name, std::initializer_list<const char*> operands) {
    // The name and the keyword come from the same string and must stay in step: the name is quoted
    // in error messages, and the keyword is the table's entry for that function.
    CFuncNode node;
    node.kind = NodeCall;
    node.SetName(name);
    node.SetKeyword(g_keywordTable.FindFunction(name));
    for (const char* operand : operands) {
        CFuncNode& child = node.AppendChild();
        child.kind = NodeNumber;
        child.value = eval_support::ParseValueText(operand);
        child.evaluated = true;
    }
    // Stays empty when the call succeeds. A failing call returns the message in place of the
    // value, so a table needs one expected string for either outcome.
    std::string error;
    Apply(node, 0, CalcSettings(), error);
    if (!error.empty())
        return error;
    // Success must also mark the node itself as evaluated, not just fill in its value.
    EXPECT_TRUE(node.evaluated);
    return eval_support::ValueText(node.value);
}

struct ValueCase {
    const char* name;
    // The list does not own its elements. Brace-initialising a local table keeps the backing
    // arrays alive as long as the table, so a case must not be copied out to outlive it.
    std::initializer_list<const char*> operands;
    // An owning string, unlike in Case, because many of the expected messages are put together at
    // run time.
    std::string expected;
};

TEST(OperatorFunctionsTest, RowsAndMatrices) {
    const char* incompatible = "parameters are incompatible.";
    // Builds only the "incompatible" message; cases that expect another wording spell it out in
    // full.
    auto E = [&](const char* code, const char* name) {
        return std::string(code) + " sentence  1: function \"" + name + "\": " + incompatible;
    };
    // Products follow the matrix rule: 2x3 times 3x2 starts with 1*1+2*3+3*5 = 22, a row times a
    // column is the single number 14, and a column times a row is a 3x3 matrix. Sums need equal
    // shapes (21), refuse complex with a row (20), and refuse rows of unequal length even when
    // both operands match (03). Dividing a real number by a complex zero has its own code, 42.
    const ValueCase cases[] = {
        {"plus", {"[1,2][3,4]", "[10,20][30,40]"}, "[11,22][33,44]"},
        {"minus", {"[1,2]", "[3,5]"}, "[-2,-3]"},
        {"plus", {"c[1,2]", "[1,2]"}, E("E009-20", "plus")},
        {"minus", {"[1,2]", "c[1,2]"}, E("E009-20", "minus")},
        {"plus", {"[1,2][3,4]", "[1][2]"}, E("E009-21", "plus")},
        {"plus", {"2", "[1,2][3,4]"}, E("E009-22", "plus")},
        {"plus", {"[1,2]", "[1][2]"}, E("E009-21", "plus")},
        {"plus", {"[1,2][3]", "[1,2][3]"}, E("E009-03", "plus")},
        {"neg", {"[1,2][3,4]"}, "[-1,-2][-3,-4]"},
        {"times", {"2", "[1,2][3,4]"}, "[2,4][6,8]"},
        {"times", {"[1,2,3][4,5,6]", "[1,2][3,4][5,6]"}, "[22,28][49,64]"},
        {"times", {"[1,2,3][4,5,6]", "[1,2,3][4,5,6]"}, E("E009-22", "times")},
        {"times", {"[1,2,3]", "[1][2][3]"}, "[14]"},
        {"times", {"[1][2][3]", "[1,2,3]"}, "[1,2,3][2,4,6][3,6,9]"},
        {"times", {"c[1,2]", "[1,2]"}, E("E009-23", "times")},
        {"divide", {"[2,4][6,8]", "2"}, "[1,2][3,4]"},
        {"divide", {"2", "[1,2][3,4]"}, E("E009-30", "divide")},
        {"divide", {"c[1,2]", "[1,2][3,4]"}, E("E009-33", "divide")},
        {"divide", {"[1,2]", "c[0,1]"}, E("E009-23", "divide")},
        {"divide",
         {"3", "c[0,0]"},
         "E009-42 sentence  1: function \"divide\": generates an infinite or unaccepted number."},
        {"abs", {"[1,2][3,4]"}, "[-2]"},
        {"abs", {"[3,4]"}, "[5]"},
        {"abs", {"[1,2,3][4,5,6]"}, E("E009-14", "abs")},
        {"abs",
         {"[1,2]", "[3,4]"},
         "E011-02 sentence  1: function \"abs\": point parameter is incorrect."},
    };
    for (const ValueCase& c : cases) {
        // Dereferencing the first operand is valid only because each case lists at least one.
        EXPECT_EQ(ApplyTo(c.name, c.operands), c.expected) << c.name << " " << *c.operands.begin();
    }
}

// The exact results, 1e600 and 3.4e308, lie above the largest double, about 1.8e308. They become
// infinity without an error.
TEST(OperatorFunctionsTest, OverflowIsStoredAsItIs) {
    EXPECT_EQ(ApplyTo("times", {"1e300", "1e300"}), "[inf]");
    EXPECT_EQ(ApplyTo("plus", {"1.7e308", "1.7e308"}), "[inf]");
}

// A not-a-number made from operands that are numbers would print as +0: it ends the sentence.
TEST(OperatorFunctionsTest, ANotANumberMadeFromNumbersIsReported) {
    // A 1 followed by 200 zeros, that is 1e200; its square exceeds the range of a double. The
    // variable inf below is therefore formula text that evaluates to infinity, not a value.
    const std::string huge = "1" + std::string(200, '0');
    const std::string inf = "times(" + huge + "," + huge + ")";
    // Each failing case hides an undefined operation: inf-inf, inf*0 or inf/inf. With complex
    // operands, (inf+i)*i needs inf*0-1 for its real part, and the determinant needs inf*1-1*inf.
    // One such component in a point is enough to fail.
    const std::pair<std::string, const char*> cases[] = {
        {"minus(" + inf + "," + inf + ")",
         "E009-45 sentence  1: function \"minus\": generates an infinite or unaccepted number."},
        {"plus(" + inf + ",neg(" + inf + "))",
         "E009-44 sentence  1: function \"plus\": generates an infinite or unaccepted number."},
        {"times(" + inf + ",0)",
         "E009-46 sentence  1: function \"times\": generates an infinite or unaccepted number."},
        {"times(complex(" + inf + ",1),complex(0,1))",
         "E009-46 sentence  1: function \"times\": generates an infinite or unaccepted number."},
        {"times((" + inf + ",1),0)",
         "E009-46 sentence  1: function \"times\": generates an infinite or unaccepted number."},
        {"divide(" + inf + "," + inf + ")",
         "E009-41 sentence  1: function \"divide\": generates an infinite or unaccepted number."},
        {"divide(complex(" + inf + ",1)," + inf + ")",
         "E009-43 sentence  1: function \"divide\": generates an infinite or unaccepted number."},
        {"abs(matrix((" + inf + ",1),(" + inf + ",1)))",
         "E009-47 sentence  1: function \"abs\": generates an infinite or unaccepted number."},
        // infinities alone pass, as the operators have always stored them
        {"minus(" + inf + ",1)", "[inf]"},
        {"times(" + inf + "," + inf + ")", "[inf]"},
    };
    for (const auto& [body, expected] : cases)
        EXPECT_EQ(Calc(body), expected) << body;
}

} // namespace
