// Pictures of the web interface host as a user sees it, in the light and dark
// appearance: the viewer with the interface page, a native menu of a page,
// and an HTML popover (OV_SCREENSHOT_DIR keeps them). A grab of a web view
// may show no page content offscreen, so the pages' titles are checked.
#include "WebLibTestSupport.h"

#include "common/colors/Appearance.h"
#include "controls/web/HelpPopoverHelper.h"
#include "tools/webui/WebLibMenus.h"
#include "tools/webui/WebLibViewer.h"

#include <QAccessible>
#include <QWebEnginePage>
#include <QMenu>
#include <QVBoxLayout>

using namespace WebLibTest;

TEST(WebLibPictures, ViewerMenuAndPopover)
{
    // The entry page belongs to the class and not to one viewer, so it is set before the viewer is
    // made.
    WebLibViewer::SetEntryPage(QUrl());
    QWidget window;
    window.resize(1280, 800);
    auto *viewer = new WebLibViewer(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(viewer);
    window.show();
    viewer->Launch(QStringLiteral("10.0.0.5"), QStringLiteral("stage"));
    // The second argument of Launch comes back as the page's title, which shows that the page has
    // run and not merely loaded.
    ASSERT_TRUE(TestSupport::waitFor([&] { return viewer->view()->title() == "stage"; }));
    TestSupport::saveInEachAppearance(window, QStringLiteral("weblib-viewer"));

    // One entry for each look an item can have: shortcut, check mark, disabled, separator, icons,
    // a coloured name, a colour without a name, and a submenu.
    const QJsonArray description {
        QJsonObject { { "name", "Copy" }, { "shortcut", "Ctrl+C" } },
        QJsonObject { { "name", "Checked" }, { "checked", true } },
        QJsonObject { { "name", "Disabled" }, { "enabled", false } },
        QJsonObject { { "name", "-" } },
        QJsonObject { { "name", "Slow" }, { "icon", "Flash_1" } },
        QJsonObject { { "name", "Input" }, { "icon", "Menu_Input" } },
        QJsonObject { { "name", "Orange" }, { "color", "#F80" } },
        QJsonObject { { "color", "#3a8" } },
        QJsonObject { { "name", "More" }, { "submenu", QJsonArray { QJsonObject { { "name", "Deep" } } } } },
    };
    // Declared after the window, so the menu is destroyed before the window and the viewer it was
    // built with.
    std::unique_ptr<QMenu> menu(WebLibMenus::BuildMenuFromJSON(description, viewer));
    // popup() returns at once, where exec() would block and leave no chance to take the picture.
    menu->popup(viewer->mapToGlobal(QPoint(40, 40)));
    ASSERT_TRUE(TestSupport::waitFor([&] { return menu->isVisible(); }));
    TestSupport::saveInEachAppearance(*menu, QStringLiteral("weblib-menu"));
    // Every item is named for a screen reader; the swatch alone by its colour.
    QAccessibleInterface *items = QAccessible::queryAccessibleInterface(menu.get());
    ASSERT_TRUE(items);
    for (int i = 0; i < items->childCount(); ++i) {
        QAccessibleInterface *item = items->child(i);
        if (item->role() != QAccessible::Separator) {
            EXPECT_FALSE(item->text(QAccessible::Name).isEmpty()) << i;
        }
    }
    menu->close();

    // Used as a plain object here, not as a test's base. Its view is a member but becomes a child
    // of the window; being declared later, it is destroyed first and leaves the window before the
    // window deletes its children.
    BridgeFixture f;
    f.view.setParent(&window);
    f.view.setGeometry(0, 0, 1280, 800);
    // Setting a parent hides a widget, so the view has to be shown again.
    f.view.show();
    EXPECT_EQ(f.Ask("popover", { { "uuid", 1 }, { "type", 2 },
                                 { "payload", QJsonObject { { "x", 200 }, { "y", 100 },
                                                            { "content", "<p>Cue <b>12</b> <a href='https://example.com'>more</a></p>" } } } }),
              "");
    HelpPopoverHelper *helper = HelpPopoverHelper::Current();
    ASSERT_TRUE(helper && helper->popover());
    QWebEnginePage *page = helper->HTMLView()->page();
    // The popover's page is loaded from a data address. Waiting for that scheme avoids a picture
    // taken before the content was set.
    ASSERT_TRUE(TestSupport::waitFor([&] { return page->url().scheme() == "data"; }));
    TestSupport::saveInEachAppearance(*helper->popover(), QStringLiteral("weblib-popover"));
    // No TearDown runs for this test, so the shared helper is closed by hand.
    helper->close();
}

// The cue contents editor with a cue and a preset, a range selected.
TEST(WebLibPictures, CueContentsEditor)
{
    WebLibViewer::SetEntryPage(QUrl());
    QWidget window;
    window.resize(1280, 800);
    auto *viewer = new WebLibViewer(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(viewer);
    window.show();
    viewer->Launch(QString(), QStringLiteral("cue-editor"));
    QWebEnginePage *page = viewer->view()->page();
    // The editor is made by the page's own script, and a message sent earlier could find nobody to
    // take it. The double negation turns the result into a plain boolean, also while CueEditor is
    // undefined.
    ASSERT_TRUE(TestSupport::waitFor([&] { return Evaluate(page, "!!(window.CueEditor && CueEditor.current)").toBool(); }));
    QByteArray levels(2048, '\0');
    // One bit for each of the 2048 levels: 2048 / 8 = 256 bytes.
    QByteArray mask(256, '\0');
    // The first 300 levels get a varied pattern: level 7 is 7 * 37 = 259, less 256, so 3. The rest
    // are zero.
    for (int c = 0; c < 2048; ++c)
        levels[c] = char(c < 300 ? (c * 37) % 256 : 0);
    // Covers the first 320 levels, with half of every fifth byte left out, so the picture has
    // gaps. Byte 38 stands for levels 304 to 311, which are in the mask but at zero.
    for (int b = 0; b < 40; ++b)
        mask[b] = char(b % 5 == 4 ? 0x0F : 0xFF);
    QByteArray zone(2048, '\0');
    for (int b = 2; b < 6; ++b)
        zone[b] = char(0xFF);
    // The same levels are shown as a cue and then as a preset; the type and the zone mask are what
    // differ.
    for (const bool preset : { false, true }) {
        // JSON has no type for raw bytes, so the arrays travel as base64 text.
        QJsonObject cue { { "levels", QString::fromLatin1(levels.toBase64()) },
                          { "mask", QString::fromLatin1(mask.toBase64()) },
                          { "type", preset ? "2" : "0" },
                          { "effects", "FX 1 chase 4\nFX 2 pulse" } };
        if (preset)
            cue.insert("zoneMask", QString::fromLatin1(zone.toBase64()));
        viewer->SendMessage("editCueData", cue);
        ASSERT_TRUE(TestSupport::waitFor([&] { return Evaluate(page, "CueEditor.current.kind()").toString() == (preset ? "preset" : "cue"); }));
        // The trailing 0 gives the script a simple result to hand back. The grid takes the focus
        // so that the selection is pictured as in use.
        Evaluate(page, "CueEditor.current.selectRange(20, 59); document.querySelector('.cue-grid').focus(); 0");
        TestSupport::saveInEachAppearance(window, preset ? QStringLiteral("weblib-preset-editor") : QStringLiteral("weblib-cue-editor"), [&] {
            const QString look = Appearance::IsDark() ? "dark" : "light";
            // The page changes its look some time after the application does, so its body class is
            // awaited first.
            ASSERT_TRUE(TestSupport::waitFor([&] { return Evaluate(page, "document.body.className").toString() == look; }));
            // A canvas keeps the pixels it has when styles change, so it must be drawn again in
            // the new colours.
            Evaluate(page, "CueEditor.current.draw(); 0");
            // A few frames of the page: the canvas's drawing reaches the view.
            Evaluate(page, "window.framed = 0; (function f() { if (++window.framed < 4) requestAnimationFrame(f); })(); 0");
            // The counter goes to 1 at once and reaches 4 three animation frames later. It
            // restarts at 0 for each appearance, so an old count cannot end the wait.
            ASSERT_TRUE(TestSupport::waitFor([&] { return Evaluate(page, "window.framed").toInt() >= 4; }));
        });
    }
    // A duration without levels or mask is enough to turn the same editor into its "stream" kind.
    viewer->SendMessage("editCueData", QJsonObject { { "streamDuration", 3338 } });
    ASSERT_TRUE(TestSupport::waitFor([&] { return Evaluate(page, "CueEditor.current.kind()").toString() == "stream"; }));
    TestSupport::saveInEachAppearance(window, QStringLiteral("weblib-stream-cue"), [&] {
        const QString look = Appearance::IsDark() ? "dark" : "light";
        ASSERT_TRUE(TestSupport::waitFor([&] { return Evaluate(page, "document.body.className").toString() == look; }));
        Evaluate(page, "window.framed = 0; (function f() { if (++window.framed < 4) requestAnimationFrame(f); })(); 0");
        ASSERT_TRUE(TestSupport::waitFor([&] { return Evaluate(page, "window.framed").toInt() >= 4; }));
    });
}
