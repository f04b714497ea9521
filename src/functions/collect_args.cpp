/*
 * Gathers the values of a node's children into the shared argument scratch, one row per child.
 * Each collector clears the scratch first, so a caller must finish with the earlier contents
 * before collecting again. After a failure the rows added so far stay there and must not be used.
 */
#include "functions/collect_args.h"

#include "engine/diagnostics.h"
#include "engine/func_node.h"

namespace {

constexpr ErrorCode kNotANumber{ErrorOrigin::Collection, 1};
constexpr ErrorCode kNotAPoint{ErrorOrigin::Collection, 2};
constexpr ErrorCode kOtherShape{ErrorOrigin::Collection, 3};

} // namespace

bool CollectNumberArgs(CFuncNode& node, int32_t sentenceIndex, const CalcSettings&,
                       std::string& error) {
    CCalcValue& args = ArgumentScratch();
    args.Clear();
    for (const CFuncNode& child : node.Children()) {
        // A node without children passes with an empty scratch, so checking the count is left to
        // the caller.
        if (!child.value.IsSingleNumber()) {
            return ReportFunctionError(kNotANumber, sentenceIndex, node.Name(),
                                       DiagMessage::ParameterIncorrect, error);
        }
        args.AppendNumberRow(child.value.At(0, 0));
    }
    return true;
}

bool CollectPointRows(CFuncNode& node, int32_t sentenceIndex, const CalcSettings&,
                      int32_t firstChild, std::string& error) {
    CCalcValue& args = ArgumentScratch();
    args.Clear();
    ValueShape first;
    for (int32_t i = firstChild; i < node.ChildCount(); ++i) {
        const CCalcValue& point = node.Child(i).value;
        const ValueShape shape = point.GetShape();
        if (i == firstChild) {
            if (shape.cols != 1) {
                return ReportFunctionError(kNotAPoint, sentenceIndex, node.Name(),
                                           DiagMessage::PointParameterIncorrect, error);
            }
            // The first shape binds all later points, which makes every row equally long: (1,2)
            // and (3,4) become the rows 1 2 and 3 4.
            first = shape;
        } else if (shape != first) {
            return ReportFunctionError(kOtherShape, sentenceIndex, node.Name(),
                                       DiagMessage::PointParameterIncompatible, error);
        }
        CValueRow& row = args.AppendRow();
        for (int32_t r = 0; r < point.RowCount(); ++r)
            row.Add(point.At(r, 0));
    }
    return true;
}
