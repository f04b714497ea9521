#include <QtTest>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "app/main_dlg.h"
#include "app_test_support.h"
#include "editor/formula_edit.h"
#include "ui/icon_menu.h"
#include "ui/main_commands.h"
#include "ui/menu_bar.h"

namespace {

// Cancels every modal dialog other than the main window as soon as it is shown.
class ModalRejecter {
public:
    explicit ModalRejecter(const QWidget* mainWindow) : mainWindow_(mainWindow) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog != nullptr && dialog != mainWindow_) {
                titles.push_back(dialog->windowTitle());
                dialog->reject();
            }
        });
        timer_.start();
    }
    std::vector<QString> titles;

private:
    const QWidget* mainWindow_;
    QTimer timer_;
};

// The command ids of a menu's items, its popups' items included.
void CollectItemIds(const QMenu* menu, std::vector<std::pair<int, QString>>& items) {
    for (QAction* action : menu->actions()) {
        if (action->menu() != nullptr) {
            CollectItemIds(action->menu(), items);
        } else if (!action->isSeparator()) {
            items.emplace_back(CIconMenu::CommandId(action), action->text());
        }
    }
}

// Cancel where a box offers it, No on a plain question, Ok on a notice.
MessageAnswer Declining(const MessageRequest& request) {
    switch (request.buttons) {
    case MessageButtons::YesNoCancel:
        return MessageAnswer::Cancel;
    case MessageButtons::YesNo:
        return MessageAnswer::No;
    case MessageButtons::Ok:
        break;
    }
    return MessageAnswer::Ok;
}

} // namespace

// No command may end the program: only the exit paths, which ask first, do. Each command runs
// inside the window's own modal loop, as the user meets it, so a command that ends that loop
// stops the walk.
class EveryCommandTest : public QObject {
    Q_OBJECT

private slots:
    void everyCommandKeepsTheWindowAndTheText() {
        ProgramFolder folder;
        std::vector<MessageRequest> asked;
        SetMessageResponder([&](const MessageRequest& request) {
            asked.push_back(request);
            return Declining(request);
        });
        CMainDlg window;
        window.setWindowState(Qt::WindowNoState);
        window.setGeometry(40, 40, 800, 600);
        const std::string changed = "x = 42;";
        window.Editor()->SetText(changed);
        QVERIFY(window.IsModified());

        // every menu item is a command of the table, and so is every command-bar button
        std::vector<int> ids = window.Commands().Ids();
        std::vector<std::pair<int, QString>> items;
        for (int title = 0; title < CMenuBar::kTitleCount; ++title) {
            CollectItemIds(window.Popup(title), items);
        }
        QVERIFY(items.size() > 30);
        for (const auto& [id, text] : items) {
            QVERIFY2(window.Commands().Has(id), qPrintable(text));
        }
        for (int button = 0; button < CCommandBar::kButtonCount; ++button) {
            QVERIFY(window.Commands().Has(BarCommand::NewFormula + button));
        }
        // Always on top once more, to switch it off again; New formula empties the text, so it
        // goes last
        std::erase(ids, BarCommand::NewFormula);
        ids.push_back(MainCommand::AlwaysOnTop);
        ids.push_back(BarCommand::NewFormula);

        ModalRejecter rejecter(&window);
        size_t ran = 0;
        QStringList faults;
        std::function<void()> next = [&] {
            if (ran == ids.size()) {
                window.reject();
                return;
            }
            const int id = ids[ran];
            window.DispatchCommand(id);
            const std::string expected = id == BarCommand::NewFormula ? "" : changed;
            if (!window.isVisible()) {
                faults << QStringLiteral("%1 hid the window").arg(id);
            }
            if (window.Editor()->GetText() != expected) {
                faults << QStringLiteral("%1 changed the text").arg(id);
            }
            ++ran;
            // a later turn of the loop, so that a command which ended the loop stops the walk
            QTimer::singleShot(10, &window, next);
        };
        QTimer::singleShot(10, &window, next);
        window.exec();

        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        QVERIFY2(ran == ids.size(), qPrintable(QStringLiteral("the window's loop ended after %1")
                                                   .arg(ran > 0 ? ids[ran - 1] : 0)));
        // the save questions of New, Open and Open samples were answered No
        QVERIFY(!asked.empty());
        QVERIFY(!rejecter.titles.empty());
        SetMessageResponder({});
    }
};

QTEST_MAIN(EveryCommandTest)
#include "every_command_test.moc"
