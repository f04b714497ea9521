/*
 * Builds the value of a vector function or of a bracketed list. The arguments are first gathered
 * in the shared ArgumentScratch, then checked there to be one row or one column, and finally
 * copied or turned into the node's value. Each step reads what the one before left in the scratch,
 * so their order is fixed.
 */
#include "functions/vector_functions.h"

#include <optional>

#include "engine/diagnostics.h"
#include "engine/func_node.h"
#include "engine/keyword_members.h"
#include "functions/collect_args.h"

namespace {

// This error and the next show the same message; only the site number tells them apart.
constexpr ErrorCode kEmptyOrRagged{ErrorOrigin::Vector, 1};
constexpr ErrorCode kNotOneRowOrColumn{ErrorOrigin::Vector, 2};
constexpr ErrorCode kUnknownType{ErrorOrigin::Evaluation, 5};

enum class Orientation { Column, Row };

// point, vector_clm and vector_column build columns; vector_row builds a row.
constexpr NamedMember<Orientation> kOrientationNames[] = {
    {"point", Orientation::Column},
    {"vector_clm", Orientation::Column},
    {"vector_column", Orientation::Column},
    {"vector_row", Orientation::Row},
};

std::optional<Orientation> FindOrientation(const KeywordEntry* keyword) {
    static const KeywordMembers<Orientation> orientations(kOrientationNames);
    return orientations.Of(keyword);
}

// The numbers of a single row as a column, or of a single column as a row.
void SetTurned(CCalcValue& target, const CCalcValue& source, Orientation orientation) {
    // The target is emptied before the source is read, so the two must be different objects. Only
    // row 0 or column 0 is read, which is complete because CheckOneRowOrColumn has passed.
    target.Clear();
    if (orientation == Orientation::Column) {
        for (double x : source.Row(0))
            target.AppendNumberRow(x);
        return;
    }
    CValueRow& row = target.AppendRow();
    for (int32_t r = 0; r < source.RowCount(); ++r)
        row.Add(source.At(r, 0));
}

// One argument is taken whole, several must be numbers and form a column.
bool CollectVectorArgument(CFuncNode& node, int32_t sentenceIndex, const CalcSettings& settings,
                           std::string& error) {
    if (node.ChildCount() == 1) {
        ArgumentScratch().CopyFrom(node.Child(0).value);
        return true;
    }
    return CollectNumberArgs(node, sentenceIndex, settings, error);
}

bool CheckOneRowOrColumn(const CFuncNode& node, int32_t sentenceIndex, std::string& error) {
    const ValueShape shape = ArgumentScratch().GetShape();
    // Tested before the next condition, which would let an empty shape such as 0 by 1 through.
    if (shape.rows <= 0 || shape.cols <= 0) {
        return ReportFunctionError(kEmptyOrRagged, sentenceIndex, node.Name(),
                                   DiagMessage::ParametersIncorrect, error);
    }
    if (shape.rows != 1 && shape.cols != 1) {
        return ReportFunctionError(kNotOneRowOrColumn, sentenceIndex, node.Name(),
                                   DiagMessage::ParametersIncorrect, error);
    }
    return true;
}

} // namespace

bool IsVectorBuilder(const KeywordEntry* keyword) {
    // A list has no keyword row and gives false here, although it is evaluated by the same
    // function.
    return keyword != nullptr && FindOrientation(keyword).has_value();
}

void EvaluateVectorFunction(CFuncNode& node, const KeywordEntry* keyword, int32_t sentenceIndex,
                            const CalcSettings& settings, std::string& error) {
    // Stays empty for a list, which later means that no turning is wanted.
    std::optional<Orientation> orientation;
    if (keyword != nullptr) {
        orientation = FindOrientation(keyword);
        if (!orientation) {
            ReportError(kUnknownType, sentenceIndex, node, DiagMessage::UnknownFunctionType, error);
            return;
        }
    }
    if (!CollectVectorArgument(node, sentenceIndex, settings, error))
        return;
    if (!CheckOneRowOrColumn(node, sentenceIndex, error))
        return;
    // A list literal, and a vector already of the wanted orientation, stay as collected.
    const ValueShape shape = ArgumentScratch().GetShape();
    // A 1 by 3 value wanted as a column has cols 3, so it is turned into 3 by 1. A 1 by 1 value
    // fits both orientations and is copied.
    const bool turn =
        orientation && (*orientation == Orientation::Column ? shape.cols != 1 : shape.rows != 1);
    if (turn) {
        SetTurned(node.value, ArgumentScratch(), *orientation);
    } else {
        node.value.CopyFrom(ArgumentScratch());
    }
}
