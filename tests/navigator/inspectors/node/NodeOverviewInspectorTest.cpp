// The node's Overview tab against the node double: the module buttons for the
// module counts and IDs the node reports, the status block by firmware and
// connection, the module LEDs, the lines and the actions.
#include "navigator/inspectors/node/NodeOverviewInspector.h"
#include "NodePaneFixture.h"
#include "PaintCounter.h"
#include "ScopedEnvironment.h"
#include "TestSupport.h"
#include "common/colors/ColorExtensions.h"
#include "common/files/FileExtensions.h"
#include "common/text/StringConversions.h"
#include "controls/CaptionLabel.h"
#include "controls/buttons/ModifierKeyDetector.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/containers/CollapseGroup.h"
#include "controls/deviceviews/LEDIndicator.h"
#include "controls/drawing/BlinkClock.h"
#include "controls/drawing/IndicatorCore.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace NodePaneTest;

namespace {

// The pane is held by pointer so that a case can destroy it, to check what it leaves behind or to
// start with a new one. It has to be taken off the node's listeners before it or the node goes.
class NodeOverview : public NodeOnDouble
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(NodeOnDouble::SetUp());
        // The Last Edited line compares the editor's version with this one, so the versions in
        // that test are chosen around 6.0.0b2.
        QCoreApplication::setApplicationVersion(QStringLiteral("6.0.0b2"));
        // In manual mode the blink phase moves only when a test moves it, so LED colours do not
        // depend on timing.
        BlinkClock::instance().setManual(true);
    }
    void TearDown() override
    {
        // The node would otherwise keep a pointer to a destroyed pane. Either pointer can be null
        // here, as when a case has already reset the pane.
        if (mPane && mNode)
            mNode->RemoveValueListener(mPane.get());
        mPane.reset();
    }

    // The pane as the host shows it: listening to the node, then initialised.
    NodeOverviewInspector &Show()
    {
        // Later calls keep the pane and only initialise it again, so references to it stay valid.
        // A case that wants a new pane resets mPane first.
        if (!mPane) {
            mPane = std::make_unique<NodeOverviewInspector>();
            mPane->setInspectorHost(&mHost);
        }
        mNode->AddValueListener(mPane.get());
        mPane->InitializeInspector(mNode.get());
        return *mPane;
    }

    bool rowShown() const { return !mPane->ModuleGroup()->isCollapsed(); }

    std::unique_ptr<NodeOverviewInspector> mPane;
};

// Describes each button as "module index:label", or as "hidden". isVisibleTo() asks whether the
// button would show if the group did, so it works for a pane that was never shown and for a
// collapsed group.
QStringList Labels(NodeOverviewInspector &pane)
{
    QStringList labels;
    for (int b = 0; b < NodeOverviewInspector::kModuleButtons; ++b) {
        NodeOverviewInspector::ModuleButton *button = pane.moduleButton(b);
        labels.append(button->isVisibleTo(pane.ModuleGroup())
                          ? QStringLiteral("%1:%2").arg(button->moduleIndex).arg(button->label())
                          : QStringLiteral("hidden"));
    }
    return labels;
}

} // namespace

TEST_F(NodeOverview, ModuleButtonsFollowTheModuleCount)
{
    // Two modules take the middle buttons: button 0 is hidden, and buttons 1 and 2 carry modules 0
    // and 1. With other counts the modules start at button 0 and spare buttons stay visible with
    // no label. Six modules fill the four buttons and leave two for the caption, hence "+2" with E
    // and F.
    const struct
    {
        int count;
        QStringList labels;
        bool row;
        QString more;
    } cases[] = {
        { 0, { "0:", "1:", "2:", "3:" }, false, QString() },
        { 1, { "0:Module A", "1:", "2:", "3:" }, true, QString() },
        { 2, { "hidden", "0:Module A", "1:Module B", "hidden" }, true, QString() },
        { 3, { "0:Module A", "1:Module B", "2:Module C", "3:" }, true, QString() },
        { 4, { "0:Module A", "1:Module B", "2:Module C", "3:Module D" }, true, QString() },
        { 6, { "0:Module A", "1:Module B", "2:Module C", "3:Module D" }, true, "+2  E: Module E, F: Module F" },
    };
    // One pane, initialised again for each node, as the host reuses it.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.count);
        ASSERT_NO_FATAL_FAILURE(Meet(c.count));
        NodeOverviewInspector &pane = Show();
        EXPECT_EQ(Labels(pane), c.labels);
        EXPECT_EQ(rowShown(), c.row);
        EXPECT_EQ(pane.MoreModulesCaption()->isVisibleTo(pane.ModuleGroup()), !c.more.isEmpty());
        if (!c.more.isEmpty()) {
            EXPECT_EQ(pane.MoreModulesCaption()->text(), c.more);
        }
        // buttonOffset() skips the hidden button, so with two modules the first module is looked
        // up on button 1.
        if (c.count > 0) {
            // The double's modules are DMX outputs (ID 10) fed by one sACN universe.
            NodeOverviewInspector::ModuleButton *first = pane.moduleButton(pane.buttonOffset());
            EXPECT_EQ(first->moduleType(), 23);
            EXPECT_EQ(first->fn, 2);
            EXPECT_TRUE(first->fnArrow);
            EXPECT_EQ(first->summary(), mNode->modules.at(0)->GetEndpointSummary());
        }
        // Meet() brings in another node on the next turn, and TearDown() unregisters the pane only
        // from the node it finds then.
        mNode->RemoveValueListener(mPane.get());
    }
}

TEST_F(NodeOverview, PressingAModuleButtonOpensThatModule)
{
    ASSERT_NO_FATAL_FAILURE(Meet(2));
    NodeOverviewInspector &pane = Show();
    pane.show();
    // The buttons' positions are compared next, and the layout has placed them only once the
    // window is shown.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane, TestSupport::kProgramWaitMs));
    // The middle buttons, where they stand in a row of four.
    EXPECT_EQ(pane.moduleButton(1)->x(), pane.moduleButton(0)->x() + pane.moduleButton(0)->width() + 12);
    // Buttons 1 and 2 hold modules 0 and 1, so the host must be given 0 and 1, the module indexes
    // and not the button numbers.
    QTest::mouseClick(pane.moduleButton(1), Qt::LeftButton);
    QTest::mouseClick(pane.moduleButton(2), Qt::LeftButton);
    EXPECT_EQ(mHost.ports, QList<qint64>({ 0, 1 }));

    // A renamed module relabels the button that shows it.
    mNode->modules.at(1)->name->setValue(QStringLiteral("Truss"));
    // Brings the new name to the node's listeners. The pane is not initialised again, so the label
    // can change only through this notification.
    ValueController::UpdateAllValues(mNode.get(), false, 0);
    EXPECT_EQ(pane.moduleButton(2)->label(), QStringLiteral("Truss"));
}

// Readers meet each module as a push button named for its slot, whose Press
// opens that module as a click does.
TEST_F(NodeOverview, ModuleButtonsArePushButtonsForReaders)
{
    ASSERT_NO_FATAL_FAILURE(Meet(2));
    NodeOverviewInspector &pane = Show();
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane, TestSupport::kProgramWaitMs));
    // Module 0 sits on button 1, whose expected name is 'A' + 1 - 1, "Module A"; button 2 gives
    // "Module B". The letter follows the slot.
    for (const int i : { 1, 2 }) {
        // Qt keeps the interface it returns, so the test does not delete it.
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(pane.moduleButton(i));
        ASSERT_NE(reader, nullptr) << i;
        EXPECT_EQ(reader->role(), QAccessible::Button) << i;
        // The row's first button is the slot before the first module.
        EXPECT_EQ(reader->text(QAccessible::Name), QStringLiteral("Module ") + QChar(u'A' + i - 1)) << i;
        QAccessibleActionInterface *actions = reader->actionInterface();
        ASSERT_NE(actions, nullptr) << i;
        // Checked first because doAction() with a name the button does not offer could pass
        // without doing anything.
        ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction())) << i;
        actions->doAction(QAccessibleActionInterface::pressAction());
    }
    EXPECT_EQ(mHost.ports, QList<qint64>({ 0, 1 }));
}

TEST_F(NodeOverview, ModuleIDsGiveThePortType)
{
    // 255: no module; 240 and an unlisted ID: unknown modules.
    ASSERT_NO_FATAL_FAILURE(Meet(3, { QStringLiteral("module_ids=255,240,77") }));
    // ID 255 and type 255 are different things: the ID for an empty slot gives type 0, while type
    // 255 is what the two unknown IDs give.
    NodeOverviewInspector &pane = Show();
    EXPECT_EQ(pane.moduleButton(0)->moduleType(), 0);
    EXPECT_EQ(pane.moduleButton(1)->moduleType(), 255);
    EXPECT_EQ(pane.moduleButton(2)->moduleType(), 255);
}

TEST_F(NodeOverview, AnInputModuleWithoutEndpointsHasNoArrow)
{
    ASSERT_NO_FATAL_FAILURE(Meet(1));
    NodeModule &module = *mNode->modules.at(0);
    // The double's modules start as outputs, so the function is switched before the pane reads it.
    module.fn->setValue(qint64(NodeModule::FunctionDMXInput));
    NodeOverviewInspector &pane = Show();
    EXPECT_TRUE(pane.moduleButton(0)->fnArrow); // it still has its endpoint
    mNode->DoDeleteEndpointFromModule(0, 0);
    // Reads the module again into the same pane, so the reference taken above still holds.
    Show();
    EXPECT_FALSE(pane.moduleButton(0)->fnArrow);
}

TEST_F(NodeOverview, StatusFollowsFirmwareAndConnection)
{
    // An empty picture means that the status LED is shown; otherwise the icon takes its place. The
    // two are never visible together.
    const struct
    {
        const char *firmware;
        QString status;
        QString picture;
        bool actions;
    } cases[] = {
        { "2.1.0", "Connected", QString(), true },
        { "1.9.0", "Firmware Requires Update", "Bullet_Warning", false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.firmware);
        ASSERT_NO_FATAL_FAILURE(Meet(2, { QStringLiteral("firmware=") + QLatin1String(c.firmware) }));
        NodeOverviewInspector &pane = Show();
        EXPECT_EQ(pane.DeviceStatusCaption()->text(), c.status);
        EXPECT_EQ(pane.DeviceStatusLED()->isVisibleTo(&pane), c.picture.isEmpty());
        EXPECT_EQ(pane.DisconnectedIcon()->isVisibleTo(&pane), !c.picture.isEmpty());
        EXPECT_EQ(pane.disconnectedPicture(), c.picture);
        EXPECT_EQ(pane.ManageIdentifyButton()->isEnabled(), c.actions);
        EXPECT_EQ(pane.ManageRestartButton()->isEnabled(), c.actions);
        // Updating stays possible when the firmware is too old, since that is the way out of this
        // state.
        EXPECT_TRUE(pane.ManageUpdateFirmwareButton()->isEnabled());
        // A node that needs newer firmware still shows its modules.
        EXPECT_TRUE(rowShown());
        EXPECT_EQ(pane.FirmwareCaption()->text(), QLatin1String(c.firmware));
        mNode->RemoveValueListener(mPane.get());
    }

    // Then a node never seen: the off bullet, nothing to do, no module row.
    mNode = std::make_shared<Node>();
    // The pane is the one that showed the last node, so its module row and its enabled update
    // button have to be taken back, not merely left unset.
    NodeOverviewInspector &pane = Show();
    EXPECT_EQ(pane.DeviceStatusCaption()->text(), QStringLiteral("Not Connected (Never)"));
    EXPECT_EQ(pane.disconnectedPicture(), QStringLiteral("Bullet_Off"));
    EXPECT_FALSE(pane.ManageIdentifyButton()->isEnabled());
    EXPECT_FALSE(pane.ManageRestartButton()->isEnabled());
    EXPECT_FALSE(pane.ManageUpdateFirmwareButton()->isEnabled());
    EXPECT_FALSE(rowShown());
}

TEST_F(NodeOverview, ModelAndLastEditedLines)
{
    ASSERT_NO_FATAL_FAILURE(Meet(1));
    // The revision letter counts up from A: the 2 in 0x0200 gives C, and the F in 0x0F00, 15,
    // gives P. 0x3410 has other digits set and matches no known model.
    const struct
    {
        qint64 model;
        QString line;
    } models[] = {
        { 0x0200, "QB-410 (Rev. C)" },
        { 0x0000, "QB-410 (Rev. A)" },
        { 0x0F00, "QB-410 (Rev. P)" },
        { 0x3410, "Unknown" },
    };
    for (const auto &m : models) {
        // The model is a plain member and not a value with listeners, so each one needs another
        // Show() to reach the caption.
        mNode->model = m.model;
        EXPECT_EQ(Show().ModelCaption()->text(), m.line) << m.model;
    }
    NodeOverviewInspector &pane = *mPane;
    EXPECT_EQ(pane.SerialCaption()->text(), QString::number(NodeDouble::kSerial));
    EXPECT_EQ(pane.MACCaption()->text(), QStringLiteral("00:1D:C1:10:20:30"));
    EXPECT_EQ(pane.AddressCaption()->text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(pane.PowerCaption()->text(), mNode->powerType->value().toString());

    const QColor orange = ColorExtensions::ToneColor(ColorExtensions::Tone::Warning);
    // With 0 seconds there was no edit, so even version 7.0.0 raises no notice. The newer case
    // stands between two others, so the last one also proves that the colour and the tooltip are
    // cleared again.
    const struct
    {
        quint32 seconds;
        const char *version;
        bool newer;
    } edits[] = {
        { 0, "7.0.0", false },
        { 1700000000, "6.0.0", true }, // a release orders above its betas
        { 1700000000, "6.0.0b2", false },
    };
    for (const auto &e : edits) {
        SCOPED_TRACE(e.version);
        mNode->editorSeconds->setValue(e.seconds);
        mNode->editorVersion->setValue(StringConversions::VersionStringToUInt32(QLatin1String(e.version)));
        Show();
        const QString text = pane.LastEditedCaption()->text();
        if (e.seconds == 0) {
            EXPECT_EQ(text, QStringLiteral("-"));
        } else {
            // Only the ending is compared, because the date before it depends on the local time
            // zone.
            EXPECT_TRUE(text.endsWith(QStringLiteral(" (using Vavazi v") + QLatin1String(e.version) + ')')) << qPrintable(text);
        }
        // Comparing the two truth values checks both directions: orange for a newer editor and any
        // other colour otherwise.
        EXPECT_EQ(pane.LastEditedCaption()->palette().color(QPalette::WindowText) == orange, e.newer);
        // Coloured when the values came, the notice follows a flip of the appearance after.
        if (e.newer) {
            pane.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane, TestSupport::kProgramWaitMs));
            TestSupport::inEachAppearance([&](const QString &look) {
                EXPECT_GE(TestSupport::shownContrast(pane.LastEditedCaption()), 4.5) << qPrintable(look);
            });
        }
        EXPECT_EQ(pane.LastEditedCaption()->toolTip().isEmpty(), !e.newer);
    }
    // The last row has a real time, so its text must carry the separator between date and time.
    EXPECT_EQ(pane.LastEditedCaption()->text().contains(QStringLiteral(" @ ")), true);
}

TEST_F(NodeOverview, ModuleLEDsStepOnTheBlinkClockAndStopWithThePane)
{
    ASSERT_NO_FATAL_FAILURE(Meet(4));
    // Others may be registered on the shared clock, so the test compares with this count and not
    // with zero.
    const int before = BlinkClock::instance().listenerCount();
    NodeOverviewInspector &pane = Show();
    // The second call is deliberate: initialising again must not register the pane twice.
    Show();
    // One registration however often the pane is initialised.
    EXPECT_EQ(BlinkClock::instance().listenerCount(), before + 1);

    // Module A red steady, B green flashing fast, C undefined, D off.
    mNode->moduleLED->setValue(QVariant::fromValue(QList<quint8>({ 0x01, 0x0C, 0xFF, 0x00 }) + QList<quint8>(12, 0)));
    ValueController::UpdateAllValues(mNode.get(), false, 0);
    QColor onB, offB, onC, offC, onA, offA;
    quint8 flash = 0;
    IndicatorCore::GetLEDInfoFromPCBValue(0x01, onA, offA, flash);
    IndicatorCore::GetLEDInfoFromPCBValue(0x0C, onB, offB, flash);
    // Each call overwrites flash, so B's pattern is saved before C is looked up.
    const quint8 flashB = flash;
    IndicatorCore::GetLEDInfoFromPCBValue(0xFF, onC, offC, flash);
    QList<QColor> seenB;
    for (int phase = 0; phase < BlinkClock::kPhases; ++phase) {
        BlinkClock::instance().setPhase(phase);
        BlinkClock::instance().Step();
        // Called directly with the phase, so the colours read below belong to it whatever Step()
        // has done.
        pane.LEDTimer(phase);
        // A and C hold their lit colour in every phase; only B may change.
        EXPECT_EQ(pane.moduleButton(0)->ledColor(), onA);
        EXPECT_EQ(pane.moduleButton(2)->ledColor(), onC);
        EXPECT_EQ(pane.moduleButton(1)->ledColor(), IndicatorCore::GetLEDFlashState(flashB, phase) ? onB : offB);
        seenB.append(pane.moduleButton(1)->ledColor());
    }
    // The comparison above would also hold if B never changed, so both colours must have been seen
    // within one cycle.
    EXPECT_TRUE(seenB.contains(onB) && seenB.contains(offB));

    mNode->RemoveValueListener(mPane.get());
    // Destroying the pane has to end its registration on the clock, or the clock would go on
    // calling an object that is gone. The node lets go of it first for the same reason.
    mPane.reset();
    EXPECT_EQ(BlinkClock::instance().listenerCount(), before);
}

TEST_F(NodeOverview, ActionsReachTheHostAndTheNode)
{
    ASSERT_NO_FATAL_FAILURE(Meet(2));
    NodeOverviewInspector &pane = Show();
    QTest::mouseClick(pane.ManageIdentifyButton(), Qt::LeftButton);
    QTest::mouseClick(pane.ManageUpdateFirmwareButton(), Qt::LeftButton);
    EXPECT_EQ(mHost.identified, QList<Device *>({ mNode.get() }));
    EXPECT_EQ(mHost.updated, QList<Device *>({ mNode.get() }));
    // An edit made elsewhere reaches the host's buttons through the pane.
    EXPECT_EQ(mNode->touchedDelegate(), &pane);
    mNode->deviceName->setUserValue(true, QStringLiteral("Front"));
    mNode->deviceName->UpdateValue();
    // The state is 1 while the node has an edit that is not applied, and goes back to 0 when the
    // edit is cancelled.
    EXPECT_EQ(mHost.lastState(), 1);
    mNode->InspectorCancel();
    EXPECT_EQ(mHost.lastState(), 0);

    // Without a newer shipped firmware the firmware line offers nothing.
    QTest::mouseClick(pane.FirmwareCaption(), Qt::LeftButton);
    // The one entry is from the update button pressed earlier; the click on the caption added
    // none.
    EXPECT_EQ(mHost.updated.size(), 1);

    // Option held: the restart button asks for the factory reset.
    bool option = false;
    ModifierKeyDetector &keys = ModifierKeyDetector::instance();
    // The detector is a singleton and now holds a reference to the local variable. The query is
    // cleared at the end of the test, since a later Tick() would otherwise read a variable that no
    // longer exists.
    keys.setQuery([&] { return option; });
    option = true;
    // Changing the variable does nothing by itself; the detector reads it on a tick, and the
    // button's text follows.
    keys.Tick();
    EXPECT_EQ(pane.ManageRestartButton()->text(), QStringLiteral("Reset to Factory Defaults…"));
    const int from = Heard();
    // One answer for each of the two questions below, the reset and then the reboot. With answer 1
    // both commands are sent.
    mHooks.answerNextMessages({ 1, 1 });
    QTest::mouseClick(pane.ManageRestartButton(), Qt::LeftButton);
    option = false;
    keys.Tick();
    EXPECT_EQ(pane.ManageRestartButton()->text(), QStringLiteral("Reboot…"));
    QTest::mouseClick(pane.ManageRestartButton(), Qt::LeftButton);
    ASSERT_EQ(mHooks.messages.size(), 2);
    EXPECT_EQ(mHooks.messages.at(0).text, QStringLiteral("Do you want to reset this Quelbox to Factory Defaults?"));
    EXPECT_EQ(mHooks.messages.at(1).text, QStringLiteral("Do you want to reboot this Quelbox?"));
    EXPECT_EQ(CodesSince(from), QStringList({ "FD", "RB" }));
    keys.setQuery({});
}

TEST_F(NodeOverview, FirmwareLineOffersTheShippedFirmware)
{
    // A resources folder that carries node firmware 2.2.0 (pictures borrowed).
    QTemporaryDir resources;
    ASSERT_TRUE(resources.isValid());
    ASSERT_TRUE(QDir(resources.path()).mkdir(QStringLiteral("Firmware")));
    // The file stays empty, so the version 2.2.0 can come only from its name.
    QFile firmware(resources.filePath(QStringLiteral("Firmware/node2.2.0.q2f")));
    ASSERT_TRUE(firmware.open(QIODevice::WriteOnly));
    firmware.close();
    // Reads the real resources folder from the environment, so it must come before the variable is
    // pointed at the temporary one.
    ASSERT_TRUE(QFile::link(QString::fromLocal8Bit(qgetenv("OV_RESOURCES")) + QStringLiteral("/pictures"),
                            resources.filePath(QStringLiteral("pictures"))));
    // Declared after the folder and so undone before the folder is deleted.
    const ScopedEnvironmentVariable resourcesHere("OV_RESOURCES", resources.path().toLocal8Bit());
    // Stops the test if the folder was already looked up and kept from an earlier use. The
    // canonical path is compared because a temporary folder may lie behind a symbolic link.
    ASSERT_EQ(FileExtensions::GetResourcesFolder(), QFileInfo(resources.path()).canonicalFilePath())
        << "the resources folder was looked up before this test could move it";

    const QColor orange = ColorExtensions::ToneColor(ColorExtensions::Tone::Warning);
    for (const char *version : { "2.1.0", "2.2.0" }) {
        SCOPED_TRACE(version);
        // Each version gets a new pane, so no colour or text can carry over from the one before.
        mPane.reset();
        ASSERT_NO_FATAL_FAILURE(Meet(1, { QStringLiteral("firmware=") + QLatin1String(version) }));
        NodeOverviewInspector &pane = Show();
        const bool older = QLatin1String(version) == QLatin1String("2.1.0");
        EXPECT_EQ(pane.FirmwareCaption()->text(),
                  older ? QStringLiteral("2.1.0   (Version 2.2.0 Available)") : QStringLiteral("2.2.0"));
        EXPECT_EQ(pane.FirmwareCaption()->palette().color(QPalette::WindowText) == orange, older);
        if (older) {
            pane.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane, TestSupport::kProgramWaitMs));
            TestSupport::inEachAppearance([&](const QString &look) {
                EXPECT_GE(TestSupport::shownContrast(pane.FirmwareCaption()), 4.5) << qPrintable(look);
            });
        }
        QTest::mouseClick(pane.FirmwareCaption(), Qt::LeftButton);
        // In the first turn the click on the offer adds the one entry. In the second the firmware
        // is current and the click adds nothing, so the size is still 1.
        EXPECT_EQ(mHost.updated.size(), 1);
        mNode->RemoveValueListener(mPane.get());
    }
}

TEST_F(NodeOverview, SteadyModuleLEDsCauseNoRepaint)
{
    ASSERT_NO_FATAL_FAILURE(Meet(4));
    NodeOverviewInspector &pane = Show();
    pane.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane, TestSupport::kProgramWaitMs));
    // Qt drops an event filter when the filter object is destroyed, so the counter need not be
    // removed from the buttons.
    PaintCounter counter;
    for (int b = 0; b < NodeOverviewInspector::kModuleButtons; ++b)
        pane.moduleButton(b)->installEventFilter(&counter);
    // update() only posts a paint request. Without processEvents() no paint would be delivered,
    // and the check for zero paints would pass for nothing.
    const auto tick = [&](int phase) {
        BlinkClock::instance().setPhase(phase);
        pane.LEDTimer(phase);
        QCoreApplication::processEvents();
    };

    // Four steady LEDs: the first tick shows them, the next ones paint nothing.
    mNode->moduleLED->setValue(QVariant::fromValue(QList<quint8>(4, 0x01) + QList<quint8>(12, 0)));
    ValueController::UpdateAllValues(mNode.get(), false, 0);
    tick(0);
    QCoreApplication::processEvents();
    // The new LED values may paint on the first tick, so counting starts after it.
    counter.paints = 0;
    // Runs to the end of a second cycle, so the step from the last phase back to 0 is covered as
    // well.
    for (int phase = 1; phase < 2 * BlinkClock::kPhases; ++phase)
        tick(phase % BlinkClock::kPhases);
    EXPECT_EQ(counter.paints, 0);

    // One LED flashing slowly: one paint when it goes dark, one when it lights.
    mNode->moduleLED->setValue(QVariant::fromValue(QList<quint8>({ 0x03, 0x01, 0x01, 0x01 }) + QList<quint8>(12, 0)));
    ValueController::UpdateAllValues(mNode.get(), false, 0);
    tick(0);
    counter.paints = 0;
    // Starts after phase 0 and ends on it again, since kPhases % kPhases is 0. One whole cycle
    // holds exactly one change to dark and one to lit.
    for (int phase = 1; phase <= BlinkClock::kPhases; ++phase)
        tick(phase % BlinkClock::kPhases);
    // The counter watches all four buttons, so 2 also shows that the three steady LEDs were not
    // painted along with the flashing one.
    EXPECT_EQ(counter.paints, 2);
}
