#pragma once

#include <array>
#include <cstddef>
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
    // A name that is no keyword selects nothing: no call can carry it.
    template <std::size_t N> explicit KeywordMembers(const NamedMember<Member> (&names)[N]) {
        for (const NamedMember<Member>& named : names) {
            if (const KeywordEntry* entry = g_keywordTable.Find(named.name))
                members_[RowOf(*entry)] = named.member;
        }
    }

    // The member of a row; none for a row outside the family, or without a row.
    std::optional<Member> Of(const KeywordEntry* keyword) const {
        if (keyword == nullptr)
            return std::nullopt;
        return members_[RowOf(*keyword)];
    }

private:
    static std::size_t RowOf(const KeywordEntry& entry) {
        return static_cast<std::size_t>(KeywordRowIndex(entry));
    }

    std::array<std::optional<Member>, kKeywordCount> members_{};
};
