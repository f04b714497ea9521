#pragma once

#include <QString>
#include <string_view>

// The program's texts are bytes; the toolkit takes them as Latin-1, one character per byte.
inline QString Latin1(std::string_view bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
