#pragma once

#include <cstdint>
#include <string_view>

#include "engine/func_node.h"
#include "lang/compact_text.h"
#include "lang/source_range.h"
#include "lang/text_buffer.h"

class CSentenceList;

// One sentence of a formula text. `body` starts as the raw text between two separators and is
// rewritten in place by every front-end stage; `root` is built from its final form and holds the
// value once evaluated. The kind is decided by the header alone.
class CSentence {
public:
    explicit CSentence(std::string_view text);
    CSentence(const CSentence&) = delete;
    CSentence& operator=(const CSentence&) = delete;

    // The diagnostic is long or empty and the header mostly empty: an address's room serves them.
    // Names stay inline up to 14 bytes.
    CompactText<8> error;  // diagnostic of building or evaluation; empty when none
    CompactText<8> header; // keyword before ":"; empty when none
    CompactText<16> name;  // name before "="; empty when unnamed. Set it with SetName, or tell the
                           // owning list with CSentenceList::NamesChanged.
    CTextBuffer body;
    CFuncNode root;
    // Set by the splitting and never rewritten, so that diagnostics and results can point back at
    // the text the user wrote, whatever defines and rewriting made of `body`.
    SourceRange source;

    // Compared as views, which test the length before any byte.
    bool IsText() const { return std::string_view(header) == "text"; }
    bool IsDefine() const { return std::string_view(header) == "define"; }
    bool IsCalculable() const { return !IsText() && !IsDefine(); }
    bool HasValue() const { return root.evaluated; }

    // Copy the range [begin, end) of `body`.
    void SetHeader(int32_t begin, int32_t end);
    void SetName(int32_t begin, int32_t end);

private:
    friend class CSentenceList;
    CSentenceList* owner_ = nullptr; // told when the name changes, so its name index stays right
};
