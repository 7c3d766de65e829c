// The console opens the function chooser over its show and types in the call chosen.
#include "functions/ChooserFixture.h"
#include "tools/consoles/ConsoleContainer.h"
#include "tools/consoles/ConsoleInputField.h"

#include <QPushButton>
#include <QVBoxLayout>

TEST_F(ChooserFixture, TheConsoleInsertsTheChosenCall)
{
    plugins->Subscribe({});
    // The plug-in list arrives through the event loop, so the chooser is opened only once the list
    // has a state and the host is idle.
    ASSERT_TRUE(TestSupport::waitFor([this] { return plugins->listState() != 0; }));
    ASSERT_TRUE(show.host->waitForIdle());
    QWidget holder;
    auto *layout = new QVBoxLayout(&holder);
    auto *console = new ConsoleContainer;
    layout->addWidget(console);
    console->setEditorWindow(&holder);
    console->setFunctionSources([this] {
        FunctionsAddEventWindow::Sources sources;
        sources.plugins = plugins.get();
        sources.handlers = handlers.get();
        sources.host = show.host.get();
        return sources;
    });
    holder.show();
    console->OpenInsertFunctionDialog();
    // The chooser is looked for under the window given to setEditorWindow, not under the console
    // itself.
    auto *chooser = holder.findChild<FunctionsAddEventWindow *>();
    ASSERT_TRUE(chooser);
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(chooser->windowTitle(), "Insert Function Call");
    Choose(chooser->PluginList(), "Hue");
    Choose(chooser->HandlerList(), QString::fromUtf8("fade(channel, level) \u2192 Boolean"));
    chooser->AddButton()->click();
    // Each parameter becomes a __name__ placeholder, and the Dravish line wraps the call in square
    // brackets.
    EXPECT_EQ(console->DravishInputField()->text(), "[Hue.fade(__channel__, __level__);]");
    // The chooser may outlive the click for a moment, so its end is waited for.
    EXPECT_TRUE(TestSupport::waitFor([&] { return holder.findChild<FunctionsAddEventWindow *>() == nullptr; }));
}
