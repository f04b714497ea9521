#pragma once

#include <string>

// Reads the whole of a file, or of standard input when path is empty or "-". On failure returns
// false with a message that names what could not be read and why.
bool ReadWholeInput(const std::string& path, std::string& text, std::string& failure);
