// The pages of one button station as a popup menu: one row per folder "p" +
// number in the station's folder (p12 is page 12), each holding the page's
// record 0.page, in ascending page number.
#pragma once

#include "editor/lists/MVResourceMenu.h"

class MVPageMenu : public MVResourceMenu
{
    Q_OBJECT

public:
    explicit MVPageMenu(QWidget *parent = nullptr);

    int PageCount() const { return EntryCount(); }
    // The number in the row's folder name after its first character.
    qint64 PageNumberByIndex(int row);

protected:
    void FolderEntry(const QString &folderName, const QString &entryPath) override;
};
