// A subscriber of a resource manager that writes down each notification as
// "code: name, name", names being what the test's namer makes of a resource.
#pragma once

#include "show/resources/ResourceManager.h"

#include <QObject>
#include <QStringList>
#include <functional>

class Subscriber : public QObject
{
public:
    explicit Subscriber(std::function<QString(const Resource &)> namer)
        : mNamer(std::move(namer))
    { }

    void Changed(qint64 code, const ResourceManager::ResourceList *resources)
    {
        QStringList names;
        if (resources)
            for (const ResourcePtr &resource : *resources)
                names << mNamer(*resource);
        heard << QString::number(code)
                + (resources ? QStringLiteral(": ") + names.join(QStringLiteral(", "))
                             : QStringLiteral(": nil"));
        passed = resources;
    }
    ResourceManager::ResourceListDelegate delegate()
    {
        return ResourceManager::ResourceListDelegate::Of(this, &Subscriber::Changed);
    }

    QStringList heard;
    // The array the manager passed last, which is its own.
    const ResourceManager::ResourceList *passed = nullptr;

private:
    std::function<QString(const Resource &)> mNamer;
};
