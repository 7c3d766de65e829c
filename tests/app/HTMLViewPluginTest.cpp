// The web-view plug-in: loaded at the first view, it makes each kind of view
// as a child of the window that asks; with no plug-in no view is made. Its
// pages reach screen readers, and its hidden windows are not the program's.
// A window with its page, closed under a question, goes once the question ends.
#include "CaseNames.h"
#include "RecordingHooks.h"
#include "TestSupport.h"
#include "app/HTMLViewPlugin.h"
#include "controls/HTMLView.h"
#include "controls/containers/WindowRoles.h"
#include "controls/web/WebLibPage.h"
#include "platform/DesktopHooks.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Every name below an accessible object, as a screen reader walks it. The web
// engine's objects are built without type information, which the
// sanitizer's type check cannot follow through a member call.
__attribute__((no_sanitize("vptr"))) void CollectNames(QAccessibleInterface *face, QStringList &names, int depth = 0)
{
    if (!face || depth > 50)
        return;
    if (const QString name = face->text(QAccessible::Name); !name.isEmpty())
        names.append(name);
    for (int i = 0; i < face->childCount(); ++i)
        CollectNames(face->child(i), names, depth + 1);
}

// A help view in a shown window, its page loaded.
HTMLView *ShowPage(QWidget &window, const QString &html)
{
    HTMLViewPlugin::Install({ QStringLiteral(OV_WEB_VIEWS_FOLDER) });
    HTMLView *view = HTMLView::Make(HTMLView::Kind::FunctionHelp, &window);
    if (!view)
        return nullptr;
    window.resize(400, 300);
    view->widget()->resize(400, 300);
    window.show();
    QSignalSpy loaded(view->widget(), SIGNAL(loadFinished(bool)));
    view->ShowHTML(html);
    return TestSupport::waitForSignal(loaded, 1) ? view : nullptr;
}

} // namespace

TEST(HTMLViewPlugin, MakesEveryKindOfViewOnceLoaded)
{
    HTMLViewPlugin::Install({ QStringLiteral("/nonexistent"), QStringLiteral(OV_WEB_VIEWS_FOLDER) });
    QWidget window;
    const std::pair<HTMLView::Kind, const char *> kinds[] = {
        { HTMLView::Kind::MessageOfTheDay, "MOTDPageView" },
        { HTMLView::Kind::ConsolePage, "ConsolePageView" },
        { HTMLView::Kind::FunctionHelp, "FunctionHelpView" },
    };
    for (const auto &[kind, className] : kinds) {
        HTMLView *view = HTMLView::Make(kind, &window);
        ASSERT_TRUE(view) << className;
        EXPECT_STREQ(view->widget()->metaObject()->className(), className);
        EXPECT_EQ(view->widget()->parentWidget(), &window);
    }
    HTMLView *help = HTMLView::Make(HTMLView::Kind::FunctionHelp, &window);
    QSignalSpy loaded(help->widget(), SIGNAL(loadFinished(bool)));
    help->ShowHTML(QStringLiteral("<p>Sets a level.</p>"));
    ASSERT_TRUE(TestSupport::waitForSignal(loaded, 1));
    EXPECT_TRUE(loaded[0][0].toBool());
}

TEST(HTMLViewPlugin, MakesTheDeviceInterfacesPageOnceLoaded)
{
    HTMLViewPlugin::Install({ QStringLiteral("/nonexistent"), QStringLiteral(OV_WEB_VIEWS_FOLDER) });
    QWidget window;
    WebLibPage *page = WebLibPage::Make(&window);
    ASSERT_TRUE(page);
    EXPECT_STREQ(page->metaObject()->className(), "WebLibViewer");
    EXPECT_EQ(page->parentWidget(), &window);
    // The interface itself is part of the plug-in.
    window.resize(400, 300);
    window.show();
    QSignalSpy titles(page, &WebLibPage::TitleChanged);
    page->Launch(QString(), QStringLiteral("stage"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return !titles.isEmpty() && titles.last().at(0).toString() == "stage"; }));
    WebLibPage::SetMaker(nullptr);
    HTMLView::SetMaker(nullptr);
}

TEST(HTMLViewPlugin, WithoutThePlugInNoViewIsMade)
{
    HTMLViewPlugin::Install({ QStringLiteral("/nonexistent") });
    QWidget window;
    EXPECT_EQ(HTMLView::Make(HTMLView::Kind::MessageOfTheDay, &window), nullptr);
    EXPECT_TRUE(window.children().isEmpty());
    HTMLView::SetMaker(nullptr);
}

// The engine is prepared as the program's start prepares it; a reader then
// walks from the view into the page and hears its names.
TEST(HTMLViewPlugin, APagesNamesReachAssistiveTools)
{
    HTMLViewPlugin::PrepareWebEngine();
    QWidget window;
    HTMLView *view = ShowPage(window, QStringLiteral("<p>Channel 1, level 255, 100%</p><button>Add Button</button>"));
    ASSERT_TRUE(view);
    // A reader starts listening while the program runs, as Orca does.
    QAccessible::setActive(true);
    QStringList names;
    const bool heard = TestSupport::waitFor(
        [&] {
            names.clear();
            CollectNames(QAccessible::queryAccessibleInterface(view->widget()), names);
            return names.contains("Add Button") && names.contains("Channel 1, level 255, 100%");
        });
    EXPECT_TRUE(heard) << qPrintable(names.join(" | "));
    QAccessible::setActive(false);
    HTMLView::SetMaker(nullptr);
}

// Each web view renders through a hidden window of Qt's; a reader lists the
// program's windows without it.
TEST(HTMLViewPlugin, TheViewsHiddenWindowsAreNotAmongTheProgramsWindows)
{
    WindowRoles::Install();
    QWidget window;
    window.setWindowTitle(QStringLiteral("Help"));
    ASSERT_TRUE(ShowPage(window, QStringLiteral("<p>Sets a level.</p>")));
    const QList<QWindow *> windows = QGuiApplication::topLevelWindows();
    ASSERT_TRUE(std::any_of(windows.begin(), windows.end(),
                            [](QWindow *w) { return w->title() == "Offscreen" && !w->handle(); }))
        << "the view's own hidden window";
    QAccessibleInterface *program = QAccessible::queryAccessibleInterface(qApp);
    ASSERT_TRUE(program);
    QStringList listed;
    for (int i = 0; i < program->childCount(); ++i) {
        QAccessibleInterface *child = program->child(i);
        ASSERT_TRUE(child);
        listed.append(child->text(QAccessible::Name));
        EXPECT_EQ(program->indexOfChild(child), i);
    }
    EXPECT_EQ(listed.join(" | ").toStdString(), "Help");
    HTMLView::SetMaker(nullptr);
}

// A question answered inside its call while the device interface loads in a
// window beneath it (the engine frees its own objects in the question's loop
// meanwhile), and the window is then closed and freed there: the window stays
// until the question ends and goes with its page after. Asked in a loop of
// the asker's own and in the desktop's message box.
namespace {

struct Asker
{
    const char *name;
    bool desktop;
};

void PrintTo(const Asker &asker, std::ostream *out)
{
    *out << asker.name;
}

const Asker kAskers[] = {
    { "ItsOwnLoop", false },
    { "TheDesktopsBox", true },
};

class WindowClosedUnderAQuestion : public ::testing::TestWithParam<Asker>
{
};

} // namespace

TEST_P(WindowClosedUnderAQuestion, StaysUntilItEndsAndGoesWithItsPageAfter)
{
    HTMLViewPlugin::Install({ QStringLiteral(OV_WEB_VIEWS_FOLDER) });
    RecordingHooks hooks;
    QPointer<QWidget> window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<WebLibPage> page = WebLibPage::Make(window);
    ASSERT_TRUE(page);
    window->resize(400, 300);
    window->show();

    std::function<void()> answer;
    QEventLoop own;
    if (GetParam().desktop) {
        DesktopHooks::Install();
        answer = [] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                box->buttons().constFirst()->click();
        };
    } else {
        SystemHooks::SetMessageHandler([&](const SystemHooks::Message &) {
            own.exec();
            return 0;
        });
        answer = [&] {
            own.quit();
        };
    }
    bool loaded = false;
    bool keptInTheLoop = false;
    QObject::connect(page, &WebLibPage::TitleChanged, window, [&](const QString &title) {
        if (title != QStringLiteral("stage") || loaded)
            return;
        loaded = true;
        window->close();
        // Every deferred deletion posted so far is delivered before this.
        QTimer::singleShot(0, [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            keptInTheLoop = window && page;
            answer();
        });
    });
    // The page loads inside the question's loop; the bound of a load that never ends.
    QTimer::singleShot(0, page, [&] { page->Launch(QString(), QStringLiteral("stage")); });
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, [&] { answer(); });
    bound.start(30000);
    SystemHooks::ShowMessage({ SystemHooks::MessageIcon::Note, QStringLiteral("Asked"), {}, {}, -1 });
    bound.stop();
    ASSERT_TRUE(loaded) << "the device interface never loaded";
    EXPECT_TRUE(keptInTheLoop) << "freed under the question";
    EXPECT_TRUE(TestSupport::waitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !window && !page;
    })) << "freed once the question ended";
    WebLibPage::SetMaker(nullptr);
    HTMLView::SetMaker(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Askers, WindowClosedUnderAQuestion, ::testing::ValuesIn(kAskers),
                         TestSupport::NamedBy<&Asker::name>());

// A help view's deferred deletion held under a question, and its window then
// freed (with the view) inside the question's loop: the view is not freed a
// second time when the question ends.
TEST(HTMLViewPlugin, AViewFreedWithItsWindowWhileItsDeletionIsHeldIsNotFreedAgain)
{
    RecordingHooks hooks;
    auto *window = new QWidget;
    HTMLView *view = ShowPage(*window, QStringLiteral("<p>Sets a level.</p>"));
    ASSERT_TRUE(view);
    QPointer<QWidget> shown = view->widget();
    bool heldInTheLoop = false;
    SystemHooks::SetMessageHandler([&](const SystemHooks::Message &) {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&] {
            shown->deleteLater();
            QTimer::singleShot(0, &loop, [&] {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                heldInTheLoop = shown;
                delete window;
                loop.quit();
            });
        });
        loop.exec();
        return 0;
    });
    SystemHooks::ShowMessage({ SystemHooks::MessageIcon::Note, QStringLiteral("Asked"), {}, {}, -1 });
    EXPECT_TRUE(heldInTheLoop) << "freed under the question";
    EXPECT_FALSE(shown) << "gone with its window";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    HTMLView::SetMaker(nullptr);
}
