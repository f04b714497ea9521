#include "app/file_commands.h"
#include "app/main_dlg.h"
#include "editor/text_colour_dlg.h"
#include "help/all_keywords_dlg.h"
#include "help/help_topics.h"
#include "help/show_help.h"
#include "locus/general_options_dlg.h"
#include "locus/locus_curve.h"
#include "locus/locus_dlg.h"
#include "locus/plot_labels.h"
#include "ui/about_dlg.h"
#include "ui/icon_menu.h"
#include "ui/main_commands.h"
#include "ui/news_dlg.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

namespace {

// The help pages of the General and Functions menus.
constexpr int kHelpPageCommands[] = {
    MainCommand::OutputKeywords,
    MainCommand::Operators,
    MainCommand::Numbers,
    MainCommand::AllFunctions,
    MainCommand::NormalFunctions,
    MainCommand::StatisticsFunctions,
    MainCommand::BitsFunctions,
    MainCommand::StringFunctions,
    MainCommand::ComplexFunction,
    MainCommand::OperatorFunctions,
    MainCommand::LogicalFunctions,
    MainCommand::ConditionFunctions,
    MainCommand::PointFunctions,
    MainCommand::VectorMatrixFunctions,
    MainCommand::IntegralFunctions,
    MainCommand::SeriesFunctions,
    MainCommand::ProductFunction,
    MainCommand::EquationRootFunctions,
    MainCommand::DrawLocusFunctions,
};

// Left and Right in an open popup close it to walk to the neighbouring title of the menu bar,
// except Right on an item that opens a sub-menu, which the popup opens itself.
class CMenuWalk : public QObject {
public:
    CMenuWalk(QMenu* popup, int& step) : popup(popup), step(step) {
        popup->installEventFilter(this);
    }
    ~CMenuWalk() override { popup->removeEventFilter(this); }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QAction* active = popup->activeAction();
        const bool opensSubMenu = active != nullptr && active->menu() != nullptr;
        if (key == Qt::Key_Left || (key == Qt::Key_Right && !opensSubMenu)) {
            step = key == Qt::Key_Left ? -1 : 1;
            popup->close();
            return true;
        }
        return false;
    }

private:
    QMenu* popup;
    int& step;
};

} // namespace

// Every command the window can run. A command of a later feature joins the menus by one more
// Register line here (then RebuildMenus, which the start-up calls next).
void CMainDlg::RegisterCommands() {
    using namespace MainCommand;
    auto run = [](auto action) {
        return [action] {
            action();
            return true;
        };
    };
    commands.Register(TextColors, run([this] { EditEditorColours(this, *editor); }));
    commands.Register(BlackOutput, run([this] { ToggleBlackOutput(); }));
    for (int id : kHeightCommands) {
        commands.Register(id, run([this, id] { SetCalcHeight(id); }));
    }
    commands.Register(AlwaysOnTop, run([this] { ToggleAlwaysOnTop(); }));
    commands.Register(GeneralOptions, run([this] { CGeneralOptionsDlg(this, settings).exec(); }));
    commands.Register(Locus, run([this] { OpenLocusWindow(); }));
    for (int id : kHelpPageCommands) {
        commands.Register(id, [this, id] { return ShowHelpForCommand(this, id); });
    }
    commands.Register(HelpContents, run([this] { ShowHelp(this, kHelpContentsPage); }));
    commands.Register(AllKeywords, run([this] { CAllKeywordsDlg(this).exec(); }));
    commands.Register(SoftwareNews, run([this] { ShowNews(); }));
    commands.Register(About, run([this] { ShowAbout(); }));
    commands.Register(BarCommand::Calculate, run([this] { Calculate(); }));
    RegisterFileCommands(commands, [this] { return fileCommands.get(); });
    RegisterWorksheetCommands();
}

void CMainDlg::DispatchCommand(int commandId) {
    commands.Run(commandId);
}

void CMainDlg::RunBarButton(int button) {
    if (button >= 0 && button < CCommandBar::kButtonCount) {
        commands.Run(BarCommand::NewFormula + button);
    }
}

int CMainDlg::OpenMenuTitle(int title) {
    int chosen = 0;
    int step = 0;
    do {
        chosen = TrackMenuTitle(title, step);
        title = (title + step + CMenuBar::kTitleCount) % CMenuBar::kTitleCount;
    } while (chosen == 0 && step != 0);
    menuBar.SetHover(CMenuBar::kNone);
    if (chosen != 0) {
        DispatchCommand(chosen);
    }
    return chosen;
}

// Shows one title's popup; `step` tells whether Left (-1) or Right (+1) closed it to go on to
// the neighbouring title, 0 when it closed otherwise.
int CMainDlg::TrackMenuTitle(int title, int& step) {
    step = 0;
    CIconMenu* popup = Popup(title);
    menuBar.SetHover(title);
    if (popup == nullptr) {
        return 0;
    }
    if (title == CMenuBar::kOptions) {
        UpdateOptionChecks();
    }
    CMenuWalk walk(popup, step);
    popupOpen = true;
    int chosen = popup->TrackPopup(mapToGlobal(menuBar.PopupCorner(title)));
    popupOpen = false;
    return chosen;
}

void CMainDlg::ShowAbout() {
    CAboutDlg(this).exec();
}

void CMainDlg::ShowNews() {
    CNewsDlg(this, folders.DataPath(kReleaseNotesRelativePath)).exec();
}
