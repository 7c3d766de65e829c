// The Universe Patch page of the show "Gala" inside a real DMX section, live
// at the device double or offline, with the real page registered as the
// application registers it. A fixture show.cfg of six entries: a universe
// with two extra outputs (one KiNET v2), an Art-Net universe, one with
// protocol 7 and one without "channels".
#pragma once

#include "EditorFixture.h"
#include "FormInput.h"
#include "TestSupport.h"
#include "controls/SuperPopupMenu.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/drawing/Popover.h"
#include "controls/lists/SuperListBox.h"
#include "editor/config/DMXEditorPanel.h"
#include "editor/panels/EditorPanelScrollContainer.h"
#include "editor/panels/EditorPanelTable.h"
#include "editors/universes/DMXUniverseDetailsWindow.h"
#include "editors/universes/DMXUniversesEditorPanel.h"
#include "show/config/ShowConfig.h"

#include <QTest>
#include <libconfig.h++>

inline const QByteArray kUniverses = R"(dmx = {
    channelCount = 2048;
    universeCount = 6;
    universes = (
        {
            name = "Stage";
            channels = 170;
            rx_protocol = 1;
            rx_universe = 1;
            tx_protocol = 1;
            tx_universe = 5;
            tx_priority = 100;
        },
        {
            channels = 0;
            rx_protocol = 0;
            tx_protocol = 3;
            tx_offset = 0;
            tx_count = 170;
            tx_universe = 2;
            tx_port = 1;
            tx_flags = 1;
            tx_ip = "10.0.3.101";
        },
        {
            channels = 0;
            rx_protocol = 0;
            tx_protocol = 0;
        },
        {
            name = "Art";
            channels = 512;
            rx_protocol = 4;
            rx_universe = 4660;
            tx_protocol = 4;
            tx_universe = 291;
            tx_ip = "255.255.255.254";
        },
        {
            name = "Odd";
            channels = 100;
            rx_protocol = 7;
            tx_protocol = 7;
        },
        {
            name = "Open";
        }
    );
};
)";

class UniversesFixture : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        // As the application registers it at start-up.
        EditorPanelTable::Shared().Register(QStringLiteral("DMXUniversesEditorPanel"),
                                            [](const QVariant &) { return new DMXUniversesEditorPanel; });
        ASSERT_TRUE(f.start(GetParam()));
    }
    void TearDown() override { EXPECT_TRUE(f.host().waitForIdle()); }

    // The section on show.cfg, its Universe Patch page shown.
    DMXUniversesEditorPanel *open(const QByteArray &text = kUniverses)
    {
        EXPECT_TRUE(f.show.write("show.cfg", text));
        // The page the window remembers opens once the file is read.
        f.host().pages().lastDMXSection = 0;
        f.host().pages().lastDMXItem = 1;
        shell = new DMXEditorPanel;
        f.view->ShowPanel(shell, {});
        EXPECT_TRUE(TestSupport::waitFor([this] { return shell->loaded(); }));
        DMXUniversesEditorPanel *page = nullptr;
        EXPECT_TRUE(TestSupport::waitFor([&] {
            return (page = qobject_cast<DMXUniversesEditorPanel *>(shell->ScrollView()->currentPanel()))
                != nullptr;
        }));
        return page;
    }
    ShowConfig &tree() const { return *shell->config(); }
    qint64 Int(const QString &key, qint64 fallback = -99) const { return tree().GetIntValue(key, fallback); }

    void clickRow(DMXUniversesEditorPanel *page, int row)
    {
        SuperListBox *list = page->UniverseList();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->CellRect(row, 0).center());
    }
    // Double-presses the row and waits for its details popover.
    DMXUniverseDetailsWindow *edit(DMXUniversesEditorPanel *page, int row)
    {
        clickRow(page, row);
        SuperListBox *list = page->UniverseList();
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->CellRect(row, 0).center());
        EXPECT_TRUE(TestSupport::waitFor(
            [page] { return page->detailsPopover() && page->detailsPopover()->isVisible(); }));
        return page->detailsWindow();
    }
    // Escape in the focused control closes the popover.
    void escape(DMXUniversesEditorPanel *page, QWidget *focus)
    {
        QPointer<Popover> popover = page->detailsPopover();
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_TRUE(TestSupport::waitFor([&] { return popover.isNull() || !popover->isVisible(); }));
    }
    void apply()
    {
        ASSERT_TRUE(shell->ApplyButton()->isEnabled());
        QTest::mouseClick(shell->ApplyButton(), Qt::LeftButton);
    }
    // The stored show.cfg, once the queue is idle.
    QByteArray stored()
    {
        EXPECT_TRUE(f.host().waitForIdle());
        return f.show.read("show.cfg");
    }
    // The stored show.cfg as libconfig++ reads it.
    bool storedByLibconfig(libconfig::Config &cfg)
    {
        try {
            cfg.readString(stored().toStdString());
            return true;
        } catch (const libconfig::ParseException &error) {
            ADD_FAILURE() << error.getError() << " at line " << error.getLine();
            return false;
        }
    }

    EditorFixture f;
    DMXEditorPanel *shell = nullptr;
};
