/*
 * Asks a question in a modal box unless a stored answerer takes the call, which sees the text and
 * the buttons but not the owner. Whether Cancel is offered settles the buttons, the escape button
 * and the fallback answer together.
 */
#include "platform/question_box.h"

#include <QMessageBox>

namespace {

QuestionAnswerer& Override() {
    static QuestionAnswerer answerer;
    return answerer;
}

} // namespace

QuestionAnswer AskQuestion(QWidget* owner, const std::string& text, QuestionButtons buttons) {
    if (Override()) {
        return Override()(text, buttons);
    }
    bool withCancel = buttons == QuestionButtons::YesNoCancel;
    QMessageBox::StandardButtons choices = QMessageBox::Yes | QMessageBox::No;
    if (withCancel) {
        choices |= QMessageBox::Cancel;
    }
    QMessageBox box(QMessageBox::Question, QStringLiteral("Message"),
                    QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())), choices,
                    owner);
    box.setEscapeButton(withCancel ? QMessageBox::Cancel : QMessageBox::No);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return QuestionAnswer::Yes;
    case QMessageBox::No:
        return QuestionAnswer::No;
    // A caller that offered only Yes and No gets No here, so the box never hands it a Cancel.
    default:
        return withCancel ? QuestionAnswer::Cancel : QuestionAnswer::No;
    }
}

void OverrideQuestionBox(QuestionAnswerer answerer) {
    Override() = std::move(answerer);
}
