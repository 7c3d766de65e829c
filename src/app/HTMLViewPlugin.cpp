#include "app/HTMLViewPlugin.h"

#include "common/DebugExtensions.h"
#include "controls/HTMLView.h"
#include "controls/web/WebLibPage.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <memory>
#include <optional>
#include <unistd.h>

// Qt's context that every OpenGL context shares with, which the web engine
// reads when it starts (exported by QtGui, declared in no public header).
Q_GUI_EXPORT QOpenGLContext *qt_gl_global_share_context();
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);

namespace HTMLViewPlugin {

namespace {

// What Qt::AA_ShareOpenGLContexts would make in the application's
// constructor, made only once the first page needs the web engine: made at
// the start, the context loads the whole OpenGL stack before the first
// window (about half of the start on X). It lives as long as the program,
// held by Qt's global, as Qt's own would. The attribute itself is set by the
// first view (SuperHTMLViewer), for the engine's Qt Quick widget.
void ShareOpenGLContexts()
{
    if (qt_gl_global_share_context())
        return;
    auto *context = new QOpenGLContext;
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create();
    qt_gl_set_global_share_context(context);
}

using MakeFunction = HTMLView *(*)(int kind, QWidget *parent);
using MakePageFunction = WebLibPage *(*)(QWidget *parent);

// The entry point of that name in the first folder whose plug-in has it.
template<typename Function> Function LoadPlugin(const QStringList &folders, const char *entry)
{
    for (const QString &folder : folders) {
        // Stays loaded after the QLibrary goes: its views live on.
        QLibrary library(folder + QStringLiteral("/ov-web-views"));
        if (auto make = reinterpret_cast<Function>(library.resolve(entry)))
            return make;
        DebugExtensions::Log(QStringLiteral("The web views could not be loaded: ") + library.errorString());
    }
    return nullptr;
}

} // namespace

bool PrepareWebEngine()
{
    // The web engine keeps its pages away from screen readers on Linux unless
    // asked; asked, it builds a page's tree only while a reader listens. Read
    // once, when the engine starts.
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY"))
        qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
    // Chromium refuses to start its sandbox for root; rather than pages that
    // never load, root runs them without it (a person's own account keeps it).
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        return true;
    }
    return false;
}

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
        if (!loaded->has_value()) {
            ShareOpenGLContexts();
            *loaded = LoadPlugin<MakeFunction>(folders, "ov_make_html_view");
        }
        const MakeFunction make = **loaded;
        return make ? make(int(kind), parent) : nullptr;
    });
    // The device web interface's page; without the plug-in WebLibPage's
    // stand-in says what would be shown.
    auto loadedPage = std::make_shared<std::optional<MakePageFunction>>();
    WebLibPage::SetMaker([folders, loadedPage](QWidget *parent) -> WebLibPage * {
        if (!loadedPage->has_value()) {
            ShareOpenGLContexts();
            *loadedPage = LoadPlugin<MakePageFunction>(folders, "ov_make_weblib_view");
        }
        const MakePageFunction make = **loadedPage;
        return make ? make(parent) : nullptr;
    });
}

} // namespace HTMLViewPlugin
