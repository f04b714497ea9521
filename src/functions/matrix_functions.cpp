/*
 * Evaluates the matrix functions on a working copy held in the shared argument scratch. The
 * keyword picks the member, the arguments are collected into one matrix, its shape is checked, and
 * the result is written to the node's value. The minor takes its own path, because its first two
 * arguments are a row and a column rather than part of the matrix. Collection has to come before
 * any shape check, since the shape is read from the scratch.
 */
#include "functions/matrix_functions.h"

#include <optional>

#include "engine/diagnostics.h"
#include "engine/func_node.h"
#include "engine/keyword_members.h"
#include "engine/not_a_number.h"
#include "engine/numeric_text.h"
#include "functions/collect_args.h"

namespace {

constexpr ErrorCode kEmptyOrRagged{ErrorOrigin::Matrix, 1};
constexpr ErrorCode kTooSmall{ErrorOrigin::Matrix, 2};
constexpr ErrorCode kNotSquare{ErrorOrigin::Matrix, 3};
constexpr ErrorCode kMinorMatrix{ErrorOrigin::Matrix, 4};
constexpr ErrorCode kMinorIndex{ErrorOrigin::Matrix, 5};
constexpr ErrorCode kMinorTooLarge{ErrorOrigin::Matrix, 6};
constexpr ErrorCode kNonFinite{ErrorOrigin::Matrix, 7};
constexpr ErrorCode kUnknownType{ErrorOrigin::Evaluation, 5};

enum class Member { Matrix, Determinant, Transpose, Minor, Inverse, Adjugate, Rank };

// Every name of keyword group 7, aliases included.
constexpr NamedMember<Member> kMemberNames[] = {
    {"matrix", Member::Matrix},
    {"matrix_det", Member::Determinant},
    {"matrix_determinant", Member::Determinant},
    {"matrix_t", Member::Transpose},
    {"matrix_transpose", Member::Transpose},
    {"matrix_minor", Member::Minor},
    {"matrix_inv", Member::Inverse},
    {"matrix_inverse", Member::Inverse},
    {"matrix_adj", Member::Adjugate},
    {"matrix_adjoint", Member::Adjugate},
    {"matrix_rank", Member::Rank},
};

// Built on first use and kept for later calls. An empty result makes the caller report an unknown
// function type.
std::optional<Member> FindMember(const KeywordEntry* keyword) {
    static const KeywordMembers<Member> members(kMemberNames);
    return members.Of(keyword);
}

bool Fail(ErrorCode code, const CFuncNode& node, int32_t sentenceIndex, DiagMessage message,
          std::string& error) {
    return ReportFunctionError(code, sentenceIndex, node.Name(), message, error);
}

// The matrix into args: a copy of the one argument at firstChild when it is the last, otherwise
// one row per point from firstChild on.
bool CollectMatrix(CFuncNode& node, int32_t firstChild, int32_t sentenceIndex,
                   const CalcSettings& settings, std::string& error) {
    // A lone argument is taken as a complete matrix, while several are taken as its rows: (1,2)
    // and (3,4) give a 2 by 2 matrix. With firstChild at 2, the row and column arguments of the
    // minor stay out of it.
    if (node.ChildCount() == firstChild + 1) {
        ArgumentScratch().CopyFrom(node.Child(firstChild).value);
        // Clears the mark on the working copy, so that its numbers are handled as plain matrix
        // entries whatever the argument was.
        ArgumentScratch().isComplex = false;
        return true;
    }
    return CollectPointRows(node, sentenceIndex, settings, firstChild, error);
}

bool RequireSquare(const CFuncNode& node, ValueShape shape, int32_t sentenceIndex,
                   std::string& error) {
    if (shape.rows == shape.cols)
        return true;
    return Fail(kNotSquare, node, sentenceIndex, DiagMessage::ParameterMustBeSquareMatrix, error);
}

// Expects a shape of at least 1 by 1 that describes the matrix in the scratch. Failures are
// reported through error and not returned, so the caller continues to its final check either way.
void Compute(Member member, CFuncNode& node, ValueShape shape, int32_t sentenceIndex,
             std::string& error) {
    CCalcValue& matrix = ArgumentScratch();
    switch (member) {
    case Member::Matrix:
        // Only this member insists on two rows and two columns; a 1 by 1 matrix passes the shape
        // checks of the others.
        if (shape.rows < 2 || shape.cols < 2) {
            Fail(kTooSmall, node, sentenceIndex, DiagMessage::MatrixSizeTooSmall, error);
            return;
        }
        node.value.CopyFrom(matrix);
        return;
    case Member::Adjugate:
        if (!RequireSquare(node, shape, sentenceIndex, error))
            return;
        node.value.Clear();
        node.value.SetAdjugate(matrix);
        return;
    case Member::Inverse:
        if (!RequireSquare(node, shape, sentenceIndex, error))
            return;
        // A false return stands for a determinant of zero. It is reported under the same code as a
        // matrix that is not square, and only the message tells the two apart.
        if (!node.value.SetInverse(matrix))
            Fail(kNotSquare, node, sentenceIndex, DiagMessage::DeterminantIsZero, error);
        return;
    case Member::Rank: // args is working store: elimination may take it apart
        node.value.AppendNumberRow(matrix.Rank());
        return;
    case Member::Determinant:
        if (!RequireSquare(node, shape, sentenceIndex, error))
            return;
        node.value.AppendNumberRow(matrix.Determinant());
        return;
    case Member::Transpose:
        if (!RequireSquare(node, shape, sentenceIndex, error))
            return;
        // The transposition works in place on the node's own copy, which is why the square shape
        // is required first.
        node.value.CopyFrom(matrix);
        node.value.TransposeSquare();
        return;
    case Member::Minor:
        // Present so that the switch names every member; EvaluateMatrixFunction branches off to
        // the minor before it gets here.
        return; // handled by EvaluateMatrixMinor
    }
}

// A row or column argument of matrix_minor: a single number that is an integer of at least 1.
bool CheckIndex(const CFuncNode& node, int32_t child, int32_t sentenceIndex, std::string& error) {
    // The child index serves only to choose between the messages for the first and the second
    // parameter.
    const bool first = child == 0;
    const CCalcValue& value = node.Child(child).value;
    if (!value.IsSingleNumber()) {
        return Fail(kMinorIndex, node, sentenceIndex,
                    first ? DiagMessage::FirstParameterIncorrect
                          : DiagMessage::SecondParameterIncorrect,
                    error);
    }
    // Only the lower bound is tested here. The upper one depends on the matrix shape and is
    // compared in EvaluateMatrixMinor.
    if (!IsWholeNonNegative(value.At(0, 0), true)) {
        return Fail(kMinorIndex, node, sentenceIndex,
                    first ? DiagMessage::FirstParameterNotPositiveInteger
                          : DiagMessage::SecondParameterNotPositiveInteger,
                    error);
    }
    return true;
}

} // namespace

void EvaluateMatrixFunction(CFuncNode& node, const KeywordEntry* keyword, int32_t sentenceIndex,
                            const CalcSettings& settings, std::string& error) {
    const std::optional<Member> member = FindMember(keyword);
    if (!member) {
        ReportError(kUnknownType, sentenceIndex, node, DiagMessage::UnknownFunctionType, error);
        return;
    }
    // Must come before the collection below, which starts at child 0 and would take the two index
    // arguments for matrix rows.
    if (*member == Member::Minor) {
        EvaluateMatrixMinor(node, sentenceIndex, settings, error);
        return;
    }
    if (!CollectMatrix(node, 0, sentenceIndex, settings, error))
        return;
    const ValueShape shape = ArgumentScratch().GetShape();
    if (shape.rows < 1 || shape.cols < 1) {
        Fail(kEmptyOrRagged, node, sentenceIndex, DiagMessage::PointParametersIncorrect, error);
        return;
    }
    Compute(*member, node, shape, sentenceIndex, error);
    // a determinant, adjugate or inverse beyond the range of numbers never passes as a result
    CheckNonFiniteResult(kNonFinite, sentenceIndex, node, error);
}

// Checks the matrix first, then both indexes, then their upper bounds, so when several arguments
// are wrong the matrix is the one reported.
void EvaluateMatrixMinor(CFuncNode& node, int32_t sentenceIndex, const CalcSettings& settings,
                         std::string& error) {
    if (!CollectMatrix(node, 2, sentenceIndex, settings, error))
        return;
    const ValueShape shape = ArgumentScratch().GetShape();
    // Also protects the index checks that follow. With fewer than three children nothing is
    // collected and the function ends here, so children 0 and 1 are known to exist afterwards.
    if (shape.rows < 1 || shape.cols < 1) {
        Fail(kMinorMatrix, node, sentenceIndex, DiagMessage::MatrixParametersIncorrect, error);
        return;
    }
    // Both checks have to pass before the values are read at (0, 0), since they establish that
    // each argument is a single number.
    if (!CheckIndex(node, 0, sentenceIndex, error))
        return;
    if (!CheckIndex(node, 1, sentenceIndex, error))
        return;
    // Compared as numbers first, so that only indexes inside the matrix are ever converted.
    const double row = node.Child(0).value.At(0, 0);
    const double column = node.Child(1).value.At(0, 0);
    if (row > shape.rows) {
        Fail(kMinorTooLarge, node, sentenceIndex, DiagMessage::FirstParameterTooLarge, error);
        return;
    }
    if (column > shape.cols) {
        Fail(kMinorTooLarge, node, sentenceIndex, DiagMessage::SecondParameterTooLarge, error);
        return;
    }
    // The arguments count from 1 and SetMinor is given positions from 0: row 1 and column 2 become
    // 0 and 1. The checks above keep both positions inside the matrix.
    node.value.SetMinor(static_cast<int32_t>(row) - 1, static_cast<int32_t>(column) - 1,
                        ArgumentScratch());
}
