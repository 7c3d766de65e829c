// Native menus from a page's JSON: the tree, marks, swatches and icons as the
// user sees them, what a chosen item reports, a dismissed menu, and a
// description that cannot be built; and the message dialogs' buttons and icons.
#include "WebLibTestSupport.h"

#include "common/colors/ColorExtensions.h"
#include "controls/drawing/Pictures.h"
#include "tools/webui/WebLibMenus.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>

using namespace WebLibTest;

namespace {

// The tests find these entries by position as well as by name: entry 3 is the one with a submenu,
// entry 5 has both a colour and an icon, entry 7 is the empty object. A new entry anywhere but at
// the end shifts those indexes, and even there it changes the expected count of eight.
QJsonArray Description()
{
    return QJsonArray {
        QJsonObject { { "name", "Copy" }, { "tag", "copy-tag" }, { "shortcut", "Ctrl+C" } },
        QJsonObject { { "name", "-" } },
        QJsonObject { { "name", "Checked" }, { "checked", true }, { "enabled", false } },
        QJsonObject { { "name", "More" },
                      { "enabled", false },
                      { "submenu", QJsonArray { QJsonObject { { "name", "Deep" }, { "tag", 0 } } } } },
        QJsonObject { { "color", "#F80" } },
        QJsonObject { { "name", "Flash" }, { "color", "ff8800" }, { "icon", "flash_3" } },
        QJsonObject { { "name", "Object" }, { "tag", "{\"cue\": 1}" } },
        QJsonObject {},
    };
}

// Chooses the item with that text in the menu that pops up next (a submenu's
// item too), or dismisses the menu for an empty text.
void ChooseNext(const QString &text)
{
    // The zero timer only fires once an event loop runs, so the caller can go on to open the menu
    // first. The text is captured by value because the caller's string may be gone by then.
    QTimer::singleShot(0, [text] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // A failed ASSERT here leaves the lambda only; the test that queued it goes on.
        ASSERT_TRUE(menu) << "no menu popped up";
        // The list grows while it is walked, hence the index loop: iterators would not survive the
        // append. For "Deep", the first pass adds the submenu of "More" and the second finds the
        // item in it.
        QList<QMenu *> menus { menu };
        for (int i = 0; i < menus.size(); ++i)
            for (QAction *action : menus.at(i)->actions()) {
                // An item with a submenu is searched, not triggered, so "More" itself cannot be
                // chosen. "Deep" is triggered directly, which is why the disabled "More" above it
                // does not stop it.
                if (action->menu())
                    menus << action->menu();
                else if (!text.isEmpty() && action->text() == text)
                    action->trigger();
            }
        // Triggering an action from code does not hide the popup, so it is closed after a choice
        // too. For an empty text this close is the whole dismissal.
        menu->close();
    });
}

// GoogleTest makes a new fixture object for each test, so nothing recorded carries over between
// tests; rows within one test clear the records themselves.
class Menus : public ::testing::Test, public BridgeFixture
{ };

} // namespace

TEST_F(Menus, TheTreeCarriesTextsMarksSwatchesAndIcons)
{
    // Owned here, so the menu is deleted before the fixture's view that it was built with.
    std::unique_ptr<QMenu> menu(WebLibMenus::BuildMenuFromJSON(Description(), &view));
    EXPECT_EQ(menu->title(), "Menu");
    const QList<QAction *> items = menu->actions();
    // Fatal on a wrong count, since the indexing below would run past the end.
    ASSERT_EQ(items.size(), 8);
    EXPECT_EQ(items[0]->text(), "Copy");
    EXPECT_EQ(items[0]->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_TRUE(items[2]->isChecked());
    EXPECT_FALSE(items[2]->isEnabled());
    ASSERT_TRUE(items[3]->menu());
    EXPECT_EQ(items[3]->text(), "More");
    EXPECT_FALSE(items[3]->isEnabled());
    EXPECT_EQ(items[3]->menu()->actions().value(0)->text(), "Deep");
    // A swatch alone is named by its colour; with a known icon the icon wins.
    EXPECT_EQ(items[4]->text(), "#F80");
    EXPECT_FALSE(items[4]->icon().isNull());
    ASSERT_FALSE(items[5]->icon().isNull());
    // Images of different formats can compare as unequal whatever they show. Converting both to
    // one format makes the inequality speak for the pixels.
    EXPECT_NE(items[5]->icon().pixmap(16).toImage().convertToFormat(QImage::Format_ARGB32),
              WebLibMenus::Swatch(QStringLiteral("ff8800"), 1.0).toImage().convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(items[7]->text(), "");
    // The lookup ignores case and answers with the icon's own spelling; a name it does not know
    // gives an empty string.
    EXPECT_EQ(WebLibMenus::KnownIcon(QStringLiteral("flash_3")), "Flash_3");
    EXPECT_EQ(WebLibMenus::KnownIcon(QStringLiteral("MENU_live")), "Menu_Live");
    EXPECT_EQ(WebLibMenus::KnownIcon(QStringLiteral("Flash_16")), "");
    for (const char *still : { "Menu_Input", "Menu_Output", "Menu_Live", "Menu_Defaults" })
        EXPECT_TRUE(Pictures::Exists(QString::fromLatin1(still))) << still;
}

TEST_F(Menus, ASwatchIsTheDiamondInTheWebColourAndBlackForABadOne)
{
    const struct
    {
        const char *color;
        QColor inside;
    } cases[] = {
        { "#F80", ColorExtensions::WebColor(QStringLiteral("FF8800")) },
        { "ff8800", ColorExtensions::WebColor(QStringLiteral("FF8800")) },
        { "12345", QColor(Qt::black) },
        { "zz", QColor(Qt::black) },
    };
    for (const auto &row : cases) {
        // At scale 2.0 the image is 32 pixels a side, so (16, 16) lies in the middle of the
        // diamond and (1, 1) in a corner that stays clear.
        const QImage swatch = WebLibMenus::Swatch(QString::fromLatin1(row.color), 2.0).toImage();
        EXPECT_EQ(swatch.size(), QSize(32, 32)) << row.color;
        EXPECT_EQ(swatch.pixelColor(16, 16), row.inside) << row.color;
        EXPECT_EQ(swatch.pixelColor(1, 1).alpha(), 0) << row.color; // outside the diamond
    }
    // Three digits are short for six, each doubled: F80 becomes FF8800.
    EXPECT_EQ(WebLibMenus::Swatch(QStringLiteral("F80"), 1.0).toImage(),
              WebLibMenus::Swatch(QStringLiteral("FF8800"), 1.0).toImage());
}

TEST_F(Menus, AChosenItemReportsItsTagOrItsNameAndADismissedMenuSaysSo)
{
    const struct
    {
        const char *choose;
        // What the request itself returns: the tag as plain text, or the name if there is no tag.
        // The number 0 counts as a tag and gives "0".
        const char *answer;
        // The call the page receives. An object tag is parsed and written again, so "{"cue": 1}"
        // loses its space here but keeps it in the answer.
        const char *reply;
    } cases[] = {
        { "Copy", "copy-tag", "handleContextMenuSelection [\"copy-tag\"]" },
        { "Deep", "0", "handleContextMenuSelection [\"0\"]" },
        { "Flash", "Flash", "handleContextMenuSelection [\"Flash\"]" },
        // A tag that is a JSON object reaches the page as one.
        { "Object", "{\"cue\": 1}", "handleContextMenuSelection [{\"cue\":1}]" },
        { "", "", "handleContextMenuCancelled" },
    };
    for (const auto &row : cases) {
        replies.clear();
        // Queued before the request, which answers only when the menu has closed.
        ChooseNext(QString::fromLatin1(row.choose));
        EXPECT_EQ(Ask("popupMenu", { { "x", 10 }, { "y", 20 }, { "menu", Description() } }), row.answer);
        EXPECT_EQ(replies, QStringList { row.reply });
    }
    replies.clear();
    ChooseNext(QString());
    // An empty list counts as a dismissed menu and is reported as cancelled, unlike a description
    // that cannot be built, which sends the page no reply.
    EXPECT_EQ(Ask("popupMenu", { { "menu", QJsonArray() } }), "");
    EXPECT_EQ(replies, QStringList { "handleContextMenuCancelled" });
}

TEST_F(Menus, ADescriptionThatCannotBeBuiltIsLoggedAndAnswersNothing)
{
    // In turn: a submenu that is text, an entry that is a number, and an object where the list of
    // items belongs. No choice is queued, as no menu should open.
    for (const QJsonValue &menu : { QJsonValue(QJsonArray { QJsonObject { { "name", "A" }, { "submenu", "text" } } }),
                                    QJsonValue(QJsonArray { 5 }), QJsonValue(QJsonObject { { "name", "A" } }) }) {
        log.lines.clear();
        EXPECT_EQ(Ask("popupMenu", { { "menu", menu } }), "");
        EXPECT_EQ(log.lines, QStringList { "An error occurred in WebLibViewer.DisplayPopupMenu" });
    }
    // The replies are not cleared in the loop, so this covers all three descriptions.
    EXPECT_TRUE(replies.isEmpty());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(Menus, ADialogHasOneToThreeButtonsAndAnswersThePressedCaptionWithTheUuid)
{
    const struct
    {
        QJsonValue type;
        QJsonObject payload;
        // Index into the buttons. The row with -1 picks none of them and still reports "OK".
        int press;
        SystemHooks::MessageIcon icon;
        // A caption key that is present adds a button even when its text is empty: an empty
        // cancelButton with altButton "Later" gives three buttons, and press 2 is "Later".
        QStringList buttons;
        // Index of the cancel button: 1 when the payload has a cancelButton, even an empty one,
        // else -1.
        int cancel;
        const char *reply;
    } cases[] = {
        { QJsonValue(), {}, 0, SystemHooks::MessageIcon::None, { "OK" }, -1, "handleDialogResult [\"u\",\"OK\"]" },
        { 1, { { "message", "Delete?" }, { "actionButton", "Delete" }, { "cancelButton", "Don't" } }, 1,
          SystemHooks::MessageIcon::Caution, { "Delete", "Don't" }, 1, "handleDialogResult [\"u\",\"Don't\"]" },
        { 2, { { "cancelButton", "" }, { "altButton", "Later" } }, 2, SystemHooks::MessageIcon::Note,
          { "OK", "", "Later" }, 1, "handleDialogResult [\"u\",\"Later\"]" },
        { 3, { { "cancelButton", "" } }, 1, SystemHooks::MessageIcon::Question, { "OK", "" }, 1,
          "handleDialogResult [\"u\",\"\"]" },
        { 4, {}, -1, SystemHooks::MessageIcon::Stop, { "OK" }, -1, "handleDialogResult [\"u\",\"OK\"]" },
        { 5, {}, 0, SystemHooks::MessageIcon::None, { "OK" }, -1, "handleDialogResult [\"u\",\"OK\"]" },
    };
    for (const auto &row : cases) {
        replies.clear();
        hooks.messages.clear();
        hooks.answerNextMessages({ row.press });
        QJsonObject data { { "uuid", "u" }, { "payload", row.payload } };
        // A default QJsonValue is null, so the first row sends no type at all, not a null one.
        if (!row.type.isUndefined() && !row.type.isNull())
            data.insert(QStringLiteral("type"), row.type);
        EXPECT_EQ(Ask("displayDialog", data), "");
        ASSERT_EQ(hooks.messages.size(), 1);
        EXPECT_EQ(hooks.messages.at(0).icon, row.icon) << row.reply;
        EXPECT_EQ(hooks.messages.at(0).buttons, row.buttons) << row.reply;
        EXPECT_EQ(hooks.messages.at(0).cancelButton, row.cancel) << row.reply;
        EXPECT_EQ(replies, QStringList { row.reply });
    }
    // Without a uuid the first argument is empty.
    replies.clear();
    EXPECT_EQ(Ask("displayDialog", { { "payload", QJsonObject { { "message", "Hi" }, { "explanation", "There" } } } }), "");
    // The last row's message is still in the list, so the newest is read from the end.
    EXPECT_EQ(hooks.messages.last().text, "Hi");
    EXPECT_EQ(hooks.messages.last().explanation, "There");
    EXPECT_EQ(replies, QStringList { "handleDialogResult [\"\",\"OK\"]" });
}
