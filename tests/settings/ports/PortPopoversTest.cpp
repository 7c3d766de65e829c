// The function popovers against a recording delegate: which kinds report
// "DATA_CHANGED" on opening, Escape closing each with one "WINDOW_CLOSED",
// a popover without a delegate, and the DMX function's clean-up of the keys.
#include "TestSupport.h"
#include "controls/SuperPopupMenu.h"
#include "controls/drawing/Popover.h"
#include "editor/EditorHost.h"
#include "settings/ports/PortFunctionOptionsWindow.h"
#include "show/config/ShowConfig.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Keeps the names it is told in order of arrival, so a test can count how often one came. It also
// expects each message to carry no value: the name alone tells the receiver what happened.
class Recorder : public SuperDelegate
{
public:
    void Notify(const QVariant &, const QString &name, const QVariant &value) override
    {
        EXPECT_FALSE(value.isValid());
        messages << name;
    }
    QStringList messages;
};

} // namespace

// Each row gets a fresh config and recorder, so the counts start from zero. "DATA_CHANGED" is
// counted before the window is attached or shown, which pins it to Make() itself.
TEST(PortPopovers, OpeningReportsPerKindAndEscapeClosesWithOneMessage)
{
    const struct
    {
        // Type -1 stands in the table next to 10 and 23 because it opens the DMX window too.
        qint64 type;
        const char *kind;
        int dataChanged;
    } table[] = {
        { 10, "DMXOptionsWindow", 1 },  { 23, "DMXOptionsWindow", 1 },  { -1, "DMXOptionsWindow", 1 },
        { 24, "MIDIOptionsWindow", 1 }, { 22, "SerialOptionsWindow", 1 }, { 20, "IOOptionsWindow", 0 },
        { 21, "RelayOptionsWindow", 0 },
    };
    QWidget anchor;
    anchor.resize(200, 100);
    anchor.show();
    for (const auto &row : table) {
        ShowConfig config;
        ASSERT_TRUE(config.AddDataToConfig("dmx = { universeCount = 2; ports = ( { } ); };"));
        Recorder recorder;
        PortFunctionOptionsWindow *window =
            PortFunctionOptionsWindow::Make(row.type, &config, QStringLiteral("dmx,ports,0,"), nullptr, &recorder);
        ASSERT_NE(window, nullptr) << row.type;
        EXPECT_EQ(QString::fromLatin1(window->metaObject()->className()), row.kind);
        EXPECT_EQ(recorder.messages.count("DATA_CHANGED"), row.dataChanged) << row.type;
        auto *popover = new Popover(&anchor);
        popover->setContent(window);
        window->Attach(popover);
        popover->ShowAt(&anchor, Popover::Bottom);
        // The key goes to the popover and not to its content, so the window has to learn of the
        // closing through the popover it was attached to.
        QTest::keyClick(popover, Qt::Key_Escape);
        EXPECT_FALSE(popover->isVisible());
        EXPECT_EQ(recorder.messages.count("WINDOW_CLOSED"), 1) << row.type;
        // Runs deletions that were only posted, while the config and recorder the window was given
        // pointers to still exist. Both are locals of this loop body and die right after it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Types 0 and 40 have no function window. Make() has to return null for them without touching
    // the config, which is null here as well.
    EXPECT_EQ(PortFunctionOptionsWindow::Make(0, nullptr, QString(), nullptr, nullptr), nullptr);
    EXPECT_EQ(PortFunctionOptionsWindow::Make(40, nullptr, QString(), nullptr, nullptr), nullptr);
}

TEST(PortPopovers, TheDMXFunctionCleansUpTheKeysOfTheOthers)
{
    const struct
    {
        qint64 function;
        const char *before;
        // Keys that must be readable afterwards, and keys that must be missing. Function 1 lists a
        // universe that its record lacks, so there the key has to be created.
        QList<const char *> kept, gone;
    } table[] = {
        { 2, "universe = 0; speed = 3;", { "universe", "speed" }, {} },
        { 1, "", { "universe" }, {} },
        { 30, "universe = 2; speed = 1; portID = 3; hubID = 4;", { "hubID" }, { "universe", "speed", "portID" } },
        { 23, "universe = 2; speed = 1; portID = 3; hubID = 4;", { "portID" }, { "universe", "speed", "hubID" } },
        { 0, "direction = 30; universe = 2; hubID = 4;", { "universe", "hubID" }, {} },
    };
    for (const auto &row : table) {
        ShowConfig config;
        ASSERT_TRUE(config.AddDataToConfig(QByteArray("dmx = { universeCount = 2; ports = ( { type = 30; ")
                                           + row.before + " } ); };"));
        // No delegate: it edits all the same.
        std::unique_ptr<PortFunctionOptionsWindow> window(
            PortFunctionOptionsWindow::Make(30, &config, QStringLiteral("dmx,ports,0,"), nullptr, nullptr));
        auto *dmx = qobject_cast<DMXOptionsWindow *>(window.get());
        ASSERT_NE(dmx, nullptr);
        SuperPopupMenu *menu = dmx->DirectionMenu();
        // Imitates a user's pick: the popup opens and closes, the index is set, and activated is
        // emitted by hand, since Qt's combo boxes send that signal for a user's choice and not for
        // setCurrentIndex().
        for (int i = 0; i < menu->count(); ++i)
            if (menu->RowTag(i) == row.function && row.function != menu->itemIndex()) {
                menu->showPopup();
                menu->hidePopup();
                menu->setCurrentIndex(i);
                emit menu->activated(i);
            }
        // -9 is the fallback for a missing key and occurs nowhere in the table, so reading -9 back
        // means that the key is absent.
        EXPECT_EQ(config.GetIntValue("dmx,ports,0,direction", -9), row.function);
        for (const char *key : row.kept)
            EXPECT_NE(config.GetIntValue(QStringLiteral("dmx,ports,0,") + key, -9), -9) << row.function << key;
        for (const char *key : row.gone)
            EXPECT_EQ(config.GetIntValue(QStringLiteral("dmx,ports,0,") + key, -9), -9) << row.function << key;
        if (row.function == 1) {
            EXPECT_EQ(config.GetIntValue("dmx,ports,0,universe", -9), 1) << "a DMX function starts on universe 1";
        }
    }
}
