// One file type that a dialog or a drop target accepts, as the program
// registers its types at start-up.
#pragma once

#include <QString>
#include <QStringList>

struct FileType
{
    QString name;
    QStringList extensions; // with their leading dot
    QString macType;
    QString macCreator;
    QString mimeType;
    bool imported = false;
    QString conformsTo;
    QString typeIdentifier;

    // "Name (*.mv2 *.MV2)": the extension in either case; any file for none.
    QString DialogFilter() const;
};
