/*
 * Checks the icon menu from building to choosing: popups made from a template, icons matched to
 * commands by number, item sizes taken from the owner's font, the drawn pixels, and the command
 * returned by a tracked popup. The menus take their font from the owner widget, so the size tests
 * set it before they create the menu. The drawing tests show a real popup, grab it and compare
 * single pixels at places worked out from the item rectangles. They therefore need a platform on
 * which a popup can be shown.
 */
#include <QtTest>

#include <QWidget>
#include <memory>

#include "ui/icon_menu.h"
#include "ui/icon_strip.h"

namespace {

// The exact colours expected for the icon strip at the left, the rest of an item, and the
// highlighted item.
const QColor kStrip(235, 235, 235);
const QColor kBackground(250, 250, 250);
const QColor kHighlight(225, 225, 225);

// Two solid images: red for command 10, blue for command 30; a separator between them.
IconStrip SolidStrip() {
    // Two images of 16 x 15 side by side; solid colours let a single pixel tell which one was
    // drawn.
    QImage images(32, 15, QImage::Format_ARGB32);
    images.fill(Qt::transparent);
    for (int y = 0; y < 15; ++y) {
        for (int x = 0; x < 16; ++x) {
            images.setPixelColor(x, y, Qt::red);
            images.setPixelColor(16 + x, y, Qt::blue);
        }
    }
    // The 0 stands for a separator and uses up no image, so the second image belongs to 30 and not
    // to the 0.
    return IconStrip(images, QSize(16, 15), {10, 0, 30});
}

std::vector<MenuTemplateItem> SampleMenu() {
    using Item = MenuTemplateItem;
    // An entry without command and text is a separator, and an entry with children becomes a
    // popup. Command 30 stands both in the nested "Height" popup and in "Help", which the icon
    // test relies on.
    return {Item{0,
                 "Options",
                 {Item{10, "Text colors", {}}, Item{},
                  Item{0, "Height", {Item{20, "1/8", {}}, Item{30, "2/8", {}}}}}},
            Item{0, "Help", {Item{30, "About", {}}, Item{40, "Test", {}}}}};
}

// Colours compared as plain RGB words, whatever colour model they were made in.
QRgb PixelAt(const QImage& image, QPoint point) {
    return image.pixel(point) & 0xFFFFFF;
}
QRgb Rgb(const QColor& colour) {
    return colour.rgb() & 0xFFFFFF;
}

} // namespace

class IconMenuTest : public QObject {
    Q_OBJECT

private:
    // Renewed for each test, so a font set on it by one test does not reach the next.
    std::unique_ptr<QWidget> owner;

    // popup() returns before the menu is on screen, so the grab waits for it to be exposed. A menu
    // that does not appear in time gives a null image.
    QImage Shown(CIconMenu* menu) {
        menu->popup(QPoint(0, 0));
        if (!QTest::qWaitForWindowExposed(menu)) {
            return {};
        }
        return menu->grab().toImage();
    }

private slots:
    void init() { owner = std::make_unique<QWidget>(); }
    void cleanup() { owner.reset(); }

    void buildsPopupsFromATemplate() {
        CIconMenu* root = CIconMenu::FromTemplate(owner.get(), SampleMenu(), true);
        QVERIFY(root->IsTopLevel());
        QCOMPARE(root->SubMenu(0)->title(), QString("Options"));
        QCOMPARE(root->SubMenu(1)->actions().size(), 2);
        QVERIFY(root->SubMenu(2) == nullptr);
        // Item 20 sits two levels down, so the search from the root has to go through nested
        // popups.
        QCOMPARE(root->FindItem(20)->text(), QString("1/8"));
        QVERIFY(root->FindItem(99) == nullptr);
        QVERIFY(root->SubMenu(0)->actions()[1]->isSeparator());
        // Removal from the root also reaches into a popup. The second call finds nothing and must
        // say so.
        QVERIFY(root->RemoveItem(40));
        QCOMPARE(root->SubMenu(1)->actions().size(), 1);
        QVERIFY(!root->RemoveItem(40));
    }

    void iconsGoToEveryItemWithTheCommand() {
        CIconMenu* root = CIconMenu::FromTemplate(owner.get(), SampleMenu(), true);
        root->AddIcons(SolidStrip());
        QVERIFY(!root->FindItem(10)->icon().isNull());
        // The strip has no image for 20, so that item stays without an icon.
        QVERIFY(root->FindItem(20)->icon().isNull());
        // command 30 stands in two popups; the strip's separator takes no image
        QImage nested = root->SubMenu(0)->SubMenu(2)->actions()[1]->icon().pixmap(16, 15).toImage();
        // (8, 7) is the middle of a 16 x 15 image, away from any edge.
        QCOMPARE(nested.pixelColor(8, 7), Rgb(Qt::blue));
        QImage about = root->SubMenu(1)->actions()[0]->icon().pixmap(16, 15).toImage();
        QCOMPARE(about.pixelColor(8, 7), Rgb(Qt::blue));
    }

    void itemsAreMeasuredFromTheirText() {
        QFont big;
        // Large enough that the text plus its spacing exceeds the least item height of 22, so the
        // spacing keeps its starting value of 3.
        big.setPixelSize(30);
        owner->setFont(big);
        auto* menu = new CIconMenu(owner.get());
        QAction* item = menu->AppendItem(1, "Calculate");
        menu->AppendSeparator();
        menu->AppendItem(2, "Go");
        QFontMetrics metrics(big);
        QRect itemRect = menu->actionGeometry(item);
        QCOMPARE(itemRect.width(), metrics.horizontalAdvance("Calculate") + 32);
        // The spacing of 3 counts above and below the text, hence + 6; a separator is the same two
        // spacings and a line, 3 + 3 + 1 = 7.
        QCOMPARE(itemRect.height(), metrics.height() + 6);
        QCOMPARE(menu->actionGeometry(menu->actions()[1]).height(), 7);
        QCOMPARE(menu->Spacing(), 3);
    }

    void lowTextGrowsTheSpacing() {
        QFont small;
        small.setPixelSize(8);
        owner->setFont(small);
        auto* menu = new CIconMenu(owner.get());
        QAction* first = menu->AppendItem(1, "A");
        menu->AppendItem(2, "B");
        menu->AppendSeparator();
        menu->AppendItem(3, "C");
        int textHeight = QFontMetrics(small).height();
        QVERIFY(textHeight + 6 < 22);
        QCOMPARE(menu->actionGeometry(first).height(), 22);
        QCOMPARE(menu->actionGeometry(menu->actions()[1]).height(), 22);
        // Half of the missing height is added to the spacing, rounded down. A text height of 10
        // would need 16, lacks 6, and so grows the spacing from 3 to 6 and the separator to 13.
        // Three low items were added, yet the growth may count only once.
        int grown = 3 + (22 - (textHeight + 6)) / 2;
        QCOMPARE(menu->Spacing(), grown);
        QCOMPARE(menu->actionGeometry(menu->actions()[2]).height(), 2 * grown + 1);
    }

    void menuBarTitlesAreFivePixelsPerCharacter() {
        CIconMenu* root = CIconMenu::FromTemplate(owner.get(), SampleMenu(), true);
        QRect title = root->actionGeometry(root->actions()[0]);
        QCOMPARE(title.height(), 20);
        // "Options" has 7 characters, so its title is 35 wide whatever the font.
        QCOMPARE(title.width(), 5 * 7);
    }

    void drawsStripHighlightIconAndSeparator() {
        auto* menu = new CIconMenu(owner.get());
        QAction* colours = menu->AppendItem(10, "Text colors");
        menu->AppendSeparator();
        QAction* about = menu->AppendItem(30, "About");
        QAction* plain = menu->AppendItem(50, "Plain item");
        menu->AddIcons(SolidStrip());
        // Set before the menu is shown, so that the grabbed image already holds the highlight.
        menu->setActiveAction(about);
        QImage image = Shown(menu);
        QVERIFY(!image.isNull());

        QRect first = menu->actionGeometry(colours);
        QCOMPARE(PixelAt(image, {first.left() + 1, first.top() + 1}), Rgb(kStrip));
        QCOMPARE(PixelAt(image, {first.right() - 1, first.top() + 1}), Rgb(kBackground));
        // 11 pixels in at half height falls inside the icon, within the strip.
        QCOMPARE(PixelAt(image, first.topLeft() + QPoint(11, first.height() / 2)), Rgb(Qt::red));

        QRect separator = menu->actionGeometry(menu->actions()[1]);
        QRgb shadow = Rgb(menu->palette().color(QPalette::Dark));
        // The separator's line runs at half its height and is checked near the right end, while
        // the strip colour still fills the left side above it.
        QCOMPARE(PixelAt(image, {separator.right() - 2, separator.top() + separator.height() / 2}),
                 shadow);
        QCOMPARE(PixelAt(image, {separator.left() + 1, separator.top()}), Rgb(kStrip));

        QRect selected = menu->actionGeometry(about);
        // The highlighted item has a dark frame from its very corner, and the highlight fills the
        // strip side as well as the text side, with the icon on top.
        QCOMPARE(PixelAt(image, selected.topLeft()), shadow);
        QCOMPARE(PixelAt(image, {selected.right() - 2, selected.top() + 2}), Rgb(kHighlight));
        QCOMPARE(PixelAt(image, {selected.left() + 2, selected.top() + 2}), Rgb(kHighlight));
        QCOMPARE(PixelAt(image, selected.topLeft() + QPoint(11, selected.height() / 2)),
                 Rgb(Qt::blue));

        QRect last = menu->actionGeometry(plain);
        // Command 50 has no image, so the bare strip shows where an icon would be.
        QCOMPARE(PixelAt(image, last.topLeft() + QPoint(11, last.height() / 2)), Rgb(kStrip));
        menu->close();
    }

    void disabledItemsUseTheWashedImage() {
        auto* menu = new CIconMenu(owner.get());
        QAction* item = menu->AppendItem(10, "Text colors");
        menu->AddIcons(SolidStrip());
        menu->EnableItem(10, false);
        // The item is made active on purpose: the background check below shows that being disabled
        // wins over the highlight.
        menu->setActiveAction(item);
        QImage image = Shown(menu);
        QRect rect = menu->actionGeometry(item);
        QColor icon(PixelAt(image, rect.topLeft() + QPoint(11, rect.height() / 2)));
        // Equal red, green and blue mean a grey pixel, which the solid red source image could not
        // give unchanged.
        QCOMPARE(icon.red(), icon.green());
        QCOMPARE(icon.green(), icon.blue());
        // a disabled item is never highlighted
        QCOMPARE(PixelAt(image, {rect.right() - 2, rect.top() + 2}), Rgb(kBackground));
        menu->close();
    }

    void checkedItemsShowABoxInsteadOfTheIcon() {
        auto* menu = new CIconMenu(owner.get());
        QAction* item = menu->AppendItem(10, "Black output looking");
        menu->AddIcons(SolidStrip());
        menu->CheckItem(10, true);
        QImage image = Shown(menu);
        QRect rect = menu->actionGeometry(item);
        QRgb shadow = Rgb(menu->palette().color(QPalette::Dark));
        bool frameFound = false;
        // The box may stand anywhere in the strip, so the middle row is searched for its dark side
        // lines instead of testing a fixed column.
        for (int x = rect.left(); x < rect.left() + CIconMenu::kStripWidth; ++x) {
            frameFound |= PixelAt(image, {x, rect.top() + rect.height() / 2}) == shadow;
        }
        QVERIFY(frameFound);
        for (int x = rect.left(); x < rect.left() + CIconMenu::kStripWidth; ++x) {
            QVERIFY(PixelAt(image, {x, rect.top() + 3}) != Rgb(Qt::red));
        }
        menu->close();
    }

    void trackPopupReturnsTheChosenCommand() {
        CIconMenu* root = CIconMenu::FromTemplate(owner.get(), SampleMenu(), true);
        CIconMenu* help = root->SubMenu(1);
        // TrackPopup does not return until a choice is made, so the click is queued first and runs
        // from the event loop inside the call. The second action of "Help" is command 40.
        QTimer::singleShot(0, this, [help] {
            QTest::mouseClick(help, Qt::LeftButton, {},
                              help->actionGeometry(help->actions()[1]).center());
        });
        QCOMPARE(help->TrackPopup(QPoint(5, 5)), 40);
        // Closing the menu without a choice gives 0, the number that popups and separators carry
        // in the template.
        QTimer::singleShot(0, this, [help] { QTest::keyClick(help, Qt::Key_Escape); });
        QCOMPARE(help->TrackPopup(QPoint(5, 5)), 0);
    }
};

QTEST_MAIN(IconMenuTest)
#include "icon_menu_test.moc"
