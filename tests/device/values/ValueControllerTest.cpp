/*
 * Tests how a ValueController keeps a device value, a pending user edit and a rejected entry
 * apart, and how it shows them. setValue brings in the device's side and setUserValue the user's;
 * both may raise needsUpdate, and UpdateValue then notifies the device and pushes to the linked
 * control and label. TestDevice and FakeControl record what reaches them, partly in the shared
 * EventLog, which gives the order across objects. The table at the end covers writes made inside a
 * NotTheUser scope, which must leave an edit as it was.
 */
#include "values/ValueTestGraph.h"
#include "common/colors/ColorExtensions.h"
#include "common/values/Variant.h"
#include "device/values/ValueValidator.h"

#include <QSignalSpy>
#include <optional>
#include <gtest/gtest.h>

namespace {

// Kept as colour names because the recorded calls are compared as text, such as "color " followed
// by the name.
const QString kBlue = ColorExtensions::ToneColor(ColorExtensions::Tone::Edited).name();
const QString kRed = ColorExtensions::UIColor(40).name();

// A validator that counts what it is asked and answers as told.
class CountingValidator : public ValueValidator
{
public:
    explicit CountingValidator(bool answer)
        : mAnswer(answer)
    { }
    bool Validate(const QVariant &value) override
    {
        // Recorded before the answer is given, so an empty list proves that the validator was not
        // consulted at all.
        asked.append(Variant::ToString(value));
        return mAnswer;
    }
    QStringList asked;

private:
    bool mAnswer;
};

// A device whose ipAddress is linked to a text field and a caption label.
class LinkedAddress : public ::testing::Test
{
protected:
    // Linking and the first UpdateValue happen before the records are cleared, so a test sees just
    // the calls it causes itself. EventLog is shared between tests and is therefore emptied at the
    // start as well.
    void SetUp() override
    {
        EventLog().clear();
        address = device.ipAddress.get();
        address->setValidationType(ValueController::IPAddress);
        address->setValue(QStringLiteral("10.0.0.5"));
        address->LinkToControl(&field, &label);
        address->UpdateValue();
        field.calls.clear();
        label.calls.clear();
        device.updated.clear();
        device.checkTouchedCount = 0;
        EventLog().clear();
    }

    void enter(const QString &text)
    {
        // The true asks for validation, as for typed text; UpdateValue then pushes the outcome to
        // field and label at once.
        address->setUserValue(true, text);
        address->UpdateValue();
    }

    // Declared before the controls and so destroyed after them: the controller outlives the field
    // and label it is linked to.
    TestDevice device { 0 };
    ValueController *address = nullptr;
    FakeControl field { ValueControl::Kind::TextField };
    FakeControl label { ValueControl::Kind::TextLabel };
};

} // namespace

TEST(ValueController, ValueSetterDetectsChangesCaseSensitivelyAndRaisesValueChanging)
{
    TestDevice device(0);
    ValueController &name = *device.deviceName;
    QSignalSpy spy(&name, &ValueController::ValueChanging);

    name.setValue(QStringLiteral("abc"));
    name.setNeedsUpdate(false);
    name.setValue(QStringLiteral("abc"));
    // The one signal is from nil to "abc"; setting the equal text again raises neither a signal
    // nor needsUpdate.
    EXPECT_EQ(spy.count(), 1);
    EXPECT_FALSE(name.needsUpdate());

    name.setValue(QStringLiteral("ABC"));
    ASSERT_EQ(spy.count(), 2);
    // The signal carries the controller, the previous value and the new value, in that order.
    EXPECT_EQ(spy.at(1).at(0).value<ValueController *>(), &name);
    EXPECT_EQ(spy.at(1).at(1).toString(), QStringLiteral("abc"));
    EXPECT_EQ(spy.at(1).at(2).toString(), QStringLiteral("ABC"));
    EXPECT_TRUE(name.needsUpdate());
}

// A controller that holds nothing yet: nothing again is no change, any value
// is one, an empty text and 0 included; and a listener of ValueChanging
// hears every change from the moment it connects, however it connected.
TEST(ValueController, FirstValueAndLateListeners)
{
    // The null QString and the empty one are both values here, unlike the QVariant() set first in
    // the loop, which is nil and changes nothing.
    for (const QVariant &first : { QVariant(QString()), QVariant(QStringLiteral("")), QVariant(qint64(0)),
                                   QVariant(false), QVariant(QStringLiteral("x")) }) {
        SCOPED_TRACE(Variant::ToString(first).toStdString() + " " + first.metaType().name());
        TestDevice device(0);
        ValueController &name = *device.deviceName;
        name.setNeedsUpdate(false);
        name.setValue(QVariant());
        EXPECT_FALSE(name.needsUpdate());
        EXPECT_TRUE(Variant::IsNil(name.value()));
        name.setValue(first);
        EXPECT_TRUE(name.needsUpdate());
        // The type is kept as given: 0 stays a qint64 and false a bool, neither turned into text.
        EXPECT_EQ(name.value().metaType(), first.metaType());
    }

    TestDevice device(0);
    ValueController &name = *device.deviceName;
    name.setValue(QStringLiteral("before"));
    QStringList heard;
    QObject::connect(&name, &ValueController::ValueChanging, &name,
                     [&](ValueController *, const QVariant &previous, const QVariant &value) {
                         heard << Variant::ToString(previous) + QStringLiteral(">") + Variant::ToString(value);
                     });
    name.setValue(QStringLiteral("after"));
    QSignalSpy spy(&name, &ValueController::ValueChanging);
    // Going back to nil is a change too, heard as "after>" with nothing behind the arrow. The spy
    // was connected after the first two changes and counts this one alone.
    name.setValue(QVariant());
    EXPECT_EQ(heard, QStringList({ QStringLiteral("before>after"), QStringLiteral("after>") }));
    EXPECT_EQ(spy.count(), 1);
}

TEST(ValueController, DeviceValueArrivingDuringAnEdit)
{
    TestDevice device(0);
    ValueController &name = *device.deviceName;
    name.setValue(QStringLiteral("Stage"));
    name.setUserValue(true, QStringLiteral("Foyer"));
    name.setNeedsUpdate(false);

    // Another value: the edit stays pending and shown.
    name.setValue(QStringLiteral("Lobby"));
    EXPECT_TRUE(name.changed());
    // What is shown is the edit, and that has not moved, so no push is needed although the device
    // value is now another.
    EXPECT_FALSE(name.needsUpdate());
    EXPECT_EQ(name.userValue().toString(), QStringLiteral("Foyer"));

    // The edited value itself: the device has caught up.
    name.setValue(QStringLiteral("Foyer"));
    EXPECT_FALSE(name.changed());
    // The text stays Foyer, but it is no longer an edit, so the controls must be refreshed to lose
    // the changed look.
    EXPECT_TRUE(name.needsUpdate());
    // The stored entry survives when the device catches up; changed() is what tells whether an
    // edit is pending, not the presence of a stored value.
    EXPECT_EQ(name.storedUserValue().toString(), QStringLiteral("Foyer"));
}

TEST_F(LinkedAddress, RejectedEntryIsHeldAboveTheLastAcceptedEdit)
{
    enter(QStringLiteral("10.0.0.7"));
    enter(QStringLiteral("10.0.0.300"));
    EXPECT_TRUE(address->changed());
    EXPECT_EQ(address->userValue().toString(), QStringLiteral("10.0.0.7"));
    EXPECT_EQ(address->invalidValue().toString(), QStringLiteral("10.0.0.300"));
    EXPECT_EQ(address->value().toString(), QStringLiteral("10.0.0.5"));
    // The first entry made two calls on the field, text and colour, which mid(2) skips.
    EXPECT_EQ(field.calls.mid(2), (QStringList { "text 10.0.0.300", "color " + kRed }));
    EXPECT_EQ(label.calls.last(), "color " + kRed);

    // The same rejected entry again changes nothing.
    address->setUserValue(true, QStringLiteral("10.0.0.300"));
    // setUserValue is called directly above because enter would run UpdateValue and the flag could
    // no longer be read.
    EXPECT_FALSE(address->needsUpdate());

    // A valid entry clears it and is the new edit: field in text colour, label blue.
    enter(QStringLiteral("10.0.0.9"));
    EXPECT_TRUE(Variant::IsNil(address->invalidValue()));
    EXPECT_EQ(address->userValue().toString(), QStringLiteral("10.0.0.9"));
    EXPECT_EQ(field.calls.mid(field.calls.size() - 2), (QStringList { "text 10.0.0.9", "color text" }));
    EXPECT_EQ(label.calls.last(), "color " + kBlue);
}

TEST_F(LinkedAddress, TypingTheDeviceValueBackEndsTheEdit)
{
    enter(QStringLiteral("10.0.0.7"));
    enter(QStringLiteral("10.0.0.5"));
    EXPECT_FALSE(address->changed());
    // Unlike a device that catches up, typing the device value drops the stored entry; userValue()
    // then falls back to the device value.
    EXPECT_TRUE(Variant::IsNil(address->storedUserValue()));
    EXPECT_EQ(address->userValue().toString(), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(label.calls.last(), QStringLiteral("color text"));
}

TEST_F(LinkedAddress, TypingACommittedValueAgainAfterTheDeviceMovedOnIsAnEdit)
{
    enter(QStringLiteral("10.0.0.7"));
    ValueController::CommitList({ address });
    address->setValue(QStringLiteral("10.0.0.8"));
    enter(QStringLiteral("10.0.0.7"));
    EXPECT_TRUE(address->changed());
    EXPECT_EQ(address->userValue().toString(), QStringLiteral("10.0.0.7"));
}

TEST_F(LinkedAddress, UpdateValueNotifiesAroundThePushOnceUntilNeededAgain)
{
    enter(QStringLiteral("10.0.0.7"));
    // The device hears ValueUpdated before the controls are pushed and ValueCheckTouched after
    // them. The order can be checked because device and controls write to one log.
    EXPECT_EQ(EventLog(),
              (QStringList { "ValueUpdated", "text 10.0.0.7", "color text", "color " + kBlue,
                             "ValueCheckTouched" }));
    EXPECT_EQ(device.updated, (QList<ValueController *> { address }));

    // Nothing has changed since the last push, so this call must add neither notices nor control
    // calls to the five entries.
    address->UpdateValue();
    EXPECT_EQ(EventLog().size(), 5);
    EXPECT_EQ(device.checkTouchedCount, 1);
}

TEST_F(LinkedAddress, WithoutAutoUpdateOnlyTheRootHears)
{
    address->setAutoUpdateControl(false);
    enter(QStringLiteral("10.0.0.7"));
    // Turning off the automatic update stops the pushes to field and label, while both notices to
    // the device remain.
    EXPECT_EQ(EventLog(), (QStringList { "ValueUpdated", "ValueCheckTouched" }));
}

TEST_F(LinkedAddress, ValidateClearSkipsEveryTest)
{
    auto validator = std::make_shared<CountingValidator>(false);
    address->setValidator(validator);
    // The text fails the address test and the validator would refuse it too; with false as first
    // argument it still becomes the edit.
    address->setUserValue(false, QStringLiteral("not an address"));
    EXPECT_TRUE(address->changed());
    EXPECT_TRUE(validator->asked.isEmpty());
}

TEST(ValueController, ValidatorIsAskedOnlyAfterTheBuiltInTestPasses)
{
    TestDevice device(0);
    ValueController &address = *device.ipAddress;
    auto validator = std::make_shared<CountingValidator>(false);
    address.setValidator(validator);

    address.setValidationType(ValueController::IPAddress);
    address.setUserValue(true, QStringLiteral("10.0.0.256"));
    address.setUserValue(true, QStringLiteral("10.0.0.1"));
    EXPECT_EQ(validator->asked, QStringList { "10.0.0.1" });
    EXPECT_EQ(address.invalidValue().toString(), QStringLiteral("10.0.0.1"));

    // With no built-in test, and with a type outside the table, every entry is asked.
    for (qint64 type : { qint64(ValueController::None), qint64(42) }) {
        // Cleared per round, so the second round shows that the same refused text is asked about
        // again.
        validator->asked.clear();
        address.setValidationType(type);
        address.setUserValue(true, QStringLiteral("anything"));
        EXPECT_EQ(validator->asked, QStringList { "anything" });
    }
}

TEST(ValueController, UpdateValuePushesByControlKind)
{
    struct Case
    {
        ValueControl::Kind kind;
        QVariant device;
        QVariant user; // nil: no edit
        QVariant rejected; // nil: none
        QStringList expected;
    };
    using K = ValueControl::Kind;
    const QVariant nil;
    // An indicator takes the low byte: 0x1234 gives 0x34, which is 52, and -1 gives 255. A popup
    // selects by title for a text and by index for a number. A rejected entry is shown by label
    // and field alike, but the field alone turns red; an edit turns the label blue.
    const QList<Case> cases = {
        { K::TextLabel, 42, nil, nil, { "text 42", "color text" } },
        { K::TextLabel, 42, 43, nil, { "text 43", "color " + kBlue } },
        { K::TextLabel, 42, nil, "sixteen chars!!!", { "text sixteen chars!!!", "color text" } },
        { K::LEDIndicator, 0x1234, nil, nil, { "led 52 0" } },
        { K::LEDIndicator, -1, nil, nil, { "led 255 0" } },
        { K::Checkbox, true, nil, nil, { "state true" } },
        { K::Checkbox, false, nil, nil, { "state false" } },
        // Nothing known is no choice: clear would read as the device's "off".
        { K::Checkbox, nil, nil, nil, { "state not known" } },
        { K::PopupMenu, "ALPHA", nil, nil, { "select ALPHA" } },
        { K::PopupMenu, 3, nil, nil, { "index 3" } },
        // Nothing known selects no row: the first would read as the device's.
        { K::PopupMenu, nil, nil, nil, { "index -1" } },
        { K::RadioGroup, 2, nil, nil, { "index 2" } },
        { K::TextField, "Stage", nil, nil, { "text Stage", "color text" } },
        { K::TextField, "Stage", nil, QString(""), { "text ", "color " + kRed } },
        // Nor is it an empty text: the field says it was not read (setNoValue).
        { K::TextField, nil, nil, nil, { "index -1", "color text" } },
        { K::Other, 1, nil, nil, {} },
    };
    for (const Case &c : cases) {
        TestDevice device(0);
        ValueController &setting = *device.deviceName;
        FakeControl control(c.kind);
        setting.setValue(c.device);
        if (!Variant::IsNil(c.user))
            setting.setUserValue(true, c.user);
        // The empty text in one row is not nil and so counts as a rejected entry. The length test
        // is set after the edit and just for these rows.
        if (!Variant::IsNil(c.rejected)) {
            setting.setValidationType(ValueController::CString15NZ);
            setting.setUserValue(true, c.rejected);
        }
        // Linked last, so that the recorded calls come from the single UpdateValue below.
        setting.LinkToControl(&control, nullptr);
        setting.UpdateValue();
        EXPECT_EQ(control.calls, c.expected)
            << int(c.kind) << " " << Variant::ToString(c.device).toStdString();
    }
}

TEST(ValueController, LinkToControlBindsOnlyTheBoundControls)
{
    using K = ValueControl::Kind;
    for (K kind : { K::TextLabel, K::LEDIndicator, K::Checkbox, K::PopupMenu, K::RadioGroup, K::TextField,
                    K::Other }) {
        TestDevice device(0);
        FakeControl control(kind);
        device.deviceName->LinkToControl(&control, nullptr);
        // The kinds through which a user can enter something are bound to the controller. Labels,
        // indicators and the rest are linked for display without being bound.
        const bool bound
            = kind == K::Checkbox || kind == K::PopupMenu || kind == K::RadioGroup || kind == K::TextField;
        EXPECT_EQ(control.bound, bound ? device.deviceName.get() : nullptr) << int(kind);
        EXPECT_TRUE(device.deviceName->needsUpdate());
        EXPECT_EQ(device.deviceName->linkedControl(), &control);
    }
}

TEST(ValueController, ControlOfAnotherClassIsLinkedForItsLabelOnly)
{
    TestDevice device(0);
    QObject plainField;
    FakeControl label(ValueControl::Kind::TextLabel);
    ValueController &name = *device.deviceName;
    // A plain QObject cannot be pushed to, yet it must not keep the label beside it from showing
    // the edit.
    name.LinkToControl(&plainField, &label);
    name.setUserValue(true, QStringLiteral("Foyer"));
    name.UpdateValue();
    EXPECT_EQ(label.calls, QStringList { "color " + kBlue });
}

TEST(ValueController, LabelAppearanceAndControlsThatAreGone)
{
    TestDevice device(0);
    ValueController &name = *device.deviceName;
    FakeControl label(ValueControl::Kind::TextLabel);
    FakeControl field(ValueControl::Kind::TextField);
    name.SetLabelChangedAppearance(&label, ValueController::Normal);
    name.SetLabelChangedAppearance(&label, ValueController::Changed);
    name.SetLabelChangedAppearance(&label, ValueController::Invalid);
    // An appearance outside the known ones falls back to the text colour. A text field passed as
    // the label, as in the next call, is left untouched.
    name.SetLabelChangedAppearance(&label, 7);
    name.SetLabelChangedAppearance(&field, ValueController::Invalid);
    EXPECT_EQ(label.calls, (QStringList { "color text", "color " + kBlue, "color " + kRed, "color text" }));
    EXPECT_TRUE(field.calls.isEmpty());

    auto *gone = new FakeControl(ValueControl::Kind::TextField);
    // The same object serves as control and label, so one delete leaves both links without a
    // target.
    name.LinkToControl(gone, gone);
    delete gone;
    name.UpdateValue();
    // The link reads as null after the delete instead of dangling, and the device still gets its
    // notice from UpdateValue.
    EXPECT_EQ(name.linkedControl(), nullptr);
    EXPECT_EQ(device.checkTouchedCount, 1);
}

namespace {

// What a write does to the user's side of a value, inside a NotTheUser scope
// (a report, a page's build, an answer read at the build) and outside it.
enum class Held { Nothing, AnEdit, ARejectedEntry };
// The second write carries the device's own address as a QByteArray, to see whether a mere
// difference in type is mistaken for an edit.
enum class Write { AnotherUserValue, TheDeviceValueAsAnotherType, AReset };

struct RuleCase
{
    // Also used as the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char *name;
    bool scoped;
    Held held;
    Write write;
    bool editAfter;         // changed() afterwards
    const char *userAfter;  // userValue() afterwards
    bool rejectedKept;
};

const RuleCase kRuleCases[] = {
    { "ScopedOverAnEditKeepsIt", true, Held::AnEdit, Write::AnotherUserValue, true, "10.0.0.7", false },
    { "ScopedOverARejectedEntryKeepsIt", true, Held::ARejectedEntry, Write::AnotherUserValue, true, "10.0.0.7", true },
    { "ScopedWithoutAnEditMakesNone", true, Held::Nothing, Write::AnotherUserValue, false, "10.0.0.5", false },
    { "ScopedDeviceValueAsAnotherTypeMakesNone", true, Held::Nothing, Write::TheDeviceValueAsAnotherType, false, "10.0.0.5", false },
    { "ScopedResetKeepsTheEdit", true, Held::AnEdit, Write::AReset, true, "10.0.0.7", false },
    { "ScopedResetKeepsTheRejectedEntry", true, Held::ARejectedEntry, Write::AReset, true, "10.0.0.7", true },
    { "TheUsersEntryReplacesTheEdit", false, Held::AnEdit, Write::AnotherUserValue, true, "10.0.0.9", false },
    { "TheUsersEntryReplacesARejectedEntry", false, Held::ARejectedEntry, Write::AnotherUserValue, true, "10.0.0.9", false },
    { "AResetOutsideABuildEndsTheEdit", false, Held::AnEdit, Write::AReset, false, "10.0.0.5", false },
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RuleCase; without it a failure would print the raw bytes of the row.
void PrintTo(const RuleCase &rule, std::ostream *out)
{
    *out << rule.name;
}

class OnlyTheUserChangesAnEdit : public ::testing::TestWithParam<RuleCase>
{
};

} // namespace

TEST_P(OnlyTheUserChangesAnEdit, WhateverWritesInsideAReportOrABuild)
{
    const RuleCase &rule = GetParam();
    TestDevice device(0);
    ValueController &address = *device.ipAddress;
    address.setValidationType(ValueController::IPAddress);
    address.setValue(QStringLiteral("10.0.0.5"));
    if (rule.held != Held::Nothing)
        address.setUserValue(true, QStringLiteral("10.0.0.7"));
    // A rejected entry lies on top of the accepted edit made just above, which is why those rows
    // still expect 10.0.0.7.
    if (rule.held == Held::ARejectedEntry)
        address.setUserValue(true, QStringLiteral("10.0.0.300"));

    {
        // The optional opens the scope just for the rows that ask for it, and the surrounding
        // braces end it before the results are checked.
        std::optional<ValueController::NotTheUser> scope;
        if (rule.scoped)
            scope.emplace();
        switch (rule.write) {
        case Write::AnotherUserValue:
            address.setUserValue(true, QStringLiteral("10.0.0.9"));
            break;
        case Write::TheDeviceValueAsAnotherType:
            address.setUserValue(false, QByteArray("10.0.0.5"));
            break;
        case Write::AReset:
            ValueController::ResetAllValues(&device, 0);
            break;
        }
    }

    EXPECT_EQ(address.changed(), rule.editAfter);
    EXPECT_EQ(address.userValue().toString(), QString::fromLatin1(rule.userAfter));
    EXPECT_EQ(address.holdsInvalidValue(), rule.rejectedKept);
    // Whatever is written on the user's side, the device value stays the same in each row.
    EXPECT_EQ(address.value().toString(), QStringLiteral("10.0.0.5"));
}

INSTANTIATE_TEST_SUITE_P(Table, OnlyTheUserChangesAnEdit, ::testing::ValuesIn(kRuleCases),
    [](const ::testing::TestParamInfo<RuleCase> &info) { return std::string(info.param.name); });
