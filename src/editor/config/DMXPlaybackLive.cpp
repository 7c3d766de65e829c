// The live side of the playback page: registration for the playback's PLAD
// messages, taking a message over, the sync buttons and their tooltips.
#include "editor/config/DMXPlaybackEditorPanel.h"

#include "common/DebugExtensions.h"
#include "common/values/Variant.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "device/controller/Morvantis.h"
#include "device/controller/messages/PlaybackDataMessage.h"
#include "editor/EditorHost.h"
#include "editor/panels/MVConfigEditorPanel.h"

DMXPlaybackEditorPanel::~DMXPlaybackEditorPanel()
{
    // A page deleted with its shell, never left, still gives its registration back.
    if (mRegistered)
        if (Morvantis *device = morvantis())
            device->WebSocketObserverRemove(this, { Morvantis::GetPlaybackDataMessageID(mPlaybackNumber()) });
}

void DMXPlaybackEditorPanel::ActivatePanel(bool activate)
{
    MVConfigEditorPanel *panel = mConfigPanel ? mConfigPanel.data() : shell();
    EditorHost *window = panel ? panel->editorWindow() : editorWindow();
    Morvantis *device = morvantis();
    if (window && window->isRealDevice()) {
        if (!device)
            return;
        const QList<quint32> ids { Morvantis::GetPlaybackDataMessageID(mPlaybackNumber()) };
        if (activate && !mRegistered) {
            device->WebSocketObserverAdd(this, EditorHostObject(window), ids);
            mRegistered = true;
        } else if (!activate && mRegistered) {
            device->WebSocketObserverRemove(this, ids);
            mRegistered = false;
        }
        return;
    }
    mOffline = true;
    if (activate)
        EnableLiveControls(true);
}

void DMXPlaybackEditorPanel::WebSocketMessage(quint32, const std::optional<QByteArray> &data)
{
    if (closed() || mProperties.empty() || !data)
        return;
    MVConfigEditorPanel *panel = mConfigPanel ? mConfigPanel.data() : shell();
    EditorHost *window = panel ? panel->editorWindow() : editorWindow();
    mOffline = !window || !window->isActive();
    if (mOffline) {
        EnableLiveControls(true);
        return;
    }
    PlaybackDataMessage message;
    message.SetStringValue(false, *data);
    if (message.playbackNumber() != mPlaybackNumber()) {
        DebugExtensions::Log(QStringLiteral("Playback number did not match %1, %2")
                                 .arg(message.playbackNumber())
                                 .arg(mPlaybackNumber()));
        return;
    }
    const quint8 flags = message.playbackFlags();
    const QVariant live[] = {
        message.playbackName(),
        qint64(message.playbackMode()),
        (flags & PlaybackDataMessage::DisabledFlag) == 0,
        (flags & PlaybackDataMessage::StoppedFlag) != 0,
        message.stackName(),
        (flags & PlaybackDataMessage::LTPDisabledFlag) != 0,
        (message.accessFlags() & PlaybackDataMessage::UserAccessFlag) != 0,
    };
    for (size_t i = 0; i < mProperties.size(); ++i) {
        UIValue &value = **mProperties[i].value;
        value.liveValue = live[i];
        if (!value.userOveridden)
            Put(mProperties[i], value.liveValue);
    }
    mLivePropertiesValid = true;
    UpdateLiveProperties();
    EnableLiveControls(true);
}

QString DMXPlaybackEditorPanel::ValueText(const Property &property, const QVariant &value) const
{
    switch (property.kind) {
    case Kind::Text:
    case Kind::Stack:
        return Variant::ToString(value);
    case Kind::Mode:
        return GetModeString(Variant::ToInt64(value));
    case Kind::Bool:
    case Kind::InvertedBool:
        return Variant::ToBool(value) ? QStringLiteral("True") : QStringLiteral("False");
    }
    return {};
}

void DMXPlaybackEditorPanel::UpdateLiveProperties()
{
    for (const Property &property : mProperties) {
        if (mOffline) {
            property.sync->setVisible(false);
            continue;
        }
        UIValue &value = **property.value;
        property.sync->setVisible(value.SyncButtonVisible());
        SetHelpTag(property.sync, ValueText(property, value.originalValue), ValueText(property, value.liveValue));
    }
}

void DMXPlaybackEditorPanel::EnableLiveControls(bool enable)
{
    for (size_t i = 1; i < mProperties.size(); ++i)
        mProperties[i].control->setEnabled(enable);
}

void DMXPlaybackEditorPanel::SetHelpTag(QWidget *control, const QString &defaultText, const QString &liveText)
{
    control->setToolTip(QStringLiteral("The default setting is \"%1\".\nClick to change the default to \"%2\".")
                            .arg(defaultText, liveText));
}

void DMXPlaybackEditorPanel::SyncButton_Action(int index)
{
    MVConfigEditorPanel *panel = shell();
    if (!panel || !panel->config())
        return;
    const Property &property = mProperties[size_t(index)];
    UIValue &value = **property.value;
    WriteStored(property, value.liveValue);
    value.userOveridden = false;
    panel->CheckTouched();
    CopyToFields(QVariant(), false);
}
