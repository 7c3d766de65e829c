// A group ("groups/", ".group"): a member bitmap of channels or fixtures.
#pragma once

#include "show/records/RecordText.h"
#include "show/records/Resource.h"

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
