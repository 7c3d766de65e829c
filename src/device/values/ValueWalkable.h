// The mark that lets the value walks enter an object, and the table they walk.
//
// A walkable class (Device and its subclasses, NodeModule, NodeEndpoint) derives
// from ValueWalkable and registers, in its constructor, in declaration order,
// every member the walks must see; base classes register first because their
// constructors run first. Then it runs ValueController::InitializeAllValues:
//
//     class Touchscreen : public Device {
//     public:
//         ValueControllerSlot stationNumber;          // one setting
//         ValueControllerArray presets;                // sized before the walk
//         std::unique_ptr<Panel> panel;                // a walkable child
//         std::vector<std::shared_ptr<Panel>> extras;  // walkable children
//         Touchscreen() {
//             presets.resize(4);
//             VC_VALUE(stationNumber);
//             VC_VALUES(presets);
//             VC_CHILD(panel);
//             VC_CHILDREN(extras);
//             ValueController::InitializeAllValues(this);
//         }
//     };
//
// A subclass runs InitializeAllValues again after registering its own members;
// at construction nothing is lost by that. Objects made later (a node's
// modules) run it on themselves with the device as root.
//
// The macros give each controller its member's name. A class that registers
// nothing is entered but holds nothing; an object that is no ValueWalkable is
// never entered. Children are read when a walk reaches them, so they may come
// and go; a missing child is passed over. The table refers to the object's own
// members, so a walkable object is neither copied nor moved.
#pragma once

#include <QList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ValueController;

using ValueControllerSlot = std::unique_ptr<ValueController>;
using ValueControllerArray = std::vector<std::unique_ptr<ValueController>>;

// Small, so that a walk over many objects reads little memory: the getters of
// children live in tables of the object (childOf, childrenOf).
struct ValueMember
{
    enum class Kind : unsigned char { Controller, ControllerArray, Child, Children };

    Kind kind = Kind::Controller;
    unsigned getter = 0; // Child and Children: the place of the getter in its table
    const char16_t *name = nullptr; // the member's name, a literal
    ValueControllerSlot *controller = nullptr;
    ValueControllerArray *controllers = nullptr;
};

class ValueWalkable
{
public:
    ValueWalkable();
    virtual ~ValueWalkable();
    ValueWalkable(const ValueWalkable &) = delete;
    ValueWalkable &operator=(const ValueWalkable &) = delete;

    const std::vector<ValueMember> &valueMembers() const { return mValueMembers; }
    // The child, or children, a member of that kind holds now.
    ValueWalkable *childOf(const ValueMember &member) const { return mChildGetters[member.getter](); }
    QList<ValueWalkable *> childrenOf(const ValueMember &member) const
    {
        return mChildrenGetters[member.getter]();
    }

    // The endpoint index that the value dump writes before a controller's
    // index; only a node endpoint has one.
    virtual std::optional<qint64> valueDumpEndpointIndex() const { return std::nullopt; }

protected:
    // Room in the table for that many members, made before the first is registered.
    void ReserveValueMembers(std::size_t count) { mValueMembers.reserve(count); }
    void RegisterValue(const char16_t *name, ValueControllerSlot &slot);
    void RegisterValueArray(const char16_t *name, ValueControllerArray &array);
    void RegisterChild(const char16_t *name, std::function<ValueWalkable *()> child);
    void RegisterChildren(const char16_t *name, std::function<QList<ValueWalkable *>()> children);

    // A child member held by raw pointer, unique_ptr, shared_ptr or QPointer.
    template<class Member> void RegisterChildMember(const char16_t *name, Member &member)
    {
        RegisterChild(name, [&member]() -> ValueWalkable * { return ToWalkable(member); });
    }
    // A container (std::vector, QList ...) of such pointers.
    template<class Container> void RegisterChildrenMember(const char16_t *name, Container &container)
    {
        RegisterChildren(name, [&container]() {
            QList<ValueWalkable *> elements;
            elements.reserve(qsizetype(std::size(container)));
            for (auto &element : container)
                elements.append(ToWalkable(element));
            return elements;
        });
    }

private:
    template<class Pointer> static ValueWalkable *ToWalkable(Pointer &pointer)
    {
        if constexpr (std::is_pointer_v<Pointer>)
            return pointer;
        else
            return pointer ? &*pointer : nullptr;
    }

    friend class ValueController;
    // Counted when a controller whose root this is becomes due; the count at
    // the end of the last whole update walk; whether this object is the root
    // of every controller under it (set by InitializeAllValues).
    quint64 mDueMarks = 1;
    quint64 mCleanAtMark = 0;
    bool mValuesRoot = false;

    std::vector<ValueMember> mValueMembers;
    std::vector<std::function<ValueWalkable *()>> mChildGetters;
    std::vector<std::function<QList<ValueWalkable *>()>> mChildrenGetters;
};

// The names are UTF-16 literals, which every controller of a member shares
// without a copy.
#define VC_VALUE(member) RegisterValue(u"" #member, member)
#define VC_VALUES(member) RegisterValueArray(u"" #member, member)
#define VC_CHILD(member) RegisterChildMember(u"" #member, member)
#define VC_CHILDREN(member) RegisterChildrenMember(u"" #member, member)
