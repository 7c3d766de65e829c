/*
 * Drives the static ValueController walks (initialise, check, update, unlink, commit, revert,
 * reset) over small object trees and reads back the flags, values and links they leave. A test
 * builds its own tree, edits or links single controllers by path, then starts a walk at the root,
 * at an inner object or from a list. Setting a value or linking a control makes a controller due;
 * the next update walk pushes it to its control and to the device's ValueUpdated, then clears the
 * flag. Where a walk takes a depth, that number is the level at which the starting object is
 * counted.
 */
#include "values/ValueTestGraph.h"
#include "common/Exception.h"
#include "common/values/Variant.h"

#include <QPointer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Every controller of the test device, depth first in registration order.
QList<ValueController *> AllControllers(TestDevice &device)
{
    // A default device gives 43 entries: 2 names, 3 presets and 19 per module, which is one module
    // name plus two endpoints of one universe and 8 patches. The extension is left out, so a test
    // that creates one has to look at it separately. A patch slot that was reset comes back as a
    // null entry, and callers working on such a device must check for it.
    QList<ValueController *> all { device.deviceName.get(), device.ipAddress.get() };
    for (auto &preset : device.presets)
        all.append(preset.get());
    for (auto &module : device.modules) {
        all.append(module->moduleName.get());
        for (auto &endpoint : module->endpoint) {
            all.append(endpoint->universe.get());
            for (auto &patch : endpoint->patch)
                all.append(patch.get());
        }
    }
    return all;
}

// Works on the flags directly instead of running UpdateAllValues, because a walk would stop early
// at a missing patch and would also fill the device's list of updated controllers.
void ClearNeedsUpdate(TestDevice &device)
{
    for (ValueController *controller : AllControllers(device))
        if (controller)
            controller->setNeedsUpdate(false);
}

// Leaves the controller holding a refused entry but no edit: 1000 is one above the range set just
// before. The validation type stays on the controller afterwards, so later entries in the same
// test are checked against it too.
void Reject(ValueController &controller)
{
    controller.setValidationType(ValueController::Integer1to999);
    controller.setUserValue(true, QStringLiteral("1000"));
}

// A device whose second module's first endpoint has a gap in its patch array.
class DeviceWithMissingPatch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Patches 0 to 2 lie before the gap and 4 to 7 behind it, which lets the tests tell what a
        // walk handled before it stopped.
        device.modules[1]->endpoint[0]->patch[3].reset();
        ClearNeedsUpdate(device);
    }
    // Three modules are needed so that a complete one, index 2, follows the module with the gap
    // and can show whether the walk carried on.
    TestDevice device { 3 };
};

} // namespace

TEST(ValueWalks, InitialiseNamesControllersAndGivesRootAndParent)
{
    TestDevice device;
    EXPECT_EQ(device.deviceName->name(), QStringLiteral("deviceName"));
    EXPECT_EQ(device.deviceName->rootObject(), &device);
    EXPECT_EQ(device.deviceName->parentObject(), &device);
    ASSERT_EQ(device.presets.size(), 3u);
    // The device never numbers its presets, so all three keep index 0, whereas TestEndpoint sets
    // the index of its patches after initialising them.
    for (auto &preset : device.presets) {
        EXPECT_EQ(preset->name(), QStringLiteral("presets"));
        EXPECT_EQ(preset->index(), 0);
    }
    TestModule &module = *device.modules[1];
    TestEndpoint &endpoint = *module.endpoint[1];
    // Root and parent differ here: the module passes the device on as root, but it stays the
    // parent of its own controllers.
    EXPECT_EQ(module.moduleName->rootObject(), &device);
    EXPECT_EQ(module.moduleName->parentObject(), &module);
    ASSERT_EQ(endpoint.patch.size(), 8u);
    EXPECT_EQ(endpoint.patch[5]->name(), QStringLiteral("patch"));
    EXPECT_EQ(endpoint.patch[5]->rootObject(), &device);
    EXPECT_EQ(endpoint.patch[5]->parentObject(), &endpoint);
    EXPECT_EQ(endpoint.patch[5]->index(), 5);
    // Fresh controllers are not due, which is why later tests can count pushes without clearing
    // any flags first.
    for (ValueController *controller : AllControllers(device)) {
        EXPECT_FALSE(controller->changed());
        EXPECT_FALSE(controller->needsUpdate());
        EXPECT_TRUE(controller->autoUpdateControl());
        EXPECT_TRUE(Variant::IsNil(controller->value()));
    }

    // Running it again replaces every controller; values and links are gone.
    FakeControl field(ValueControl::Kind::TextField);
    device.deviceName->setValue(QStringLiteral("Stage"));
    device.deviceName->LinkToControl(&field, nullptr);
    // QPointer turns null when its QObject is destroyed, so it proves that the old controller was
    // deleted. Comparing addresses would not, as a new controller may be allocated at the same
    // place.
    const QPointer<ValueController> old = device.deviceName.get();
    ValueController::InitializeAllValues(&device);
    EXPECT_TRUE(old.isNull());
    EXPECT_TRUE(Variant::IsNil(device.deviceName->value()));
    EXPECT_EQ(device.deviceName->linkedControl(), nullptr);
}

// The states are 0 for nothing, 1 for an edit and 2 for a refused entry, and the walk returns the
// highest one it meets. A value that merely awaits its update counts as 0.
TEST(ValueWalks, CheckStateAllGivesTheHighestStateReached)
{
    struct Case
    {
        const char *situation;
        std::function<void(TestDevice &)> edit;
        qint64 expected;
    };
    const QList<Case> cases = {
        { "nothing", [](TestDevice &) {}, 0 },
        { "own edit", [](TestDevice &d) { d.deviceName->setUserValue(true, 1); }, 1 },
        { "edit in an endpoint array",
          [](TestDevice &d) { d.modules[1]->endpoint[1]->patch[7]->setUserValue(true, 4); }, 1 },
        { "rejected entry without edit", [](TestDevice &d) { Reject(*d.presets[2]); }, 2 },
        { "own edit, nested rejection",
          [](TestDevice &d) {
              // The edit sits on the first registered controller and the refusal deep in a module,
              // so a walk that returned at its first finding would answer 1 instead of 2.
              d.deviceName->setUserValue(true, 1);
              Reject(*d.modules[0]->endpoint[1]->universe);
          },
          2 },
        { "needsUpdate alone", [](TestDevice &d) { d.ipAddress->setValue(QStringLiteral("x")); }, 0 },
    };
    for (const Case &c : cases) {
        // A new device per case keeps the edits of one case out of the next.
        TestDevice device;
        c.edit(device);
        EXPECT_EQ(ValueController::CheckStateAll(&device, 0), c.expected) << c.situation;
    }
    EXPECT_EQ(ValueController::CheckStateAll(nullptr, 0), 0);
}

TEST(ValueWalks, DepthLimitsOfTheWalks)
{
    // Seven levels below the top make eight links, at depths 0 to 7.
    ChainLink chain(7);
    chain.at(6)->setUserValue(true, 1);
    // Counting from 0, the check reads controllers down to depth 5, so the edit at depth 6 is
    // missed. IsChanged has no such limit at this depth and finds it.
    EXPECT_EQ(ValueController::CheckStateAll(&chain, 0), 0);
    EXPECT_TRUE(ValueController::IsChanged(&chain));
    chain.at(5)->setUserValue(true, 1);
    EXPECT_EQ(ValueController::CheckStateAll(&chain, 0), 1);

    // At depth 5 the object's own controllers count, its children do not.
    ChainLink shallow(1);
    shallow.at(1)->setUserValue(true, 1);
    // Starting at 5 puts the child at 6, beyond the limit, so its edit does not count.
    EXPECT_EQ(ValueController::CheckStateAll(&shallow, 5), 0);
    shallow.at(0)->setUserValue(true, 1);
    EXPECT_EQ(ValueController::CheckStateAll(&shallow, 5), 1);
    // Started at 6, the walk does not even look at the object's own controller, although both
    // links hold an edit by now.
    EXPECT_EQ(ValueController::CheckStateAll(&shallow, 6), 0);

    // Commit keeps the same limit as the check: from 6 it does nothing, from 5 it commits the top
    // link and leaves the child's edit pending.
    ValueController::CommitAllValues(&shallow, 6);
    EXPECT_TRUE(shallow.at(0)->changed());
    ValueController::CommitAllValues(&shallow, 5);
    EXPECT_FALSE(shallow.at(0)->changed());
    EXPECT_TRUE(shallow.at(1)->changed());

    ValueController::CommitAllValues(&chain, 0);
    EXPECT_FALSE(chain.at(5)->changed());
    EXPECT_TRUE(chain.at(6)->changed());
    // Revert takes no depth and gets to the edit at depth 6 that the commit above could not reach.
    // After it no link of the chain holds an edit.
    ValueController::RevertAllValues(&chain);
    EXPECT_FALSE(chain.at(6)->changed());
    EXPECT_FALSE(ValueController::IsChanged(&chain));
}

TEST(ValueWalks, UpdateAllValuesRefreshesOnlyWhatAwaitsAnUpdate)
{
    TestDevice device;
    FakeControl nameField(ValueControl::Kind::TextField);
    FakeControl patchField(ValueControl::Kind::TextField);
    device.deviceName->LinkToControl(&nameField, nullptr);
    device.modules[1]->endpoint[1]->patch[2]->LinkToControl(&patchField, nullptr);
    // Linking alone made these two controllers due. One push makes two calls on a text field, the
    // text and then its colour, and the device hears of two controllers, not of the unlinked rest.
    ValueController::UpdateAllValues(&device, false, 0);
    EXPECT_EQ(nameField.calls.size(), 2);
    EXPECT_EQ(patchField.calls.size(), 2);
    EXPECT_EQ(device.updated.size(), 2);

    // The update-all flag reaches every controller, yet changes no control.
    ValueController::UpdateAllValues(&device, true, 0);
    EXPECT_EQ(nameField.calls.size(), 2);
    EXPECT_EQ(device.updated.size(), 2);

    device.modules[1]->endpoint[1]->patch[2]->setValue(12);
    ValueController::UpdateAllValues(&device, false, 0);
    // The first two calls belong to the push after linking, so mid(2) leaves just the new ones.
    // FakeControl writes "color text" when it is handed an invalid colour.
    EXPECT_EQ(patchField.calls.mid(2), (QStringList { "text 12", "color text" }));
    EXPECT_EQ(nameField.calls.size(), 2);
}

TEST(ValueWalks, AWalkWithNothingDueIsPassedOverYetNoChangeIsMissed)
{
    TestDevice device;
    ValueController::UpdateAllValues(&device, false, 0);
    device.updated.clear();
    ValueController::UpdateAllValues(&device, false, 0);
    EXPECT_TRUE(device.updated.isEmpty());

    // Every way a controller becomes due, deep ones included, reaches the next walk.
    ValueController *patch = device.modules[1]->endpoint[1]->patch[2].get();
    // Each entry must make exactly one controller due. The order matters: the revert has only the
    // edit 13 from the entry before it to take back, and reverting an unedited controller makes
    // nothing due. Linking to no control at all also counts as a change.
    const std::function<void()> changes[] = {
        [&] { patch->setValue(12); },
        [&] { patch->setNeedsUpdate(true); },
        [&] { patch->setUserValue(false, 13); },
        [&] { ValueController::RevertAllValues(&device); },
        [&] { device.presets[1]->setValue(QStringLiteral("p")); },
        [&] { device.modules[0]->moduleName->LinkToControl(nullptr, nullptr); },
    };
    for (const auto &change : changes) {
        change();
        // Cleared after the change, so that the count covers the two walks below and nothing else.
        device.updated.clear();
        ValueController::UpdateAllValues(&device, false, 0);
        EXPECT_EQ(device.updated.size(), 1);
        ValueController::UpdateAllValues(&device, false, 0);
        EXPECT_EQ(device.updated.size(), 1) << "pushed once";
    }

    // A controller that becomes due during a walk, after the walk passed it.
    ValueController *first = device.deviceName.get();
    QObject::connect(patch, &QObject::objectNameChanged, [&] { first->setNeedsUpdate(true); });
    patch->setValue(14);
    device.updated.clear();
    ValueController::UpdateAllValues(&device, false, 0);
    ASSERT_EQ(device.updated, QList<ValueController *> { patch });
    // The new name emits objectNameChanged, and the connected lambda runs at once and marks the
    // first controller due. The list is not cleared before the next walk, so that controller is
    // appended behind patch.
    patch->setObjectName(QStringLiteral("marks the first controller due"));
    ValueController::UpdateAllValues(&device, false, 0);
    EXPECT_EQ(device.updated, (QList<ValueController *> { patch, first }));

    // Objects each their own root, one inside the other: the outer one always walks.
    ChainLink inner(0);
    struct Outer : ValueWalkable
    {
        ValueControllerSlot own;
        // Not owned. The inner link is declared before the outer object and therefore outlives it.
        ChainLink *child = nullptr;
        Outer()
        {
            VC_VALUE(own);
            ValueController::InitializeAllValues(this);
            RegisterChildMember(u"child", child);
        }
    } outer;
    // The member was registered while it was still null. The walk reads the pointer when it runs,
    // so setting it now is enough to make the inner link reachable.
    outer.child = &inner;
    // Afterwards nothing of the outer object is due, so the walk below can succeed only by going
    // into the inner link, whose controller has the link itself as root.
    ValueController::UpdateAllValues(&outer, false, 0);
    FakeControl field(ValueControl::Kind::TextField);
    inner.level->LinkToControl(&field, nullptr);
    inner.level->setValue(5);
    ValueController::UpdateAllValues(&outer, false, 0);
    EXPECT_FALSE(inner.level->needsUpdate());
    EXPECT_TRUE(field.calls.contains(QStringLiteral("text 5"))) << qPrintable(field.calls.join(u' '));
}

TEST(ValueWalks, UnlinkDetachesTheControllersOfTheRootOnly)
{
    TestDevice device;
    TestEndpoint &endpoint = *device.modules[0]->endpoint[1];
    FakeControl field(ValueControl::Kind::TextField);
    FakeControl label(ValueControl::Kind::TextLabel);
    endpoint.universe->setValue(3);
    endpoint.universe->LinkToControl(&field, &label);
    endpoint.patch[4]->LinkToControl(&field, nullptr);
    device.deviceName->LinkToControl(&field, &label);

    // Without a root argument the starting object is taken as the root. These controllers belong
    // to the device, so none matches and the links stay.
    ValueController::UnlinkAllValues(&endpoint, nullptr, 0);
    EXPECT_EQ(endpoint.universe->linkedControl(), &field);

    ValueController::UnlinkAllValues(&endpoint, &device, 0);
    EXPECT_EQ(endpoint.universe->linkedControl(), nullptr);
    EXPECT_EQ(endpoint.universe->linkedLabel(), nullptr);
    EXPECT_EQ(endpoint.patch[4]->linkedControl(), nullptr);
    EXPECT_EQ(device.deviceName->linkedControl(), &field);
    // Unlinking touches neither the flag raised by the earlier value and link nor the value
    // itself.
    EXPECT_TRUE(endpoint.universe->needsUpdate());
    EXPECT_EQ(endpoint.universe->value().toInt(), 3);
    EXPECT_EQ(field.bound, device.deviceName.get()); // the control keeps its own reference

    // The device is the root of its own controllers, so here the missing argument does match.
    ValueController::UnlinkAllValues(&device, nullptr, 0);
    EXPECT_EQ(device.deviceName->linkedLabel(), nullptr);
}

TEST_F(DeviceWithMissingPatch, CheckStateAllAnswersAroundTheGap)
{
    TestEndpoint &broken = *device.modules[1]->endpoint[0];
    broken.patch[2]->setUserValue(true, 1);
    EXPECT_EQ(ValueController::CheckStateAll(&device, 0), 1);
    // A nil user value takes the edit on patch 2 back, so the next check would find patch 5 or
    // nothing.
    broken.patch[2]->setUserValue(true, QVariant());
    broken.patch[5]->setUserValue(true, 1); // after the gap: not seen
    EXPECT_EQ(ValueController::CheckStateAll(&device, 0), 0);
    Reject(*device.modules[2]->moduleName); // a later module is still walked
    EXPECT_EQ(ValueController::CheckStateAll(&device, 0), 2);
}

TEST_F(DeviceWithMissingPatch, GapEndsOnlyTheEndpointArrayThatHoldsIt)
{
    for (ValueController *controller : AllControllers(device))
        if (controller)
            controller->setNeedsUpdate(true);
    FakeControl extensionField(ValueControl::Kind::TextField);
    // The extension is registered after the modules, so a push to its field shows that the walk
    // got past the whole module array. Its two calls are the text and the colour.
    device.extension = std::make_unique<TestModule>(&device, 0);
    device.extension->moduleName->LinkToControl(&extensionField, nullptr);
    TestModule &module = *device.modules[1];

    // The gap raises an exception inside the endpoint array, and the walk catches it there. That
    // ends this one array, including endpoint 1, but neither the outer module array nor the
    // extension.
    EXPECT_NO_THROW(ValueController::UpdateAllValues(&device, false, 0));
    EXPECT_FALSE(module.endpoint[0]->patch[2]->needsUpdate());
    EXPECT_TRUE(module.endpoint[0]->patch[4]->needsUpdate());
    EXPECT_TRUE(module.endpoint[1]->universe->needsUpdate()); // rest of that array skipped
    EXPECT_FALSE(device.modules[2]->moduleName->needsUpdate()); // the walk goes on
    EXPECT_EQ(extensionField.calls.size(), 2);

    // Started at the endpoint itself, no guard is above the gap.
    TestEndpoint *broken = module.endpoint[0].get();
    // Update, unlink, revert and IsChanged let the exception out when started below the endpoint
    // array. Commit and reset get through the same gap without throwing.
    EXPECT_THROW(ValueController::UpdateAllValues(broken, false, 0), RuntimeException);
    EXPECT_THROW(ValueController::UnlinkAllValues(broken, &device, 0), RuntimeException);
    EXPECT_THROW(ValueController::RevertAllValues(broken), RuntimeException);
    EXPECT_THROW(ValueController::IsChanged(broken), RuntimeException);
    EXPECT_NO_THROW(ValueController::CommitAllValues(broken, 0));
    EXPECT_NO_THROW(ValueController::ResetAllValues(broken, 0));
}

TEST(ValueWalks, CommitRevertResetByControllerState)
{
    // The enumerators index the table, state as row and operation as column, so their order must
    // match the order of its entries.
    enum State { Unchanged, Edited, Rejected, EditedAndRejected };
    enum Op { Commit, Revert, Reset };
    struct Expect
    {
        QVariant value;
        QVariant storedUser;
        bool changed;
        bool rejected;
        bool needsUpdate;
        bool linked;
    };
    const QVariant nil;
    // Device value "dev", edit "usr", rejected entry "1000".
    const Expect table[4][3] = {
        { { "dev", nil, false, false, false, true },
          { "dev", nil, false, false, false, true },
          { "dev", nil, false, false, false, false } },
        { { "usr", "usr", false, false, true, true },
          { "dev", nil, false, false, true, true },
          { "dev", nil, false, false, false, false } },
        { { "dev", nil, false, false, true, true },
          { "dev", nil, false, false, true, true },
          { "dev", nil, false, false, false, false } },
        { { "usr", "usr", false, false, true, true },
          { "dev", nil, false, false, true, true },
          { "dev", nil, false, false, false, false } },
    };
    for (int state = Unchanged; state <= EditedAndRejected; ++state) {
        for (int op = Commit; op <= Reset; ++op) {
            TestDevice device;
            FakeControl field(ValueControl::Kind::TextField);
            ValueController &c = *device.presets[1];
            c.setValue(QStringLiteral("dev"));
            // Set after the device value and before the entries. The refused text has 16
            // characters, one more than this type admits, while "usr" passes.
            c.setValidationType(ValueController::CString15NZ);
            if (state == Edited || state == EditedAndRejected)
                c.setUserValue(true, QStringLiteral("usr"));
            if (state == Rejected || state == EditedAndRejected)
                c.setUserValue(true, QStringLiteral("a text of 16 chr"));
            // One control serves as both field and label, so a single object shows whether both
            // links survive.
            c.LinkToControl(&field, &field);
            // Setting the value and linking raised the flag. Clearing it here means that whatever
            // is read below comes from the operation under test.
            c.setNeedsUpdate(false);
            if (op == Commit)
                ValueController::CommitAllValues(&device, 0);
            else if (op == Revert)
                ValueController::RevertAllValues(&device);
            else
                ValueController::ResetAllValues(&device, 0);

            // For example, Edited with Commit expects "usr" as value and as stored user value, due
            // and still linked. Edited with Reset expects "dev", not due and unlinked.
            const Expect &e = table[state][op];
            const std::string where = "state " + std::to_string(state) + " op " + std::to_string(op);
            EXPECT_EQ(c.value().toString(), e.value.toString()) << where;
            EXPECT_EQ(c.storedUserValue().toString(), e.storedUser.toString()) << where;
            // A nil variant and an empty string both print as empty text, so nil has to be
            // compared on its own.
            EXPECT_EQ(Variant::IsNil(c.storedUserValue()), Variant::IsNil(e.storedUser)) << where;
            EXPECT_EQ(c.changed(), e.changed) << where;
            EXPECT_EQ(c.holdsInvalidValue(), e.rejected) << where;
            EXPECT_EQ(c.needsUpdate(), e.needsUpdate) << where;
            EXPECT_EQ(c.linkedControl() != nullptr, e.linked) << where;
            EXPECT_EQ(c.linkedLabel() != nullptr, e.linked) << where;
            // Nothing is pending after any of the three operations, so the user value reads the
            // same as the device value.
            EXPECT_EQ(c.userValue().toString(), e.value.toString()) << where;
        }
    }
}

TEST(ValueWalks, ListFormsTakeControllersMissingElementsAndModules)
{
    TestDevice device;
    TestModule &module = *device.modules[1];
    device.deviceName->setUserValue(true, QStringLiteral("Foyer"));
    module.endpoint[1]->patch[6]->setUserValue(true, 9);
    module.moduleName->setUserValue(true, QStringLiteral("Desk"));
    device.presets[0]->setUserValue(true, 1);

    // A list may mix controllers, null and whole objects. Null is passed over, and the module is
    // walked, which is how the edit on its patch 6 gets committed.
    const ValueController::ItemList list { device.deviceName, nullptr, &module };
    EXPECT_TRUE(ValueController::IsChanged(list));
    ValueController::CommitList(list);
    EXPECT_FALSE(ValueController::IsChanged(list));
    EXPECT_EQ(device.deviceName->value().toString(), QStringLiteral("Foyer"));
    EXPECT_EQ(module.endpoint[1]->patch[6]->value().toInt(), 9);
    EXPECT_TRUE(device.presets[0]->changed()); // not in the list

    EXPECT_FALSE(ValueController::IsChanged(nullptr));
    EXPECT_FALSE(ValueController::IsChanged(ValueController::ItemList {}));
    EXPECT_FALSE(ValueController::IsChanged(ValueController::ItemList { nullptr }));

    FakeControl field(ValueControl::Kind::TextField);
    device.presets[0]->LinkToControl(&field, nullptr);
    // Reset drops the preset's edit and its link as well. The name and the module were committed
    // above, so no edit is left on the device.
    ValueController::ResetList({ device.presets[0], &module });
    EXPECT_FALSE(device.presets[0]->changed());
    EXPECT_EQ(device.presets[0]->linkedControl(), nullptr);
    EXPECT_FALSE(ValueController::IsChanged(&device));
}

TEST(ValueWalks, IsChangedIgnoresRejectedEntriesAndFindsDeepEdits)
{
    TestDevice device;
    Reject(*device.ipAddress);
    EXPECT_FALSE(ValueController::IsChanged(&device));
    // The form that takes a single controller agrees with the walk: a refused entry is not a
    // change.
    EXPECT_FALSE(ValueController::IsChanged(device.ipAddress.get()));
    device.modules[1]->endpoint[1]->patch[3]->setUserValue(true, 5);
    EXPECT_TRUE(ValueController::IsChanged(&device));
    // The edit is in module 1, so a walk started at module 0 must not see it.
    EXPECT_FALSE(ValueController::IsChanged(device.modules[0].get()));
}
