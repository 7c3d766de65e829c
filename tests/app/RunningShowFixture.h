// The running show "Demo" of a controller at the device double (its card
// needs no password), open in its editor window as the navigator opens it,
// with the editor's panels registered as the start-up registers them.
#pragma once

#include "AppTestSupport.h"
#include "DeviceDouble.h"
#include "smoke/SmokeShow.h"

#include "app/EditorPanels.h"
#include "controls/TabBarAccessible.h"
#include "controls/sourcelist/SourceList.h"
#include "controls/sourcelist/SourceListItem.h"
#include "device/controller/Morvantis.h"
#include "editor/panels/EditorPanelTable.h"
#include "editor/window/EditorWindow.h"

#include <QPointer>
#include <QStringList>
#include <memory>

inline void RegisterPanelsAsTheStartUpDoes()
{
    static bool registered = false;
    if (!registered) {
        registered = true;
        RegisterEditorPanels(EditorPanelTable::Shared());
    }
    TabBarAccessible::Install();
}

// The sidebar's item at the end of the path of names chosen, and the
// window idle after it.
inline bool SelectPage(EditorWindow *window, const QStringList &names)
{
    SourceListItem::Ptr node = window->sourceList()->Root();
    for (const QString &name : names) {
        SourceListItem::Ptr next;
        // A stack's item comes once the show's folders are listed.
        TestSupport::waitFor([&] {
            for (const SourceListItem::Ptr &child : node->Children)
                if (child->Name == name)
                    next = child;
            return next != nullptr;
        });
        if (!next)
            return false;
        if (node != window->sourceList()->Root() && !node->Section)
            window->sourceList()->ExpandItem(node);
        node = next;
    }
    return window->sourceList()->SelectItem(node)
           && TestSupport::waitFor([window] { return window->asyncIdle(); });
}

class RunningShowFixture : public AppFixture
{
protected:
    void open(DeviceDoubleOptions options = {})
    {
        RegisterPanelsAsTheStartUpDoes();
        options.user.clear();
        ASSERT_TRUE(device.start(options));
        ASSERT_TRUE(SmokeShow::WriteShow(device.sdCardFolder() + QStringLiteral("/shows/Demo")));
        controller = std::make_shared<Morvantis>();
        controller->deviceName->setValue(QStringLiteral("Rack 1"));
        controller->ipAddress->setValue(device.address());
        controller->onlineState = Device::kStateOnline;
        controller->setActiveShowPath(QStringLiteral("shows/Demo"));
        app->InvokeEditorWindow(controller, QStringLiteral("shows/Demo/"));
        ASSERT_TRUE(waitForWindows(1));
        window = qobject_cast<EditorWindow *>(app->mEditorWindowList[0].editorWindow);
        ASSERT_TRUE(window);
        ASSERT_TRUE(window->isActive()) << "the running show reads live";
    }

    void TearDown() override
    {
        if (window)
            window->close();
        if (controller)
            controller->Dispose();
        AppFixture::TearDown();
    }

    // Ends after the window and the controller.
    DeviceDouble device;
    std::shared_ptr<Morvantis> controller;
    QPointer<EditorWindow> window;
};
