#pragma once

#include <cstdint>

struct KeywordEntry;

// The members of the variable family (keyword group 8).
enum class VariableMember : int32_t {
    Series,
    Product,
    EquationRoot,
    IntegralAreaXy,
    IntegralAreaPolar,
    IntegralAreaParametricXy,
    IntegralAreaParametricPolar,
    IntegralCurveXy,
    IntegralCurvePolar,
    IntegralCurveParametric,
    LocusXy,
    LocusPolar,
    LocusParametric,
    Unknown,
};

// The member a keyword row names; Unknown for a row outside the family, or without a row. The
// member is read from a table indexed by the row, so the lookup does no string work.
VariableMember VariableMemberOf(const KeywordEntry* keyword);

// Members with an X and a Y formula (arguments 5 and 6).
bool IsParametricMember(VariableMember member);
bool IsLocusMember(VariableMember member);
