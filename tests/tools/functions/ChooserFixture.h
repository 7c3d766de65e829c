// An offline show "Gala" with two plug-ins (Hue with the instance lamp1, the
// global service Timer), one existing handler Hue.onLevel, its managers, the
// built-in modules of tests/data, and preferences of this process's own.
#pragma once

#include "ShowFixture.h"
#include "common/files/PreferencesModule.h"
#include "controls/lists/SuperListBox.h"
#include "show/resources/FunctionResourceManager.h"
#include "show/resources/PluginResourceManager.h"
#include "tools/functions/FunctionsAddEventWindow.h"

#include <QJsonObject>
#include <QList>
#include <gtest/gtest.h>
#include <memory>

// Writes a small show, opens a FunctionsAddEventWindow over it and records what the window hands
// back. SetUp fills the show first and makes the two managers afterwards; a test then calls Open,
// selects rows with Choose and reads TreeRows, HandlerRows and raised. The window's three
// callbacks append to the same list, which keeps their order across kinds.
class ChooserFixture : public ::testing::Test
{
protected:
    // One callback from the window, with event holding the callback's name. AddText brings no
    // description, so that field stays empty there.
    struct Raised
    {
        QString event;
        QJsonObject description;
        QString text; // the target, or the example text
    };

    void SetUp() override
    {
        PreferencesModule::Initialize(QStringLiteral("OstrandVavaziTest"));
        PreferencesModule::Preferences()->Load();
        // The preferences are shared by the whole process. Emptying them after Load drops both
        // what was read and what an earlier test stored, so no size, bar position or open row
        // carries over.
        PreferencesModule::Preferences()->mPreferences = QJsonObject();
        ASSERT_TRUE(show.start(false));
        // The exports stand out of alphabetical order on purpose of the checks: zoom, fade, alpha
        // must be listed as alpha, fade, zoom.
        ASSERT_TRUE(show.write("plugins/Hue/meta.json", R"({"class":"Hue",
            "exports":[{"name":"zoom","params":"level"},{"name":"fade","params":"channel, level","returns":"Boolean",
                        "help":[{"text":"Fades."},{"example":"Hue.fade(1, 50);","text":"Half."}]},
                       {"name":"alpha"}],
            "handlers":[{"name":"onLevel","params":"level"},{"name":"ONSTART","default":"// go"}],
            "instanceExports":[{"name":"setLevel","params":"value"}],
            "instanceHandlers":[{"name":"onLevel"}]})"));
        ASSERT_TRUE(show.write("plugins/Hue.conf", R"({"instances":{"lamp1":{"address":"10.0.0.1"}}})"));
        ASSERT_TRUE(show.write("plugins/Timer/meta.json",
                               R"({"class":"Timer","service":true,"exports":[{"name":"after","params":"ms"}]})"));
        // Class and name differ in letter case from the plug-in's Hue and onLevel, so the in-use
        // mark is found only by a comparison that ignores case.
        ASSERT_TRUE(show.write("handlers/Hue.onLevel.code",
                               R"({"class":"hue","name":"ONLEVEL","code":"","params":"level","returns":""})"));
        plugins = std::make_unique<PluginResourceManager>(show.host.get());
        handlers = std::make_unique<FunctionResourceManager>(show.host.get(), true);
    }

    void TearDown() override
    {
        // The window goes first; the host then finishes its pending work while the managers still
        // exist.
        window.reset();
        EXPECT_TRUE(show.host->waitForIdle());
    }

    // Opens the chooser over a listed show (or, listed false, one never listed).
    FunctionsAddEventWindow &Open(bool eventMode, bool listed = true)
    {
        if (listed) {
            plugins->Subscribe({});
            handlers->Subscribe({});
            // Both list states must leave 0 and the host must fall idle before the window is
            // built, so that it opens over complete lists.
            EXPECT_TRUE(TestSupport::waitFor([this] { return plugins->listState() != 0 && handlers->listState() != 0; }));
            EXPECT_TRUE(show.host->waitForIdle());
        }
        FunctionsAddEventWindow::Sources sources;
        sources.plugins = plugins.get();
        sources.handlers = handlers.get();
        sources.host = show.host.get();
        sources.resourcesFolder = TestSupport::dataPath(QStringLiteral("functions/resources"));
        // The new window is built before the assignment destroys an earlier one. A reference from
        // a previous Open is dead after this line.
        window = std::make_unique<FunctionsAddEventWindow>(nullptr, sources, eventMode);
        window->AddEventHandler = [this](FunctionsAddEventWindow *, const QJsonObject &d, const QString &t) {
            raised.append({ QStringLiteral("AddEventHandler"), d, t });
        };
        window->AddFunction = [this](FunctionsAddEventWindow *, const QJsonObject &d, const QString &t) {
            raised.append({ QStringLiteral("AddFunction"), d, t });
        };
        window->AddText = [this](FunctionsAddEventWindow *, const QString &text) {
            raised.append({ QStringLiteral("AddText"), {}, text });
        };
        window->show();
        return *window;
    }

    // The left list's row texts, indented by depth.
    QStringList TreeRows() const
    {
        QStringList rows;
        auto *list = window->PluginList();
        // Two spaces for each level: lamp1 at depth 1 under Hue reads "  lamp1".
        for (int row = 0; row < list->RowCount(); ++row)
            rows << QString(list->RowDepth(row) * 2, QLatin1Char(' ')) + list->CellText(row, 0);
        return rows;
    }
    QStringList HandlerRows() const
    {
        QStringList rows;
        auto *list = window->HandlerList();
        for (int row = 0; row < list->RowCount(); ++row)
            rows << list->CellText(row, 0);
        return rows;
    }
    // Selects a row as the user does (a user change follows).
    static void Choose(SuperListBox *list, const QString &text)
    {
        // The search takes the bare cell text, without the indent that TreeRows adds.
        const int row = list->FindRowByName(text, 0);
        // A failed ASSERT leaves only this function; the calling test goes on with the old
        // selection.
        ASSERT_GE(row, 0) << text.toStdString();
        // The flag is up only around this one call, so other selection changes do not count as the
        // user's.
        list->forceUserChanged = true;
        list->setSelectedRow(row);
        list->forceUserChanged = false;
    }
    static QString Expanded()
    {
        // Names of the open rows between bars, such as "|Built-In|Strings|", or an empty string
        // when nothing is stored.
        return PreferencesModule::Preferences()->StringValue(QStringLiteral("ExpandedFunctionsList"), QString());
    }

    // Members are destroyed in reverse order, so the window goes before the managers, and the
    // managers before the show whose host they point to.
    ShowFixture show;
    std::unique_ptr<PluginResourceManager> plugins;
    std::unique_ptr<FunctionResourceManager> handlers;
    std::unique_ptr<FunctionsAddEventWindow> window;
    QList<Raised> raised;
};
