#pragma once

#include <QMenu>
#include <QPointer>
#include <string>
#include <vector>

#include "ui/icon_strip.h"

class QStyleOptionMenuItem;

// One entry of a menu description: a command (id and text), a separator (id 0, no items) or a
// popup (text and its items).
struct MenuTemplateItem {
    int id = 0;
    std::string text;
    std::vector<MenuTemplateItem> items;
};

// A popup menu whose items are drawn by the program: a light icon strip on the left holding the
// item's icon or check box, a framed highlight, thin separators. Every menu of the program uses
// it. Items carry their command id; TrackPopup returns the chosen one.
class CIconMenu : public QMenu {
    Q_OBJECT

public:
    static constexpr int kIconWidth = 16;
    static constexpr int kIconHeight = 16;
    static constexpr int kIconMargin = 3;
    static constexpr int kSecondMargin = 3;
    static constexpr int kTextMargin = 5;
    static constexpr int kInitialSpacing = 3;
    static constexpr int kStripWidth = kIconWidth + 2 * kIconMargin;

    // `owner` gives the font the items are measured and drawn in; it also owns the menu.
    explicit CIconMenu(QWidget* owner, QWidget* parent = nullptr);

    // Builds a menu from a description. With `topLevel` the menu is the root of a menu bar: its
    // own items are menu-bar titles and SubMenu(i) gives the popup of title i.
    static CIconMenu* FromTemplate(QWidget* owner, const std::vector<MenuTemplateItem>& items,
                                   bool topLevel);

    QAction* AppendItem(int commandId, const std::string& text);
    void AppendSeparator();
    CIconMenu* AppendPopup(const std::string& text);
    void Append(const MenuTemplateItem& item);

    // The popup opened by item `index`, or null when that item opens none.
    CIconMenu* SubMenu(int index) const;
    // The item with this command id, here or in any popup below.
    QAction* FindItem(int commandId) const;
    bool RemoveItem(int commandId);
    void EnableItem(int commandId, bool enabled);
    void CheckItem(int commandId, bool checked);

    // Gives every item with `commandId` (here and in the popups below) image `imageIndex` of the
    // strip, with the strip's disabled form for when the item is disabled.
    void AddIcon(int commandId, int imageIndex, const IconStrip& strip);
    // AddIcon for every button of the strip that is not a separator.
    void AddIcons(const IconStrip& strip);

    // Shows the menu at a screen point and waits; the chosen command id, or 0 when cancelled.
    int TrackPopup(const QPoint& globalPos);

    static int CommandId(const QAction* action);
    bool IsTopLevel() const { return topLevel; }
    int Spacing() const { return spacing; }

    // Item measuring and drawing, called by the menu's style.
    QSize MeasureItem(const QStyleOptionMenuItem& option) const;
    void DrawItem(QPainter& painter, const QStyleOptionMenuItem& option) const;

private:
    void DrawMenuBarItem(QPainter& painter, const QStyleOptionMenuItem& option) const;
    void DrawSeparator(QPainter& painter, const QStyleOptionMenuItem& option) const;
    void DrawCheckBox(QPainter& painter, const QRect& cell, const QColor& mark) const;
    void DrawSubMenuArrow(QPainter& painter, const QRect& item, const QColor& colour) const;
    void ApplyOwnerFont();

    QPointer<QWidget> owner;
    bool topLevel = false;
    // grows once when the text is lower than an icon, as items are measured
    mutable int spacing = kInitialSpacing;
};
