// What the tests of the list editors of numbered records (groups, timers,
// macros, both kinds of list) ask of the editor: whether every row has arrived, a column's texts,
// a click on a row, typing into a field, a question answered, and the device
// hearing its reload; the fixture of their behaviour tests and the one of
// their pictures.
#pragma once

#include "EditorFixture.h"
#include "TestFont.h"
#include "TestSupport.h"
#include "controls/buttons/ModifierKeyDetector.h"
#include "controls/deviceviews/StatusWheel.h"
#include "editor/lists/MVResourceListBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QSize>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <type_traits>

namespace NumberedRecordListSupport {

// The listing and the lazy loads have all answered.
inline bool Loaded(EditorFixture &f, MVResourceListBox *list, const QWidget *loadIndicator)
{
    return TestSupport::waitFor([&f, list, loadIndicator] {
        if (loadIndicator->isVisible() || !f.host().waitForIdle(0))
            return false;
        for (int row = 0; row < list->RowCount(); ++row)
            if (list->rowData(row)->dirty)
                return false;
        return true;
    });
}

inline QStringList Cells(MVResourceListBox *list, int column)
{
    QStringList texts;
    for (int row = 0; row < list->RowCount(); ++row)
        texts << list->CellText(row, column);
    return texts;
}

// A click on the row's name cell, as the user selects it: is the row selected?
inline bool Click(MVResourceListBox *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->CellRect(row, 2).center());
    return list->selectedRow() == row;
}

// The row clicked, then the loop runs until the window's queue is idle.
inline bool Select(EditorFixture &f, MVResourceListBox *list, int row)
{
    return Click(list, row) && f.host().waitForIdle();
}

// The field's text replaced by typing.
inline void Type(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

// The next question is answered with button; its text, once asked.
inline QString AnswerNextQuestion(EditorFixture &f, int button, const std::function<void()> &ask)
{
    f.hooks.answerNextMessages({ button });
    const int before = f.hooks.messages.size();
    ask();
    if (!TestSupport::waitFor([&] { return f.hooks.messages.size() > before; }))
        return QStringLiteral("<no question>");
    return f.hooks.messages.last().text;
}

// The device heard command n times (offline, where nothing is heard: the
// window's queue is idle).
inline bool Heard(EditorFixture &f, const QString &command, int n)
{
    if (!f.show.live())
        return f.host().waitForIdle();
    return TestSupport::waitFor([&] { return f.commands().filter(command).size() >= n; });
}

// The editor Panel in the test window, live at the device double (its SD card
// Apache's WebDAV folder) when the parameter is true (a Param of more fields:
// its `live`), else offline; the Option key reads as held while optionHeld is.
template<class Panel, class Param = bool> class EditorTest : public ::testing::TestWithParam<Param>
{
protected:
    // reload: the command the device hears after each store ("LOAD GROUPS").
    explicit EditorTest(const char *reload)
        : mReload(QLatin1String(reload))
    { }
    void SetUp() override { ModifierKeyDetector::instance().setQuery([this] { return optionHeld; }); }
    void TearDown() override
    {
        ModifierKeyDetector::instance().setQuery(nullptr);
        if (started) {
            EXPECT_TRUE(f.host().waitForIdle());
        }
    }
    bool live() const
    {
        if constexpr (std::is_same_v<Param, bool>)
            return this->GetParam();
        else
            return this->GetParam().live;
    }

    // A new panel shown, its list loaded.
    void show()
    {
        panel = new Panel;
        f.view->ShowPanel(panel, {});
        ASSERT_TRUE(loaded());
    }
    bool loaded() { return Loaded(f, list(), panel->LoadIndicator()); }
    MVResourceListBox *list() const { return panel->ObjectList(); }
    QStringList cells(int column) const { return Cells(list(), column); }
    void select(int row) { ASSERT_TRUE(Select(f, list(), row)); }
    void type(QLineEdit *field, const QString &text) { Type(field, text); }
    void apply() { QTest::mouseClick(panel->ApplyButton(), Qt::LeftButton); }
    // Read once every request is answered: a reload that should not come is
    // sent at the end of the queue's work, after the queue is idle.
    QStringList reloads() const
    {
        EXPECT_TRUE(f.show.answered());
        return f.commands().filter(mReload);
    }
    // The reloads heard so far, for a case that holds sockets of its own: no
    // request then waits for nothing, so answered() cannot be waited for.
    QStringList reloadsHeardSoFar() const { return f.commands().filter(mReload); }
    // Runs the loop until the device heard n reloads (offline: until the queue is idle).
    bool heardReloads(int n) { return Heard(f, mReload, n); }
    // The next question is answered with button, and its text returned.
    QString answerNextQuestion(int button, const std::function<void()> &ask)
    {
        return AnswerNextQuestion(f, button, ask);
    }
    // The device's messages reach the panel from here on.
    void connectWebSocket()
    {
        f.show.controller.model = 0x2042;
        f.show.controller.serial = QStringLiteral("30001");
        f.show.controller.WebSocketEstablish();
        ASSERT_TRUE(TestSupport::waitFor([&] { return f.show.controller.isWebSocketConnected(); }));
    }

    EditorFixture f;
    Panel *panel = nullptr;
    bool started = false;
    bool optionHeld = false;

private:
    QString mReload;
};

// The editor Panel offline in a form of the given size, for pictures a person
// looks at, light and dark.
template<class Panel> class PicturesTest : public ::testing::Test
{
protected:
    // prefix: the pictures' names begin with it ("groups").
    PicturesTest(const char *prefix, QSize size)
        : mPrefix(QLatin1String(prefix))
        , mSize(size)
    { }
    void SetUp() override
    {
        TestFont::Install();
        ASSERT_TRUE(f.start(false));
        f.form.resize(mSize);
        f.view->setGeometry(QRect(QPoint(), mSize));
    }
    void TearDown() override { EXPECT_TRUE(f.host().waitForIdle()); }

    // A new panel shown, its rows listed and loaded.
    void show(int rows)
    {
        panel = new Panel;
        f.view->ShowPanel(panel, {});
        ASSERT_TRUE(TestSupport::waitFor([&] { return list()->RowCount() == rows; })) << list()->RowCount();
        ASSERT_TRUE(Loaded(f, list(), panel->LoadIndicator()));
    }
    MVResourceListBox *list() const { return panel->ObjectList(); }
    // The row selected and shown, its layouts settled.
    void select(int row)
    {
        ASSERT_TRUE(Select(f, list(), row));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
    // The form as it looks, light and dark: "<prefix>-<name>-light.png" and "...-dark.png".
    void picture(const QString &name) { TestSupport::saveInEachAppearance(f.form, mPrefix + u'-' + name); }

    EditorFixture f;
    Panel *panel = nullptr;

private:
    QString mPrefix;
    QSize mSize;
};

} // namespace NumberedRecordListSupport
