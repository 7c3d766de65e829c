/*
 * Takes a small device's values through their whole cycle against real controls: a reply sets
 * them, links tie them to controls, and an update pushes them into view. Typing and clicking then
 * make user values beside the device's own, which a commit turns into device values and a revert
 * throws away. The fixture links and updates once before each of its tests, so each starts from
 * the same reply with no edits pending. The device records the notices it gets, and the tests read
 * the colours, the texts and the last recorded state after each step.
 */
#include "common/colors/ColorExtensions.h"
#include "controls/CaptionLabel.h"
#include "controls/deviceviews/LEDIndicator.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperRadioGroup.h"
#include "controls/SuperTextField.h"
#include "device/values/ControlCharacterValidator.h"
#include "device/values/ValueCheckTouchedDelegate.h"
#include "device/values/ValueController.h"
#include "device/values/ValueDelegate.h"

#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Stands in for a device and is its own delegate, so it records what the controllers report. In
// the tests below a recorded state is 0 with no edits, 1 with valid edits only and 2 while an edit
// is rejected.
class SmallDevice : public ValueWalkable, public ValueDelegate, public ValueCheckTouchedDelegate
{
public:
    ValueControllerSlot deviceName;
    ValueControllerSlot ipAddress;
    ValueControllerSlot mode;
    ValueControllerSlot enabled;
    ValueControllerSlot source;
    ValueControllerSlot indicator;

    SmallDevice()
    {
        // The slots are dereferenced a few lines down, so they have to be filled before the
        // validation is set.
        VC_VALUE(deviceName);
        VC_VALUE(ipAddress);
        VC_VALUE(mode);
        VC_VALUE(enabled);
        VC_VALUE(source);
        VC_VALUE(indicator);
        ValueController::InitializeAllValues(this);
        deviceName->setValidationType(ValueController::CString15NZ);
        deviceName->setValidator(std::make_shared<ControlCharacterValidator>());
        ipAddress->setValidationType(ValueController::IPAddress);
    }

    // As a discovery reply would.
    void ReceiveReply()
    {
        deviceName->setValue(QStringLiteral("Stage"));
        ipAddress->setValue(QStringLiteral("10.0.0.5"));
        mode->setValue(1);
        enabled->setValue(false);
        source->setValue(0);
        indicator->setValue(0x1234);
    }

    void ValueTouched(qint64) override { }
    void ValueUpdated(ValueController *controller) override { updated.append(controller->name()); }
    // Asks for the state of all values together, so one rejected value shows in it whichever
    // control was touched last.
    void ValueCheckTouched() override { states.append(ValueController::CheckStateAll(this, 0)); }

    QStringList updated;
    QList<qint64> states;
};

// An inspector of the small device, shown offscreen, its controls linked.
class LinkedInspector : public ::testing::Test
{
protected:
    // Rows and buttons come before the links and the update, since a value can only select a
    // choice that exists: mode 1 needs its second row.
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&window);
        // The list type is spelled out because the addresses have different types, from which a
        // plain braced list could not be deduced. Adding a widget to the layout makes it a child
        // of the window.
        for (QWidget *w : std::initializer_list<QWidget *> { &nameLabel, &nameField, &addressLabel,
                                                             &addressField, &modeMenu, &enabledBox, &led })
            layout->addWidget(w);
        // Without tags a row's number is its value: mode 1 shows "DMX" and mode 2 "Timecode".
        for (const char *row : { "Off", "DMX", "Timecode" })
            modeMenu.AddRow(QString::fromLatin1(row));
        // The ids are the values of source, so value 2 stands for the button "Source 2".
        for (int id = 0; id < 3; ++id) {
            auto *button = new QRadioButton(QStringLiteral("Source %1").arg(id), &window);
            layout->addWidget(button);
            sourceGroup.addButton(button, id);
        }
        window.show();

        device.ReceiveReply();
        device.deviceName->LinkToControl(&nameField, &nameLabel);
        device.ipAddress->LinkToControl(&addressField, &addressLabel);
        device.mode->LinkToControl(&modeMenu, nullptr);
        device.enabled->LinkToControl(&enabledBox, nullptr);
        device.source->LinkToControl(&sourceGroup, nullptr);
        device.indicator->LinkToControl(&led, nullptr);
        // The links alone are not counted on to show anything; this update brings the reply into
        // the controls.
        ValueController::UpdateAllValues(&device, false, 0);
    }

    // Selecting first makes the first key replace the old text. The keys arrive one by one, so the
    // field passes through partial texts such as "10.0.", and the tests look at the last state
    // only.
    void type(QLineEdit &field, const QString &text)
    {
        field.selectAll();
        QTest::keyClicks(&field, text);
    }

    // On the indicator: the middle of a wide button lies beyond its text.
    void click(QAbstractButton &button)
    {
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(6, button.height() / 2));
    }

    QColor textColour(const QWidget &w, QPalette::ColorRole role) const { return w.palette().color(role); }
    // The colour of the current appearance: the field takes it from its window.
    QColor plain(QPalette::ColorRole role) const { return window.palette().color(role); }

    // Blue is expected on the caption of an accepted edit, red on the text of a rejected one and
    // on its caption.
    const QColor blue = ColorExtensions::ToneColor(ColorExtensions::Tone::Edited);
    const QColor red = ColorExtensions::UIColor(40);

    // Declared before the controls and so destroyed after them: the controllers outlive the
    // controls linked to them.
    SmallDevice device;
    // The controls below become children of this window but are members too. Declared after it,
    // they are destroyed first and leave its child list; in the other order the window would
    // delete them as its children.
    QWidget window;
    CaptionLabel nameLabel { QStringLiteral("Name") };
    SuperTextField nameField;
    CaptionLabel addressLabel { QStringLiteral("IP Address") };
    SuperTextField addressField;
    SuperPopupMenu modeMenu;
    SuperCheckbox enabledBox { QStringLiteral("Enabled") };
    SuperRadioGroup sourceGroup;
    LEDIndicator led;
};

} // namespace

TEST_F(LinkedInspector, DeviceValuesAreShownWithoutBecomingEdits)
{
    EXPECT_EQ(nameField.text(), QStringLiteral("Stage"));
    EXPECT_EQ(addressField.text(), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(modeMenu.currentText(), QStringLiteral("DMX"));
    EXPECT_FALSE(enabledBox.isChecked());
    EXPECT_EQ(sourceGroup.checkedId(), 0);
    // Of the 0x1234 in the reply the indicator shows the low byte, 0x34.
    EXPECT_EQ(led.indicatorValue(), 0x34);
    EXPECT_EQ(textColour(nameLabel, QPalette::WindowText), plain(QPalette::WindowText));
    // A matching colour could also come from a copied palette. The clear attribute shows that the
    // field has none of its own and so follows its window when the appearance changes.
    EXPECT_FALSE(nameField.testAttribute(Qt::WA_SetPalette));
    // One notice for each of the six values, from the single update in SetUp; setting and linking
    // may add none.
    EXPECT_EQ(device.updated.size(), 6);
    EXPECT_EQ(device.states.last(), 0);

    // A new reply is pushed into the controls and is no edit either.
    device.enabled->setValue(true);
    device.mode->setValue(2);
    device.ipAddress->setValue(QStringLiteral("10.0.0.6"));
    ValueController::UpdateAllValues(&device, false, 0);
    EXPECT_TRUE(enabledBox.isChecked());
    EXPECT_EQ(modeMenu.currentText(), QStringLiteral("Timecode"));
    EXPECT_EQ(addressField.text(), QStringLiteral("10.0.0.6"));
    EXPECT_EQ(ValueController::CheckStateAll(&device, 0), 0);
}

TEST_F(LinkedInspector, UserEditsRejectedAndValidThenCommitted)
{
    // 300 is beyond the 255 an address part can hold. The text stays as typed, so the user can
    // correct it, and only colour and state tell of the rejection.
    type(addressField, QStringLiteral("10.0.0.300"));
    EXPECT_EQ(addressField.text(), QStringLiteral("10.0.0.300"));
    EXPECT_EQ(textColour(addressField, QPalette::Text), red);
    EXPECT_EQ(textColour(addressLabel, QPalette::WindowText), red);
    EXPECT_EQ(device.states.last(), 2);

    type(addressField, QStringLiteral("10.0.0.9"));
    EXPECT_EQ(textColour(addressField, QPalette::Text), plain(QPalette::Text));
    EXPECT_FALSE(addressField.testAttribute(Qt::WA_SetPalette));
    // The text is plain again because the address is valid, while the caption is blue because it
    // still differs from the device's 10.0.0.5.
    EXPECT_EQ(textColour(addressLabel, QPalette::WindowText), blue);
    EXPECT_EQ(device.ipAddress->userValue().toString(), QStringLiteral("10.0.0.9"));
    EXPECT_EQ(device.states.last(), 1);

    // Moves from row 1, set by the reply, to row 2. The clicks below likewise choose something
    // other than the reply's false and 0, so each is a real change.
    QTest::keyClick(&modeMenu, Qt::Key_Down);
    click(enabledBox);
    click(*sourceGroup.button(2));
    EXPECT_EQ(device.mode->userValue().toInt(), 2);
    EXPECT_EQ(device.enabled->userValue().toBool(), true);
    EXPECT_EQ(device.source->userValue().toInt(), 2);
    EXPECT_TRUE(ValueController::IsChanged(&device));

    // The commit makes the user values the device's own; the update after it brings captions and
    // state in line.
    ValueController::CommitAllValues(&device, 0);
    ValueController::UpdateAllValues(&device, false, 0);
    EXPECT_EQ(device.ipAddress->value().toString(), QStringLiteral("10.0.0.9"));
    EXPECT_EQ(device.mode->value().toInt(), 2);
    EXPECT_EQ(textColour(addressLabel, QPalette::WindowText), plain(QPalette::WindowText));
    EXPECT_EQ(addressField.text(), QStringLiteral("10.0.0.9"));
    EXPECT_EQ(sourceGroup.checkedId(), 2);
    EXPECT_EQ(device.states.last(), 0);
}

TEST_F(LinkedInspector, RevertShowsTheDeviceValuesAgainCaseOnlyEditsIncluded)
{
    // Differs from "Stage" in case only, so a comparison blind to case would miss this edit.
    type(nameField, QStringLiteral("STAGE"));
    EXPECT_TRUE(device.deviceName->changed());
    EXPECT_EQ(textColour(nameLabel, QPalette::WindowText), blue);
    click(enabledBox);
    EXPECT_TRUE(device.enabled->changed());

    ValueController::RevertAllValues(&device);
    ValueController::UpdateAllValues(&device, false, 0);
    EXPECT_EQ(nameField.text(), QStringLiteral("Stage"));
    EXPECT_FALSE(enabledBox.isChecked());
    EXPECT_EQ(textColour(nameLabel, QPalette::WindowText), plain(QPalette::WindowText));
    EXPECT_EQ(device.states.last(), 0);

    // A rejected name: too long for the device.
    type(nameField, QStringLiteral("A name far too long"));
    EXPECT_EQ(textColour(nameField, QPalette::Text), red);
    // The user value is cut to the 15 characters the type holds, the last being the space after
    // "too". The edit still counts as rejected.
    EXPECT_EQ(device.deviceName->userValue().toString(), QStringLiteral("A name far too "));
    ValueController::RevertAllValues(&device);
    ValueController::UpdateAllValues(&device, false, 0);
    EXPECT_EQ(nameField.text(), QStringLiteral("Stage"));
    EXPECT_EQ(textColour(nameField, QPalette::Text), plain(QPalette::Text));
}

TEST_F(LinkedInspector, UnlinkedControlsNoLongerFollowTheDevice)
{
    ValueController::UnlinkAllValues(&device, nullptr, 0);
    EXPECT_EQ(device.deviceName->linkedControl(), nullptr);
    // The link is cut on the controller's side only: the control still knows its controller but no
    // longer gets its values.
    EXPECT_EQ(nameField.valueController(), device.deviceName.get());
    device.deviceName->setValue(QStringLiteral("Foyer"));
    device.mode->setValue(0);
    ValueController::UpdateAllValues(&device, false, 0);
    // Had the links held, the field would now read "Foyer" and the menu "Off", the row for mode 0.
    EXPECT_EQ(nameField.text(), QStringLiteral("Stage"));
    EXPECT_EQ(modeMenu.currentText(), QStringLiteral("DMX"));

    // Linked again, the controller shows its value at the next update.
    device.deviceName->LinkToControl(&nameField, &nameLabel);
    ValueController::UpdateAllValues(&device, false, 0);
    EXPECT_EQ(nameField.text(), QStringLiteral("Foyer"));
}

TEST(SuperPopupMenu, TextValuesSelectByTitleAndTagsByItemIndex)
{
    SmallDevice device;
    SuperPopupMenu menu;
    menu.AddRow(QStringLiteral("Art-Net"), 10);
    menu.AddRow(QStringLiteral("sACN"), 20);
    // Text is matched to the row titles without regard to case, so "SACN" selects "sACN".
    device.source->setValue(QStringLiteral("SACN"));
    device.source->LinkToControl(&menu, nullptr);
    device.source->UpdateValue();
    EXPECT_EQ(menu.currentText(), QStringLiteral("sACN"));

    // No row matches: the selection stays.
    device.source->setValue(QStringLiteral("MIDI"));
    device.source->UpdateValue();
    EXPECT_EQ(menu.currentText(), QStringLiteral("sACN"));

    // A text value travels back as the row's text.
    QTest::keyClick(&menu, Qt::Key_Up);
    EXPECT_EQ(device.source->userValue().toString(), QStringLiteral("Art-Net"));

    // Here the number is a row's tag, not its position: 20 selects the second row. An unmatched
    // tag clears the selection, unlike the unmatched text above.
    menu.setItemIndex(20);
    EXPECT_EQ(menu.currentText(), QStringLiteral("sACN"));
    menu.setItemIndex(99);
    EXPECT_EQ(menu.currentIndex(), -1);
    // No row selected reads -1; the value is kept for the undefined entry.
    EXPECT_EQ(menu.itemIndex(), -1);
    EXPECT_EQ(menu.unknownValue(), 99);
}
