// An MVWebDAVListener that writes one line per answer ("ACK kind path [user
// data]", "ITEM name size file|folder [...]", "ERROR code path [...]", "DATA
// object [...]"), so that a test compares the whole conversation at once. The
// socket tests see a loaded object as its bytes in text; the controller tests,
// whose files are large and whose folders may come from a disk, see it as its
// size (or "record") and a folder without size.
#pragma once

#include "TestSupport.h"
#include "transport/webdav/MVWebDAVListener.h"
#include "transport/webdav/MVWebDAVRecord.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariant>

class RecordingWebDAVListener : public QObject, public MVWebDAVListener
{
public:
    enum class View { Bytes, Sizes };
    explicit RecordingWebDAVListener(View view = View::Bytes)
        : mView(view)
    { }

    void FILE_ReceiveACK(const QString &path, qint64 kind, const QVariant &userData) override
    {
        calls << QStringLiteral("ACK %1 %2 [%3]").arg(kind).arg(path, userData.toString());
    }
    void FILE_ReceiveDirectoryItem(const QString &name, const QDateTime &modified, qint64 size, bool isFolder,
                                   const QVariant &userData) override
    {
        calls << QStringLiteral("ITEM %1 %2 %3 [%4]")
                     .arg(name.isEmpty() ? QStringLiteral("<end>") : name)
                     .arg(isFolder && mView == View::Sizes ? 0 : size)
                     .arg(isFolder ? QStringLiteral("folder") : QStringLiteral("file"), userData.toString());
        dates << modified;
    }
    void FILE_ReceiveError(qint64 code, const QString &path, const QVariant &userData) override
    {
        calls << QStringLiteral("ERROR %1 %2 [%3]").arg(code).arg(path, userData.toString());
    }
    void FILE_ReceiveObjectData(const QVariant &object, const QVariant &userData) override
    {
        QString shown;
        if (mView == View::Bytes)
            shown = QString::fromUtf8(object.toByteArray());
        else if (object.metaType() == QMetaType::fromType<MVWebDAVRecordPtr>())
            shown = QStringLiteral("record");
        else
            shown = QString::number(object.toByteArray().size());
        calls << QStringLiteral("DATA %1 [%2]").arg(shown, userData.toString());
        objects << object;
    }

    bool waitForCalls(qsizetype count) const
    {
        return TestSupport::waitFor([&] { return calls.size() >= count; });
    }

    QStringList calls;
    QList<QDateTime> dates;
    QVariantList objects;

private:
    View mView;
};
