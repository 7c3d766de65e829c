// The General settings of the show "Gala" at the device double (live) or
// offline, over the test window: open the item on a topic, type into fields,
// and read what reached the device and show.cfg.
#pragma once

#include "SettingsFixture.h"
#include "controls/SuperTextField.h"
#include "settings/general/GeneralEditorPanel.h"
#include "TestSupport.h"

class GeneralFixture : public SettingsFixture<GeneralEditorPanel>
{
protected:
    QString &remembered() override { return f.host().pages().lastGeneralPanelName; }

    // Opens on the topic and gives its page.
    template<typename Page> Page *openOn(const QByteArray &text, const QString &topic)
    {
        open(text, topic);
        return pageOf<Page>();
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
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f.form, TestSupport::kProgramWaitMs));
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
};
