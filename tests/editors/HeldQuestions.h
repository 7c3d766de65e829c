// The window questions of a record panel held open until the test answers
// (so a test can show another record meanwhile), and the Option key as the
// test holds it. A fixture derives from it beside its RecordingHooks member,
// which removes the question handler with the other hooks at the end.
#pragma once

#include "common/SystemHooks.h"
#include "controls/buttons/ModifierKeyDetector.h"

#include <QList>
#include <gtest/gtest.h>

class HeldQuestions
{
public:
    HeldQuestions()
    {
        ModifierKeyDetector::instance().setQuery([this] { return option; });
        SystemHooks::SetWindowMessageHandler(
            [this](const SystemHooks::Message &message, QObject *, SystemHooks::MessageDone done) {
                questions << message;
                pending = std::move(done);
            });
    }
    ~HeldQuestions() { ModifierKeyDetector::instance().setQuery(nullptr); }
    HeldQuestions(const HeldQuestions &) = delete;
    HeldQuestions &operator=(const HeldQuestions &) = delete;

    // Answers the open question with that button.
    void Answer(int button)
    {
        ASSERT_TRUE(pending) << "no question open";
        auto done = std::move(pending);
        pending = nullptr;
        done(button);
    }

    QList<SystemHooks::Message> questions;
    SystemHooks::MessageDone pending;
    bool option = false;
};
