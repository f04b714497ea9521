#pragma once

#include <functional>
#include <string>

class QWidget;

// The buttons a message box offers.
enum class MessageButtons { Ok, YesNo, YesNoCancel };

// The button that closed a message box.
enum class MessageAnswer { Ok, Yes, No, Cancel };

// Every message box of the program carries this title.
inline constexpr const char kMessageBoxTitle[] = "Message";

// What a message box was asked to show, as a responder sees it.
struct MessageRequest {
    std::string title;
    std::string text;
    MessageButtons buttons = MessageButtons::Ok;
};

// Shows a modal box with `text` (bytes, Latin-1 at the toolkit boundary) titled "Message", owned
// by `owner`, and returns the answer. Closing the box without a button counts as Cancel where
// Cancel is offered, as No for Yes/No and as Ok for a plain box.
MessageAnswer ShowMessage(QWidget* owner, const std::string& text,
                          MessageButtons buttons = MessageButtons::Ok);

// Replaces the real box, so that tests see every request and answer it. An empty function goes
// back to the real box.
using MessageResponder = std::function<MessageAnswer(const MessageRequest&)>;
void SetMessageResponder(MessageResponder responder);
