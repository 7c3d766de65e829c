// The show "Gala" live at the device double or offline, with TestEditorHost
// as its editor window, and a form holding the window's panel view.
#pragma once

#include "RecordingHooks.h"
#include "TestEditorHost.h"
#include "async/ShowFixture.h"
#include "editor/panels/EditorPanelView.h"

#include <QJsonObject>
#include <gtest/gtest.h>

using EditorShow = ShowFixtureOf<TestEditorHost>;

class EditorFixture
{
public:
    bool start(bool live, const DeviceDoubleOptions &options = {})
    {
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
    TestEditorHost &host() { return *show.host; }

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

    RecordingHooks hooks;
    EditorShow show;
    QWidget form;
    EditorPanelView *view = nullptr;
};
