/*
 * Creates and resets a panel's UIValue objects through the slot addresses its holder registered.
 * Slots registered after InitializeAllUIValueProperties has run stay empty until it runs again.
 */
#include "device/values/UIValue.h"

#include "common/Exception.h"
#include "common/values/Variant.h"

UIValueHolder::UIValueHolder() = default;

UIValueHolder::~UIValueHolder() = default;

void UIValueHolder::RegisterUIValue(const char *name, UIValueSlot &slot)
{
    // Only addresses are kept, so the slot and the name must live as long as the holder is used.
    mUIValueMembers.push_back({ name, &slot });
}

UIValue::~UIValue() = default;

QVariant UIValue::ActiveValue()
{
    return Variant::IsNil(liveValue) ? originalValue : liveValue;
}

bool UIValue::SyncButtonVisible()
{
    return !Variant::IsNil(liveValue) && !userOveridden && !Variant::Equals(liveValue, originalValue);
}

void UIValue::InitializeAllUIValueProperties(UIValueHolder *object)
{
    if (!object)
        return;
    // A repeated call destroys the earlier UIValue, and pointers to it dangle.
    for (const auto &member : object->uiValueMembers())
        *member.slot = std::make_unique<UIValue>();
}

void UIValue::ClearAllUserOverriddes(UIValueHolder *object)
{
    if (!object)
        return;
    for (const auto &member : object->uiValueMembers()) {
        if (!*member.slot)
            throw RuntimeException(QStringLiteral("UIValue %1 is nil").arg(QLatin1String(member.name)));
        (*member.slot)->userOveridden = false;
    }
}
