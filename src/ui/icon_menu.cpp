/*
 * Builds popup menus from command ids and texts and takes over how their items are measured and
 * painted. Each menu installs a proxy style of its own, which passes size and draw requests for
 * that menu to MeasureItem and DrawItem and leaves other requests to the base style. The command
 * id sits in the action's data; FindItem searches nested popups for it, and the enable, check and
 * remove methods build on that search. TrackPopup refreshes the fonts of the whole tree, runs the
 * menu and turns the chosen action back into its id.
 */
#include "ui/icon_menu.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include "platform/latin1_text.h"

namespace {

const QColor kBackground(250, 250, 250);
const QColor kStripFill(235, 235, 235);
const QColor kHighlightFill(225, 225, 225);

QColor ShadowColour(const QPalette& palette) {
    return palette.color(QPalette::Dark);
}
QColor TextColour(const QPalette& palette, bool enabled) {
    return palette.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
}

// TextShowMnemonic makes the painter drop the "&" marks, which is why widths are measured on the
// result of WithoutMnemonics.
const int kTextFlags =
    Qt::TextSingleLine | Qt::TextExpandTabs | Qt::TextShowMnemonic | Qt::AlignVCenter;

// An item's text is its caption, then optionally a TAB and the keys of its shortcut, which are
// drawn right-aligned.
struct ItemTexts {
    QString caption;
    QString keys;
};

// "Save", a TAB and "Ctrl+S" give the caption "Save" and the keys "Ctrl+S". Only the first TAB
// splits the text; without one the keys stay empty.
ItemTexts SplitItemText(const QString& text) {
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    if (tab < 0)
        return {text, {}};
    return {text.left(tab), text.mid(tab + 1)};
}

constexpr int kKeysGap = 24; // between a caption and its keys

// The text as shown: "&x" marks a mnemonic, "&&" stands for "&".
QString WithoutMnemonics(const QString& text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Dropping the "&" and copying whatever follows covers both cases: "&File" gives "File"
        // and "A && B" gives "A & B". An "&" at the very end has nothing after it and is kept.
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
        }
        shown += text[i];
    }
    return shown;
}

// Hands item measuring and drawing of one menu to that menu; everything else keeps the look of the
// application's style.
class IconMenuStyle : public QProxyStyle {
public:
    explicit IconMenuStyle(CIconMenu* menu) : menu(menu) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        switch (metric) {
        case PM_MenuPanelWidth:
            // Room for the one-pixel frame that drawPrimitive paints. The zero margins below let
            // the icon strip and the highlight reach right up to it.
            return 1;
        case PM_MenuHMargin:
        case PM_MenuVMargin:
            return 0;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        // The style is also asked about other content types; only items of this very menu are
        // measured by it.
        if (type == CT_MenuItem && item != nullptr && widget == menu) {
            return menu->MeasureItem(*item);
        }
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element == CE_MenuItem && item != nullptr && widget == menu) {
            menu->DrawItem(*painter, *item);
        } else if (element == CE_MenuEmptyArea && widget == menu) {
            painter->fillRect(option->rect, kBackground);
        } else {
            QProxyStyle::drawControl(element, option, painter, widget);
        }
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_PanelMenu && widget == menu) {
            painter->fillRect(option->rect, kBackground);
        } else if (element == PE_FrameMenu && widget == menu) {
            painter->setPen(ShadowColour(option->palette));
            painter->setBrush(Qt::NoBrush);
            // A one-pixel outline covers one column and one row more than the rectangle's size, so
            // the rectangle is shrunk to keep the right and bottom lines inside.
            painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        } else {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
        }
    }

private:
    // Not owned: the menu is the parent of this style and deletes it.
    CIconMenu* menu;
};

} // namespace

// The font comes from the owner and not from the parent; the two differ for a popup, whose parent
// is the menu that opens it.
CIconMenu::CIconMenu(QWidget* owner, QWidget* parent)
    : QMenu(parent != nullptr ? parent : owner), owner(owner) {
    auto* style = new IconMenuStyle(this);
    // setStyle does not take ownership, so the menu is made the parent to have the style deleted
    // with it.
    style->setParent(this);
    setStyle(style);
    ApplyOwnerFont();
}

CIconMenu* CIconMenu::FromTemplate(QWidget* owner, const std::vector<MenuTemplateItem>& items,
                                   bool topLevel) {
    auto* menu = new CIconMenu(owner);
    // Only the root gets the flag. Popups added by Append keep the default false, so their items
    // are measured and drawn as ordinary ones.
    menu->topLevel = topLevel;
    for (const MenuTemplateItem& item : items) {
        menu->Append(item);
    }
    return menu;
}

QAction* CIconMenu::AppendItem(int commandId, const std::string& text) {
    QAction* action = addAction(Latin1(text));
    action->setData(commandId);
    return action;
}

void CIconMenu::AppendSeparator() {
    addSeparator();
}

CIconMenu* CIconMenu::AppendPopup(const std::string& text) {
    // The new popup is deleted with this menu but takes its font from the same owner.
    auto* popup = new CIconMenu(owner, this);
    popup->setTitle(Latin1(text));
    addMenu(popup);
    return popup;
}

// An entry with children becomes a popup whatever its id, and that id is not stored. The children
// are appended by the same rules, so popups can be nested.
void CIconMenu::Append(const MenuTemplateItem& item) {
    if (!item.items.empty()) {
        CIconMenu* popup = AppendPopup(item.text);
        for (const MenuTemplateItem& child : item.items) {
            popup->Append(child);
        }
    } else if (item.id == 0) {
        AppendSeparator();
    } else {
        AppendItem(item.id, item.text);
    }
}

CIconMenu* CIconMenu::SubMenu(int index) const {
    // Separators are actions too and count towards the index.
    const QList<QAction*> items = actions();
    if (index < 0 || index >= items.size()) {
        return nullptr;
    }
    return qobject_cast<CIconMenu*>(QMenu::menuInAction(items[index]));
}

// Searches depth first in menu order and returns the first match. An action that opens a popup is
// searched through but is not itself a candidate, and separators are passed over so that id 0 does
// not find them.
QAction* CIconMenu::FindItem(int commandId) const {
    for (QAction* action : actions()) {
        if (auto* popup = qobject_cast<CIconMenu*>(QMenu::menuInAction(action))) {
            if (QAction* found = popup->FindItem(commandId)) {
                return found;
            }
        } else if (!action->isSeparator() && CommandId(action) == commandId) {
            return action;
        }
    }
    return nullptr;
}

bool CIconMenu::RemoveItem(int commandId) {
    QAction* action = FindItem(commandId);
    if (action == nullptr) {
        return false;
    }
    // The action may have been found in a popup further down, so it is taken out of the menus that
    // hold it and not just out of this one.
    for (QObject* holder : action->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(holder)) {
            menu->removeAction(action);
        }
    }
    // Deletion waits for the event loop, so the action stays valid until the current event
    // handling is over.
    action->deleteLater();
    return true;
}

void CIconMenu::EnableItem(int commandId, bool enabled) {
    if (QAction* action = FindItem(commandId)) {
        action->setEnabled(enabled);
    }
}

void CIconMenu::CheckItem(int commandId, bool checked) {
    if (QAction* action = FindItem(commandId)) {
        // Only a checkable action is shown as checked, and DrawItem tests for that as well. The
        // item stays checkable after its mark is removed.
        action->setCheckable(true);
        action->setChecked(checked);
    }
}

void CIconMenu::AddIcon(int commandId, int imageIndex, const IconStrip& strip) {
    // An index outside the strip leaves the items as they are; Image and DisabledImage do no range
    // check of their own.
    if (imageIndex < 0 || imageIndex >= strip.ImageCount()) {
        return;
    }
    QIcon icon;
    icon.addPixmap(strip.Image(imageIndex), QIcon::Normal);
    icon.addPixmap(strip.DisabledImage(imageIndex), QIcon::Disabled);
    // Unlike FindItem, this does not stop at the first match, so a command that appears in several
    // popups gets its icon in each of them.
    for (QAction* action : actions()) {
        if (auto* popup = qobject_cast<CIconMenu*>(QMenu::menuInAction(action))) {
            popup->AddIcon(commandId, imageIndex, strip);
        } else if (!action->isSeparator() && CommandId(action) == commandId) {
            action->setIcon(icon);
        }
    }
}

void CIconMenu::AddIcons(const IconStrip& strip) {
    int image = 0;
    for (int button = 0; button < strip.ButtonCount(); ++button) {
        // Separators have no image, so the counter moves on only for real buttons: with ids 5, 0,
        // 7 command 5 takes image 0 and command 7 takes image 1.
        if (strip.ButtonId(button) != 0) {
            AddIcon(strip.ButtonId(button), image++, strip);
        }
    }
}

int CIconMenu::TrackPopup(const QPoint& globalPos) {
    // Taken again at each showing, so a font the owner was given after the menu was built is used.
    ApplyOwnerFont();
    QAction* chosen = exec(globalPos);
    // Because 0 stands for a cancelled menu, an item appended with id 0 could not be told apart
    // from it.
    return chosen != nullptr ? CommandId(chosen) : 0;
}

int CIconMenu::CommandId(const QAction* action) {
    return action != nullptr ? action->data().toInt() : 0;
}

void CIconMenu::ApplyOwnerFont() {
    // The guarded pointer turns null once the owner is destroyed; the menu then keeps the font it
    // has.
    if (owner != nullptr) {
        setFont(owner->font());
    }
    for (QAction* action : actions()) {
        if (auto* popup = qobject_cast<CIconMenu*>(QMenu::menuInAction(action))) {
            popup->ApplyOwnerFont();
        }
    }
}

// menu-bar titles: 5 pixels per character, 20 high; separators: the spacing twice plus the line;
// other items: icon cell, margins and text, at least as high as an icon with its margins
QSize CIconMenu::MeasureItem(const QStyleOptionMenuItem& option) const {
    if (topLevel) {
        // The length includes the "&" mark, so "&File" is 25 pixels wide.
        return {5 * static_cast<int>(option.text.size()), 20};
    }
    if (option.menuItemType == QStyleOptionMenuItem::Separator) {
        return {kStripWidth, 2 * spacing + 1};
    }
    QFontMetrics metrics(font());
    const ItemTexts texts = SplitItemText(option.text);
    int width = metrics.horizontalAdvance(WithoutMnemonics(texts.caption)) + kIconWidth +
                2 * (kTextMargin + kIconMargin);
    if (!texts.keys.isEmpty())
        width += kKeysGap + metrics.horizontalAdvance(texts.keys);
    int height = metrics.height() + 2 * spacing;
    // An item must be at least 16 + 6 = 22 pixels high. With a font 12 pixels high the first item
    // comes to 12 + 6 = 18, so the spacing grows from 3 to 5 and the height becomes 22. Later
    // items come to 12 + 10 = 22 and leave the spacing alone. The spacing is mutable because this
    // happens in a const method.
    int least = kIconHeight + 2 * kSecondMargin;
    if (height < least) {
        spacing += (least - height) / 2;
        height = least;
    }
    return {width, height};
}

void CIconMenu::DrawItem(QPainter& painter, const QStyleOptionMenuItem& option) const {
    if (topLevel) {
        DrawMenuBarItem(painter, option);
        return;
    }
    if (option.menuItemType == QStyleOptionMenuItem::Separator) {
        DrawSeparator(painter, option);
        return;
    }
    const QRect item = option.rect;
    const QRect cell(item.left(), item.top(), kStripWidth, item.height());
    const bool enabled = option.state & QStyle::State_Enabled;
    // A disabled item is not highlighted even when it is the current one.
    const bool selected = enabled && (option.state & QStyle::State_Selected);
    const QColor text = TextColour(option.palette, enabled);

    painter.fillRect(cell, kStripFill);
    if (selected) {
        painter.setPen(ShadowColour(option.palette));
        painter.setBrush(kHighlightFill);
        // The highlight covers the whole item, icon strip included, so the strip's own fill stays
        // visible only on items that are not selected.
        painter.drawRect(item.adjusted(0, 0, -1, -1));
    } else {
        painter.fillRect(item.adjusted(kStripWidth, 0, 0, 0), kBackground);
    }

    // The check box takes the place of the icon; an item that is not checked shows its icon if it
    // has one.
    bool checked = option.checkType != QStyleOptionMenuItem::NotCheckable && option.checked;
    if (checked) {
        DrawCheckBox(painter, cell, text);
    } else if (!option.icon.isNull()) {
        QSize size = option.icon.actualSize(QSize(kIconWidth, kIconHeight));
        QPixmap image = option.icon.pixmap(size, enabled ? QIcon::Normal : QIcon::Disabled);
        // On a high-density screen the pixmap holds more pixels than the area it covers, so
        // centring has to use its device-independent size.
        QSize shown = image.deviceIndependentSize().toSize();
        painter.drawPixmap(cell.left() + (cell.width() - shown.width()) / 2,
                           cell.top() + (cell.height() - shown.height()) / 2, image);
    }

    QRect textArea = item.adjusted(kStripWidth + kTextMargin, 0, 0, 0);
    painter.setFont(font());
    painter.setPen(text);
    const ItemTexts texts = SplitItemText(option.text);
    painter.drawText(textArea, kTextFlags | Qt::AlignLeft, texts.caption);
    // The keys end 10 pixels before the right edge. With a caption 60 wide and keys 40 wide
    // MeasureItem gives 60 + 32 + 24 + 40 = 156: the caption runs from 27 to 87 and the keys from
    // 106 to 146, which leaves 19 pixels between them.
    if (!texts.keys.isEmpty())
        painter.drawText(textArea.adjusted(0, 0, -2 * kTextMargin, 0), kTextFlags | Qt::AlignRight,
                         texts.keys);
    if (option.menuItemType == QStyleOptionMenuItem::SubMenu) {
        DrawSubMenuArrow(painter, item, text);
    }
}

void CIconMenu::DrawMenuBarItem(QPainter& painter, const QStyleOptionMenuItem& option) const {
    painter.fillRect(option.rect, option.palette.color(QPalette::Button));
    painter.setFont(font());
    painter.setPen(TextColour(option.palette, option.state & QStyle::State_Enabled));
    painter.drawText(option.rect, kTextFlags | Qt::AlignHCenter, option.text);
}

void CIconMenu::DrawSeparator(QPainter& painter, const QStyleOptionMenuItem& option) const {
    const QRect item = option.rect;
    painter.fillRect(QRect(item.left(), item.top(), kStripWidth, item.height()), kStripFill);
    painter.fillRect(item.adjusted(kStripWidth, 0, 0, 0), kBackground);
    int y = item.top() + item.height() / 2;
    painter.setPen(ShadowColour(option.palette));
    painter.drawLine(item.left() + kStripWidth + kTextMargin, y, item.right(), y);
}

void CIconMenu::DrawCheckBox(QPainter& painter, const QRect& cell, const QColor& mark) const {
    // For a cell 22 pixels wide and at least as high this is 22 - 6 + 2 = 18, a box one pixel
    // larger on each side than an icon.
    int side = std::min(cell.width(), cell.height()) - 2 * kIconMargin + 2;
    QRect box(cell.left() + (cell.width() - side) / 2, cell.top() + (cell.height() - side) / 2,
              side, side);
    painter.setPen(ShadowColour(palette()));
    painter.setBrush(kStripFill);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    // a tick of two strokes, three pixels thick, centred in the box
    QPoint centre = box.center();
    QPainterPath tick;
    tick.moveTo(centre.x() - 4, centre.y());
    tick.lineTo(centre.x() - 1, centre.y() + 3);
    tick.lineTo(centre.x() + 4, centre.y() - 2);
    // The saved state keeps the tick's pen, brush and render hint from leaking into the drawing
    // that follows.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(mark, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
    painter.restore();
}

void CIconMenu::DrawSubMenuArrow(QPainter& painter, const QRect& item, const QColor& colour) const {
    // The arrow is 3 pixels deep, so its tip lies kTextMargin pixels from the item's right edge.
    int x = item.right() - kTextMargin - 3;
    int y = item.top() + item.height() / 2;
    QPolygon arrow({QPoint(x, y - 3), QPoint(x + 3, y), QPoint(x, y + 3)});
    painter.setPen(colour);
    painter.setBrush(colour);
    painter.drawPolygon(arrow);
}
