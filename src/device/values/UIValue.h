// A field that a panel shows both as configured and as reported live by the
// device, with a sync button beside it. The panel derives from UIValueHolder,
// registers its UIValue members in its constructor (UI_VALUE(member)) and then
// runs UIValue::InitializeAllUIValueProperties(this).
#pragma once

#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class UIValue;

using UIValueSlot = std::unique_ptr<UIValue>;

class UIValueHolder
{
public:
    UIValueHolder();
    virtual ~UIValueHolder();
    UIValueHolder(const UIValueHolder &) = delete;
    UIValueHolder &operator=(const UIValueHolder &) = delete;

    struct Member
    {
        const char *name;
        UIValueSlot *slot;
    };
    const std::vector<Member> &uiValueMembers() const { return mUIValueMembers; }

protected:
    void RegisterUIValue(const char *name, UIValueSlot &slot);

private:
    std::vector<Member> mUIValueMembers;
};

#define UI_VALUE(member) RegisterUIValue(#member, member)

class UIValue
{
public:
    virtual ~UIValue();

    QVariant liveValue;
    QVariant originalValue;
    bool userOveridden = false;

    // liveValue when it is not nil, else originalValue.
    virtual QVariant ActiveValue();
    // A live value is known, the user has not changed the field, and the live
    // value differs from the loaded one.
    virtual bool SyncButtonVisible();

    // Every registered UI value of the holder takes a fresh UIValue.
    static void InitializeAllUIValueProperties(UIValueHolder *object);
    // Clears userOveridden of every registered UI value; a slot without a
    // UIValue throws RuntimeException after the ones before it are cleared.
    static void ClearAllUserOverriddes(UIValueHolder *object);
};
