// The built-in function modules: "functions/<module>/meta.json" (one JSON
// object whose members are categories, each an array of function
// descriptions) and an optional "icon.png", under the resources folder. A
// module is a PluginResource whose instances are its categories, so the
// chooser lists it like a device plug-in. Qt Core and Gui only.
#pragma once

#include "show/resources/PluginResource.h"

#include <QList>
#include <memory>

class ShowFileHost;

namespace FunctionModules {

using Module = std::shared_ptr<PluginResource>;

// One new module per folder of "<resourcesFolder>/functions" (dot folders and
// plain files left out), in the folder's order; read anew on every call. A
// category maps its name to {"name": name, "list": the member's value}. A
// missing or broken "meta.json" gives a module without categories; a missing,
// empty or undecodable "icon.png" leaves icon null (the generic picture).
QList<Module> LoadRootFunctions(const QString &resourcesFolder, ShowFileHost *host);
// The same under FileExtensions::GetResourcesFolder().
QList<Module> LoadRootFunctions(ShowFileHost *host);

} // namespace FunctionModules
