// Pictures of the node panes and the restore dialog to look at, light and
// dark, saved where TestSupport::screenshotFolder says; each must be made.
#include "NodePaneFixture.h"
#include "TestSupport.h"
#include "controls/drawing/BlinkClock.h"
#include "navigator/inspectors/node/NodeFileInspector.h"
#include "navigator/inspectors/node/NodeOverviewInspector.h"
#include "navigator/inspectors/node/NodeSettingsInspector.h"
#include "navigator/inspectors/node/RestoreNodeBackupWindow.h"

#include <QApplication>

using namespace NodePaneTest;

namespace {

class NodePaneScreenshots : public NodeOnDouble
{
};

} // namespace

TEST_F(NodePaneScreenshots, Screenshots)
{
    const QString folder = TestSupport::screenshotFolder();
    // In manual mode the blink clock moves only when it is stepped, so an LED cannot change phase
    // between one picture and the next.
    BlinkClock::instance().setManual(true);
    for (const int count : { 2, 6 }) {
        // Meet replaces mNode with a new node on each pass. A failed assertion inside it only
        // returns from Meet, so this macro is needed to end the test before mNode is used.
        ASSERT_NO_FATAL_FAILURE(Meet(count));
        // Six chosen values and ten zeros give a list of sixteen, enough for the six-module pass
        // as well as the two-module one.
        mNode->moduleLED->setValue(
            QVariant::fromValue(QList<quint8>({ 0x04, 0x01, 0x10, 0x0C, 0, 0 }) + QList<quint8>(10, 0)));
        mNode->modules.at(0)->name->setValue(QStringLiteral("Truss Left with a long name"));
        // One picture of each IP configuration.
        mNode->dhcp->setValue(qint64(count == 2 ? 1 : 0));
        NodeOverviewInspector overview;
        NodeSettingsInspector settings;
        NodeFileInspector file;
        for (InspectorPane *pane : std::initializer_list<InspectorPane *> { &overview, &settings, &file }) {
            pane->setInspectorHost(&mHost);
            mNode->AddValueListener(dynamic_cast<ValueDelegate *>(pane));
            pane->InitializeInspector(mNode.get());
        }
        overview.LEDTimer(0);
        RestoreNodeBackupWindow restore;
        // The lambda runs once for each appearance with the same four widgets. The file name is
        // built from name, module count and look, so the two-module overview is saved as
        // node-overview-2- followed by the look.
        TestSupport::inEachAppearance([&](const QString &look) {
            const QString suffix = QStringLiteral("-%1-%2.png").arg(count).arg(look);
            for (const auto &[widget, name] : { std::pair<QWidget *, const char *>(&overview, "overview"),
                                                std::pair<QWidget *, const char *>(&settings, "settings"),
                                                std::pair<QWidget *, const char *>(&file, "file"),
                                                std::pair<QWidget *, const char *>(&restore, "restore") }) {
                widget->show();
                // Showing only queues the layout and paint work, which has to run before the
                // widget is saved.
                QCoreApplication::processEvents();
                TestSupport::saveScreenshot(*widget,
                                            folder + QStringLiteral("/node-") + QLatin1String(name) + suffix);
            }
        });
        // The panes end with this pass, while mNode is held by the fixture. They must stop
        // listening first, or the node would keep pointers to destroyed panes.
        for (InspectorPane *pane : std::initializer_list<InspectorPane *> { &overview, &settings, &file })
            mNode->RemoveValueListener(dynamic_cast<ValueDelegate *>(pane));
    }
}
