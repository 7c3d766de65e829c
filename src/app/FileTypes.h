// The file types the program's dialogs and drop targets accept, one per set,
// registered once at start-up. The desktop learns of the three document
// types from the shared-mime-info file installed with the program.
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

namespace FileTypes {

// Registers the sets in their order; throws when one fails, which stops the rest.
void Initialize();
bool IsInitialized();

// Each set's one type (an empty type before Initialize).
const FileType &Any();
QString All();
const FileType &Morvantis2Data();
const FileType &Morvantis2Plugin();
const FileType &QELBXData();

// A filter for a type made only for one dialog.
QString DialogFilter(const QString &name, const QString &extension);

} // namespace FileTypes
