// The hardware settings of the show "Gala" at the device double (live) or
// offline, over the test window: open the container on a page, click rows,
// and read what reached the device's set.cgi and the SD card.
#pragma once

#include "EditorFixture.h"
#include "TestSupport.h"
#include "controls/SuperPopupMenu.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/lists/SuperListBox.h"
#include "editor/panels/EditorPanelScrollContainer.h"
#include "editor/panels/EditorPanelTable.h"
#include "settings/hardware/HardwareEditorPanel.h"
#include "settings/ports/PortSettingsPanel.h"
#include "show/config/ShowConfig.h"

#include <QJsonObject>
#include <QTest>
#include <libconfig.h++>

class HardwareFixture : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        // As the application registers it at start-up.
        EditorPanelTable::Shared().Register(QStringLiteral("PortSettingsPanel"),
                                            [](const QVariant &) { return new PortSettingsPanel; });
        ASSERT_TRUE(f.start(GetParam(), options()));
    }
    void TearDown() override { EXPECT_TRUE(f.host().waitForIdle()); }
    virtual DeviceDoubleOptions options() const { return {}; }
    bool live() const { return f.show.live(); }

    // The container over show.cfg, on the page the window remembers.
    HardwareEditorPanel *open(const QByteArray &text, const QString &pageName = QString())
    {
        EXPECT_TRUE(f.show.write("show.cfg", text));
        f.host().UpdateShowConfig(text);
        f.host().pages().lastHardwarePanelName = pageName;
        panel = new HardwareEditorPanel;
        f.view->ShowPanel(panel, {});
        EXPECT_TRUE(TestSupport::waitFor([this] { return panel->loaded(); }));
        return panel;
    }
    template<typename Page> Page *pageOf() const
    {
        return qobject_cast<Page *>(panel->ScrollView()->currentPanel());
    }
    template<typename Page> Page *waitForPage() const
    {
        Page *page = nullptr;
        TestSupport::waitFor([&] { return (page = pageOf<Page>()) != nullptr; });
        return page;
    }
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
    void apply()
    {
        ASSERT_TRUE(panel->ApplyButton()->isEnabled());
        QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton);
    }
    void revert()
    {
        ASSERT_TRUE(panel->RevertButton()->isEnabled());
        QTest::mouseClick(panel->RevertButton(), Qt::LeftButton);
    }

    // The set.cgi requests the double received, as "dst=lcd&backlight=127".
    QStringList settings() const
    {
        QStringList sent;
        for (const QJsonObject &entry : f.show.device.recordOf(QStringLiteral("http")))
            if (entry.value("path").toString() == "/set.cgi")
                sent << entry.value("target").toString().section(QLatin1Char('?'), 1);
        return sent;
    }
    // The next set.cgi request after those taken so far (live; empty offline).
    // A test waits for each before the next change: the device connection
    // drops a request while all its HTTP sockets are busy.
    QString nextSetting()
    {
        if (!live())
            return QString();
        if (!TestSupport::waitFor([&] { return settings().size() > mTaken; }))
            return QStringLiteral("(none)");
        return settings().at(mTaken++);
    }

    // The device heard query next (live; offline nothing is sent).
    void expectSent(const QString &query)
    {
        if (live()) {
            EXPECT_EQ(nextSetting(), query);
        }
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
    bool reloaded(int loads)
    {
        return !live() || TestSupport::waitFor([&] { return f.commands().count("LOAD CONFIG") == loads; });
    }

    EditorFixture f;
    HardwareEditorPanel *panel = nullptr;

private:
    qsizetype mTaken = 0;
};
