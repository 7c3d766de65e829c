#include "device/values/ValueWalkable.h"

#include "device/values/ValueController.h"

ValueWalkable::ValueWalkable() = default;

ValueWalkable::~ValueWalkable() = default;

void ValueWalkable::RegisterValue(const char16_t *name, ValueControllerSlot &slot)
{
    ValueMember member;
    member.kind = ValueMember::Kind::Controller;
    member.name = name;
    member.controller = &slot;
    mValueMembers.push_back(std::move(member));
}

void ValueWalkable::RegisterValueArray(const char16_t *name, ValueControllerArray &array)
{
    ValueMember member;
    member.kind = ValueMember::Kind::ControllerArray;
    member.name = name;
    member.controllers = &array;
    mValueMembers.push_back(std::move(member));
}

void ValueWalkable::RegisterChild(const char16_t *name, std::function<ValueWalkable *()> child)
{
    ValueMember member;
    member.kind = ValueMember::Kind::Child;
    member.name = name;
    member.getter = unsigned(mChildGetters.size());
    mChildGetters.push_back(std::move(child));
    mValueMembers.push_back(std::move(member));
}

void ValueWalkable::RegisterChildren(const char16_t *name, std::function<QList<ValueWalkable *>()> children)
{
    ValueMember member;
    member.kind = ValueMember::Kind::Children;
    member.name = name;
    member.getter = unsigned(mChildrenGetters.size());
    mChildrenGetters.push_back(std::move(children));
    mValueMembers.push_back(std::move(member));
}
