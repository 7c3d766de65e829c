/*
 * Drives InspectorHostCore with recording panes in place of real pages. A test sets the selected
 * device and asks the core to show it or one of its tabs; the core reads the selection through a
 * callback, looks up a pane by device kind and tab, and the pane writes its creation, builds,
 * applies and cancels to a journal shared with the test nodes. Calls that a pane makes on its host
 * lead back to the same core. Tests of unsaved edits queue an answer in the recording hooks, or
 * install their own message handler, before the step that asks, because the core asks through
 * those hooks and acts once the answer comes.
 */
#include "RecordingHooks.h"
#include "TestSupport.h"
#include "common/values/Variant.h"
#include "controls/containers/ScrollContainer.h"
#include "device/Touchscreen.h"
#include "device/UnknownDevice.h"
#include "device/controller/Morvantis.h"
#include "device/node/Node.h"
#include "device/values/ValueController.h"
#include "navigator/inspectors/InspectorHost.h"
#include "navigator/inspectors/InspectorHostCore.h"
#include "navigator/inspectors/InspectorPane.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Gives "none" for a null device, so that a missing device reads differently in the journal from
// one whose name is empty.
QString nameOf(Device *device)
{
    return device ? Variant::ToString(device->deviceName->value()) : QStringLiteral("none");
}

// A pane that writes what the host does with it into the test's journal.
class RecordingPane : public InspectorPane
{
public:
    // The journal belongs to the fixture and must outlive the pane. ownApply is what HasOwnApply
    // reports.
    RecordingPane(QStringList *journal, bool ownApply)
        : mJournal(journal)
        , mOwnApply(ownApply)
    { }
    void InitializeInspector(Device *device) override
    {
        bound = device;
        // paneClass already holds the name from the table here, which is why the journal can read
        // "init CtlDisplay Bravo".
        mJournal->append(QStringLiteral("init %1 %2").arg(paneClass(), nameOf(device)));
        // Runs last, still inside the core's build of the page, so what it writes to the device
        // counts as written by the build.
        if (onInitialize)
            onInitialize(device);
    }
    // The journal line ends with the module index, so a test can tell this build from a plain one.
    // onInitialize is not run here.
    void InitializeInspectorForModule(Device *device, qint64 moduleIndex) override
    {
        bound = device;
        mJournal->append(QStringLiteral("init %1 %2 module %3").arg(paneClass(), nameOf(device)).arg(moduleIndex));
    }
    bool HasOwnApply() const override { return mOwnApply; }
    void InspectorApply() override { mJournal->append(QStringLiteral("pane apply")); }
    void InspectorCancel() override { mJournal->append(QStringLiteral("pane cancel")); }

    Device *bound = nullptr;
    // What the page's build writes, as a page's follow-on writer would.
    std::function<void(Device *)> onInitialize;

protected:
    QStringList *mJournal;
    bool mOwnApply;
};

// A pane that also takes value callbacks. It does not sign itself up for ValueUpdated, so the
// count rises only when the host has made it a listener. The touched delegate is different: the
// pane sets that itself, and only when built as a receiver.
class RecordingValuePane : public RecordingPane, public ValueDelegate
{
public:
    RecordingValuePane(QStringList *journal, bool receiver, bool ownApply)
        : RecordingPane(journal, ownApply)
        , mReceiver(receiver)
    { }
    // The delegate is set again at each build, so a pane reused for another device becomes the
    // receiver of that one too. Taking it off the device left behind is the core's work.
    void InitializeInspector(Device *device) override
    {
        RecordingPane::InitializeInspector(device);
        if (mReceiver)
            device->setTouchedDelegate(this);
    }
    void InitializeInspectorForModule(Device *device, qint64 moduleIndex) override
    {
        RecordingPane::InitializeInspectorForModule(device, moduleIndex);
        if (mReceiver)
            device->setTouchedDelegate(this);
    }
    // Hands the edit state on to the host, where it decides which buttons are enabled.
    void ValueTouched(qint64 state) override { PassEditState(state); }
    void ValueUpdated(ValueController *) override { ++updates; }
    int updates = 0;

private:
    bool mReceiver;
};

// The window's side: panes' calls go back to the core.
class TestHost : public InspectorHost
{
public:
    void ShowInspectorForSelectedItem() override { core->ShowInspectorForSelectedItem(); }
    void ShowInspectorTab(int tab) override { core->ShowInspectorTab(tab); }
    void ShowInspectorForNodePort(qint64 moduleIndex) override { core->ShowInspectorForNodePort(moduleIndex); }
    void ShowInspectorButtons(qint64 state) override { core->ShowInspectorButtons(state); }
    void SetInspectorContentHeight(qint64 height) override { core->SetInspectorContentHeight(height); }
    // Identify, password and firmware requests play no part in these tests and end here.
    void HandleIdentify(Device *) override { }
    void HandleSetPassword(Device *) override { }
    void HandleUpdateFirmware(Device *) override { }
    // Filled in by SetUp. The core takes the host's address when it is built, so the host has to
    // exist first and cannot be given the core in its own constructor.
    InspectorHostCore *core = nullptr;
};

// Writes to the same journal as the panes, so one list shows the order in which pane and device
// were told.
class JournalNode : public Node
{
public:
    explicit JournalNode(QStringList *journal)
        : mJournal(journal)
    { }
    void InspectorApply() override { mJournal->append(QStringLiteral("node apply")); }
    void InspectorCancel() override { mJournal->append(QStringLiteral("node cancel")); }

private:
    QStringList *mJournal;
};

// A pane released with deleteLater lives until the event loop handles its DeferredDelete event.
// This delivers such events at once, for any receiver, so a test can check that the pane is gone.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class InspectorHostCoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // One line of the pane table. listener chooses the class of pane that is made, receiver
        // lets it take the device's touched reports, and module both marks the pane as taking a
        // module index and gives it its own Apply.
        struct Row
        {
            InspectorKind kind;
            int tab;
            const char *name;
            bool scrollable, listener, receiver, module;
        };
        const Row rows[] = {
            { InspectorKind::LockedController, InspectorPaneTable::kAnyTab, "Password", true, false, false, false },
            { InspectorKind::Controller, 0, "CtlOverview", true, true, false, false },
            { InspectorKind::Controller, 1, "CtlDisplay", true, true, false, false },
            { InspectorKind::Controller, 2, "CtlShows", false, true, false, false },
            { InspectorKind::Controller, 3, "CtlSettings", true, true, true, false },
            { InspectorKind::Node, 0, "NodeOverview", true, true, true, false },
            { InspectorKind::Node, 1, "NodePorts", true, true, true, true },
            { InspectorKind::Node, 2, "NodeFile", true, true, false, false },
            { InspectorKind::Node, 3, "NodeSettings", true, true, true, false },
            { InspectorKind::Touchscreen, 0, "ScreenOverview", true, true, false, false },
            { InspectorKind::Touchscreen, 1, "ScreenSettings", true, true, true, false },
            { InspectorKind::Unknown, InspectorPaneTable::kAnyTab, "UnknownOverview", true, false, false, false },
        };
        for (const Row &row : rows) {
            const QString name = QString::fromLatin1(row.name);
            // Copied out of the row because the factory below runs long after SetUp has returned,
            // when the rows no longer exist. It captures these values and the name by value for
            // the same reason.
            const bool listener = row.listener, receiver = row.receiver, module = row.module;
            table.Register(row.kind, row.tab,
                           { name,
                             [this, name, listener, receiver, module]() -> InspectorPane * {
                                 // Written by the factory, not by the pane, so a "create" entry
                                 // means that the core asked the table for a new pane, while a
                                 // reused pane adds only an "init" entry.
                                 journal.append(QStringLiteral("create ") + name);
                                 if (listener)
                                     return new RecordingValuePane(&journal, receiver, module);
                                 return new RecordingPane(&journal, module);
                             },
                             row.scrollable, row.module });
        }
        scroll->resize(300, 200);
        // Has to be set before the first pane is shown, since each forwarded call goes through
        // this pointer.
        host.core = &core;
        core.setPaneTable(&table);
        core.setSelectionSource([this] { return selected; });
        name(a, "Alpha");
        name(b, "Bravo");
        name(node, "Node One");
        name(node2, "Node Two");
        name(screen, "Lobby");
        name(unknown, "Placeholder");
        // The unknown device is left out and keeps the state it was constructed with.
        for (Device *device : std::initializer_list<Device *> { &a, &b, &node, &node2, &screen })
            device->onlineState = Device::kStateOnline;
    }

    // setValue stores a value as read from the device. It leaves no pending edit, unlike
    // setUserValue, so the devices start with nothing to ask about.
    static void name(Device &device, const char *text) { device.deviceName->setValue(QString::fromUtf8(text)); }

    // Select a device, then a tab, as the user would.
    void show(Device *device, int tab)
    {
        // This can build two panes: selecting the device shows the tab carried over from before,
        // and only then is the wanted tab opened. From a fresh core, show(&a, 1) creates
        // CtlOverview and then CtlDisplay. With an edit pending, the first call would raise the
        // question instead.
        selected = device;
        core.ShowInspectorForSelectedItem();
        core.ShowInspectorTab(tab);
    }

    // A dash stands for no pane, so a comparison fails with a readable text and not on a null
    // pointer.
    QString paneClass() const { return core.currentPane() ? core.currentPane()->paneClass() : QStringLiteral("-"); }

    RecordingHooks hooks;
    // Declared before the core and the nodes. Members are destroyed in reverse order, so the
    // journal and the table outlive what uses them.
    QStringList journal;
    InspectorPaneTable table;
    QWidget window;
    ScrollContainer *scroll = new ScrollContainer(&window);
    TestHost host;
    InspectorHostCore core { &host, scroll, &window };
    Device *selected = nullptr;
    Morvantis a, b;
    JournalNode node { &journal }, node2 { &journal };
    Touchscreen screen;
    UnknownDevice unknown;
};

} // namespace

// ---- Pane choice

TEST_F(InspectorHostCoreTest, NothingSelectedShowsNoPaneAndDisablesEverything)
{
    // A pane is shown first so that there is something to take down.
    show(&a, 0);
    selected = nullptr;
    core.ShowInspectorForSelectedItem();
    EXPECT_EQ(core.detailsText(), "Nothing Selected");
    EXPECT_TRUE(core.detailsDimmed());
    EXPECT_EQ(core.currentPane(), nullptr);
    EXPECT_EQ(core.inspectedDevice(), nullptr);
    EXPECT_FALSE(core.applyEnabled());
    EXPECT_FALSE(core.cancelEnabled());
    EXPECT_FALSE(core.tabs().visible());
    // The placeholder text and two separators; the menu keeps its separators even without tabs.
    ASSERT_EQ(core.tabs().viewMenu().size(), 3);
    EXPECT_EQ(core.tabs().viewMenu().first().text, "No Tabs Available");
    EXPECT_TRUE(core.tabs().viewMenu().at(1).separator && core.tabs().viewMenu().at(2).separator);
    EXPECT_EQ(core.tabs().selectedIndex(), 0);
}

TEST_F(InspectorHostCoreTest, EachKindAndTabEmbedsTheTablesPane)
{
    Morvantis locked;
    locked.onlineState = Device::kStateOnline;
    // A password on the device is enough to lock it here. Tab 0 still gives CtlOverview, while
    // tabs 1 to 3 all give the Password pane through its kAnyTab row.
    locked.hasPassword->setValue(true);
    struct Case
    {
        Device *device;
        int tab;
        const char *pane;
        bool scrolls;
    };
    const Case cases[] = {
        { &a, 0, "CtlOverview", true },   { &a, 1, "CtlDisplay", true },
        { &a, 2, "CtlShows", false },     { &a, 3, "CtlSettings", true },
        { &locked, 0, "CtlOverview", true }, { &locked, 1, "Password", true },
        { &locked, 2, "Password", true }, { &locked, 3, "Password", true },
        { &node, 0, "NodeOverview", true }, { &node, 1, "NodePorts", true },
        { &node, 2, "NodeFile", true },   { &node, 3, "NodeSettings", true },
        { &screen, 0, "ScreenOverview", true }, { &screen, 1, "ScreenSettings", true },
        { &unknown, 0, "UnknownOverview", true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 tab %2").arg(nameOf(c.device)).arg(c.tab).toStdString());
        show(c.device, c.tab);
        EXPECT_EQ(paneClass(), c.pane);
        EXPECT_EQ(core.inspectedDevice(), c.device);
        // The scroll bar follows the row's scrollable flag; of the cases above, only CtlShows
        // turns it off.
        EXPECT_EQ(scroll->scrollBarVisible(), c.scrolls);
        EXPECT_EQ(core.detailsText(), nameOf(c.device));
        EXPECT_FALSE(core.detailsDimmed());
        // The cast holds because the table's factories make nothing but RecordingPane and its
        // subclass.
        EXPECT_EQ(static_cast<RecordingPane *>(core.currentPane())->bound, c.device);
    }
}

TEST_F(InspectorHostCoreTest, TabsFollowTheKindAndCarryTheCaptionOver)
{
    struct Step
    {
        Device *device;
        int tab; // -1: only select the device
        const char *caption;
        int index;
    };
    // Settings survives a change of kind; File does not exist for a controller.
    const Step steps[] = {
        { &a, 3, "Settings", 3 },     { &node, -1, "Settings", 3 }, { &node, 2, "File", 2 },
        { &a, -1, "Overview", 0 },    { &screen, 1, "Settings", 1 }, { &a, -1, "Settings", 3 },
        { &unknown, -1, "Overview", 0 },
    };
    // Each step starts from the tab the last one left, so their order matters. The caption is
    // carried over, not the index: Settings is 1 on the touchscreen and 3 on the controller that
    // follows. File at 2 has no match on a controller, which falls back to Overview and does not
    // take Shows, its own tab 2.
    for (const Step &step : steps) {
        SCOPED_TRACE(nameOf(step.device).toStdString());
        selected = step.device;
        core.ShowInspectorForSelectedItem();
        if (step.tab >= 0)
            core.ShowInspectorTab(step.tab);
        EXPECT_EQ(core.tabs().selectedCaption(), step.caption);
        EXPECT_EQ(core.tabs().selectedIndex(), step.index);
    }
    // A dropped connection disables Display and Shows and falls back to Overview.
    show(&a, 1);
    a.onlineState = Device::kStateLiveConnectionClosed;
    core.ShowInspectorForSelectedItem();
    EXPECT_EQ(core.tabs().selectedIndex(), 0);
    EXPECT_FALSE(core.tabs().tabs().at(1).enabled);
    EXPECT_FALSE(core.tabs().tabs().at(2).enabled);
    EXPECT_EQ(paneClass(), "CtlOverview");
    // The View menu: Settings is key 0, one item checked.
    const auto &menu = core.tabs().viewMenu();
    // The controller's four tabs come first, so Settings is at 3, and two more entries follow
    // them.
    ASSERT_EQ(menu.size(), 6);
    EXPECT_EQ(menu.at(3).text, "Settings");
    EXPECT_EQ(menu.at(3).key, "0");
    EXPECT_EQ(std::count_if(menu.begin(), menu.end(), [&](const auto &item) { return core.tabs().IsViewItemChecked(item); }),
              1);
}

TEST_F(InspectorHostCoreTest, AnIndexTheKindLacksKeepsThePreviousPane)
{
    show(&screen, 1);
    core.ShowInspectorTab(3); // a touchscreen has two tabs
    // Both pane and tab stay as they were. That differs from a change of kind, where a caption the
    // new kind lacks leads to Overview.
    EXPECT_EQ(paneClass(), "ScreenSettings");
    EXPECT_EQ(core.tabs().selectedIndex(), 1);
}

// ---- Pane life and value listeners

TEST_F(InspectorHostCoreTest, OnePaneServesTwoControllersOnOneTabAndListensToTheLatestOnly)
{
    show(&a, 1);
    auto *pane = static_cast<RecordingValuePane *>(core.currentPane());
    selected = &b;
    core.ShowInspectorForSelectedItem();
    // Same kind and same tab mean the same table entry, so the pane is kept and only initialised
    // again for the second controller.
    EXPECT_EQ(core.currentPane(), pane);
    EXPECT_EQ(journal.filter(QStringLiteral("create")), (QStringList { "create CtlOverview", "create CtlDisplay" }));
    EXPECT_EQ(journal.last(), "init CtlDisplay Bravo");

    // The build may already have counted updates, so the counter starts from zero before the two
    // devices are compared.
    pane->updates = 0;
    a.ValueUpdated(a.deviceName.get());
    EXPECT_EQ(pane->updates, 0);
    b.ValueUpdated(b.deviceName.get());
    EXPECT_EQ(pane->updates, 1);

    // Another class replaces the pane; the old one stops listening and goes.
    QPointer<InspectorPane> old(pane);
    core.ShowInspectorTab(0);
    flushDeletes();
    EXPECT_TRUE(old.isNull());
    auto *overview = static_cast<RecordingValuePane *>(core.currentPane());
    overview->updates = 0;
    b.ValueUpdated(b.deviceName.get());
    EXPECT_EQ(overview->updates, 1);

    // Nothing selected: no pane listens.
    selected = nullptr;
    core.ShowInspectorForSelectedItem();
    flushDeletes();
    EXPECT_EQ(core.currentPane(), nullptr);
}

TEST_F(InspectorHostCoreTest, TheLeftDeviceLosesItsReceiverAndLinks)
{
    show(&a, 3);
    // InspectorPane and ValueDelegate are separate bases of the pane, so their addresses can
    // differ. The dynamic_cast crosses from one to the other before the pointers are compared.
    EXPECT_EQ(a.touchedDelegate(), dynamic_cast<ValueDelegate *>(core.currentPane()));
    selected = &b;
    core.ShowInspectorForSelectedItem();
    // The same pane now serves the second controller. Left in place on the first, it would pass on
    // edit states of a device that is no longer inspected.
    EXPECT_EQ(a.touchedDelegate(), nullptr);
    EXPECT_EQ(b.touchedDelegate(), dynamic_cast<ValueDelegate *>(core.currentPane()));
}

TEST_F(InspectorHostCoreTest, AModuleChosenOnANodeOpensItsPortsAndStaysForTheNextNode)
{
    show(&node, 0);
    // Opens the Ports tab and stores the module in one call, although the Overview tab was
    // showing.
    core.ShowInspectorForNodePort(3);
    EXPECT_EQ(paneClass(), "NodePorts");
    EXPECT_EQ(journal.last(), "init NodePorts Node One module 3");
    // The stored module outlasts both the visit to Overview and the change of node, so Ports opens
    // on 3 again without a new choice.
    show(&node2, 0);
    core.ShowInspectorTab(1);
    EXPECT_EQ(journal.last(), "init NodePorts Node Two module 3");
}

// ---- Buttons

TEST_F(InspectorHostCoreTest, ButtonsFollowTheEditStateAndEveryRebuildDisablesThem)
{
    // The Settings tab is needed because its pane is a receiver; on Overview the controller would
    // have no touched delegate to call.
    show(&a, 3);
    QSignalSpy changes(&core, &InspectorHostCore::ButtonsChanged);
    // State 1 is valid edits, 2 includes an entry that cannot be applied, and 0 is no edit. State
    // 2 therefore turns Apply off but leaves Cancel on, so that the user can still revert.
    struct Case
    {
        qint64 state;
        bool apply, cancel;
    };
    for (const Case &c : { Case { 1, true, true }, Case { 2, false, true }, Case { 0, false, false },
                           Case { 2, false, true } }) {
        SCOPED_TRACE(c.state);
        // The device reports through its receiver, the pane, to the host.
        a.touchedDelegate()->ValueTouched(c.state);
        EXPECT_EQ(core.applyEnabled(), c.apply);
        EXPECT_EQ(core.cancelEnabled(), c.cancel);
    }
    // Starting with both off, the four states give on/on, off/on, off/off and off/on. Each differs
    // from the one before, which makes four signals.
    EXPECT_EQ(changes.size(), 4);
    core.ShowInspectorButtons(2); // no change: nothing written
    EXPECT_EQ(changes.size(), 4);
    // Cancel is on at this point, so the rebuild has something to switch off. The states were only
    // reported and no value was edited, so no question stands in the way.
    core.ShowInspectorTab(0);
    EXPECT_FALSE(core.applyEnabled());
    EXPECT_FALSE(core.cancelEnabled());
}

TEST_F(InspectorHostCoreTest, ApplyAndCancelReachThePortsPaneBeforeTheNode)
{
    // NodePorts is the pane registered with its own Apply, so it is told first and the node after
    // it. On Overview, below, the node alone is told.
    show(&node, 1);
    journal.clear();
    core.InspectorApply();
    core.InspectorCancel();
    EXPECT_EQ(journal, (QStringList { "pane apply", "node apply", "pane cancel", "node cancel" }));
    core.ShowInspectorTab(0);
    journal.clear();
    core.InspectorApply();
    EXPECT_EQ(journal, QStringList { "node apply" });
}

// ---- Unsaved edits

TEST_F(InspectorHostCoreTest, ValidEditsAskWindowModalAndDiscardReverts)
{
    show(&a, 3);
    a.deviceName->setUserValue(true, QStringLiteral("Renamed"));
    ASSERT_EQ(ValueController::CheckStateAll(&a, 0), 1);
    // The index counts in the button list checked below: 0 Apply, 1 Discard, 2 Cancel.
    hooks.answerNextMessages({ 1 }); // Discard
    selected = &b;
    core.ShowInspectorForSelectedItem();
    // The answer comes later; meanwhile a second rebuild waits for it.
    EXPECT_TRUE(core.questionOpen());
    // Until the answer comes the core stays with the first controller, though the selection has
    // already moved.
    EXPECT_EQ(core.inspectedDevice(), &a);
    // Asks for the move again while the question is open. It must not open a second one, which the
    // single message checked below confirms.
    core.ShowInspectorForSelectedItem();
    selected = &screen; // the answer reads the selection of its own time
    ASSERT_TRUE(TestSupport::waitFor([&] { return !core.questionOpen(); }));
    ASSERT_EQ(hooks.messages.size(), 1);
    const SystemHooks::Message &asked = hooks.messages.first();
    EXPECT_EQ(asked.text, "Do you want to Apply the unsaved changes?");
    EXPECT_EQ(asked.explanation,
              "Unsaved changes must either be applied or discarded before moving to a different device or screen.");
    EXPECT_EQ(asked.buttons, (QStringList { "Apply", "Discard", "Cancel" })) << "Cancel stays, as at a close";
    EXPECT_EQ(asked.icon, SystemHooks::MessageIcon::Caution);
    EXPECT_EQ(asked.cancelButton, 2);
    // Discard puts the name back to the value last read from the device.
    EXPECT_FALSE(a.deviceName->changed());
    EXPECT_EQ(nameOf(&a), "Alpha");
    EXPECT_EQ(core.inspectedDevice(), &screen);
}

// A reading refused since the name was read leaves the name to the requests
// not known: the question still names the device as last read.
TEST_F(InspectorHostCoreTest, AQuestionWhileTheNameIsNotKnownNamesTheDeviceAsLastRead)
{
    show(&a, 3);
    // The edit is made on the gateway and not on the name, so that the name can be forgotten while
    // something is still left to ask about.
    a.gateway->setUserValue(true, QStringLiteral("10.0.0.9"));
    a.deviceName->forgetValue();
    // An answer of -1 closes the question without choosing a button.
    hooks.answerNextMessages({ -1 });
    core.ShowInspectorTab(0);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !core.questionOpen(); }));
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_EQ(hooks.messages.first().title, "Alpha");
}

TEST_F(InspectorHostCoreTest, ATabChangeOfTheSameDeviceAsksAsWell)
{
    show(&a, 3);
    a.deviceName->setUserValue(true, QStringLiteral("Renamed"));
    // Dismissed, the question stays on the page with the edit, as its Cancel does.
    hooks.answerNextMessages({ -1 });
    core.ShowInspectorTab(0);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !core.questionOpen(); }));
    ASSERT_EQ(hooks.messages.size(), 1);
    EXPECT_EQ(hooks.messages.first().title, "Alpha") << "titled with the device's name, as a quit's is";
    EXPECT_TRUE(a.deviceName->changed());
    // The tab change was not carried out, so the edited page is still the one shown.
    EXPECT_NE(paneClass(), "CtlOverview");
    hooks.answerNextMessages({ 1 }); // Discard
    core.ShowInspectorTab(0);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !core.questionOpen(); }));
    ASSERT_EQ(hooks.messages.size(), 2);
    EXPECT_FALSE(a.deviceName->changed());
    EXPECT_EQ(paneClass(), "CtlOverview");
}

namespace {

// An edit left on a device, by what it holds.
struct LeftEdit
{
    const char *name;
    bool valid, invalid;
};

// The last entry holds both kinds at once, to show which of the two questions is asked then.
const LeftEdit kLeftEdits[] = { { "Valid", true, false }, { "Invalid", false, true }, { "ValidBesideInvalid", true, true } };

const Device::OnlineState kEveryState[] = {
    Device::kStateNotComputed, Device::kStateOnline,  Device::kStateLiveConnectionClosed,
    Device::kStateFirmwareTooOld, Device::kStatePingDisabled, Device::kStateOffline,
    Device::kStateUnknown, Device::kStateFirstGeneration,
};

} // namespace

// Whatever the device's state, an edit its Apply could send is asked about:
// valid edits as before, an entry that cannot be applied by its field, with
// Cancel (the default) to stay and Discard.
TEST_F(InspectorHostCoreTest, AnEditInEveryStateAsksOnLeaving)
{
    // Three kinds of edit in eight states make 24 rounds on one fixture, so each round must leave
    // the controller without edits for the next.
    for (const LeftEdit &edit : kLeftEdits) {
        for (const Device::OnlineState state : kEveryState) {
            SCOPED_TRACE(std::string(edit.name) + " state " + std::to_string(int(state)));
            // The page is opened while the controller is online, since other states can disable
            // tabs. The state under test is set afterwards, without a rebuild, and the edits are
            // made on the open page.
            a.onlineState = Device::kStateOnline;
            show(&a, 3);
            a.onlineState = state;
            if (edit.valid)
                a.deviceName->setUserValue(true, QStringLiteral("Renamed"));
            if (edit.invalid) {
                a.gateway->setValidationType(ValueController::IPAddress);
                a.gateway->setUserValue(true, QStringLiteral("10.0.0.999"));
            }
            hooks.messages.clear();
            // Discard is at index 1 in both button lists, so one answer serves whichever question
            // comes.
            hooks.answerNextMessages({ 1 }); // Discard, in either question
            selected = &b;
            core.ShowInspectorForSelectedItem();
            ASSERT_TRUE(TestSupport::waitFor([&] { return !core.questionOpen(); }));
            ASSERT_EQ(hooks.messages.size(), 1) << "asked";
            const SystemHooks::Message &asked = hooks.messages.first();
            // A refused entry decides the question even beside a valid edit, since Apply could not
            // send the page as it stands.
            if (edit.invalid) {
                EXPECT_EQ(asked.text, "gateway cannot be applied.");
                EXPECT_EQ(asked.explanation, "“10.0.0.999” is not an IP address: type four numbers of 0 to 255 "
                                             "separated by points (as 10.1.2.3). Correct it and apply, or discard "
                                             "the unsaved changes. Nothing was sent.");
                EXPECT_EQ(asked.buttons, (QStringList { "Cancel", "Discard" }));
                EXPECT_EQ(asked.cancelButton, 0);
            } else {
                EXPECT_EQ(asked.text, "Do you want to Apply the unsaved changes?");
            }
            EXPECT_EQ(ValueController::CheckStateAll(&a, 0), 0) << "discarded";
            EXPECT_EQ(core.inspectedDevice(), &b);
        }
    }
}

TEST_F(InspectorHostCoreTest, CancelAtAnInvalidEntryStaysOnItsPageTabAndDevice)
{
    QList<Device *> restored;
    // The core does not own the selection, so it hands back the device to select. Recording the
    // calls shows when it does so.
    core.setSelectionRestorer([&](Device *device) {
        restored.append(device);
        selected = device;
    });
    show(&a, 3);
    a.deviceName->setUserValue(true, QStringLiteral("Stage V"));
    a.gateway->setValidationType(ValueController::IPAddress);
    a.gateway->setUserValue(true, QStringLiteral("10.0.0.999"));
    // One valid edit and one refused entry together give 2, not 1.
    ASSERT_EQ(ValueController::CheckStateAll(&a, 0), 2);
    // Compared after both cancels: a rebuild in between would have added "init" entries.
    const QStringList before = journal;

    // Another tab of the same device.
    hooks.answerNextMessages({ 0 });
    core.ShowInspectorTab(0);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !core.questionOpen(); }));
    EXPECT_EQ(core.tabs().selectedIndex(), 3) << "the tab goes back to the page";
    EXPECT_EQ(paneClass(), "CtlSettings");
    EXPECT_TRUE(restored.isEmpty()) << "the selection had not moved";

    // Another device.
    hooks.answerNextMessages({ 0 });
    selected = &b;
    core.ShowInspectorForSelectedItem();
    ASSERT_TRUE(TestSupport::waitFor([&] { return !core.questionOpen(); }));
    EXPECT_EQ(restored, QList<Device *> { &a }) << "the selection goes back to the device";
    EXPECT_EQ(core.inspectedDevice(), &a);
    EXPECT_EQ(paneClass(), "CtlSettings");
    EXPECT_EQ(journal, before) << "nothing rebuilt";
    EXPECT_EQ(ValueController::CheckStateAll(&a, 0), 2) << "both edits kept";
    EXPECT_EQ(Variant::ToString(a.deviceName->userValue()), "Stage V");
    EXPECT_EQ(hooks.messages.size(), 2);

    // Discard leaves.
    hooks.answerNextMessages({ 1 });
    selected = &b;
    core.ShowInspectorForSelectedItem();
    ASSERT_TRUE(TestSupport::waitFor([&] { return !core.questionOpen(); }));
    EXPECT_EQ(core.inspectedDevice(), &b);
    EXPECT_EQ(ValueController::CheckStateAll(&a, 0), 0);
}

// A close that comes while the leaving question is open waits for its
// answer, then asks what it would ask.
TEST_F(InspectorHostCoreTest, ACloseWhileTheLeavingQuestionIsOpenWaitsForItsAnswer)
{
    // Discard leave nothing to ask; Cancel at an invalid entry is asked again.
    for (const bool invalid : { false, true }) {
        SCOPED_TRACE(invalid ? "invalid" : "valid");
        a.onlineState = Device::kStateFirstGeneration;
        show(&a, 3);
        a.deviceName->setUserValue(true, QStringLiteral("Stage V"));
        a.gateway->setValidationType(ValueController::IPAddress);
        if (invalid)
            a.gateway->setUserValue(true, QStringLiteral("10.0.0.999"));
        hooks.messages.clear();
        SystemHooks::MessageDone leaving;
        // This handler keeps the callback instead of answering, so the test decides when the
        // answer comes and can ask for the close while the first question is still open.
        SystemHooks::SetWindowMessageHandler(
            [&](const SystemHooks::Message &message, QObject *, SystemHooks::MessageDone done) {
                hooks.messages.append(message);
                leaving = std::move(done);
            });
        core.ShowInspectorTab(1);
        ASSERT_TRUE(core.questionOpen());
        std::optional<bool> closed;
        core.InspectorMayClose([&](bool go) { closed = go; });
        EXPECT_FALSE(closed) << "the close waits";
        // The callback is moved out before it is called. Answering may open the close's own
        // question at once, and the handler then stores a new callback in leaving; calling leaving
        // directly would replace the function while it runs.
        const SystemHooks::MessageDone answer = std::exchange(leaving, {});
        // For a refused entry 0 is Cancel, which keeps the edits, so the waiting close has to ask.
        // For valid edits 1 is Discard, and the close can go ahead.
        answer(invalid ? 0 : 1); // Cancel, or Discard
        if (!invalid) {
            EXPECT_EQ(closed, std::optional<bool>(true)) << "nothing left to ask";
            EXPECT_EQ(hooks.messages.size(), 1);
        } else {
            EXPECT_FALSE(closed) << "the close asks";
            ASSERT_EQ(hooks.messages.size(), 2);
            EXPECT_EQ(hooks.messages[1].text, hooks.messages[0].text);
            std::exchange(leaving, {})(0);
            // A result of false is different from no result: the close was answered and refused,
            // not left waiting.
            EXPECT_EQ(closed, std::optional<bool>(false)) << "Cancel keeps the window";
            EXPECT_EQ(ValueController::CheckStateAll(&a, 0), 2);
            EXPECT_EQ(paneClass(), "CtlSettings");
            ValueController::RevertAllValues(&a);
        }
        // The handler refers to leaving, which ends with this round, so it must be removed before
        // then.
        SystemHooks::SetWindowMessageHandler(nullptr);
    }
}

// A build for a device that is not online resets it (its values unbound from
// what showed them), but leaves one that holds an edit or a rejected entry
// unwalked. A reset inside the build keeps edits on its own (the value model's
// ScopedReset rows pin that); this pins the build's own test, which that hides.
TEST_F(InspectorHostCoreTest, ABuildResetsADeviceNotOnlineOnlyWhenItHoldsNoEdit)
{
    struct Held
    {
        const char *name;
        bool edit, rejected;
        bool keptBound;
    };
    const Held cases[] = {
        { "AnEdit", true, false, true },
        { "ARejectedEntry", false, true, true },
        { "Nothing", false, false, false },
    };
    for (const Held &held : cases) {
        SCOPED_TRACE(held.name);
        screen.onlineState = Device::kStateOnline;
        // Shown again while online in each round, so the page is built before the state changes
        // and the build under test is the one that follows.
        show(&screen, 1);
        // Bound as its page binds it; the recording page binds nothing itself.
        QObject field, caption;
        ValueController &station = *screen.stationID;
        // With a range of 1 to 999, "12" is taken as an edit, while "1000" is refused and held as
        // an invalid entry that does not count as changed.
        station.setValidationType(ValueController::Integer1to999);
        station.LinkToControl(&field, &caption);
        if (held.edit)
            station.setUserValue(true, QStringLiteral("12"));
        if (held.rejected)
            station.setUserValue(true, QStringLiteral("1000"));
        // Taken before the rebuild, so the check below shows that the build neither dropped nor
        // added an edit.
        const qint64 state = ValueController::CheckStateAll(&screen, 0);

        screen.onlineState = Device::kStateOffline;
        // Tells the core that the device's state has changed, which builds the page again for the
        // same device, now offline.
        core.InspectedStateChanged();
        ASSERT_EQ(core.inspectedDevice(), &screen);

        EXPECT_EQ(station.linkedControl(), held.keptBound ? &field : nullptr);
        EXPECT_EQ(station.linkedLabel(), held.keptBound ? &caption : nullptr);
        // Its caption's colour is still to be shown.
        EXPECT_EQ(station.needsUpdate(), held.keptBound);
        EXPECT_EQ(ValueController::CheckStateAll(&screen, 0), state);
        EXPECT_EQ(station.changed(), held.edit);
        EXPECT_EQ(station.holdsInvalidValue(), held.rejected);
        ValueController::RevertAllValues(&screen);
        // The two objects bound above are locals of this round, so a kept link must be cut before
        // they are destroyed.
        ValueController::UnlinkAllValues(&screen, nullptr, 0);
    }
}

// What a page writes while it is built is the build's, not the user's: over a
// pending edit or a rejected entry it is dropped. The build holds the scope
// that says so; the pane here writes as a page's follow-on writer would.
TEST_F(InspectorHostCoreTest, WhatAPageWritesWhileItIsBuiltLeavesTheUsersEdit)
{
    show(&screen, 1);
    auto *pane = dynamic_cast<RecordingPane *>(core.currentPane());
    ASSERT_TRUE(pane);
    // The edit is pending before the page is built again, since the test is about what a build
    // does to an edit already there.
    screen.deviceName->setUserValue(true, QStringLiteral("Typed"));
    // Set after the first build, so only the rebuilds below write "Built" to the name.
    pane->onInitialize = [](Device *device) {
        device->deviceName->setUserValue(true, QStringLiteral("Built"));
    };
    // Built again for the same device, in each of two states.
    for (const Device::OnlineState state : { Device::kStateLiveConnectionClosed, Device::kStateOffline }) {
        SCOPED_TRACE(int(state));
        screen.onlineState = state;
        core.InspectedStateChanged();
        // The same pane must be kept, or its onInitialize would not run and the checks below would
        // pass without testing anything.
        ASSERT_EQ(core.currentPane(), pane);
        EXPECT_TRUE(screen.deviceName->changed());
        EXPECT_EQ(Variant::ToString(screen.deviceName->userValue()), QStringLiteral("Typed"));
        EXPECT_FALSE(screen.deviceName->holdsInvalidValue());
    }
    pane->onInitialize = nullptr;
}

// A ping refused after a reading leaves the device's name unknown to its
// requests, not to its heading: the heading keeps the name last read, at the
// name's update and at a rebuild; a device never named stays unnamed.
TEST_F(InspectorHostCoreTest, APingRefusedAfterAReadingKeepsTheNameInTheHeading)
{
    // Its name has not been set, so there is no earlier reading for the heading to fall back on
    // and it must stay empty.
    Morvantis unnamed;
    unnamed.onlineState = Device::kStateOnline;
    struct Case
    {
        Device *device;
        int tab;
        const char *heading;
    };
    const Case cases[] = {
        { &a, 3, "Alpha" },
        { &node, 3, "Node One" },
        { &screen, 1, "Lobby" },
        { &unnamed, 3, "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.heading);
        show(c.device, c.tab);
        // After this the name's value counts as not known, which the next check makes sure of. The
        // heading therefore has to come from what was read earlier.
        c.device->ForgetPingReading();
        ASSERT_FALSE(c.device->deviceName->valueKnown());
        // The heading is written on two paths, by a change of the name and by a rebuild of the
        // page, and each is checked by itself.
        core.DeviceNameChanged(c.device);
        EXPECT_EQ(core.detailsText(), QString::fromUtf8(c.heading)) << "at the name's update";
        core.InspectedStateChanged();
        EXPECT_EQ(core.detailsText(), QString::fromUtf8(c.heading)) << "at a rebuild";
    }
}
