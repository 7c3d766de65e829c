// The hardware settings of the show "Gala" at the device double (live) or
// offline, over the test window: open the container on a page, click rows,
// and read what reached the device's set.cgi and the SD card.
#pragma once

#include "SettingsFixture.h"
#include "editor/panels/EditorPanelTable.h"
#include "settings/hardware/HardwareEditorPanel.h"
#include "settings/ports/PortSettingsPanel.h"


class HardwareFixture : public SettingsFixture<HardwareEditorPanel>
{
protected:
    void SetUp() override
    {
        // As the application registers it at start-up.
        EditorPanelTable::Shared().Register(QStringLiteral("PortSettingsPanel"),
                                            [](const QVariant &) { return new PortSettingsPanel; });
        ASSERT_NO_FATAL_FAILURE(SettingsFixture::SetUp());
    }
    QString &remembered() override { return f.host().pages().lastHardwarePanelName; }

    template<typename Page> Page *waitForPage() const
    {
        Page *page = nullptr;
        TestSupport::waitFor([&] { return (page = pageOf<Page>()) != nullptr; });
        return page;
    }

    // The set.cgi requests the double received.
    QStringList settings() const { return queries(QStringLiteral("/set.cgi")); }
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

private:
    qsizetype mTaken = 0;
};
