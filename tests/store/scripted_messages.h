#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/message_box.h"

// Answers the program's message boxes for one test: every request is recorded, and each one takes
// the next scripted answer (Ok, or No for a question, once the script has run out).
class ScriptedMessages {
public:
    ScriptedMessages() {
        SetMessageResponder([this](const MessageRequest& request) { return Answer(request); });
    }
    ~ScriptedMessages() { SetMessageResponder({}); }
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    void Script(std::vector<MessageAnswer> answers) {
        answers_.assign(answers.begin(), answers.end());
    }
    const std::vector<MessageRequest>& Requests() const { return requests_; }
    // The texts shown so far, and forgets them.
    std::vector<std::string> TakeTexts() {
        std::vector<std::string> texts;
        for (const MessageRequest& request : requests_)
            texts.push_back(request.text);
        requests_.clear();
        return texts;
    }

private:
    MessageAnswer Answer(const MessageRequest& request) {
        requests_.push_back(request);
        if (!answers_.empty()) {
            MessageAnswer answer = answers_.front();
            answers_.pop_front();
            return answer;
        }
        return request.buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::No;
    }

    std::deque<MessageAnswer> answers_;
    std::vector<MessageRequest> requests_;
};
