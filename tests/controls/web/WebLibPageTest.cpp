// The web interface page without an installed viewer (the web views missing):
// it says which page cannot be shown and names itself as a loaded page does;
// every page opens once.
#include "controls/web/WebLibPage.h"
#include "TestSupport.h"

#include <QLabel>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

TEST(WebLibPage, WithoutAViewerItSaysWhichPageCannotBeShownAndNamesItselfAfterTheRoute)
{
    const struct
    {
        bool makerGivesNothing;
        const char *address;
        const char *shown;
    } cases[] = {
        { false, "", "The device page \"stage\" for no live device cannot be shown: the program's web views are "
                     "missing. Installing the program again brings them back." },
        { true, "0", "The device page \"stage\" for no live device cannot be shown: the program's web views are "
                     "missing. Installing the program again brings them back." },
        { false, "10.0.0.5", "The device page \"stage\" for 10.0.0.5 cannot be shown: the program's web views are "
                             "missing. Installing the program again brings them back." },
    };
    for (const auto &c : cases) {
        WebLibPage::SetMaker(c.makerGivesNothing ? WebLibPage::Maker([](QWidget *) { return nullptr; })
                                                 : WebLibPage::Maker());
        const std::unique_ptr<WebLibPage> page(WebLibPage::Make(nullptr));
        ASSERT_TRUE(page);
        QSignalSpy titles(page.get(), &WebLibPage::TitleChanged);
        page->Launch(QString::fromUtf8(c.address), QStringLiteral("stage"));
        ASSERT_TRUE(TestSupport::waitForSignal(titles)) << c.address;
        EXPECT_EQ(titles.first().first().toString(), QStringLiteral("stage"));
        const auto *label = page->findChild<QLabel *>();
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), QString::fromUtf8(c.shown)) << c.address;
        // Messages go nowhere and change nothing.
        page->SendMessage(QStringLiteral("loadPath"), QStringLiteral("zones"));
        EXPECT_EQ(label->text(), QString::fromUtf8(c.shown));
    }
    WebLibPage::SetMaker(nullptr);
}

TEST(WebLibPage, OpensOnceOnItsFirstShow)
{
    const std::unique_ptr<WebLibPage> page(WebLibPage::Make(nullptr));
    QSignalSpy opening(page.get(), &WebLibPage::Opening);
    page->show();
    page->hide();
    page->show();
    EXPECT_EQ(opening.count(), 1);
}
