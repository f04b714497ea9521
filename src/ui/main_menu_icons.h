#pragma once

#include "ui/icon_strip.h"

// The 16 x 15 icons of the main window's menu items, one button per command (see MainCommand).
IconStrip MainMenuIcons();
