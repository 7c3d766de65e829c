/*
 * Lists the ".code" files of the functions folder or, with mEventMode set, of the handlers folder
 * as FunctionResource objects. CreateResource takes the owner and function name from the file name
 * alone, without reading the file, and refuses names that do not fit. The listing is ordered by
 * function name, in which the owner plays no part.
 */
#include "show/resources/FunctionResourceManager.h"

#include "common/DebugExtensions.h"
#include "common/text/StringExtensions.h"
#include "show/async/ShowFileHost.h"
#include "show/resources/FunctionResource.h"

FunctionResourceManager::FunctionResourceManager(ShowFileHost *editorWindow, bool eventMode, QObject *parent)
    : ResourceManager(editorWindow, parent)
    , mEventMode(eventMode)
{ }

QString FunctionResourceManager::ManagedFolder() const
{
    return mEventMode ? QStringLiteral("handlers/") : QStringLiteral("functions/");
}

ResourcePtr FunctionResourceManager::CreateResource(const QString &name, const QDateTime &modified, qint64,
                                                    bool isDirectory)
{
    if (isDirectory)
        return nullptr;
    if (StringExtensions::PathExtension(name).compare(QLatin1String("code"), Qt::CaseInsensitive) != 0)
        return nullptr;
    auto function = std::make_shared<FunctionResource>(editorWindow());
    // Cuts at the last dot only, so "Desk.onStart.code" keeps "Desk.onStart" and the owner
    // survives for the split below.
    function->resName = name.left(name.lastIndexOf(QLatin1Char('.')));
    function->directory = ManagedFolder();
    function->resModified = modified.isValid() ? std::make_shared<QDateTime>(modified) : nullptr;
    // "Desk.onStart" gives the owner "Desk" and the name "onStart"; "fade" has no dot and is a
    // name alone. ".onStart" yields an empty owner, which the validity test refuses.
    const QStringList parts = function->resName.split(QLatin1Char('.'));
    if (parts.size() > 1) {
        function->className = parts.at(0);
        function->name = parts.at(1);
    } else {
        function->name = function->resName;
    }
    // Without a name of its own the file would be stored and deleted as
    // another one's ("functions/0.code" for ".code").
    if (!FunctionResource::IsValidFunctionName(function->name)
        || (parts.size() > 1 && !FunctionResource::IsValidFunctionName(function->className))) {
        DebugExtensions::Log(QStringLiteral("Function file \u201C%1\u201D has no valid function name; left out of the listing")
                                 .arg(name));
        return nullptr;
    }
    return function;
}

qint64 FunctionResourceManager::CompareResources(const Resource &a, const Resource &b) const
{
    return static_cast<const FunctionResource &>(a).name.compare(
        static_cast<const FunctionResource &>(b).name, Qt::CaseSensitive);
}
