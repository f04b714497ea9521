#pragma once

// Character classes of the formula language, shared by every front-end stage. They are plain
// ASCII: bytes from 128 up belong to no class.

constexpr bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr bool IsWordChar(char c) {
    return IsLetter(c) || IsDigit(c);
}

// Blank, TAB and LF. A CR has become a blank before any stage looks at white.
constexpr bool IsWhite(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}
