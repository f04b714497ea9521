#pragma once

#include <functional>
#include <string>

class QWidget;

enum class QuestionButtons { YesNo, YesNoCancel };
enum class QuestionAnswer { Yes, No, Cancel };

// A message box titled "Message" that asks `text` with Yes and No (and Cancel). Closing it
// without a choice answers No, or Cancel when there is a Cancel button.
QuestionAnswer AskQuestion(QWidget* owner, const std::string& text, QuestionButtons buttons);

// Makes AskQuestion ask `answerer` instead of opening a box, so that tests can answer it; an empty
// function goes back to the box.
using QuestionAnswerer = std::function<QuestionAnswer(const std::string& text, QuestionButtons)>;
void OverrideQuestionBox(QuestionAnswerer answerer);
