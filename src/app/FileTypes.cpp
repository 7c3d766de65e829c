/*
 * Holds the descriptions of the program's file types in one static object, which Initialize fills
 * and the accessors return by reference. Before Initialize they return empty types, so it has to
 * run first.
 */
#include "app/FileTypes.h"

namespace {

struct Sets
{
    bool initialized = false;
    FileType any;
    FileType mv2;
    FileType plugin;
    FileType backup;
};

// A static inside the function is built on first use, so it does not depend on the order in which
// other files' statics are set up.
Sets &TheSets()
{
    static Sets sets;
    return sets;
}

// Sets what the document types share; extension carries its leading dot here, unlike in
// DialogFilter.
FileType Document(const QString &name, const QString &extension, const QString &mime, const QString &identifier)
{
    FileType type;
    type.name = name;
    type.extensions = { extension };
    type.mimeType = mime;
    type.imported = false;
    type.conformsTo = QStringLiteral("public.data");
    type.typeIdentifier = identifier;
    return type;
}

} // namespace

namespace FileTypes {

void Initialize()
{
    Sets &sets = TheSets();
    // Later calls change nothing, so references already handed out keep their contents.
    if (sets.initialized)
        return;
    sets.any.name = QStringLiteral("special/any");
    sets.any.macType = QStringLiteral("????");
    sets.any.imported = true;
    sets.any.conformsTo = QStringLiteral("public.data");
    sets.mv2 = Document(QStringLiteral("Morvantis 2 Data File"), QStringLiteral(".mv2"),
                        QStringLiteral("application/x-morvantis-package"),
                        QStringLiteral("com.ostrand-vavazi.morvantis2-show"));
    sets.plugin = Document(QStringLiteral("Morvantis 2 Plugin"), QStringLiteral(".m2p"),
                           QStringLiteral("application/x-morvantis-plugin"),
                           QStringLiteral("com.ostrand-vavazi.morvantis2-plugin"));
    sets.backup = Document(QStringLiteral("Quelbox Backup File"), QStringLiteral(".qelbx"),
                           QStringLiteral("application/x-quelbox-backup"),
                           QStringLiteral("com.ostrand-vavazi.quelbox-backup"));
    // Set last: if a step above throws, the flag stays false and a later call starts again.
    sets.initialized = true;
}

bool IsInitialized()
{
    return TheSets().initialized;
}

const FileType &Any()
{
    return TheSets().any;
}

QString All()
{
    return QStringLiteral("special/any");
}

const FileType &Morvantis2Data()
{
    return TheSets().mv2;
}

const FileType &Morvantis2Plugin()
{
    return TheSets().plugin;
}

const FileType &QELBXData()
{
    return TheSets().backup;
}

QString DialogFilter(const QString &name, const QString &extension)
{
    // DialogFilter("Image", "png") gives "Image (*.png *.PNG)". Both cases are listed because file
    // name matching can be case-sensitive.
    return name + QStringLiteral(" (*.") + extension.toLower() + QStringLiteral(" *.") + extension.toUpper()
           + QLatin1Char(')');
}

} // namespace FileTypes
