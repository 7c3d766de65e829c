// Macros ("macros/", ".macro"): numbered, named Dravish scripts the device runs
// on demand; scripts (".script"): the same without note and switch, made only
// by pasting.
#pragma once

#include "show/records/RecordText.h"
#include "show/records/Resource.h"

class MacroResource : public Resource
{
public:
    explicit MacroResource(qint64 id = -1)
        : Resource(id)
    { }

    QString FileExtension() const override;
    ResourcePtr NewInstance() const override;
    QString StoreRefusal() const override;
    QByteArray StringValue() const override;
    void setStringValue(const QByteArray &bytes) override;

    RecordText action;
    bool enabled = false;
    RecordText name;
    RecordText note;
    quint8 showInMenu = 0;
};

class ScriptResource : public Resource
{
public:
    explicit ScriptResource(qint64 id = -1)
        : Resource(id)
    { }

    QString FileExtension() const override;
    ResourcePtr NewInstance() const override;
    QString StoreRefusal() const override;
    QByteArray StringValue() const override;
    void setStringValue(const QByteArray &bytes) override;

    RecordText action;
    RecordText name;
    quint8 showInMenu = 0;
};

// Global rules ("rules/", ".rule"): one rule text each, kept opaque.
class RuleResource : public Resource
{
public:
    // A new rule: an empty WHENEVER section, no conditions, an empty THEN section.
    RuleResource();
    explicit RuleResource(qint64 id)
        : Resource(id)
    { }

    QString FileExtension() const override;
    ResourcePtr NewInstance() const override;
    QString StoreRefusal() const override;
    QByteArray StringValue() const override;
    void setStringValue(const QByteArray &bytes) override;

    RecordText name;
    RecordText note;
    RecordText ruleStr;
};

// Groups ("groups/", ".group"): a member bitmap of channels or fixtures.
class GroupResource : public Resource
{
public:
    static constexpr qsizetype kMaxMaskBytes = 65535;

    explicit GroupResource(qint64 id = -1)
        : Resource(id)
    { }

    QString FileExtension() const override;
    ResourcePtr NewInstance() const override;
    QString StoreRefusal() const override;
    QByteArray StringValue() const override;
    void setStringValue(const QByteArray &bytes) override;

    // The member mask, or a new empty block not kept by the group.
    QByteArray mask() const;
    void setMask(const QByteArray &block);

    // 0 a channel group, 1 a fixture group.
    quint8 groupType = 0;
    quint16 maskBytes = 0;
    std::optional<QByteArray> mMask;
    RecordText name;
    RecordText note;
};
