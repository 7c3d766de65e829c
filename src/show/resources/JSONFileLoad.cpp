/*
 * Finishes a JSON load: the resource becomes valid and gets its stored copy only if neither the
 * parsing nor the reader throws.
 */
#include "show/resources/JSONFileLoad.h"

#include "common/Exception.h"
#include "show/resources/JSONMembers.h"

void JSONFileLoad::Take(Resource &resource, const QByteArray &data,
                        const std::function<void(const QJsonObject &)> &read)
{
    try {
        read(JSONMembers::Object(data));
        resource.valid = true;
        resource.mOriginal = resource.Clone();
    } catch (const RuntimeException &) {
        // What was read before the fault stays; valid tells the outcome.
    }
    // Called through a local copy, so the delegate may replace the member while running.
    if (const Resource::ResourceLoadedDelegate delegate = resource.mResourceLoadedDelegate)
        delegate(resource);
}
