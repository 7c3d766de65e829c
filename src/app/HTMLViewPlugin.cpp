#include "app/HTMLViewPlugin.h"

#include "common/DebugExtensions.h"
#include "controls/HTMLView.h"

#include <QCoreApplication>
#include <QLibrary>
#include <memory>
#include <optional>

namespace HTMLViewPlugin {

namespace {

using MakeFunction = HTMLView *(*)(int kind, QWidget *parent);

MakeFunction LoadPlugin(const QStringList &folders)
{
    for (const QString &folder : folders) {
        // Stays loaded after the QLibrary goes: its views live on.
        QLibrary library(folder + QStringLiteral("/ov-web-views"));
        if (auto make = reinterpret_cast<MakeFunction>(library.resolve("ov_make_html_view")))
            return make;
        DebugExtensions::Log(QStringLiteral("The web views could not be loaded: ") + library.errorString());
    }
    return nullptr;
}

} // namespace

QStringList ProgramFolders()
{
    const QString folder = QCoreApplication::applicationDirPath();
    return { folder, folder + QStringLiteral("/../lib/ostrand-vavazi") };
}

void Install(const QStringList &folders)
{
    // Looked for once, at the first view.
    auto loaded = std::make_shared<std::optional<MakeFunction>>();
    HTMLView::SetMaker([folders, loaded](HTMLView::Kind kind, QWidget *parent) -> HTMLView * {
        if (!loaded->has_value())
            *loaded = LoadPlugin(folders);
        const MakeFunction make = **loaded;
        return make ? make(int(kind), parent) : nullptr;
    });
}

} // namespace HTMLViewPlugin
