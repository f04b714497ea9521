#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

// What a save dialog was asked to show, as a responder sees it.
struct SaveFileRequest {
    QString title;
    QString suggestedName; // a file name in the folder the dialog starts in
    QString filter;        // "PNG image (*.png)"
};

// Asks the user for a file to write, owned by `owner`; the chosen path, or nothing when the
// dialog was cancelled.
std::optional<QString> AskSaveFileName(QWidget* owner, const SaveFileRequest& request);

// Replaces the real dialog, so that tests see every request and answer it. An empty function goes
// back to the real dialog.
using SaveFileResponder = std::function<std::optional<QString>(const SaveFileRequest&)>;
void SetSaveFileResponder(SaveFileResponder responder);
