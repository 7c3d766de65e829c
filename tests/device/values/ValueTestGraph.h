// A small device-like graph for the value-model tests: a device with its own
// settings, a setting array and node-like modules whose endpoints hold patch
// arrays, plus controls that record what the controllers push into them.
#pragma once

#include "device/values/ValueCheckTouchedDelegate.h"
#include "device/values/ValueControl.h"
#include "device/values/ValueController.h"
#include "device/values/ValueDelegate.h"
#include "device/values/ValueWalkable.h"

#include <QObject>
#include <QStringList>

// Shared by the graph's listeners and the fake controls, so that one test can
// see the order in which a push reaches them.
inline QStringList &EventLog()
{
    static QStringList log;
    return log;
}

class TestEndpoint : public ValueWalkable
{
public:
    ValueControllerSlot universe;
    ValueControllerArray patch;
    qint64 endpointIndex;

    TestEndpoint(ValueWalkable *node, qint64 index)
        : endpointIndex(index)
    {
        patch.resize(8);
        VC_VALUE(universe);
        VC_VALUES(patch);
        ValueController::InitializeAllValues(this, node);
        for (std::size_t i = 0; i < patch.size(); ++i)
            patch[i]->setIndex(qint64(i));
    }

    std::optional<qint64> valueDumpEndpointIndex() const override { return endpointIndex; }
};

class TestModule : public ValueWalkable
{
public:
    ValueControllerSlot moduleName;
    std::vector<std::unique_ptr<TestEndpoint>> endpoint;

    TestModule(ValueWalkable *node, int endpoints)
    {
        VC_VALUE(moduleName);
        VC_CHILDREN(endpoint);
        ValueController::InitializeAllValues(this, node);
        for (int i = 0; i < endpoints; ++i)
            endpoint.push_back(std::make_unique<TestEndpoint>(node, i));
    }
};

// The base class registers first; the subclass adds its own members after it.
class TestDeviceBase : public ValueWalkable
{
public:
    ValueControllerSlot deviceName;
    ValueControllerSlot ipAddress;

    TestDeviceBase()
    {
        VC_VALUE(deviceName);
        VC_VALUE(ipAddress);
        ValueController::InitializeAllValues(this);
    }
};

class TestDevice : public TestDeviceBase, public ValueDelegate, public ValueCheckTouchedDelegate
{
public:
    ValueControllerArray presets;
    std::vector<std::unique_ptr<TestModule>> modules;
    std::unique_ptr<TestModule> extension;

    explicit TestDevice(int moduleCount = 2)
    {
        presets.resize(3);
        VC_VALUES(presets);
        VC_CHILDREN(modules);
        VC_CHILD(extension);
        ValueController::InitializeAllValues(this);
        // Modules come later, as a node learns them; each initialises its own.
        for (int i = 0; i < moduleCount; ++i)
            modules.push_back(std::make_unique<TestModule>(this, 2));
    }

    QList<ValueController *> updated;
    int checkTouchedCount = 0;

    void ValueTouched(qint64) override { }
    void ValueUpdated(ValueController *controller) override
    {
        updated.append(controller);
        EventLog().append(QStringLiteral("ValueUpdated"));
    }
    void ValueCheckTouched() override
    {
        ++checkTouchedCount;
        EventLog().append(QStringLiteral("ValueCheckTouched"));
    }
};

// A chain of nested objects, one controller per level, for the depth limits.
class ChainLink : public ValueWalkable
{
public:
    ValueControllerSlot level;
    std::unique_ptr<ChainLink> next;

    explicit ChainLink(int levelsBelow)
    {
        if (levelsBelow > 0)
            next = std::make_unique<ChainLink>(levelsBelow - 1);
        VC_VALUE(level);
        VC_CHILD(next);
        ValueController::InitializeAllValues(this);
    }

    ValueController *at(int depth)
    {
        ChainLink *link = this;
        for (int i = 0; i < depth; ++i)
            link = link->next.get();
        return link->level.get();
    }
};

class FakeControl : public QObject, public ValueControl
{
public:
    explicit FakeControl(Kind kind)
        : mKind(kind)
    { }

    Kind valueControlKind() const override { return mKind; }
    void setValueController(ValueController *controller) override { bound = controller; }
    ValueController *valueController() const override { return bound; }
    void setValueText(const QString &text) override { record(QStringLiteral("text ") + text); }
    void setValueTextColor(const QColor &color) override
    {
        record(QStringLiteral("color ") + (color.isValid() ? color.name() : QStringLiteral("text")));
    }
    void setValueState(bool state) override
    {
        record(state ? QStringLiteral("state true") : QStringLiteral("state false"));
    }
    void setValueStateNotKnown() override { record(QStringLiteral("state not known")); }
    void setValueIndex(qint64 value) override { record(QStringLiteral("index %1").arg(value)); }
    void selectValueText(const QString &text) override { record(QStringLiteral("select ") + text); }
    void SetFromPCBIndicatorValue(quint8 value, bool flag) override
    {
        record(QStringLiteral("led %1 %2").arg(value).arg(flag));
    }

    QStringList calls;
    ValueController *bound = nullptr;

private:
    void record(const QString &call)
    {
        calls.append(call);
        EventLog().append(call);
    }
    Kind mKind;
};
