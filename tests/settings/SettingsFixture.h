// A settings item over show.cfg of the show "Gala" at the device double (live)
// or offline, over the test window: open the item on a remembered page, click
// rows, pick menu rows, Apply and Revert, and read the stored file.
#pragma once

#include "EditorFixture.h"
#include "TestSupport.h"
#include "controls/SuperPopupMenu.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/lists/SuperListBox.h"
#include "editor/panels/EditorPanelScrollContainer.h"
#include "show/config/ShowConfig.h"

#include <QJsonObject>
#include <QTest>
#include <libconfig.h++>

template<typename Container> class SettingsFixture : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override { ASSERT_TRUE(f.start(GetParam(), options())); }
    void TearDown() override { EXPECT_TRUE(f.host().waitForIdle()); }
    virtual DeviceDoubleOptions options() const { return {}; }
    // Where the window remembers the item's page.
    virtual QString &remembered() = 0;
    bool live() const { return f.show.live(); }

    // The item over show.cfg, on the page the window remembers.
    Container *open(const QByteArray &text, const QString &pageName = QString())
    {
        EXPECT_TRUE(f.show.write("show.cfg", text));
        f.host().UpdateShowConfig(text);
        remembered() = pageName;
        panel = new Container;
        f.view->ShowPanel(panel, {});
        EXPECT_TRUE(TestSupport::waitFor([this] { return panel->loaded(); }));
        return panel;
    }
    template<typename Page> Page *pageOf() const
    {
        return qobject_cast<Page *>(panel->ScrollView()->currentPanel());
    }
    void close() { f.view->ShowPanel(nullptr, {}); }
    void click(int row)
    {
        SuperListBox *list = panel->SettingListBox();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->CellRect(row, 0).center());
    }
    // The user picks the row of tag in the menu.
    static void choose(SuperPopupMenu *popup, qint64 tag)
    {
        popup->showPopup();
        popup->hidePopup();
        for (int row = 0; row < popup->count(); ++row)
            if (popup->RowTag(row) == tag) {
                popup->setCurrentIndex(row);
                emit popup->activated(row);
                return;
            }
        ADD_FAILURE() << "no row " << tag;
    }
    bool canApply() const { return panel->ApplyButton()->isEnabled(); }
    void apply()
    {
        ASSERT_TRUE(canApply());
        QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    }
    void revert()
    {
        ASSERT_TRUE(panel->RevertButton()->isEnabled());
        QTest::mouseClick(panel->RevertButton(), Qt::LeftButton);
    }

    // The stored show.cfg as libconfig++ reads it, once the queue is idle.
    bool stored(libconfig::Config &cfg)
    {
        if (!f.host().waitForIdle())
            return false;
        try {
            cfg.readString(f.show.read("show.cfg").toStdString());
        } catch (const libconfig::ConfigException &error) {
            ADD_FAILURE() << error.what();
            return false;
        }
        return true;
    }
    // The requests of a path the double received, as "dst=lcd&backlight=127".
    QStringList queries(const QString &path) const
    {
        QStringList sent;
        for (const QJsonObject &entry : f.show.device.recordOf(QStringLiteral("http")))
            if (entry.value("path").toString() == path)
                sent << entry.value("target").toString().section(QLatin1Char('?'), 1);
        return sent;
    }
    bool reloaded(int loads)
    {
        return !live() || TestSupport::waitFor([&] { return f.commands().count("LOAD CONFIG") == loads; });
    }

    EditorFixture f;
    Container *panel = nullptr;
};
