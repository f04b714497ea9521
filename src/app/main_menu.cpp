/*
 * Builds the main window's menu as a tree of template items and cuts it down to the commands that
 * have handlers. FullMenu lists everything, then MainMenuTemplate passes each title's items
 * through Runnable, which asks the command table about each command and calls itself for nested
 * popups. Handlers therefore have to be registered before the template is built, or their items
 * are missing from it.
 */
#include "app/main_menu.h"

#include "app/command_table.h"
#include "ui/main_commands.h"
#include "ui/menu_bar.h"

namespace {

using Item = MenuTemplateItem;

// An item with neither id nor children is the separator; IsSeparator recognises it by exactly
// that.
const Item kSeparator{};

Item Command(int id, const char* text) {
    return Item{id, text, {}};
}

// Popups carry id 0 as well, so only their children tell them from separators.
Item Popup(const char* text, std::vector<Item> items) {
    return Item{0, text, std::move(items)};
}

// ORDER CMenuBar::Title
std::vector<Item> FullMenu() {
    using namespace MainCommand;
    std::vector<Item> heights;
    for (size_t i = 0; i < kHeightCommands.size(); ++i) {
        heights.push_back(Command(kHeightCommands[i], ""));
        // The text follows the position in kHeightCommands: the first command reads "1/8", the
        // fourth "4/8". Reordering that array changes which command gets which label.
        heights.back().text = std::to_string(i + 1) + "/8";
    }
    return {
        Popup("Options",
              {Command(TextColors, "Text colors"), Command(GeneralOptions, "General options"),
               kSeparator, Command(BlackOutput, "Black output looking"),
               Popup("Calculation height", heights), Command(AlwaysOnTop, "Always on top"),
               Command(LiveCalc, "Calculate as you type")}),
        Popup("View", {Command(Locus, "Locus")}),
        Popup("General", {Command(OutputKeywords, "Output keywords"),
                          Command(Operators, "Operators"), Command(Numbers, "Numbers")}),
        Popup("Functions", {Command(AllFunctions, "All functions"), kSeparator,
                            Command(NormalFunctions, "Normal functions"),
                            Command(StatisticsFunctions, "Statistics functions"),
                            Command(BitsFunctions, "Bits functions"),
                            Command(StringFunctions, "String functions"),
                            Command(ComplexFunction, "Complex function"),
                            Command(OperatorFunctions, "Operator functions"),
                            Command(LogicalFunctions, "Logical functions"),
                            Command(ConditionFunctions, "Condition functions"),
                            Command(PointFunctions, "Point functions"),
                            Command(VectorMatrixFunctions, "Vector and Matrix functions"),
                            Command(IntegralFunctions, "Definite integral functions"),
                            Command(SeriesFunctions, "Series functions"),
                            Command(ProductFunction, "Product function"),
                            Command(EquationRootFunctions, "Equation root functions"),
                            Command(DrawLocusFunctions, "Draw locus functions")}),
        Popup("Help", {Command(HelpContents, "Help contents"), Command(AllKeywords, "All keywords"),
                       Command(OpenSamples, "Open samples"), kSeparator,
                       Command(SoftwareNews, "Software news"), Command(About, "About")}),
    };
}

bool IsSeparator(const Item& item) {
    return item.id == 0 && item.items.empty();
}

// The items of a popup that can run, without separators at the ends or side by side.
std::vector<Item> Runnable(const std::vector<Item>& items, const CCommandTable& commands) {
    std::vector<Item> kept;
    for (const Item& item : items) {
        if (!item.items.empty()) {
            // Children are filtered first, and a popup left with none is dropped here; if kept, it
            // would pass for a separator.
            Item popup = Popup(item.text.c_str(), Runnable(item.items, commands));
            if (!popup.items.empty()) {
                kept.push_back(std::move(popup));
            }
        } else if (IsSeparator(item)) {
            // Nothing kept yet means a separator would lead the menu. If only BlackOutput had a
            // handler under Options, the separator before it would be skipped this way.
            if (!kept.empty() && !IsSeparator(kept.back())) {
                kept.push_back(item);
            }
        } else if (commands.Has(item.id)) {
            kept.push_back(item);
        }
    }
    // One removal is enough, since the loop never keeps two separators in a row.
    if (!kept.empty() && IsSeparator(kept.back())) {
        kept.pop_back();
    }
    return kept;
}

} // namespace

std::vector<MenuTemplateItem> MainMenuTemplate(const CCommandTable& commands) {
    std::vector<Item> titles = FullMenu();
    // Adding or removing a title means changing FullMenu, the title enumeration and this number
    // together.
    static_assert(CMenuBar::kTitleCount == 5);
    for (Item& title : titles) {
        // Filtering starts below the titles, so an empty one is not dropped and the positions of
        // those after it do not shift.
        title.items = Runnable(title.items, commands);
    }
    return titles;
}
