// A set of DMX channels with presets of its own; its record lies in the zone's
// folder under "presets/" beside the presets.
#pragma once

#include "show/records/Resource.h"

class ZoneResource : public Resource
{
public:
    static constexpr qsizetype kMaskSize = 2048;

    explicit ZoneResource(qint64 id = -1);

    QString FileExtension() const override;
    ResourcePtr NewInstance() const override;
    QString StoreRefusal() const override;
    QByteArray StringValue() const override;
    void setStringValue(const QByteArray &bytes) override;

    // Channel c (from 1) is bit 7 - (c - 1) % 8 of byte (c - 1) / 8.
    QByteArray mask;
    quint8 playbackIndex = 0;
};
