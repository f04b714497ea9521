/*
 * Asks for a path to write with the toolkit's save dialog, or through the stored responder when
 * one is set.
 */
#include "platform/save_file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <utility>

namespace {

SaveFileResponder& Responder() {
    static SaveFileResponder responder;
    return responder;
}

} // namespace

std::optional<QString> AskSaveFileName(QWidget* owner, const SaveFileRequest& request) {
    if (Responder())
        return Responder()(request);
    // QDir::filePath returns an absolute name unchanged, so only a relative one lands in the home
    // folder.
    const QString start = QDir::home().filePath(request.suggestedName);
    const QString path = QFileDialog::getSaveFileName(owner, request.title, start, request.filter);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

void SetSaveFileResponder(SaveFileResponder responder) {
    Responder() = std::move(responder);
}
