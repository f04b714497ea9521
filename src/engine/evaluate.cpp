#include "engine/evaluate.h"

#include <deque>
#include <vector>

#include "engine/chunked_stack.h"
#include "engine/condition_function.h"
#include "engine/diagnostics.h"
#include "engine/dispatch.h"
#include "engine/func_node.h"
#include "engine/keyword_table.h"

namespace {

constexpr ErrorCode kUnknownFunction{ErrorOrigin::Evaluation, 1};
constexpr ErrorCode kConditionCount{ErrorOrigin::Evaluation, 3};
constexpr ErrorCode kConditionValue{ErrorOrigin::Evaluation, 4};
constexpr ErrorCode kNestedTooDeep{ErrorOrigin::Evaluation, 6};

// Numbers and formula references are evaluated when built, free names only by binding; what is
// left to evaluate are calls and lists.
bool NeedsEvaluation(const CFuncNode& node) {
    return !node.evaluated && (node.kind == NodeCall || node.kind == NodeList);
}

// Where the walk stands at one node of its path.
enum class Step {
    Start,     // nothing done yet
    Arguments, // evaluating the arguments, `next` is the next one
    Condition, // an `if` whose condition has been evaluated
    Branch,    // an `if` whose selected branch has been evaluated
};

struct Frame {
    CFuncNode* node;
    Step step;
    int32_t next;
};

// The evaluations active on this thread, one inside the other, and a path stack for each level
// that keeps its room from one sample of a variable function to the next.
thread_local int32_t t_activeEvaluations = 0;
thread_local std::deque<ChunkedStack<Frame>> t_pathStacks;

class ActiveEvaluation {
public:
    ActiveEvaluation() : frames_(StackForLevel(t_activeEvaluations)) { ++t_activeEvaluations; }
    ~ActiveEvaluation() { --t_activeEvaluations; }
    ActiveEvaluation(const ActiveEvaluation&) = delete;
    ActiveEvaluation& operator=(const ActiveEvaluation&) = delete;

    ChunkedStack<Frame>& Frames() { return frames_; }

private:
    static ChunkedStack<Frame>& StackForLevel(int32_t level) {
        while (static_cast<int32_t>(t_pathStacks.size()) <= level)
            t_pathStacks.emplace_back();
        ChunkedStack<Frame>& frames = t_pathStacks[static_cast<size_t>(level)];
        frames.clear();
        return frames;
    }

    ChunkedStack<Frame>& frames_;
};

// Depth-first, arguments left to right before their call, with the path on an explicit stack.
class TreeWalk {
public:
    TreeWalk(ChunkedStack<Frame>& frames, int32_t sentenceIndex, const CalcSettings& settings,
             std::string& error)
        : frames_(frames), sentenceIndex_(sentenceIndex), settings_(settings), error_(error) {}

    void Run(CFuncNode& root) {
        Push(root);
        while (!frames_.empty() && error_.empty())
            Advance();
    }

private:
    void Push(CFuncNode& node) { frames_.push_back({&node, Step::Start, 0}); }

    bool PushIfNeeded(CFuncNode& node) {
        if (!NeedsEvaluation(node))
            return false;
        Push(node);
        return true;
    }

    // Every step may push, which moves the frames: none keeps a reference across a push.
    void Advance() {
        switch (frames_.back().step) {
        case Step::Start:
            Start();
            break;
        case Step::Arguments:
            NextArgument();
            break;
        case Step::Condition:
            CheckCondition();
            break;
        case Step::Branch:
            Finish();
            break;
        }
    }

    void Start() {
        Frame& frame = frames_.back();
        CFuncNode& node = *frame.node;
        if (node.kind == NodeCall && node.Keyword() == nullptr) {
            ReportFunctionError(kUnknownFunction, sentenceIndex_, node.Name(),
                                DiagMessage::UnknownFunction, error_);
            return;
        }
        const int32_t group = node.kind == NodeCall ? node.Keyword()->group : -1;
        if (group == kGroupCondition) {
            if (node.ChildCount() != 3 && node.ChildCount() != 4) {
                ReportFunctionError(kConditionCount, sentenceIndex_, node.Name(),
                                    DiagMessage::ParameterCountIncorrect, error_);
                return;
            }
            frame.step = Step::Condition;
            PushIfNeeded(node.Child(0));
            return;
        }
        if (group == kGroupVariable) {
            Finish(); // the family evaluates its own arguments
            return;
        }
        frame.step = Step::Arguments;
        frame.next = 0;
    }

    void NextArgument() {
        Frame& frame = frames_.back();
        CFuncNode& node = *frame.node;
        while (frame.next < node.ChildCount()) {
            CFuncNode& child = node.Child(frame.next++);
            if (PushIfNeeded(child))
                return;
        }
        Finish();
    }

    // only the branch the condition selects is evaluated
    void CheckCondition() {
        Frame& frame = frames_.back();
        CFuncNode& node = *frame.node;
        if (!node.Child(0).value.IsSingleNumber()) {
            ReportFunctionError(kConditionValue, sentenceIndex_, node.Name(),
                                DiagMessage::ParameterIncorrect, error_);
            return;
        }
        frame.step = Step::Branch;
        PushIfNeeded(node.Child(SelectConditionBranch(node)));
    }

    void Finish() {
        CFuncNode& node = *frames_.back().node;
        frames_.pop_back();
        Apply(node, sentenceIndex_, settings_, error_);
    }

    ChunkedStack<Frame>& frames_;
    int32_t sentenceIndex_;
    const CalcSettings& settings_;
    std::string& error_;
};

} // namespace

void Evaluate(CFuncNode& node, int32_t sentenceIndex, const CalcSettings& settings,
              std::string& error) {
    if (!error.empty() || !NeedsEvaluation(node))
        return;
    if (t_activeEvaluations >= kMaxNestedEvaluations) {
        ReportSentenceError(kNestedTooDeep, sentenceIndex, DiagMessage::NestingTooDeep, error);
        return;
    }
    ActiveEvaluation active;
    TreeWalk(active.Frames(), sentenceIndex, settings, error).Run(node);
}
