#pragma once

#include <vector>

#include "ui/icon_menu.h"
#include "ui/icon_strip.h"

// Command ids of the editor's context menu.
namespace EditorCommand {
inline constexpr int Copy = 32817;
inline constexpr int SelectAll = 32818;
inline constexpr int Undo = 32819;
inline constexpr int Cut = 32820;
inline constexpr int Paste = 32821;
inline constexpr int Delete = 32822;
inline constexpr int Redo = 32823;
} // namespace EditorCommand

// The editor's menu: one popup with the seven commands.
std::vector<MenuTemplateItem> EditorMenuTemplate();

// The seven 16 x 15 icons of that popup, one button per command.
IconStrip EditorMenuIcons();
