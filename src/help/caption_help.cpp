#include "help/caption_help.h"

#include "help/show_help.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWhatsThis>
#include <QWidget>

namespace {

// The title bar's help button puts the application into "What's This?" mode, announced to every
// top-level window; the active dialog leaves that mode at once and opens its page instead.
class CCaptionHelpFilter : public QObject {
public:
    CCaptionHelpFilter(QWidget* dialog, std::string page)
        : QObject(dialog), dialog_(dialog), page_(std::move(page)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != dialog_)
            return false;
        if (event->type() == QEvent::EnterWhatsThisMode && dialog_->isActiveWindow()) {
            QWhatsThis::leaveWhatsThisMode();
            OpenPageLater();
            return true;
        }
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
            OpenPageLater();
            return true;
        }
        return false;
    }

private:
    // Opened after the event has been handled, so that no window changes under the event loop's
    // delivery of it.
    void OpenPageLater() {
        QPointer<QWidget> dialog = dialog_;
        const std::string page = page_;
        QTimer::singleShot(0, dialog_, [dialog, page] {
            if (!dialog.isNull())
                ShowHelp(dialog.data(), page);
        });
    }

    QWidget* dialog_;
    std::string page_;
};

} // namespace

void InstallCaptionHelp(QWidget* dialog, const std::string& page) {
    if (dialog == nullptr)
        return;
    dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, true);
    auto* filter = new CCaptionHelpFilter(dialog, page);
    dialog->installEventFilter(filter);
}
