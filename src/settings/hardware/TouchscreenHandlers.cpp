// What the touchscreen page's controls do when the user changes them: the
// rows clear and enable one another, and every handler ends in the touched
// check (through SetBrightness for the brightness). The handlers hear only
// the user's changes; the page's own settings raise nothing.
#include "settings/hardware/TouchscreenEditorPanel.h"

#include "controls/SuperCheckbox.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperSlider.h"
#include "controls/SuperTextField.h"
#include "controls/containers/CollapseGroup.h"
#include "pickers/touchscreen/MVHeaderButton.h"
#include "pickers/touchscreen/MVHomeImageWell.h"


// Wires the user signals of the controls to the handlers below, so the controls must exist before
// this runs; Qt connects nothing for a null sender. Controls that affect no other control go
// straight to CheckTouched, while the check boxes, the lock type menu and the picture well first
// pass through a handler that settles their dependent controls. Brightness takes a path of its own
// through SetBrightness.
void TouchscreenEditorPanel::BindHandlers()
{
    connect(mBrightnessSlider, &QSlider::valueChanged, this, &TouchscreenEditorPanel::BrightnessSlider_ValueChanged);
    connect(mBrightnessField, &SuperTextField::TextChanged, this, &TouchscreenEditorPanel::BrightnessField_TextChanged);
    connect(mHomeMenu, &SuperPopupMenu::UserChanged, this, &TouchscreenEditorPanel::CheckTouched);
    connect(mLockTypeMenu, &SuperPopupMenu::UserChanged, this, &TouchscreenEditorPanel::LockTypeMenu_UserChanged);
    connect(mLockImageWell, &MVHomeImageWell::UserChanged, this, &TouchscreenEditorPanel::LockImageWell_UserChanged);
    for (int row = 0; row < 3; ++row) {
        // The signal does not say which row it came from, so each lambda carries its own copy of
        // the row number.
        connect(mTimeoutBoxes[size_t(row)], &SuperCheckbox::UserChanged, this, [this, row] { Timeout_UserChanged(row); });
        connect(mTimeoutFields[size_t(row)], &SuperTextField::TextChanged, this, &TouchscreenEditorPanel::CheckTouched);
    }
    for (int row = 0; row < kAccessRows; ++row) {
        const Access &access = mAccess[size_t(row)];
        connect(access.enable, &SuperCheckbox::UserChanged, this, [this, row] { Access_UserChanged(row); });
        connect(access.pin, &SuperCheckbox::UserChanged, this, [this, row] { PINCheckmark_UserChanged(row); });
        connect(access.field, &SuperTextField::TextChanged, this, &TouchscreenEditorPanel::CheckTouched);
    }
    for (MVHeaderButton *button : mHeaderButtons)
        connect(button, &MVHeaderButton::UserChanged, this, &TouchscreenEditorPanel::CheckTouched);
}

void TouchscreenEditorPanel::BrightnessSlider_ValueChanged(int value)
{
    SetBrightness(value);
}

void TouchscreenEditorPanel::BrightnessField_TextChanged()
{
    SetBrightness(TextFieldFilter::ReadValue(mBrightnessField->mText(), false));
}

// Ticking or unticking the row's box always drops its PIN. With a ticked mark over 1234, closing
// the row clears and disables both; opening it again gives a row without a PIN, and the mark must
// be ticked anew. The touched check comes last so that it compares the settled row.
void TouchscreenEditorPanel::Access_UserChanged(int row)
{
    const Access &access = mAccess[size_t(row)];
    const bool open = access.enable->selected();
    access.pin->setSelected(false);
    access.pin->setEnabled(open);
    access.field->setMText(QString());
    access.field->setEnabled(false);
    CheckTouched();
}

void TouchscreenEditorPanel::PINCheckmark_UserChanged(int row)
{
    const Access &access = mAccess[size_t(row)];
    access.field->setMText(QString());
    access.field->setEnabled(access.pin->selected());
    // Must follow setEnabled, as a disabled widget does not take the focus: ticking moves the
    // cursor into the empty field, unticking leaves the focus where it was.
    access.field->setFocus();
    CheckTouched();
}

// The old number of seconds is dropped on ticking as well as on unticking, so a newly ticked row
// starts empty.
void TouchscreenEditorPanel::Timeout_UserChanged(int row)
{
    SuperTextField *field = mTimeoutFields[size_t(row)];
    field->setMText(QString());
    field->setEnabled(mTimeoutBoxes[size_t(row)]->selected());
    if (row == OffRow && field->isEnabled())
        field->setFocus();
    CheckTouched();
}

void TouchscreenEditorPanel::LockTypeMenu_UserChanged()
{
    const qint64 type = mLockTypeMenu->itemIndex();
    SetLockImageShown(type >= 0);
    if (type == 0) {
        // The user's picture waits beside the default until an apply or revert.
        if (const QByteArray picture = UserPicture(); !picture.isNull())
            mSetAsideImage = picture;
        // Runs after the picture was set aside, since it replaces what the well holds. Choosing
        // the default twice loses nothing: the second time UserPicture returns none and the kept
        // picture stays.
        ShowDefaultImage();
    } else if (type == 1 && !mSetAsideImage.isNull()) {
        // The exchange hands the picture back and empties the store in one step. With nothing set
        // aside, the well goes on showing the built-in picture and mWellShowsDefault stays true.
        mLockImageWell->setRawData(std::exchange(mSetAsideImage, {}));
        mWellShowsDefault = false;
    }
    CheckTouched();
}

void TouchscreenEditorPanel::LockImageWell_UserChanged()
{
    // A new picture supersedes the one set aside; if that were kept, choosing "User Image" again
    // would put the old one over the new.
    mSetAsideImage = {};
    mWellShowsDefault = false;
    mLockTypeMenu->setItemIndex(1);
    CheckTouched();
}
