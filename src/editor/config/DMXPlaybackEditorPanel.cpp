#include "editor/config/DMXPlaybackEditorPanel.h"

#include "common/values/Variant.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/display/SuperSeparator.h"
#include "controls/drawing/Pictures.h"
#include "controls/help/HelpRegionControl.h"
#include "device/DravishStrings.h"
#include "device/controller/Morvantis.h"
#include "editor/EditorHost.h"
#include "editor/panels/MVConfigEditorPanel.h"
#include "editor/panels/PanelLabels.h"
#include "show/config/ShowConfig.h"

#include <QGridLayout>
#include <QLabel>

namespace {

struct Row
{
    const char *label;
    const char *help;
    const char *syncName;
};

const Row kRows[] = {
    { "Name:", "playback-name", "Use the live name" },
    { "Mode:", "playback-mode", "Use the live mode" },
    { "Enabled:", "playback-enabled", "Use the live enabled state" },
    { "Stopped:", "playback-stopped", "Use the live stopped state" },
    { "Cue Stack:", "playback-stack", "Use the live cue stack" },
    { "Disable LTP:", "playback-ltp", "Use the live LTP state" },
    { "User Access:", "playback-user-access", "Use the live user access" },
};

} // namespace

DMXPlaybackEditorPanel::DMXPlaybackEditorPanel(QWidget *parent)
    : MVEditorPanel(parent)
    , mTitleLabel(PanelLabels::Bold(QStringLiteral("Playback"), this))
    , mNameField(new SuperTextField(this))
    , mModePopup(new SuperPopupMenu(this))
    , mEnabledCheckbox(new SuperCheckbox(QString(), this))
    , mStoppedCheckbox(new SuperCheckbox(QString(), this))
    , mStackPopup(new SuperPopupMenu(this))
    , mLTPDisableCheckbox(new SuperCheckbox(QString(), this))
    , mUserAccessCheckbox(new SuperCheckbox(QString(), this))
{
    UI_VALUE(mEnabled);
    UI_VALUE(mLTPDisabled);
    UI_VALUE(mMode);
    UI_VALUE(mName);
    UI_VALUE(mStack);
    UI_VALUE(mStopped);
    UI_VALUE(mUserAccess);
    UIValue::InitializeAllUIValueProperties(this);
    setObjectName(QStringLiteral("DMXPlaybackEditorPanel"));
    resize(420, 374);

    mModePopup->setItemList(QStringLiteral("0|Merge\r1|Override\r2|Scale\r3|Pin\r4|Crossfade\r5|Mask"));
    mModePopup->BuildMenu(mModePopup->itemList());
    mModePopup->setFixedWidth(128);
    mStackPopup->setFixedWidth(192);
    mNameField->setFixedWidth(240);
    mProperties = {
        { "name", Kind::Text, false, &mName, mNameField, nullptr },
        { "mode", Kind::Mode, false, &mMode, mModePopup, nullptr },
        { "enabled", Kind::Bool, true, &mEnabled, mEnabledCheckbox, nullptr },
        { "stopped", Kind::Bool, false, &mStopped, mStoppedCheckbox, nullptr },
        { "stack", Kind::Stack, false, &mStack, mStackPopup, nullptr },
        { "ltp", Kind::InvertedBool, true, &mLTPDisabled, mLTPDisableCheckbox, nullptr },
        { "userAccess", Kind::Bool, true, &mUserAccess, mUserAccessCheckbox, nullptr },
    };

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(12, 8, 12, 12);
    layout->setHorizontalSpacing(7);
    layout->setVerticalSpacing(10);
    layout->addWidget(mTitleLabel, 0, 0, 1, 4);
    auto *separator = new SuperSeparator(this);
    separator->setFixedHeight(2);
    layout->addWidget(separator, 1, 0, 1, 4);
    layout->addWidget(PanelLabels::Bold(QStringLiteral("Properties"), this), 2, 0, 1, 4);
    layout->setColumnMinimumWidth(0, 24 + 97);
    for (int i = 0; i < int(mProperties.size()); ++i) {
        Property &property = mProperties[size_t(i)];
        auto *label = new QLabel(QString::fromLatin1(kRows[i].label), this);
        label->setContentsMargins(24, 0, 0, 0);
        label->setBuddy(property.control);
        auto *help = new HelpRegionControl(this);
        help->setControl(label);
        help->setUri(QString::fromLatin1(kRows[i].help));
        property.sync = new SuperSpriteButton(this);
        property.sync->setFixedSize(16, 16);
        property.sync->setAccessibleName(QString::fromLatin1(kRows[i].syncName));
        property.sync->setSprite(Pictures::Get(QStringLiteral("Property_Sprite"), 2.0));
        property.sync->setDarkSprite(Pictures::Get(QStringLiteral("Property_Sprite_Dark"), 2.0));
        property.control->setObjectName(QString::fromLatin1(property.key));
        layout->addWidget(label, 3 + i, 0);
        layout->addWidget(property.control, 3 + i, 1, Qt::AlignLeft);
        layout->addWidget(property.sync, 3 + i, 2, Qt::AlignLeft | Qt::AlignVCenter);
        connect(property.sync, &SuperSpriteButton::Action, this, [this, i] { SyncButton_Action(i); });
    }
    layout->setColumnStretch(3, 1);
    layout->setRowStretch(3 + int(mProperties.size()), 1);
    for (int i : { 1, 2, 3, 4, 5, 6 })
        mProperties[size_t(i)].control->setEnabled(false);

    connect(mNameField, &SuperTextField::TextChanged, this, [this] { Control_UserChanged(0); });
    connect(mModePopup, &SuperPopupMenu::UserChanged, this, [this] { Control_UserChanged(1); });
    connect(mEnabledCheckbox, &SuperCheckbox::UserChanged, this, [this] { Control_UserChanged(2); });
    connect(mStoppedCheckbox, &SuperCheckbox::UserChanged, this, [this] { Control_UserChanged(3); });
    connect(mStackPopup, &SuperPopupMenu::UserChanged, this, [this] { Control_UserChanged(4); });
    connect(mLTPDisableCheckbox, &SuperCheckbox::UserChanged, this, [this] { Control_UserChanged(5); });
    connect(mUserAccessCheckbox, &SuperCheckbox::UserChanged, this, [this] { Control_UserChanged(6); });
}

qint64 DMXPlaybackEditorPanel::mPlaybackNumber() const
{
    return Variant::ToInt64(data) + 1;
}

QString DMXPlaybackEditorPanel::mPropertyPath() const
{
    return QStringLiteral("dmx,playbacks,%1,").arg(Variant::ToInt64(data));
}

QString DMXPlaybackEditorPanel::GetModeString(qint64 mode)
{
    static const char *const names[] = { "Merge", "Override", "Scale", "Pin", "Crossfade", "Mask" };
    return mode >= 0 && mode <= 5 ? QString::fromLatin1(names[mode]) : QStringLiteral("Unknown");
}

SuperSpriteButton *DMXPlaybackEditorPanel::SyncButton(int property) const
{
    return property >= 0 && property < int(mProperties.size()) ? mProperties[size_t(property)].sync : nullptr;
}

MVConfigEditorPanel *DMXPlaybackEditorPanel::shell() const
{
    return qobject_cast<MVConfigEditorPanel *>(parentPanel.data());
}

QVariant DMXPlaybackEditorPanel::ReadStored(const Property &property) const
{
    ShowConfig *tree = shell()->config();
    const QString key = mPropertyPath() + QLatin1String(property.key);
    switch (property.kind) {
    case Kind::Text:
    case Kind::Stack:
        return tree->GetStringValue(key, QString());
    case Kind::Mode:
        return tree->GetIntValue(key, 0);
    case Kind::Bool:
        return tree->GetBoolValue(key, property.defaultValue);
    case Kind::InvertedBool:
        return !tree->GetBoolValue(key, property.defaultValue);
    }
    return {};
}

void DMXPlaybackEditorPanel::WriteStored(const Property &property, const QVariant &value)
{
    ShowConfig *tree = shell()->config();
    const QString key = mPropertyPath() + QLatin1String(property.key);
    switch (property.kind) {
    case Kind::Text:
    case Kind::Stack:
        tree->SetStringValue(key, Variant::ToString(value), false);
        break;
    case Kind::Mode:
        tree->SetIntValue(key, Variant::ToInt64(value));
        break;
    case Kind::Bool:
        tree->SetBoolValue(key, Variant::ToBool(value));
        break;
    case Kind::InvertedBool:
        tree->SetBoolValue(key, !Variant::ToBool(value));
        break;
    }
}

QString DMXPlaybackEditorPanel::ChosenStack() const
{
    return mStackPopup->currentIndex() > 0 ? mStackPopup->currentText() : QString();
}

QVariant DMXPlaybackEditorPanel::ControlValue(const Property &property) const
{
    switch (property.kind) {
    case Kind::Text:
        return mNameField->mText();
    case Kind::Stack:
        return ChosenStack();
    case Kind::Mode:
        return mModePopup->itemIndex();
    case Kind::Bool:
    case Kind::InvertedBool:
        return static_cast<SuperCheckbox *>(property.control)->selected();
    }
    return {};
}

void DMXPlaybackEditorPanel::Put(const Property &property, const QVariant &value)
{
    switch (property.kind) {
    case Kind::Text:
        mNameField->setMText(Variant::ToString(value));
        break;
    case Kind::Stack:
        RefillStackPopup();
        SelectStackByName(Variant::ToString(value));
        break;
    case Kind::Mode:
        mModePopup->setItemIndex(Variant::ToInt64(value));
        break;
    case Kind::Bool:
    case Kind::InvertedBool:
        static_cast<SuperCheckbox *>(property.control)->setSelected(Variant::ToBool(value));
        break;
    }
}

void DMXPlaybackEditorPanel::RefillStackPopup()
{
    mStackPopup->clear();
    mStackPopup->AddRow(QStringLiteral("None"));
    mStackPopup->AddRow(QStringLiteral("-"));
    if (EditorHost *window = editorWindow())
        for (const QString &name : window->stackList())
            mStackPopup->AddRow(name);
}

void DMXPlaybackEditorPanel::SelectStackByName(const QString &name)
{
    if (name.isEmpty())
        mStackPopup->setItemIndex(0);
    else
        mStackPopup->SelectItemByName(name, 2, true);
}

void DMXPlaybackEditorPanel::CopyToFields(const QVariant &, bool)
{
    MVConfigEditorPanel *panel = shell();
    if (!panel || !panel->config())
        return;
    mTitleLabel->setText(QStringLiteral("Playback %1").arg(mPlaybackNumber()));
    for (const Property &property : mProperties) {
        UIValue &value = **property.value;
        value.originalValue = ReadStored(property);
        if (!value.userOveridden)
            Put(property, value.ActiveValue());
    }
    UpdateLiveProperties();
}

void DMXPlaybackEditorPanel::CopyFromFields(const QVariant &) { }

void DMXPlaybackEditorPanel::Control_UserChanged(int index)
{
    MVConfigEditorPanel *panel = shell();
    if (!panel || !panel->config())
        return;
    const Property &property = mProperties[size_t(index)];
    UIValue &value = **property.value;
    const QVariant chosen = ControlValue(property);
    WriteStored(property, chosen);
    value.userOveridden = true;
    // Against the live value, letter case counts: a case-only change is an edit.
    bool differs = false;
    switch (property.kind) {
    case Kind::Text:
    case Kind::Stack:
        differs = Variant::ToString(chosen) != Variant::ToString(value.liveValue);
        break;
    case Kind::Mode:
        differs = Variant::ToInt64(chosen) != Variant::ToInt64(value.liveValue);
        break;
    case Kind::Bool:
    case Kind::InvertedBool:
        differs = Variant::ToBool(chosen) != Variant::ToBool(value.liveValue);
        break;
    }
    panel->setTouched(panel->IsConfigTouched() || differs);
    CopyToFields(QVariant(), false);
}

void DMXPlaybackEditorPanel::DoApply()
{
    if (!mLivePropertiesValid)
        return;
    QString command = QStringLiteral("P%1").arg(mPlaybackNumber());
    command += QStringLiteral(" SET playback.name \"%1\"").arg(DravishStrings::Escape(mNameField->mText()));
    command += QStringLiteral(" SET playback.mode \"%1\"").arg(GetModeString(mModePopup->itemIndex()));
    command += mEnabledCheckbox->selected() ? QStringLiteral(" ENA") : QStringLiteral(" DIS");
    command += mStoppedCheckbox->selected() ? QStringLiteral(" STO") : QStringLiteral(" STA");
    const QString stack = ChosenStack();
    if (stack.compare(Variant::ToString(mStack->liveValue), Qt::CaseInsensitive) != 0)
        command += QStringLiteral(" STACK \"%1\"").arg(DravishStrings::Escape(stack));
    command += mLTPDisableCheckbox->selected() ? QStringLiteral(" SET playback.ltp 0")
                                               : QStringLiteral(" SET playback.ltp 1");
    command += mUserAccessCheckbox->selected() ? QStringLiteral(" SET playback.userAccess 1")
                                               : QStringLiteral(" SET playback.userAccess 0");
    if (Morvantis *device = morvantis())
        device->SendDravish(command, nullptr, QVariant(), -1);
    UIValue::ClearAllUserOverriddes(this);
}

void DMXPlaybackEditorPanel::DoRevert()
{
    UIValue::ClearAllUserOverriddes(this);
}

void DMXPlaybackEditorPanel::PanelDidBecomeActive()
{
    mConfigPanel = shell();
    if (mConfigPanel)
        mConfigPanel->setAutoReloadConfig(false);
    ActivatePanel(true);
}

void DMXPlaybackEditorPanel::PanelWillBecomeInactive()
{
    if (MVConfigEditorPanel *panel = shell()) {
        if (panel->touched())
            panel->ApplyChanges();
        panel->setAutoReloadConfig(true);
    }
    ActivatePanel(false);
}
