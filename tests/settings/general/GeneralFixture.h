// The General settings of the show "Gala" at the device double (live) or
// offline, over the test window: open the item on a topic, click rows, type
// into fields, and read what reached the device and show.cfg.
#pragma once

#include "EditorFixture.h"
#include "TestSupport.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/lists/SuperListBox.h"
#include "editor/panels/EditorPanelScrollContainer.h"
#include "settings/general/GeneralEditorPanel.h"

#include <QApplication>
#include <QJsonObject>
#include <QTest>
#include <libconfig.h++>

class GeneralFixture : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override { ASSERT_TRUE(f.start(GetParam())); }
    void TearDown() override { EXPECT_TRUE(f.host().waitForIdle()); }
    bool live() const { return f.show.live(); }

    // The item over show.cfg, on the topic the window remembers.
    GeneralEditorPanel *open(const QByteArray &text, const QString &topic = QString())
    {
        EXPECT_TRUE(f.show.write("show.cfg", text));
        f.host().UpdateShowConfig(text);
        f.host().pages().lastGeneralPanelName = topic;
        panel = new GeneralEditorPanel;
        f.view->ShowPanel(panel, {});
        EXPECT_TRUE(TestSupport::waitFor([this] { return panel->loaded(); }));
        return panel;
    }
    // Opens on the topic and gives its page.
    template<typename Page> Page *openOn(const QByteArray &text, const QString &topic)
    {
        open(text, topic);
        return pageOf<Page>();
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
        for (int row = 0; row < popup->count(); ++row)
            if (popup->RowTag(row) == tag) {
                popup->setCurrentIndex(row);
                emit popup->activated(row);
                return;
            }
        ADD_FAILURE() << "no row " << tag;
    }
    // The user replaces the field's text by typing, the field keeping the focus.
    void type(SuperTextField *field, const QString &text)
    {
        focus(field);
        field->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            QTest::keyClicks(field, text);
    }
    void focus(QWidget *widget)
    {
        f.form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f.form));
        widget->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(TestSupport::waitFor([&] { return widget->hasFocus(); }));
    }
    // The focus goes to the list beside the page.
    void leave(QWidget *widget)
    {
        ASSERT_TRUE(widget->hasFocus());
        panel->SettingListBox()->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(TestSupport::waitFor([&] { return !widget->hasFocus(); }));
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

    // The requests of a path the double received, as "dst=stcol&on=FFFFFF".
    QStringList queries(const QString &path) const
    {
        QStringList sent;
        for (const QJsonObject &entry : f.show.device.recordOf(QStringLiteral("http")))
            if (entry.value("path").toString() == path)
                sent << entry.value("target").toString().section(QLatin1Char('?'), 1);
        return sent;
    }
    // The Dravish commands received so far, once count of them came (live).
    bool commandsCame(qsizetype count)
    {
        return !live() || TestSupport::waitFor([&] { return f.commands().size() >= count; });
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
    GeneralEditorPanel *panel = nullptr;
};
