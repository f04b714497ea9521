/*
 * Moves plain text between byte strings and the Qt clipboard, converting through Latin-1 in both
 * directions. Qt owns the clipboard and its data, so nothing is deleted here.
 */
#include "platform/clipboard_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/latin1_text.h"

bool PutClipboardText(const std::string& bytes) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return false;
    }
    clipboard->setText(Latin1(bytes));
    return true;
}

std::optional<std::string> GetClipboardText() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return std::nullopt;
    }
    const QMimeData* data = clipboard->mimeData();
    if (data == nullptr || !data->hasText()) {
        return std::nullopt;
    }
    QByteArray latin1 = data->text().toLatin1();
    // The length is passed along so that a zero byte does not end the text early.
    return std::string(latin1.constData(), static_cast<size_t>(latin1.size()));
}
