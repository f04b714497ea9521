#pragma once

#include <vector>

#include "ui/icon_menu.h"

class CCommandTable;

// The main window's menu: one popup per menu-bar title (Options, View, General, Functions, Help,
// in that order). An item whose command has no handler in `commands` is left out, and so are the
// separators that would then stand at an end or next to another one; a title keeps its place
// even when its popup is left empty.
std::vector<MenuTemplateItem> MainMenuTemplate(const CCommandTable& commands);
