// What a properties sub-panel offers the list editor that hosts it: empty the
// fields, collect pending field contents into the record before it is stored,
// show a record (afresh, or again after the sub-panel's own DataChanged) and
// take the keyboard focus. The record travels as a QVariant holding a
// ResourcePtr (none for no record).
#pragma once

#include <QVariant>

class ResourceViewDelegate
{
public:
    virtual ~ResourceViewDelegate() = default;

    virtual void ClearFields() = 0;
    virtual void CopyFromFields(const QVariant &data) = 0;
    // refresh false: data is the record to edit from now on; true: shows the
    // held record again and ignores data.
    virtual void CopyToFields(const QVariant &data, bool refresh) = 0;
    virtual void FocusPanel() = 0;
};
