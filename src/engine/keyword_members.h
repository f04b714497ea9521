#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/keyword_table.h"

// One name of a family's keywords, aliases included, with the member it selects.
template <typename Member> struct NamedMember {
    std::string_view name;
    Member member;
};

// A family's members indexed by keyword row. It is built once from the family's names, so that a
// call selects its member from the row its node was built with and compares no names.
template <typename Member> class KeywordMembers {
public:
    // A name that is no keyword selects nothing: no call can carry it. Members are numbered from
    // 0, as enumerators without values are.
    template <std::size_t N> explicit KeywordMembers(const NamedMember<Member> (&names)[N]) {
        members_.fill(kNone);
        for (const NamedMember<Member>& named : names) {
            if (const KeywordEntry* entry = g_keywordTable.Find(named.name))
                members_[RowOf(*entry)] = static_cast<int32_t>(named.member);
        }
    }

    // The member of a row; none for a row outside the family, or without a row.
    std::optional<Member> Of(const KeywordEntry* keyword) const {
        const int32_t member = keyword == nullptr ? kNone : members_[RowOf(*keyword)];
        if (member == kNone)
            return std::nullopt;
        return static_cast<Member>(member);
    }

private:
    static constexpr int32_t kNone = -1;

    static std::size_t RowOf(const KeywordEntry& entry) {
        return static_cast<std::size_t>(KeywordRowIndex(entry));
    }

    // Plain numbers rather than optionals, so that a lookup is one load and one test.
    std::array<int32_t, kKeywordCount> members_{};
};
