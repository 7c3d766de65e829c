// "Test this Action" and a function row's script test reach a real device
// double: the view's owner sends the text through the controller, and
// exe.cgi records it byte for byte.
#include "DeviceDouble.h"
#include "PrivateNetwork.h"
#include "RuleViewFixture.h"
#include "TestSupport.h"
#include "actions/CommandTexts.h"
#include "controls/buttons/ModifierKeyDetector.h"
#include "device/controller/Morvantis.h"
#include "show/records/TriggerResource.h"

#include <QJsonObject>

class ActionTestAtTheDevice : public RuleViewTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(RuleViewTest::SetUp());
        ASSERT_TRUE(network.error().isEmpty()) << qPrintable(network.error());
        ASSERT_TRUE(device.start());
        controller.model = 200;
        controller.externalAddress->setValue(device.address());
        // The owner: an editor window is open, so a test can run.
        controller.activeEditorWindow = &form;
        view->handlers.TestScript = [this](const QString &script) {
            return controller.TestDravish(script);
        };
    }
    // Waits for the next exe.cgi request and tells whether it holds exactly
    // that command: each test sends one request.
    bool Heard(const QString &command)
    {
        ++sent;
        QList<QJsonObject> heard;
        TestSupport::waitFor(
            [&] {
                heard.clear();
                for (const QJsonObject &entry : device.record())
                    if (entry.value(QStringLiteral("path")).toString() == QLatin1String("/exe.cgi"))
                        heard << entry;
                return heard.size() >= sent;
            });
        return heard.size() == sent && heard.last().value(QStringLiteral("command")).toString() == command;
    }

    PrivateNetwork network;
    DeviceDouble device;
    Morvantis controller;
    qsizetype sent = 0;
};

TEST_F(ActionTestAtTheDevice, EveryActionsTextArrivesAsGenerated)
{
    // One at a time, as a user tests them.
    for (const CommandCase &c : CommandCases()) {
        if (!c.text || !*c.text)
            continue; // no text, or the empty text, which asks whether a test can run
        auto action = std::make_shared<MVRulePhrase>();
        action->type = MVRulePhrase::Then;
        action->param = QString::fromUtf8(c.params).split(u'|');
        std::unique_ptr<QMenu> menu(view->BuildMoreMenuForAction(action->param[0], action));
        QAction *test = Item(menu.get(), -2);
        ASSERT_TRUE(test && test->isEnabled()) << c.params;
        view->HandleMoreMenuForAction(test, action->param[0], action);
        EXPECT_TRUE(Heard(QString::fromUtf8(c.text))) << c.params;
    }
    // A quote in a stack name arrives escaped: the name stays one string.
    auto quoted = std::make_shared<MVRulePhrase>(RuleText("T:916~1~Main\" Preset 9 On \""));
    std::unique_ptr<QMenu> menu(view->BuildMoreMenuForAction(QStringLiteral("916"), quoted));
    view->HandleMoreMenuForAction(Item(menu.get(), -2), QStringLiteral("916"), quoted);
    EXPECT_TRUE(Heard(QStringLiteral("Update Cue Stack \"Main\\\" Preset 9 On \\\"\" 1")));
}

// Through the row's own More button, and a definition's script button
// Option-clicked: both reach the device through the view's owner.
TEST_F(ActionTestAtTheDevice, TheRowsTestsGoThroughTheOwner)
{
    Show("W:121~7~2##T:920~5~FL~2~*");
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(view, &enter);
    Paint();
    Click(*Nth(MVRulePart::RowButton, 1)); // and, more, then
    auto *more = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(more, nullptr);
    Item(more, -2)->trigger();
    more->hide();
    EXPECT_TRUE(Heard(QStringLiteral("Playback 2 Channel 5 At FL")));

    auto trigger = std::make_shared<TriggerResource>();
    trigger->fn = 51;
    trigger->param1 = "Cue 3 Go";
    view->setRule(nullptr);
    view->setTrigger(trigger);
    Paint();
    bool option = true;
    ModifierKeyDetector::instance().setQuery([&] { return option; });
    const MVRulePart::Ptr script = Nth(MVRulePart::ScriptButton);
    ASSERT_TRUE(script);
    QTest::mousePress(view, Qt::LeftButton, Qt::AltModifier, Centre(*script));
    option = false;
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, Centre(*script));
    ModifierKeyDetector::instance().setQuery(nullptr);
    EXPECT_EQ(view->scriptWindow(), nullptr) << "a test opens no editor";
    EXPECT_TRUE(Heard(QStringLiteral("Cue 3 Go")));
}
