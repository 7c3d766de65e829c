// A SETTINGS item over the show.cfg of an offline show folder, shown in a
// window's panel view as the editor window shows it, for the settings
// benchmarks: the file written, the window's configuration loaded, the page
// to open remembered, and a row pressed as the mouse does.
#pragma once

#include "WidgetApplication.h"

#include "BenchPeers.h"
#include "TestEditorHost.h"
#include "controls/lists/SuperListBox.h"
#include "device/controller/Morvantis.h"
#include "editor/panels/EditorPanelView.h"

#include <QCoreApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <functional>
#include <memory>

template<typename Item, typename Device = Morvantis> struct OfflineSettingsItem
{
    // remember writes the page to open into the window's memory.
    OfflineSettingsItem(const QByteArray &text, const std::function<void(EditorPages &)> &remember,
                        QSize size = QSize(800, 600))
    {
        QFile file(folder.filePath(QStringLiteral("show.cfg")));
        ok = file.open(QIODevice::WriteOnly) && file.write(text) > 0;
        file.close();
        device.isRealDevice = false;
        device.localFile = folder.path();
        host = std::make_unique<TestEditorHost>(&device, folder.path() + QLatin1Char('/'));
        host->UpdateShowConfig(text);
        if (remember)
            remember(host->pages());
        window.resize(size);
        view = new EditorPanelView(&window);
        view->setGeometry(QRect(QPoint(0, 0), size));
        view->setMorvantis(&device);
        view->setEditorWindow(host.get());
        window.show();
        panel = new Item;
        view->ShowPanel(panel, {});
        ok = ok && BenchPeers::waitFor([&] { return panel->loaded(); }, 30000);
    }
    ~OfflineSettingsItem()
    {
        view->ShowPanel(nullptr, {});
        // The store the closing panel started ends before its host goes (a
        // store left waiting holds itself and is leaked).
        host->waitForIdle();
    }
    void press(int row)
    {
        SuperListBox *list = panel->SettingListBox();
        BenchWidgets::ClickAt(list->viewport(), list->CellRect(row, 0).center());
    }

    QTemporaryDir folder;
    Device device;
    std::unique_ptr<TestEditorHost> host;
    QWidget window;
    EditorPanelView *view = nullptr;
    Item *panel = nullptr;
    bool ok = false;
};
