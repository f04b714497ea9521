/*
 * Maps keyword rows to members of the variable family and answers which members are parametric or
 * draw a locus. Those answers decide how many arguments a call takes and how its option is read.
 */
#include "functions/variable_member.h"

#include <optional>

#include "engine/keyword_members.h"

namespace {

constexpr NamedMember<VariableMember> kMemberNames[] = {
    {"series", VariableMember::Series},
    {"product", VariableMember::Product},
    {"equation_root", VariableMember::EquationRoot},
    {"integral_area_xy", VariableMember::IntegralAreaXy},
    {"integral_area_polar", VariableMember::IntegralAreaPolar},
    {"integral_area_parametric_xy", VariableMember::IntegralAreaParametricXy},
    {"integral_area_parametric_polar", VariableMember::IntegralAreaParametricPolar},
    {"integral_curve_xy", VariableMember::IntegralCurveXy},
    {"integral_curve_polar", VariableMember::IntegralCurvePolar},
    {"integral_curve_parametric", VariableMember::IntegralCurveParametric},
    {"locus_xy", VariableMember::LocusXy},
    {"locus_polar", VariableMember::LocusPolar},
    {"locus_parametric", VariableMember::LocusParametric},
};

} // namespace

VariableMember VariableMemberOf(const KeywordEntry* keyword) {
    // Built from kMemberNames on the first call and kept for all later ones.
    static const KeywordMembers<VariableMember> members(kMemberNames);
    return members.Of(keyword).value_or(VariableMember::Unknown);
}

bool IsParametricMember(VariableMember member) {
    // Listed singly because the parametric members are not adjacent in the enum.
    return member == VariableMember::IntegralAreaParametricXy ||
           member == VariableMember::IntegralAreaParametricPolar ||
           member == VariableMember::IntegralCurveParametric ||
           member == VariableMember::LocusParametric;
}

bool IsLocusMember(VariableMember member) {
    // Relies on the three locus members standing together in the enum; a member inserted between
    // them would count as a locus as well.
    return member >= VariableMember::LocusXy && member <= VariableMember::LocusParametric;
}
