#pragma once

#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

// The platform's colour chooser, opened on `initial` with its custom colours shown. Colours are
// 0x00BBGGRR words. The chosen colour, or nothing when the chooser was cancelled.
std::optional<uint32_t> ChooseColour(QWidget* owner, uint32_t initial);

// Makes ChooseColour ask `answer` (given the initial colour) instead of opening a window, so that
// tests can answer it; an empty function goes back to the window.
using ColourChooserAnswer = std::function<std::optional<uint32_t>(uint32_t initial)>;
void OverrideColourChooser(ColourChooserAnswer answer);
