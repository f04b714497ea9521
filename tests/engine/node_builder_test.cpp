/*
 * Checks how formula text becomes a tree of CFuncNode, together with the passes around it:
 * resolving formula names, marking nodes that accept non-finite values, comparing the shapes of
 * children and blanking doubled brackets. The table tests go through Build, which runs BuildRoot
 * on an empty sentence list and folds the result into one string, either the tree or the error.
 * The tests on names fill a CSentenceList first, because a name resolves only against sentences
 * that are already there. The bracket tests change a CTextBuffer in place and build no tree.
 */
#include "engine/node_builder.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/eval_support.h"
#include "engine/evaluate.h"
#include "engine/func_node.h"
#include "engine/keyword_table.h"
#include "engine/redundant_parens.h"
#include "lang/sentence_list.h"
#include "lang/text_buffer.h"

namespace {

// The tree as text: numbers by value, calls as name(...), lists as (...), formula references as
// @ and their value, free names as $name.
std::string TreeText(const CFuncNode& node) {
    std::string text;
    switch (node.kind) {
    // ValueText brings its own square brackets, so a number stays distinct from a list: the text
    // (5) prints as ([5]).
    case NodeNumber:
        return eval_support::ValueText(node.value);
    case NodeFormulaRef:
        return "@" + eval_support::ValueText(node.value);
    case NodeFreeName:
        return "$" + std::string(node.FreeName());
    case NodeCall:
        text = node.Name();
        break;
    case NodeList:
        break;
    // No expected tree contains a question mark, so an unforeseen kind fails the comparison.
    default:
        return "?";
    }
    // Calls and lists share this part. A list arrives with empty text, and a call without
    // arguments still prints its brackets, as in count().
    text += '(';
    for (int32_t i = 0; i < node.ChildCount(); ++i) {
        if (i > 0)
            text += ',';
        text += TreeText(node.Child(i));
    }
    return text + ')';
}

// Builds body as sentence index `index` of an empty list; gives the tree text or the error.
std::string Build(std::string_view body) {
    CSentenceList list;
    CFuncNode root;
    std::string error;
    // Index 0 is reported as sentence 1, since messages count from one.
    BuildRoot(root, list, body, 0, error);
    // An empty error is the only sign of success; after a failure the root is not read.
    return error.empty() ? TreeText(root) : error;
}

TEST(NodeBuilderTest, BuildsEveryNodeKind) {
    struct Case {
        const char* body;
        const char* tree;
    };
    // One trailing comma is dropped, so max(1,2,) has two children. The builder accepts unknown
    // function names, and it keeps (5) as a list of one element.
    const Case cases[] = {
        {"42", "[42]"},
        {"0x1F", "[31]"},
        {"1.5", "[1.5]"},
        {"x", "$x"},
        {"_a1", "$_a1"},
        {"plus(1,times(2,x))", "plus([1],times([2],$x))"},
        {"(1,2,3)", "([1],[2],[3])"},
        {"max(1,2,)", "max([1],[2])"},
        {"count()", "count()"},
        {"f( 1 , 2 )", "f([1],[2])"},
        {"nosuchfunction(1)", "nosuchfunction([1])"},
        {"series(x,1,1,10,times(x,x))", "series($x,[1],[1],[10],times($x,$x))"},
        {"(5)", "([5])"},
        // an outer list goes on after the blanks that follow an inner list's bracket
        {"plus( times( 2 , x )  , ( (1 , 2 ) , 4 )  )", "plus(times([2],$x),(([1],[2]),[4]))"},
        {"f(g(h(1) ,2) ,3)", "f(g(h([1]),[2]),[3])"},
        {"max(f(1) ,)", "max(f([1]))"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Build(c.body), c.tree) << c.body;
}

TEST(NodeBuilderTest, ReportsMalformedText) {
    struct Case {
        const char* body;
        const char* error;
    };
    // The messages are compared exactly, including the two blanks before the sentence number.
    // E002-03 stands for a bracket still open at the end of the text, E002-04 for text after the
    // closing bracket or a misplaced comma. The byte \xe9 is negative where char is signed, so
    // that row also exercises character tests outside ASCII.
    const Case cases[] = {
        {"2x", "E002-01 sentence  1: number format error."},
        {"1.2.3", "E002-01 sentence  1: number format error."},
        {"plus(1,2x)", "E002-01 sentence  1: number format error."},
        {"", "E002-01 sentence  1: param format error."},
        {")", "E002-01 sentence  1: param format error."},
        {"plus(1,+2)", "E002-01 sentence  1: param format error."},
        {"\xe9t\xe9", "E002-01 sentence  1: param format error."},
        {"plus(1,2", "E002-03 sentence  1: function \"plus\": right brace."},
        {"(1,2", "E002-03 sentence  1: function \"\": right brace."},
        {"plus(1,2)3", "E002-04 sentence  1: function \"plus\": right brace."},
        {"(1)(2)", "E002-04 sentence  1: function \"\": right brace."},
        {"max(,1)", "E002-04 sentence  1: function \"max\": parameter coma is incorrect."},
        {"max(1,,2)", "E002-04 sentence  1: function \"max\": parameter coma is incorrect."},
        {"(1,,2)", "E002-04 sentence  1: parameter coma is incorrect."},
        // The first error in reading order wins: the first argument's is met first.
        {"plus(2x,max(,1))", "E002-01 sentence  1: number format error."},
        {"plus(max(1,2),,3)",
         "E002-04 sentence  1: function \"plus\": parameter coma is incorrect."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Build(c.body), c.error) << c.body;
}

TEST(NodeBuilderTest, KeepsTheKeywordRowOfEveryCall) {
    CSentenceList list;
    CFuncNode root;
    std::string error;
    BuildRoot(root, list, "plus(sin(1),foo(2))", 0, error);
    ASSERT_EQ(error, "");
    // The next line reads through this pointer, so a null must end the test here.
    ASSERT_NE(root.Keyword(), nullptr);
    EXPECT_STREQ(root.Keyword()->name, "plus");
    EXPECT_STREQ(root.Child(0).Keyword()->name, "sin");
    // A function without a row in the keyword table has a null Keyword(), which users of the tree
    // must expect.
    EXPECT_EQ(root.Child(1).Keyword(), nullptr);
}

TEST(NodeBuilderTest, NamesOfEarlierFormulasTakeTheirValue) {
    CSentenceList list;
    // Each pair is a name and a body. The second sentence uses a after its definition, the third
    // uses b one sentence too early.
    eval_support::CalculateInto(list, {{"a", "5"}, {"", "a"}, {"", "b"}, {"b", "6"}});
    const CFuncNode& second = list.At(1).root;
    EXPECT_EQ(second.kind, NodeFormulaRef);
    EXPECT_TRUE(second.evaluated);
    EXPECT_EQ(eval_support::ValueText(second.value), "[5]");
    // A name that only a later sentence defines is a free name.
    EXPECT_EQ(list.At(2).root.kind, NodeFreeName);
    // A free name is no error by itself.
    EXPECT_EQ(list.At(2).error, "");
}

TEST(NodeBuilderTest, NamingAFailedFormulaIsNotCalculated) {
    CSentenceList list;
    // Only the sentence that uses the failed name is refused; its index 2 appears as sentence 3 in
    // the message.
    eval_support::CalculateInto(list, {{"a", "divide(1,0)"}, {"", "1"}, {"", "plus(a,1)"}});
    EXPECT_EQ(list.At(2).error, "sentence 3 was not calculated because it uses formula name \"a\"");
}

TEST(NodeBuilderTest, TextAndDefineSentencesAreNotFormulas) {
    CSentenceList list;
    list.Append("5");
    list.At(0).name = "a";
    list.At(0).header = "define";
    // Name and header were written straight into the sentence, so the list is told before
    // BuildRoot looks names up.
    list.NamesChanged();
    CFuncNode root;
    std::string error;
    // Building as index 1 puts the define sentence earlier, so only its header keeps a from
    // resolving.
    BuildRoot(root, list, "a", 1, error);
    EXPECT_EQ(root.kind, NodeFreeName);
}

TEST(NodeBuilderTest, MarkAcceptNonFiniteSkipsTheNodeItself) {
    CSentenceList list;
    CFuncNode root;
    std::string error;
    BuildRoot(root, list, "plus(inv(x),times(2,x))", 0, error);
    MarkAcceptNonFinite(root);
    // The mark reaches descendants at every depth, here down to both x nodes, but not the node
    // that was passed in.
    EXPECT_FALSE(root.acceptNonFinite);
    EXPECT_TRUE(root.Child(0).acceptNonFinite);
    EXPECT_TRUE(root.Child(0).Child(0).acceptNonFinite);
    EXPECT_TRUE(root.Child(1).Child(1).acceptNonFinite);
}

TEST(NodeBuilderTest, ChildrenSameShape) {
    CFuncNode node;
    // No children counts as false, while a single child trivially agrees with itself.
    EXPECT_FALSE(ChildrenSameShape(node));
    node.AppendChild().value.SetNumber(1);
    EXPECT_TRUE(ChildrenSameShape(node));
    node.AppendChild().value.SetNumber(2);
    EXPECT_TRUE(ChildrenSameShape(node));
    node.AppendChild().value.SetComplex(1, 2);
    EXPECT_FALSE(ChildrenSameShape(node));
}

TEST(StripRedundantParensTest, CollapsesOnlyDoubledBrackets) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Removed brackets become blanks, so the text keeps its length and other characters keep their
    // positions. A pair goes only when it fills the enclosing pair apart from blanks: in
    // f(((1),2)) the middle pair goes, while (1) stays because ,2 follows it.
    const Case cases[] = {
        {"((5))", "( 5 )"},
        {"max((1,2))", "max( 1,2 )"},
        {"plus((1,2),(3,4))", "plus((1,2),(3,4))"},
        {"((((7))))", "(   7   )"},
        {"( ( 5 ) )", "(   5   )"},
        {"f(((1),2))", "f( (1),2 )"},
        {"((1)", "((1)"}, // the outer bracket is never closed
        {"((1),(2))", "((1),(2))"},
        {"", ""},
    };
    for (const Case& c : cases) {
        CTextBuffer text(c.in);
        StripRedundantParens(text);
        EXPECT_EQ(text.View(), c.out) << c.in;
    }
}

TEST(StripRedundantParensTest, DeepNestingTakesLinearTime) {
    // Rescanning the text for every level would take some 10^10 steps here, and one recursive call
    // per level could exhaust the stack.
    const int depth = 200000;
    CTextBuffer text(std::string(depth, '(') + "5" + std::string(depth, ')'));
    StripRedundantParens(text);
    // The 199999 pairs removed leave 399998 blanks, which must go before the short comparison.
    text.RemoveSpaces();
    EXPECT_EQ(text.View(), "(5)");
}

} // namespace

namespace {

// Texts of the builder's own characters in random order: every one builds or reports, and the
// built trees evaluate or report, without reading outside the text.
TEST(NodeBuilderTest, RandomTextsBuildOrReport) {
    const char alphabet[] = "(),  1x0b.plusif_neg";
    uint32_t seed = 12345;
    auto next = [&seed] {
        // A generator written out here gives the same texts on every platform; the unsigned
        // product wraps by definition.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    for (int round = 0; round < 20000; ++round) {
        std::string body;
        const int length = static_cast<int>(next() % 24);
        // The size less one leaves out the terminating zero of the array.
        for (int i = 0; i < length; ++i)
            body += alphabet[next() % (sizeof alphabet - 1)];
        CSentenceList list;
        CFuncNode root;
        std::string error;
        BuildRoot(root, list, body, 0, error);
        if (error.empty())
            Evaluate(root, 0, CalcSettings(), error);
    }
    // Nothing is compared in the loop: the test fails only by a crash or a report from a checking
    // tool.
    SUCCEED();
}

} // namespace
