// A list whose rows each stand for one resource object that the owner adds and
// puts in the row's data; the list fills every cell from the owner's
// GetCellText and finds rows by resource and by cell text. It neither lists
// folders nor loads, sorts or removes rows itself.
#pragma once

#include "controls/lists/SuperListBox.h"
#include "show/records/Resource.h"

#include <functional>

Q_DECLARE_METATYPE(ResourcePtr)

class ResourceListBox : public SuperListBox
{
    Q_OBJECT

public:
    explicit ResourceListBox(QWidget *parent = nullptr);

    // The row's resource (none for a section row).
    static QVariant RowResource(const ResourcePtr &res) { return QVariant::fromValue(res); }
    ResourcePtr ResourceAt(int row) const;

    virtual void RefreshRow(int row);
    virtual void RefreshRowWithResource(const ResourcePtr &res);
    virtual int RowWithResource(const ResourcePtr &res) const;
    // The first row whose cell in column reads text, without regard to case.
    virtual int RowWithValue(const QString &text, int column) const;
    virtual ResourcePtr SelectedResource() const;

    std::function<QString(const ResourcePtr &res, qint64 column)> GetCellTextHandler;

protected:
    virtual QString GetCellText(const ResourcePtr &res, qint64 column);
};
