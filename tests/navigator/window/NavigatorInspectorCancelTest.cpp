// Cancel in the inspector, pressed again and again: each press undoes the
// edit pending at that moment, on the page and on the device, and turns
// Apply and Cancel off at once, on every page that shows the buttons.
#include "NavigatorFixture.h"
#include "TestSupport.h"
#include "common/values/Variant.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperPushButton.h"
#include "device/Touchscreen.h"
#include "device/controller/Morvantis.h"
#include "device/node/Node.h"
#include "navigator/inspectors/InspectorPane.h"
#include "navigator/inspectors/controller/MorvantisSettingsInspector.h"
#include "navigator/inspectors/node/NodeSettingsInspector.h"
#include "navigator/inspectors/touchscreen/VeyraSettingsInspector.h"

#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <functional>

namespace {

// ApplyOn and CancelOn look their buttons up at each call, so they read the window now open even
// after the test has reset and reopened it for another page.
class InspectorCancel : public NavigatorFixture
{
protected:
    bool ApplyOn() const { return window->Button("InspectorApplyButton")->isEnabled(); }
    bool CancelOn() const { return window->Button("InspectorCancelButton")->isEnabled(); }
    // The ASSERTs here end only this helper, so a caller must wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop as well.
    void OpenOn(Device *device, int tab)
    {
        Open();
        window->resize(1280, 800);
        window->show();
        window->activateWindow();
        // A widget gets the keyboard focus only in the active window; without this wait the later
        // setFocus on a name field might not take hold.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), TestSupport::kProgramWaitMs));
        Select(device);
        ASSERT_EQ(window->inspectedDevice(), device);
        QTabBar *tabs = window->InspectorSelectorButton();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
        ASSERT_EQ(tabs->currentIndex(), tab);
    }
};

// A page and how the user leaves an edit pending on it: typed into the
// page's name field, or (a page without one) held from a refused Apply.
struct Page
{
    const char *name;
    // Any other text is taken for a node by the test's last branch.
    const char *kind; // "controller", "touchscreen", "node"
    // Index in that kind's own tab bar: Settings is 3 for a controller or node but 1 for a
    // touchscreen.
    int tab;
    const char *pane;
    // The page's name field; none where the page has no such field.
    std::function<SuperTextField *(InspectorPane *)> field;
};

// A pane of another class gives null, which the test reports as a missing field.
SuperTextField *ControllerName(InspectorPane *pane)
{
    auto *page = qobject_cast<MorvantisSettingsInspector *>(pane);
    return page ? page->nameControls().DeviceNameField : nullptr;
}

SuperTextField *TouchscreenName(InspectorPane *pane)
{
    auto *page = qobject_cast<VeyraSettingsInspector *>(pane);
    return page ? page->DeviceNameField() : nullptr;
}

SuperTextField *NodeName(InspectorPane *pane)
{
    auto *page = qobject_cast<NodeSettingsInspector *>(pane);
    return page ? page->DeviceNameField() : nullptr;
}

const Page kPages[] = {
    { "ControllerSettings", "controller", 3, "MorvantisSettingsInspector", ControllerName },
    { "ControllerOverview", "controller", 0, "MorvantisOverviewInspector", {} },
    { "ControllerDisplay", "controller", 1, "MorvantisDisplayInspector", {} },
    { "ControllerShows", "controller", 2, "MorvantisShowInspector", {} },
    { "TouchscreenSettings", "touchscreen", 1, "VeyraSettingsInspector", TouchscreenName },
    { "NodeSettings", "node", 3, "NodeSettingsInspector", NodeName },
};

} // namespace

TEST_F(InspectorCancel, EveryCancelUndoesTheEditAndTurnsTheButtonsOff)
{
    for (const Page &page : kPages) {
        SCOPED_TRACE(page.name);
        // The window goes before the devices, so it is not left showing ones already taken from
        // the list.
        window.reset();
        manager->devices.clear();
        Device *device = nullptr;
        // Compared as text; == on two const char pointers would compare addresses.
        if (std::string_view(page.kind) == "controller")
            device = Add<Morvantis>(QStringLiteral("Stage"), Device::kStateOnline);
        else if (std::string_view(page.kind) == "touchscreen")
            device = Add<Touchscreen>(QStringLiteral("Stage"), Device::kStateOnline);
        else
            device = Add<Node>(QStringLiteral("Stage"), Device::kStateOnline);
        ASSERT_NO_FATAL_FAILURE(OpenOn(device, page.tab));
        InspectorPane *pane = window->currentInspectorPane();
        ASSERT_TRUE(pane);
        ASSERT_EQ(pane->paneClass(), page.pane);
        SuperTextField *field = page.field ? page.field(pane) : nullptr;
        // An empty function must leave field null, and a set one must find its field; otherwise a
        // failed cast would silently take the path without typing.
        ASSERT_EQ(field != nullptr, bool(page.field));

        // The rounds share one window and pane, so a Cancel that works only the first time fails
        // in round 2.
        for (int round = 1; round <= 3; ++round) {
            SCOPED_TRACE(round);
            // "Stage 1", then "Stage 2" and "Stage 3": each differs from the device's name and
            // from the round before, so each is a new edit.
            const QString typed = QStringLiteral("Stage %1").arg(round);
            if (field) {
                field->setFocus(Qt::TabFocusReason);
                // With the old text selected, typing replaces it instead of being inserted into
                // it.
                field->selectAll();
                QTest::keyClicks(field, typed);
            } else {
                device->deviceName->setUserValue(true, typed);
                // No field reports this edit, so the device is told to, and the buttons follow.
                device->ValueCheckTouched();
            }
            // Without a pending edit and lit buttons first, the checks after Cancel would pass
            // with nothing undone.
            ASSERT_TRUE(device->deviceName->changed());
            ASSERT_TRUE(ApplyOn()) << "the edit waits for Apply";
            ASSERT_TRUE(CancelOn());

            // No wait or ValueCheckTouched follows, so the buttons must go off within the click
            // itself.
            QTest::mouseClick(window->Button("InspectorCancelButton"), Qt::LeftButton);
            EXPECT_FALSE(device->deviceName->changed()) << "the device holds no edit";
            EXPECT_EQ(Variant::ToString(device->deviceName->userValue()), "Stage");
            if (field) {
                EXPECT_EQ(field->text(), "Stage") << "the page shows the device's name again";
            }
            EXPECT_FALSE(ApplyOn()) << "Apply went off";
            EXPECT_FALSE(CancelOn()) << "Cancel went off";
        }
    }
}
