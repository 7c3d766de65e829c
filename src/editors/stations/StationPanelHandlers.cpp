// What each control of the station panel writes into the station record.
#include "editors/stations/StationPropertiesPanel.h"

#include "common/SystemHooks.h"
#include "common/values/Colors.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"
#include "editors/PropertyForm.h"
#include "editors/stations/ViewportChooserHook.h"
#include "pickers/colors/ColorPropertyButton.h"
#include "show/records/StationResource.h"

#include <QLabel>
#include <QPointer>
#include <QUrl>
#include <limits>

// Handlers call this after writing to the record, because the signal hands out the record itself
// and a listener reads the new value from it.
void StationPropertiesPanel::RaiseDataChanged()
{
    emit DataChanged(mStation, true);
}

// Called with the size picked in the viewport chooser. Width and height pass through their own
// handlers, so one choice can raise DataChanged twice.
void StationPropertiesPanel::SetViewportHandler(qint64 width, qint64 height)
{
    // Typed as the user would, so each field's handler stores its value.
    mViewportWidthField->setText(QString::number(width));
    mViewportHeightField->setText(QString::number(height));
}

void StationPropertiesPanel::NumberField_TextChanged()
{
    if (!mStation)
        return;
    // The typed number is kept as a pending one and does not replace resID here, so the station's
    // identity stays put while the user types.
    PropertyForm::SetPendingNumber(*mStation, PropertyForm::TakeNumber(mNumberField));
    RaiseDataChanged();
}

void StationPropertiesPanel::NameField_TextChanged()
{
    if (!mStation)
        return;
    mStation->setName(mNameField->text());
    RaiseDataChanged();
}

void StationPropertiesPanel::ZoneMenu_UserChanged()
{
    if (!mStation)
        return;
    // The tag is the number in front of the bar in the menu row, not the row's position; "0|None"
    // gives 0.
    const qint64 tag = mZoneMenu->itemIndex();
    if (tag <= 0)
        mStation->setZone(QString());
    else
        mStation->setZone(mZoneMenu->currentText());
    RaiseDataChanged();
}

// Sets the driver, the style and the definition counts that go with the chosen type. The case
// numbers are the tags in TypeRows, and ShowType maps the styles back to the same tags.
void StationPropertiesPanel::TypeMenu_UserChanged()
{
    if (!mStation)
        return;
    StationResource &s = *mStation;
    const qint64 type = mTypeMenu->itemIndex();
    auto atLeast = [](qint64 value, qint64 bound) { return value < bound ? bound : value; };
    auto atMost = [](qint64 value, qint64 bound) { return value > bound ? bound : value; };
    // A change of type sets contacts and outputs to the type's own numbers and drops the ports to
    // 0, whatever was there before.
    auto counts = [&s](qint64 contacts, qint64 outputs) {
        s.setContacts(contacts);
        s.setOutputs(outputs);
        s.setPorts(0);
    };
    switch (type) {
    case 1:
    case 2:
        s.setDriverID(1);
        s.setStyle(type == 1 ? QStringLiteral("Brevond") : QStringLiteral("Quarn"));
        // The address menu starts at 1 and ShowType selects row station - 1, so a 0 would point to
        // row -1.
        s.setStation(atLeast(s.station(), 1));
        s.setHubID(atLeast(s.hubID(), 0));
        // Lowers a count that is too high for the type and keeps a smaller one: 12 becomes 8 for
        // Brevond and 6 for Quarn, while 4 stays 4.
        s.setButtons(atMost(s.buttons(), type == 1 ? 8 : 6));
        counts(0, 0);
        break;
    case 3:
        s.setDriverID(4);
        s.setStyle(QStringLiteral("Veyra"));
        counts(2, 2);
        break;
    case 4:
        s.setDriverID(1);
        s.setStyle(QStringLiteral("KPX-204"));
        s.setButtons(0);
        counts(8, 8);
        break;
    case 5:
        s.setDriverID(4);
        s.setStyle(QStringLiteral("Custom"));
        counts(0, 0);
        break;
    // An index without a type beeps and leaves the record as it was. DataChanged still goes out,
    // which lets the owner show the stored type again.
    default:
        SystemHooks::Beep();
        RaiseDataChanged();
        return;
    }
    // Sent after the style and counts are in the record and before DataChanged, so a directly
    // connected receiver finds the new style. The flag is true for Custom alone.
    emit SetDefaultStationParams(mStation, type == 5);
    RaiseDataChanged();
}

void StationPropertiesPanel::ColorMenu_UserChanged()
{
    if (!mStation)
        return;
    mStation->setColorID(mColorMenu->itemIndex());
    RaiseDataChanged();
}

void StationPropertiesPanel::ButtonsMenu_UserChanged()
{
    if (!mStation)
        return;
    // The row's tag is the count itself: "8|8" is the fifth row for Brevond and stores 8.
    mStation->setButtons(mButtonsMenu->itemIndex());
    RaiseDataChanged();
}

void StationPropertiesPanel::AddressMenu_UserChanged()
{
    if (!mStation)
        return;
    // These rows carry no tags and count from 0, so the first row is address 1 and the last, 63,
    // is address 64.
    mStation->setStation(mAddressMenu->itemIndex() + 1);
    RaiseDataChanged();
}

void StationPropertiesPanel::HubIDMenu_UserChanged()
{
    if (!mStation)
        return;
    mStation->setHubID(mHubIDMenu->itemIndex());
    RaiseDataChanged();
}

void StationPropertiesPanel::IndicatorColors_UserChanged()
{
    if (!mStation)
        return;
    const QList<QColor> &colors = mIndicatorColors->propertyColors;
    // Bounded by both sizes, so a colour list of another length is not read or stored past its
    // end.
    for (int i = 0; i < colors.size() && i < kIndicatorCount; ++i) {
        // Unchanged colours are skipped, so the device gets a preview request just for those the
        // user altered.
        if (Colors::ColorToUInt32(colors[i]) == Colors::ColorToUInt32(mStation->colors(i)))
            continue;
        mStation->setColors(i, colors[i]);
        SendColor(i, mStation->colors(i));
    }
    RaiseDataChanged();
}

// Writes nothing to the record; whoever receives the signal adds the pages.
void StationPropertiesPanel::PagesAddButton_Pressed()
{
    if (mStation)
        emit AddPagesAction();
}

void StationPropertiesPanel::ViewportWidthField_TextChanged()
{
    if (!mStation)
        return;
    mStation->setViewportWidth(mViewportWidthField->numericValue());
    RaiseDataChanged();
}

void StationPropertiesPanel::ViewportHeightField_TextChanged()
{
    if (!mStation)
        return;
    mStation->setViewportHeight(mViewportHeightField->numericValue());
    RaiseDataChanged();
}

void StationPropertiesPanel::ViewportChooseButton_Pressed()
{
    // Works with no station shown; the fields' handlers then store nothing.
    const QPointer<StationPropertiesPanel> self(this);
    // The chooser may answer after the panel is gone. The QPointer is then null and the answer is
    // dropped.
    ViewportChooserHook::Open(this, [self](qint64 width, qint64 height) {
        if (self)
            self->SetViewportHandler(width, height);
    });
}

void StationPropertiesPanel::ViewportScaleMenu_UserChanged()
{
    if (!mStation)
        return;
    mStation->setViewportScaleMode(mViewportScaleMenu->itemIndex());
    RaiseDataChanged();
}

void StationPropertiesPanel::ViewportExtendCheckBox_UserChanged()
{
    if (!mStation)
        return;
    mStation->setViewportExtendBackground(mViewportExtendCheckBox->selected());
    RaiseDataChanged();
}

void StationPropertiesPanel::ButtonCountMenu_UserChanged()
{
    if (!mStation)
        return;
    // Writes the same field as ButtonsMenu_UserChanged. This menu is shown for station 0, the
    // other for the styles with a fixed choice of button counts.
    mStation->setButtons(mButtonCountMenu->itemIndex());
    RaiseDataChanged();
}

void StationPropertiesPanel::OutputCountMenu_UserChanged()
{
    if (!mStation)
        return;
    mStation->setOutputs(mOutputCountMenu->itemIndex());
    RaiseDataChanged();
}

void StationPropertiesPanel::ContactCountMenu_UserChanged()
{
    if (!mStation)
        return;
    mStation->setContacts(mContactCountMenu->itemIndex());
    RaiseDataChanged();
}

void StationPropertiesPanel::PortCountMenu_UserChanged()
{
    if (!mStation)
        return;
    mStation->setPorts(mPortCountMenu->itemIndex());
    RaiseDataChanged();
}

void StationPropertiesPanel::WebAccessCheckBox_UserChanged()
{
    if (!mStation)
        return;
    // Turning access off leaves the user name and password in the record, so ShowWebAccess can
    // show them again when it is turned on.
    mStation->setWebAccess(mWebAccessCheckBox->selected());
    RaiseDataChanged();
}

void StationPropertiesPanel::URLLinkButton_Action()
{
    // The label's text is the address itself, set by ShowWebAccess, so the button and the label
    // open the same page.
    SystemHooks::OpenUrl(QUrl(mURLLabel->text()));
}

void StationPropertiesPanel::URLLabel_Opening()
{
    mURLLabel->setCursor(Qt::PointingHandCursor);
}

void StationPropertiesPanel::URLLabel_MouseDown()
{
    SystemHooks::OpenUrl(QUrl(mURLLabel->text()));
}

void StationPropertiesPanel::PasswordCheckBox_UserChanged()
{
    if (!mStation)
        return;
    if (mPasswordCheckBox->selected()) {
        // Nothing is stored until a name or password is typed.
        mPasswordNameField->setEnabled(true);
        mPasswordKeyField->setEnabled(true);
        mPasswordLabel->setEnabled(true);
        mPasswordNameField->setFocus(Qt::OtherFocusReason);
        // No DataChanged here: a refresh would run ShowWebAccess, which finds both values empty
        // and would untick the box before the user could type.
        return;
    }
    mPasswordNameField->setEnabled(false);
    mPasswordKeyField->setEnabled(false);
    mPasswordLabel->setEnabled(false);
    // Both values are cleared, because ShowWebAccess ticks the box again if either one is left.
    mStation->setUserName(QString());
    mStation->setPassword(QString());
    setFocus(Qt::OtherFocusReason);
    RaiseDataChanged();
}

void StationPropertiesPanel::PasswordNameField_TextChanged()
{
    if (!mStation)
        return;
    mStation->setUserName(mPasswordNameField->text());
    RaiseDataChanged();
}

void StationPropertiesPanel::PasswordKeyField_TextChanged()
{
    if (!mStation)
        return;
    mStation->setPassword(mPasswordKeyField->text());
    RaiseDataChanged();
}
