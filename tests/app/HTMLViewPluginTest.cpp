// The web-view plug-in: loaded at the first view, it makes each kind of view
// as a child of the window that asks; with no plug-in no view is made.
#include "TestSupport.h"
#include "app/HTMLViewPlugin.h"
#include "controls/HTMLView.h"
#include "controls/web/WebLibPage.h"

#include <QSignalSpy>
#include <QWidget>
#include <gtest/gtest.h>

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
    ASSERT_TRUE(TestSupport::waitForSignal(loaded, 1, 30000));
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
    ASSERT_TRUE(TestSupport::waitFor([&] { return !titles.isEmpty() && titles.last().at(0).toString() == "stage"; },
                                     30000));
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
