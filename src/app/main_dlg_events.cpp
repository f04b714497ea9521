#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <QLabel>

#include "app/live_calculation.h"
#include "app/main_dlg.h"
#include "app/main_messages.h"
#include "editor/find_bar.h"
#include "platform/message_box.h"

namespace {

const QColor kGrooveLight(255, 255, 255);
const QColor kGrooveDark(128, 128, 128);
constexpr int kGrooveAbove = 12;

// Four one-pixel lines, at y, y + 2, y + 5 and y + 7: white, grey, white, grey.
void DrawGroove(QPainter& painter, int x1, int x2, int y) {
    const int offsets[] = {0, 2, 5, 7};
    for (int line = 0; line < 4; ++line) {
        painter.setPen(line % 2 == 0 ? kGrooveLight : kGrooveDark);
        painter.drawLine(x1, y + offsets[line], x2 - 1, y + offsets[line]);
    }
}

} // namespace

void CMainDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    PaintGrooves(painter);
    menuBar.Paint(painter);
    commandBar.Paint(painter);
}

// Above the editor and above the pane, each from 3 pixels right of its own label (which is as
// wide as the font needs) to the editor's right edge.
void CMainDlg::PaintGrooves(QPainter& painter) const {
    int x2 = layout.editor.left() + layout.editor.width() - 1;
    for (const QLabel* label : {editorLabel, outputLabel}) {
        int x1 = label->geometry().left() + label->geometry().width() + 3;
        int y = (label == editorLabel ? layout.editor.top() : layout.output.top()) - kGrooveAbove;
        DrawGroove(painter, x1, x2, y);
    }
}

void CMainDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (LayoutControls(settings.calcHeightCmd)) {
        update(QRect(0, 20, width(), std::max(0, height() - 20)));
    }
}

// The close button asks to save a changed text: Cancel keeps the window, Yes closes once the
// text is saved. Without a Save command nothing could be saved, so nothing is asked.
void CMainDlg::closeEvent(QCloseEvent* event) {
    if (commands.Has(BarCommand::Save) && IsModified()) {
        switch (ShowMessage(this, kSaveQuestion, MessageButtons::YesNoCancel)) {
        case MessageAnswer::Yes:
            if (!commands.Run(BarCommand::Save)) {
                event->ignore();
                return;
            }
            break;
        case MessageAnswer::No:
            break;
        default:
            event->ignore();
            return;
        }
    }
    QDialog::closeEvent(event);
}

// Escape still ends the program at once, but by the same way as the close button, so that a
// changed text is not lost without the save question.
// A live run going on is what Escape stops first, then an open find bar is closed.
void CMainDlg::keyPressEvent(QKeyEvent* event) {
    altAlone = event->key() == Qt::Key_Alt;
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (live->IsRunning()) {
            live->Stop();
            ShowStatus(QStringLiteral("Calculation stopped"));
            return;
        }
        if (findBar->isVisible()) {
            findBar->Close();
            return;
        }
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Alt pressed and released alone opens the menu bar for the keyboard, as F10 does.
void CMainDlg::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Alt && altAlone) {
        altAlone = false;
        OpenMenuTitle(CMenuBar::kOptions);
        return;
    }
    QDialog::keyReleaseEvent(event);
}

// A press goes to the command bar first, then to the menu titles.
void CMainDlg::mousePressEvent(QMouseEvent* event) {
    altAlone = false;
    if (event->button() != Qt::LeftButton) {
        QDialog::mousePressEvent(event);
        return;
    }
    QPoint point = event->position().toPoint();
    if (commandBar.Press(point)) {
        return;
    }
    if (layout.splitter.contains(point)) {
        draggingSplit = true;
        return;
    }
    int title = menuBar.HitTest(point);
    if (title != CMenuBar::kNone) {
        OpenMenuTitle(title);
    }
}

void CMainDlg::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QDialog::mouseReleaseEvent(event);
        return;
    }
    if (draggingSplit) {
        draggingSplit = false;
        return;
    }
    int button = commandBar.Release(event->position().toPoint());
    if (button != CCommandBar::kNone) {
        RunBarButton(button);
    }
}

// A drag of the splitter moves the split with the pointer.
void CMainDlg::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (draggingSplit) {
        SetEditorShare(EditorShareAt(size(), point.y(), WorksheetSettings::kMinShare,
                                     WorksheetSettings::kMaxShare, statusHeight));
        return;
    }
    if (layout.splitter.contains(point))
        setCursor(Qt::SplitVCursor);
    else
        unsetCursor();
    menuBar.SetHover(menuBar.HitTest(point));
    QDialog::mouseMoveEvent(event);
}

// The pointer leaving the window clears the hover frame, except into an open popup.
void CMainDlg::leaveEvent(QEvent* event) {
    if (!popupOpen) {
        menuBar.SetHover(CMenuBar::kNone);
    }
    QDialog::leaveEvent(event);
}
