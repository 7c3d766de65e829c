// Show resources carried through the clipboard: each resource with its number
// and type, as one byte text of records "class,id,type,length," followed by
// exactly length record bytes (which may hold commas and NULs). The clipboard
// holds it under the MIME type kMimeType.
#pragma once

#include "show/records/Resource.h"

#include <QByteArray>
#include <QList>
#include <memory>

class ResourceBundle
{
public:
    // The bundle type "MorvantisStudio.ResourceBundle" as a MIME type.
    static const QString kMimeType;

    QList<ResourcePtr> res;
    QList<qint64> resID;
    QList<qint64> resType;

    void AddResource(const ResourcePtr &resource, qint64 id, qint64 type);
    QByteArray StringValue() const;
    // Reads records until the text ends, a field is cut short, a length is
    // negative or a class is unknown (logged); the records before stay.
    void setStringValue(const QByteArray &text);
    // Does nothing for an empty bundle.
    void CopyToClipboard() const;

    // None when the clipboard holds no bundle.
    static std::unique_ptr<ResourceBundle> GetFromClipboard();
    static bool IsBundleAvailable();
    static bool IsClassAvailable(const QString &className);

    // The record class's name ("TimerResource"); empty for a class the bundle cannot carry.
    static QString ClassNameOf(const Resource &resource);
    // An empty record of the class named (without regard to case), MIDI and
    // serial events included; none for any other name.
    static ResourcePtr MakeResource(const QString &className);
};
