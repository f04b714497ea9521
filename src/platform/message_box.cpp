/*
 * Shows a text with a set of buttons and turns the way the box closed into an answer. A responder
 * kept in a function-local static gets the request first; only when it is empty is a QMessageBox
 * built and run modally, and its result goes through AnswerOf together with the buttons that were
 * offered.
 */
#include "platform/message_box.h"

#include <QMessageBox>
#include <utility>

#include "platform/latin1_text.h"

namespace {

MessageResponder& Responder() {
    static MessageResponder responder;
    return responder;
}

QMessageBox::StandardButtons ButtonsOf(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok:
        return QMessageBox::Ok;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

MessageAnswer AnswerOf(int button, MessageButtons offered) {
    switch (button) {
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    default:
        break;
    }
    // Reached when the result is none of Yes, No and Ok, so the offered set decides: No for
    // Yes/No, Ok for a plain box, Cancel otherwise.
    switch (offered) {
    case MessageButtons::Ok:
        return MessageAnswer::Ok;
    case MessageButtons::YesNo:
        return MessageAnswer::No;
    case MessageButtons::YesNoCancel:
        break;
    }
    return MessageAnswer::Cancel;
}

} // namespace

MessageAnswer ShowMessage(QWidget* owner, const std::string& text, MessageButtons buttons) {
    MessageRequest request{kMessageBoxTitle, text, buttons};
    if (Responder()) {
        return Responder()(request);
    }
    QMessageBox box(QMessageBox::NoIcon, Latin1(request.title), Latin1(text), ButtonsOf(buttons),
                    owner);
    // Esc or closing the box then reports this button, which AnswerOf maps like a click.
    if (buttons == MessageButtons::YesNoCancel) {
        box.setEscapeButton(QMessageBox::Cancel);
    } else if (buttons == MessageButtons::YesNo) {
        box.setEscapeButton(QMessageBox::No);
    }
    return AnswerOf(box.exec(), buttons);
}

void SetMessageResponder(MessageResponder responder) {
    Responder() = std::move(responder);
}
