#include "engine/redundant_parens.h"

#include "engine/bracket_match.h"
#include "lang/text_buffer.h"

namespace {

int32_t FirstNonBlankFrom(const char* text, int32_t from, int32_t length) {
    while (from < length && text[from] == ' ')
        ++from;
    return from;
}

int32_t LastNonBlankFrom(const char* text, int32_t from) {
    while (from >= 0 && text[from] == ' ')
        --from;
    return from;
}

// Whether some "(" has another "(" as its first non-blank inner byte: only then is any removed.
bool HasDoubledOpen(std::string_view text) {
    for (std::size_t i = text.find('('); i != std::string_view::npos; i = text.find('(', i + 1)) {
        const std::size_t next = text.find_first_not_of(' ', i + 1);
        if (next != std::string_view::npos && text[next] == '(')
            return true;
    }
    return false;
}

} // namespace

void StripRedundantParens(CTextBuffer& buffer) {
    const int32_t length = buffer.Length();
    if (length == 0 || !HasDoubledOpen(buffer.View()))
        return;
    const BracketPartners brackets(buffer.View());
    char* text = buffer.MutableData();
    int32_t o = 0;
    while (o < length) {
        if (text[o] != '(') {
            ++o;
            continue;
        }
        // Examine o until its first inner character is no longer a redundant "(". The searches
        // resume where the previous round stopped: everything they passed is blank by now.
        int32_t qFrom = o + 1;
        int32_t eFrom = -1;
        int32_t next = o + 1;
        for (;;) {
            const int32_t q = FirstNonBlankFrom(text, qFrom, length);
            if (q >= length || text[q] != '(')
                break;
            const int32_t c = brackets.Closing(o);
            if (c < 0)
                return; // o is never closed: nothing after it is examined
            const int32_t d = brackets.Closing(q);
            const int32_t e = LastNonBlankFrom(text, eFrom < 0 ? c - 1 : eFrom);
            if (d < 0 || d != e) {
                next = q;
                break;
            }
            text[q] = ' ';
            text[d] = ' ';
            qFrom = q + 1;
            eFrom = d - 1;
        }
        o = next;
    }
}
