// The button stations of a show as a popup menu: one row per numbered folder
// of the stations folder, holding the station's StationResource, in ascending
// number; a station can be renumbered and the rows sorted again.
#pragma once

#include "editor/lists/MVResourceMenu.h"

class MVStationMenu : public MVResourceMenu
{
    Q_OBJECT

public:
    explicit MVStationMenu(QWidget *parent = nullptr);

    // The directory of a given station becomes path + category + "/".
    void AddResourceWithID(qint64 id, const ResourcePtr &res, const QString &category, qint64 resType,
                           const QDateTime &modified) override;
    // False (a beep when the new number is taken) when nothing changed.
    virtual bool RenumberStation(qint64 oldNumber, qint64 newNumber);

protected:
    void FolderEntry(const QString &folderName, const QString &entryPath) override;
};
