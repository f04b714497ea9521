#include "engine/node_builder.h"

#include <vector>

#include "engine/bracket_match.h"
#include "engine/chunked_stack.h"
#include "engine/diagnostics.h"
#include "engine/func_node.h"
#include "engine/keyword_table.h"
#include "engine/node_arena.h"
#include "engine/numeric_text.h"
#include "lang/char_class.h"
#include "lang/sentence_list.h"

namespace {

constexpr ErrorCode kBadNode{ErrorOrigin::Building, 1};
constexpr ErrorCode kNoOpenBracket{ErrorOrigin::Building, 2};
constexpr ErrorCode kNoCloseBracket{ErrorOrigin::Building, 3};
constexpr ErrorCode kBadArguments{ErrorOrigin::Building, 4};

// Builds a tree depth-first, left to right, as a recursive descent would, but keeps the argument
// lists it is inside of on its own stack: each list's node and closing bracket. Only the innermost
// list needs to know where its next argument starts; an outer list's next argument follows the
// blanks after the closing bracket of the list inside it, which ended its current argument.
class TreeBuilder {
public:
    TreeBuilder(CFuncNode& root, const CSentenceList& list, std::string_view text,
                int32_t sentenceIndex, std::string& error)
        : root_(root), list_(list), text_(text), sentenceIndex_(sentenceIndex), error_(error),
          brackets_(text) {}

    void Build(CFuncNode& root) {
        ParseNode(root, 0, static_cast<int32_t>(text_.size()));
        while (error_.empty() && !pendingNodes_.empty())
            SplitNextArgument();
    }

private:
    int32_t SkipBlanks(int32_t from, int32_t end) const {
        while (from < end && text_[static_cast<size_t>(from)] == ' ')
            ++from;
        return from;
    }

    char At(int32_t pos) const { return text_[static_cast<size_t>(pos)]; }

    // The first "," at bracket depth 0 from s on, or end. Inside a closed bracket pair the
    // brackets balance, so every "(" met here is closed before end.
    int32_t ArgumentEnd(int32_t s, int32_t end) const {
        int32_t i = s;
        while (i < end) {
            const char c = At(i);
            if (c == ',')
                return i;
            if (c == '(') {
                const int32_t close = brackets_.Closing(i);
                if (close < 0 || close >= end)
                    return end;
                i = close + 1;
                continue;
            }
            ++i;
        }
        return end;
    }

    // The arguments between s and end at most: one more than the commas at depth 0.
    int32_t CountArguments(int32_t s, int32_t end) const {
        int32_t count = 1;
        for (int32_t e = ArgumentEnd(s, end); e < end; e = ArgumentEnd(e + 1, end))
            ++count;
        return count;
    }

    // one argument: "," or the end of the list ends it; an empty one before a comma is an error
    void SplitNextArgument() {
        CFuncNode& node = *pendingNodes_.back();
        const int32_t end = pendingEnds_.back();
        const int32_t s = SkipBlanks(nextArgument_, end);
        if (s >= end) {
            PopList();
            return;
        }
        const int32_t e = ArgumentEnd(s, end);
        if (e == s) {
            ReportError(kBadArguments, sentenceIndex_, node, DiagMessage::ParameterComaIncorrect,
                        error_);
            return;
        }
        CFuncNode& child = node.AppendChild(Arena());
        nextArgument_ = e + 1;
        ParseNode(child, s, e); // may push a list of the child's
    }

    void PushList(CFuncNode& node, int32_t open, int32_t close) {
        pendingNodes_.push_back(&node);
        pendingEnds_.push_back(close);
        nextArgument_ = open + 1;
    }

    // The list that ended was its outer list's current argument, which only blanks follow up to
    // the comma or the end that ends it.
    void PopList() {
        const int32_t close = pendingEnds_.back();
        pendingNodes_.pop_back();
        pendingEnds_.pop_back();
        if (!pendingEnds_.empty())
            nextArgument_ = SkipBlanks(close + 1, pendingEnds_.back()) + 1;
    }

    // node, from the text [begin, end): a number, a name, a call, a list, or an error
    void ParseNode(CFuncNode& node, int32_t begin, int32_t end) {
        const int32_t p = SkipBlanks(begin, end);
        const char c = p < end ? At(p) : '\0';
        if (IsDigit(c)) {
            ParseNumber(node, p, end);
        } else if (IsLetter(c)) {
            ParseName(node, p, end);
        } else if (c == '(') {
            node.kind = NodeList;
            ParseArgumentList(node, p, end);
        } else {
            ReportSentenceError(kBadNode, sentenceIndex_, DiagMessage::ParamFormatError, error_);
        }
    }

    void ParseNumber(CFuncNode& node, int32_t p, int32_t end) {
        node.kind = NodeNumber;
        bool ok = false;
        const double x = ParseNumberLiteral(
            text_.substr(static_cast<size_t>(p), static_cast<size_t>(end - p)), ok);
        if (!ok) {
            ReportSentenceError(kBadNode, sentenceIndex_, DiagMessage::NumberFormatError, error_);
            return;
        }
        node.value.AppendNumberRow(x);
        node.evaluated = true;
    }

    // name "(" ... is a call; a bare name is an earlier formula or a free name
    void ParseName(CFuncNode& node, int32_t p, int32_t end) {
        int32_t q = p;
        while (q < end && IsWordChar(At(q)))
            ++q;
        const std::string_view identifier =
            text_.substr(static_cast<size_t>(p), static_cast<size_t>(q - p));
        const int32_t r = SkipBlanks(q, end);
        if (r < end && At(r) == '(') {
            node.kind = NodeCall;
            const KeywordEntry* keyword = g_keywordTable.FindFunction(identifier);
            node.SetKeyword(keyword);
            if (keyword == nullptr) // a keyword's name is its row's
                node.SetName(Arena(), identifier);
            ParseArgumentList(node, r, end);
            return;
        }
        const CFuncNode* formula = list_.FormulaRoot(identifier, sentenceIndex_);
        if (formula == nullptr) {
            node.kind = NodeFreeName;
            node.SetName(Arena(), identifier);
            return;
        }
        node.kind = NodeFormulaRef;
        node.value.CopyFrom(formula->value);
        if (formula->evaluated) {
            node.evaluated = true;
        } else {
            ReportNotCalculated(sentenceIndex_, identifier, error_);
        }
    }

    // "(" arguments ")" and nothing but blanks after it
    void ParseArgumentList(CFuncNode& node, int32_t from, int32_t end) {
        const int32_t o = SkipBlanks(from, end);
        if (o >= end || At(o) != '(') {
            ReportFunctionError(kNoOpenBracket, sentenceIndex_, node.Name(), DiagMessage::LeftBrace,
                                error_);
            return;
        }
        const int32_t close = brackets_.Closing(o);
        if (close < 0 || close >= end) {
            ReportFunctionError(kNoCloseBracket, sentenceIndex_, node.Name(),
                                DiagMessage::RightBrace, error_);
            return;
        }
        if (SkipBlanks(close + 1, end) < end) {
            ReportFunctionError(kBadArguments, sentenceIndex_, node.Name(), DiagMessage::RightBrace,
                                error_);
            return;
        }
        node.ReserveChildren(Arena(), CountArguments(o + 1, close));
        PushList(node, o, close);
    }

    // The root's arena, made once with room for every node the text can hold: each argument
    // follows a "(" or a ",", each argument list follows a "(", and kept names take at most the
    // text with a length, an array to hold it and an alignment gap for each argument.
    NodeArena& Arena() {
        if (arena_ == nullptr) {
            size_t arguments = 0;
            size_t lists = 0;
            for (const char c : text_) {
                arguments += c == '(' || c == ',' ? 1 : 0;
                lists += c == '(' ? 1 : 0;
            }
            root_.ReserveArena(arguments * sizeof(CFuncNode) +
                               lists * (CFuncNode::ChildArrayBytes(0) + alignof(CFuncNode)) +
                               text_.size() + arguments * CFuncNode::NameBytes(0));
            arena_ = &root_.TreeArena();
        }
        return *arena_;
    }

    CFuncNode& root_;
    const CSentenceList& list_;
    std::string_view text_;
    NodeArena* arena_ = nullptr;
    int32_t sentenceIndex_;
    std::string& error_;
    BracketPartners brackets_;
    ChunkedStack<CFuncNode*> pendingNodes_;
    ChunkedStack<int32_t> pendingEnds_; // the closing bracket of each list
    int32_t nextArgument_ = 0;          // where the innermost list's next argument starts
};

} // namespace

void BuildRoot(CFuncNode& root, const CSentenceList& list, std::string_view body,
               int32_t sentenceIndex, std::string& error) {
    TreeBuilder(root, list, body, sentenceIndex, error).Build(root);
}
