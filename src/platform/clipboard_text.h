#pragma once

#include <optional>
#include <string>

// Plain text on the system clipboard as bytes; Latin-1 at the toolkit boundary, so every byte
// 1..255 goes out and comes back unchanged.

// Replaces the clipboard content by `bytes`. False when there is no clipboard to write to.
bool PutClipboardText(const std::string& bytes);

// The clipboard's plain text, or nothing when it holds no text or cannot be read. Characters
// outside Latin-1 come back as '?'.
std::optional<std::string> GetClipboardText();
