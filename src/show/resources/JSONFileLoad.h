// The load of a resource kept in one JSON file (a fixture profile, a function
// or event handler): the file read through the window's queue, its object
// handed to the resource's reader, the resource valid with a stored copy once
// the reader took it, and the loaded delegate told whatever the outcome.
#pragma once

#include "show/async/AsyncItem.h"
#include "show/async/ShowFileHost.h"
#include "show/records/Resource.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <functional>

namespace JSONFileLoad {

// Resource::Load with delegate, then the read of the resource's Path() queued;
// the answer reaches its RequestLoadJSONCallback while it lives. subject names
// it when it has no editor window (which throws).
template<class R> void Load(R &resource, Resource::ResourceLoadedDelegate delegate, const QString &subject)
{
    resource.Resource::Load(std::move(delegate));
    ShowFileHost *window = RequiredShowFileHost(resource.mEditorWindow, subject);
    window->AsyncAdd(AsyncItem::LoadFile(resource.Path(),
                                         WhileAlive(resource.weak_from_this(),
                                                    [](R *loaded, const QString &path, const QByteArray &data,
                                                       const QVariant &userData, qint64 status) {
                                                        loaded->RequestLoadJSONCallback(path, data, userData, status);
                                                    }),
                                         QVariant()),
                     false);
}

// The file's bytes taken: read gets its top-level object and throws
// RuntimeException for a file it cannot take, keeping what it took before.
// Unreadable, missing or malformed files raise nothing: valid tells.
void Take(Resource &resource, const QByteArray &data, const std::function<void(const QJsonObject &)> &read);

} // namespace JSONFileLoad
