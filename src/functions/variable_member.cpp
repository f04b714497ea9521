#include "functions/variable_member.h"

#include <array>
#include <utility>

#include "engine/keyword_table.h"

namespace {

constexpr std::array<std::pair<const char*, VariableMember>, 13> kMemberNames = {{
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
}};

struct MemberRow {
    const KeywordEntry* keyword;
    VariableMember member;
};

// The keyword rows of the members, looked up once.
const std::array<MemberRow, kMemberNames.size()>& MemberRows() {
    static const std::array<MemberRow, kMemberNames.size()> rows = [] {
        std::array<MemberRow, kMemberNames.size()> found{};
        for (size_t i = 0; i < kMemberNames.size(); ++i) {
            found[i] = {g_keywordTable.Find(kMemberNames[i].first), kMemberNames[i].second};
        }
        return found;
    }();
    return rows;
}

} // namespace

VariableMember VariableMemberOf(const KeywordEntry* keyword) {
    if (keyword == nullptr)
        return VariableMember::Unknown;
    for (const MemberRow& row : MemberRows()) {
        if (row.keyword == keyword)
            return row.member;
    }
    return VariableMember::Unknown;
}

bool IsParametricMember(VariableMember member) {
    return member == VariableMember::IntegralAreaParametricXy ||
           member == VariableMember::IntegralAreaParametricPolar ||
           member == VariableMember::IntegralCurveParametric ||
           member == VariableMember::LocusParametric;
}

bool IsIntegralMember(VariableMember member) {
    return member >= VariableMember::IntegralAreaXy &&
           member <= VariableMember::IntegralCurveParametric;
}

bool IsLocusMember(VariableMember member) {
    return member >= VariableMember::LocusXy && member <= VariableMember::LocusParametric;
}
