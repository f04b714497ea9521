#include "lang/operator_rewrite.h"

#include <array>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "lang/byte_set.h"
#include "lang/check_messages.h"
#include "lang/operator_rewrite_groups.h"
#include "lang/sentence_list.h"

// Each pass rewrites the first occurrence of its operators, then searches again from the start
// of the text. Nothing before the rewritten range changes and the operand texts keep their order,
// so the occurrences are met in the order they stand in the text at the start of the pass, and
// the search can go on where it left off. The passes after the bars walk the bracket groups in
// text order, so each rewrite sees exactly the text the restarted search would see.

namespace {

struct BinaryOperator {
    std::string_view text;
    std::string_view function;
    std::string_view extra; // arguments written after the right operand
};

// Where two forms start alike, the two-character form comes first: it wins at the same position.
constexpr BinaryOperator kPowers[] = {{"^", "power", ""}};
constexpr BinaryOperator kShifts[] = {{"<<", "lsh", ",0"}, {">>", "rsh", ",0"}};
constexpr BinaryOperator kProducts[] = {
    {"*", "times", ""}, {"/", "divide", ""}, {"%", "reminder", ""}};
constexpr BinaryOperator kComparisons[] = {{">=", "great_equals", ""}, {"<=", "less_equals", ""},
                                           {"==", "equals", ""},       {"<>", "not_equals", ""},
                                           {">", "great_than", ""},    {"<", "less_than", ""}};
constexpr BinaryOperator kPlus = {"+", "plus", ""};
constexpr BinaryOperator kMinus = {"-", "minus", ""};

enum class Pass { Factorial, Power, Shift, Product, Comparison, Sum, UnaryPlus, UnaryMinus };

// ORDER: the passes after the bars, tightest binding first.
constexpr Pass kGroupPasses[] = {Pass::Factorial,  Pass::Power, Pass::Shift,     Pass::Product,
                                 Pass::Comparison, Pass::Sum,   Pass::UnaryPlus, Pass::UnaryMinus};

void AppendBytes(std::vector<TextUnit>& units, std::string_view text) {
    for (char c : text)
        units.push_back(CRewriteGroups::ByteUnit(c));
}

// Whether `out` ends, blanks aside, with ")" or a word character: a sign after it is binary.
bool FollowsOperand(const std::vector<TextUnit>& out) {
    std::size_t end = out.size();
    while (end > 0 && IsUnit(out[end - 1], ' '))
        --end;
    return end > 0 && (CRewriteGroups::IsGroup(out[end - 1]) || IsWordUnit(out[end - 1]));
}

// Runs one pass over all groups in text order. A frame walks the units of one group: `out` holds
// the units already passed (rewritten), `in` from `next` on those still to come. Entering a child
// group suspends its parent until the child is done; a rewrite that makes a call suspends the
// current group while the call's own group takes the rest of its right operand.
class PassRunner {
public:
    explicit PassRunner(CRewriteGroups& groups) : groups_(groups) {}

    bool Run(Pass pass, int32_t sentenceIndex, std::string& error) {
        sentenceIndex_ = sentenceIndex;
        error_ = &error;
        keptBytes_.fill(false);
        Enter(CRewriteGroups::kTopGroup);
        while (!stack_.empty()) {
            Frame& frame = stack_.back();
            if (frame.next == frame.in.size()) {
                Leave();
            } else if (CRewriteGroups::IsGroup(frame.in[frame.next])) {
                Enter(CRewriteGroups::GroupOf(frame.in[frame.next++]));
            } else if (!Step(pass)) {
                Abandon();
                return false;
            }
        }
        return true;
    }

    // Whether a byte of `bytes` is in the text after the last pass. A pass walks every unit once
    // and keeps every byte it does not rewrite; the bytes it writes hold no operator.
    bool KeptAnyOf(std::string_view bytes) const {
        for (const char c : bytes) {
            if (keptBytes_[static_cast<unsigned char>(c)])
                return true;
        }
        return false;
    }

private:
    struct Frame {
        int32_t group;
        std::vector<TextUnit> in;
        std::size_t next = 0;
        std::vector<TextUnit> out;
    };

    void Enter(int32_t group) {
        Frame frame{group, std::move(groups_.Units(group)), 0, groups_.TakeList()};
        frame.out.reserve(frame.in.size());
        stack_.push_back(std::move(frame));
    }

    // A new group for a call: `done` is its passed part, `pending` the rest still to walk.
    void EnterCall(std::vector<TextUnit> done, std::vector<TextUnit> pending) {
        stack_.push_back(Frame{groups_.AddGroup(), std::move(pending), 0, std::move(done)});
    }

    void Leave() {
        Frame frame = std::move(stack_.back());
        stack_.pop_back();
        groups_.GiveBack(std::exchange(groups_.Units(frame.group), std::move(frame.out)));
        groups_.GiveBack(std::move(frame.in));
        if (!stack_.empty())
            stack_.back().out.push_back(CRewriteGroups::UnitOf(frame.group));
    }

    // After a diagnostic every group gets back its text as it stands at that moment.
    void Abandon() {
        while (!stack_.empty()) {
            Frame& frame = stack_.back();
            frame.out.insert(frame.out.end(),
                             frame.in.begin() + static_cast<std::ptrdiff_t>(frame.next),
                             frame.in.end());
            frame.next = frame.in.size();
            Leave();
        }
    }

    void Keep() {
        Frame& frame = stack_.back();
        const TextUnit unit = frame.in[frame.next++];
        if (unit < kByteUnits)
            keptBytes_[static_cast<std::size_t>(unit)] = true;
        frame.out.push_back(unit);
    }

    // The byte at `next` of the current group, for one pass.
    bool Step(Pass pass) {
        Frame& frame = stack_.back();
        const TextUnit unit = frame.in[frame.next];
        switch (pass) {
        case Pass::Factorial:
            if (IsUnit(unit, '!'))
                return RewriteFactorial();
            break;
        case Pass::Power:
            return RewriteFirstOf(kPowers);
        case Pass::Shift:
            return RewriteFirstOf(kShifts);
        case Pass::Product:
            return RewriteFirstOf(kProducts);
        case Pass::Comparison:
            return RewriteFirstOf(kComparisons);
        case Pass::Sum:
            if ((IsUnit(unit, '+') || IsUnit(unit, '-')) && FollowsOperand(frame.out))
                return RewriteBinary(IsUnit(unit, '+') ? kPlus : kMinus);
            break;
        case Pass::UnaryPlus:
            if (IsUnit(unit, '+')) {
                frame.out.push_back(CRewriteGroups::ByteUnit(' '));
                ++frame.next;
                return true;
            }
            break;
        case Pass::UnaryMinus:
            if (IsUnit(unit, '-'))
                return RewriteNegation();
            break;
        }
        Keep();
        return true;
    }

    bool Matches(const BinaryOperator& op) const {
        const Frame& frame = stack_.back();
        for (std::size_t k = 0; k < op.text.size(); ++k) {
            const std::size_t at = frame.next + k;
            if (at >= frame.in.size() || !IsUnit(frame.in[at], op.text[k]))
                return false;
        }
        return true;
    }

    bool RewriteFirstOf(std::span<const BinaryOperator> operators) {
        for (const BinaryOperator& op : operators) {
            if (Matches(op))
                return RewriteBinary(op);
        }
        Keep();
        return true;
    }

    // x op y becomes function(x,y extra); blanks around the operator go with it.
    bool RewriteBinary(const BinaryOperator& op) {
        Frame& frame = stack_.back();
        UnitRange left;
        UnitRange right;
        if (!FindLeftOperand(frame.out, left))
            return Report(CheckMessage::OperatorWithoutLeft, op.text);
        if (!FindRightOperand(frame.in, frame.next + op.text.size(), right))
            return Report(CheckMessage::OperatorWithoutRight, op.text);
        std::vector<TextUnit> done = groups_.TakeList();
        done.assign(frame.out.begin() + static_cast<std::ptrdiff_t>(left.begin),
                    frame.out.begin() + static_cast<std::ptrdiff_t>(left.end));
        done.push_back(CRewriteGroups::ByteUnit(','));
        std::vector<TextUnit> pending = groups_.TakeList();
        pending.assign(frame.in.begin() + static_cast<std::ptrdiff_t>(right.begin),
                       frame.in.begin() + static_cast<std::ptrdiff_t>(right.end));
        AppendBytes(pending, op.extra);
        frame.out.resize(left.begin);
        AppendBytes(frame.out, op.function);
        frame.next = right.end;
        EnterCall(std::move(done), std::move(pending));
        return true;
    }

    // x! becomes factorial(x) and a blank; blanks between x and "!" stay inside the call.
    bool RewriteFactorial() {
        Frame& frame = stack_.back();
        UnitRange left;
        if (!FindLeftOperand(frame.out, left))
            return Report(CheckMessage::OperatorWithoutLeft, "!");
        const int32_t call = groups_.AddGroup();
        groups_.Units(call).assign(frame.out.begin() + static_cast<std::ptrdiff_t>(left.begin),
                                   frame.out.end());
        frame.out.resize(left.begin);
        AppendBytes(frame.out, "factorial");
        frame.out.push_back(CRewriteGroups::UnitOf(call));
        frame.out.push_back(CRewriteGroups::ByteUnit(' '));
        ++frame.next;
        return true;
    }

    // -x becomes neg(x), keeping the blanks between "-" and x.
    bool RewriteNegation() {
        Frame& frame = stack_.back();
        UnitRange right;
        if (!FindRightOperand(frame.in, frame.next + 1, right))
            return Report(CheckMessage::OperatorWithoutRight, "-");
        std::vector<TextUnit> pending = groups_.TakeList();
        pending.assign(frame.in.begin() + static_cast<std::ptrdiff_t>(frame.next + 1),
                       frame.in.begin() + static_cast<std::ptrdiff_t>(right.end));
        AppendBytes(frame.out, "neg");
        frame.next = right.end;
        EnterCall(groups_.TakeList(), std::move(pending));
        return true;
    }

    bool Report(CheckMessage message, std::string_view op) {
        return ReportCheckError(message, {op, SentenceNumber(sentenceIndex_)}, *error_);
    }

    CRewriteGroups& groups_;
    int32_t sentenceIndex_ = 0;
    std::string* error_ = nullptr;
    std::vector<Frame> stack_;
    static constexpr TextUnit kByteUnits = 256;
    std::array<bool, kByteUnits> keptBytes_{};
};

// Bars pair from left to right: |x| becomes abs(x). Inserted text holds no bar, so the search
// for the next pair goes on after the rewritten one.
bool RewriteBars(std::string& text, int32_t sentenceIndex, std::string& error) {
    std::string out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t first = text.find('|', from);
        if (first == std::string::npos)
            break;
        const std::size_t second = text.find('|', first + 1);
        int32_t depth = 0;
        bool closesTooMany = false;
        for (std::size_t i = first + 1; i < second && i < text.size() && !closesTooMany; ++i) {
            depth += text[i] == '(' ? 1 : text[i] == ')' ? -1 : 0;
            closesTooMany = depth < 0;
        }
        if (second == std::string::npos || closesTooMany) {
            out.append(text, from);
            text = std::move(out);
            return ReportCheckError(CheckMessage::BarWithoutPartner,
                                    {SentenceNumber(sentenceIndex)}, error);
        }
        out.append(text, from, first - from);
        out += "abs(";
        out.append(text, first + 1, second - first - 1);
        out += ')';
        from = second + 1;
    }
    if (from > 0)
        text = out + text.substr(from);
    return true;
}

// The bytes a pass looks for. No pass writes any of them, so a pass whose bytes are not in the
// text at the start has nothing to do.
constexpr ByteSet kOperatorBytes("|!^<>*/%=+-");

constexpr std::string_view PassBytes(Pass pass) {
    switch (pass) {
    case Pass::Factorial:
        return "!";
    case Pass::Power:
        return "^";
    case Pass::Shift:
        return "<>";
    case Pass::Product:
        return "*/%";
    case Pass::Comparison:
        return "<>=";
    case Pass::Sum:
        return "+-";
    case Pass::UnaryPlus:
        return "+";
    case Pass::UnaryMinus:
        break;
    }
    return "-";
}

bool HoldsAnyOf(const ByteSet& bytes, std::string_view members) {
    for (const char c : members) {
        if (bytes.Has(c))
            return true;
    }
    return false;
}

// Rewrites sentence after sentence, keeping its storage from one to the next.
class OperatorRewriter {
public:
    OperatorRewriter() : runner_(groups_) {}

    bool Rewrite(CTextBuffer& body, int32_t sentenceIndex, std::string& error) {
        if (kOperatorBytes.FindIn(body.View()) == std::string_view::npos)
            return true;
        text_.assign(body.View());
        if (!RewriteBars(text_, sentenceIndex, error)) {
            body.Reset(text_);
            return false;
        }
        groups_.Assign(text_);
        const ByteSet textBytes(text_);
        bool ok = true;
        bool ran = false;
        for (Pass pass : kGroupPasses) {
            // a pass whose bytes are gone would walk every group and change nothing
            const bool present =
                ran ? runner_.KeptAnyOf(PassBytes(pass)) : HoldsAnyOf(textBytes, PassBytes(pass));
            if (!present)
                continue;
            ran = true;
            ok = runner_.Run(pass, sentenceIndex, error);
            if (!ok)
                break;
        }
        groups_.WriteText(text_);
        // A body rewritten whole keeps no spare room of a grown one: only a text that grows piece
        // by piece needs it.
        body.Reset(text_);
        return ok;
    }

private:
    CRewriteGroups groups_;
    PassRunner runner_;
    std::string text_;
};

} // namespace

bool RewriteSentenceOperators(CTextBuffer& body, int32_t sentenceIndex, std::string& error) {
    OperatorRewriter rewriter;
    return rewriter.Rewrite(body, sentenceIndex, error);
}

bool RewriteOperators(CSentenceList& list, std::string& error) {
    OperatorRewriter rewriter;
    for (int32_t i = 0; i < list.Count(); ++i) {
        CSentence& sentence = list.At(i);
        if (sentence.IsCalculable() && !rewriter.Rewrite(sentence.body, i, error))
            return false;
    }
    return true;
}
