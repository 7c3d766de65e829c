// A global rule ("rules/", ".rule"): one rule text, kept opaque.
#pragma once

#include "show/records/RecordText.h"
#include "show/records/Resource.h"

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
