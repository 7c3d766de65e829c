// The show "Gala" live at the device double or offline, with an editor window
// stand-in that owns the window's three managers (functions, handlers,
// plug-ins), and a functions editor panel in a form.
#pragma once

#include "RecordingHooks.h"
#include "TestEditorHost.h"
#include "TestSupport.h"
#include "async/ShowFixture.h"
#include "editor/lists/ResourceListBox.h"
#include "editor/panels/EditorPanelView.h"
#include "editors/functions/FunctionChooserHook.h"
#include "editors/functions/FunctionListModel.h"
#include "editors/functions/FunctionsEditorPanel.h"
#include "show/resources/FunctionResourceManager.h"
#include "show/resources/PluginResourceManager.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <gtest/gtest.h>

class FunctionsHost : public TestEditorHost
{
public:
    FunctionsHost(Morvantis *controller, const QString &basePath)
        : TestEditorHost(controller, basePath)
        , mFunctions(this, false)
        , mHandlers(this, true)
        , mPlugins(this)
    {
    }
    FunctionResourceManager *functions() const override { return &mFunctions; }
    FunctionResourceManager *handlers() const override { return &mHandlers; }
    PluginResourceManager *plugins() const override { return &mPlugins; }

    mutable FunctionResourceManager mFunctions;
    mutable FunctionResourceManager mHandlers;
    mutable PluginResourceManager mPlugins;
};

class FunctionsFixture
{
public:
    bool start(bool live, const DeviceDoubleOptions &options = {})
    {
        FunctionChooserHook::ResetAll();
        if (!show.start(live, options))
            return false;
        form.resize(800, 600);
        view = new EditorPanelView(&form);
        view->setGeometry(0, 0, 800, 600);
        view->setMorvantis(&show.controller);
        view->setEditorWindow(show.host.get());
        form.show();
        return true;
    }
    ~FunctionsFixture() { FunctionChooserHook::ResetAll(); }

    // A ".code" file as the device keeps it.
    bool writeFunction(const QString &path, const QString &name, const QString &code, const QString &className = {},
                       const QString &language = QStringLiteral("Dravish"))
    {
        const QJsonObject file { { "class", className }, { "code", code }, { "language", language },
                                 { "name", name },       { "params", "" },  { "returns", "" } };
        return show.write(path, QJsonDocument(file).toJson());
    }

    // Opens the panel of the mode and waits for the first listing to be shown.
    FunctionsEditorPanel *open(bool eventMode, int rows)
    {
        panel = new FunctionsEditorPanel(eventMode);
        view->ShowPanel(panel, QVariant());
        if (!TestSupport::waitFor([&] { return panel->List()->RowCount() >= rows && !panel->listModel()->loading(); }))
            return nullptr;
        return panel;
    }

    int rowOf(const QString &name) const
    {
        ResourceListBox *list = panel->List();
        for (int row = 0; row < list->RowCount(); ++row)
            if (list->CellText(row, 0) == name)
                return row;
        return -1;
    }
    // The user presses the row.
    void select(const QString &name)
    {
        const int row = rowOf(name);
        ASSERT_GE(row, 0) << name.toStdString();
        panel->List()->setSelectedRow(row);
        panel->List_UserChanged();
    }

    // The Dravish commands the device double received through exe.cgi.
    QStringList commands() const
    {
        QStringList sent;
        if (!show.live())
            return sent;
        for (const QJsonObject &entry : show.device.recordOf(QStringLiteral("http")))
            if (entry.value("path").toString() == "/exe.cgi")
                sent << entry.value("command").toString();
        return sent;
    }
    // The notices travel on their own requests, after the queue's file work;
    // once they are there and every request answered, none more is coming.
    bool waitForCommands(int count = 1) const
    {
        return TestSupport::waitFor([&] { return commands().size() >= count; }) && show.answered();
    }
    bool idle() { return show.host->waitForIdle(); }

    RecordingHooks hooks;
    ShowFixtureOf<FunctionsHost> show;
    QWidget form;
    EditorPanelView *view = nullptr;
    QPointer<FunctionsEditorPanel> panel;
};
