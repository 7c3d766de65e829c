// An inspector edit typed and not applied when the program is quit (File ›
// Quit, Ctrl+Q with the keys still in the control, the navigator's close):
// the quit asks what leaving the device asks, with Cancel to stay, on every
// page that holds an edit, live against the device's peer. Cancel keeps the
// program on the edit; Discard ends it with nothing sent; Apply sends, waits
// for the device's answer and then ends; an Apply the device does not take
// says so and keeps the program on the edit.
#include "CaseNames.h"
#include "ClosingWindows.h"
#include "DeviceDouble.h"
#include "MVHTTPSocketTestAccess.h"
#include "MulticastListener.h"
#include "NavigatorFixture.h"
#include "NodeDouble.h"
#include "NodeProgramLink.h"
#include "ReaderPress.h"
#include "TestSupport.h"
#include "common/values/Variant.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperRadioGroup.h"
#include "controls/SuperRadioButton.h"
#include "controls/SuperTextField.h"
#include "controls/actions/CommandChain.h"
#include "controls/containers/CollapseGroup.h"
#include "controls/actions/QuitWhenClosed.h"
#include "controls/buttons/SuperPushButton.h"
#include "device/Touchscreen.h"
#include "device/UnknownDevice.h"
#include "device/registry/DeviceNoticeHook.h"
#include "device/controller/Morvantis.h"
#include "device/node/Node.h"
#include "navigator/devicelist/NavigatorClearDeviceCacheWindow.h"
#include "navigator/inspectors/InspectorPane.h"
#include "navigator/inspectors/controller/MorvantisSettingsInspector.h"
#include "navigator/inspectors/node/NodeSettingsInspector.h"
#include "navigator/inspectors/node/ports/NodeEndpointStreamContainer.h"
#include "navigator/inspectors/node/ports/NodePortsInspector.h"
#include "navigator/inspectors/touchscreen/VeyraSettingsInspector.h"
#include "transport/lintra/LintraDeviceConfigV1.h"
#include "transport/lintra/LintraEndpointConfStreamStruct.h"
#include "transport/lintra/LintraModuleConfV1.h"
#include "transport/lintra/LintraPortEndpointStruct.h"
#include "transport/multicast/DravishDatagram.h"

#include <QAction>
#include <QAccessible>
#include <QApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <algorithm>

namespace {

constexpr int kApply = 0;
constexpr int kDiscard = 1;
constexpr int kCancel = 2;

// A second-generation controller with two static ports, as its discovery
// replies leave it, its clock read.
void Configure(Morvantis &m)
{
    m.model = 200;
    m.serial = QStringLiteral("10456");
    m.phyCount = 2;
    m.interfaceCount->setValue(qint64(2));
    m.ipAddressA->setValue(QStringLiteral("192.168.1.50"));
    m.subnetMaskA->setValue(QStringLiteral("255.255.255.0"));
    m.gateway->setValue(QStringLiteral("192.168.1.1"));
    m.dhcpA->setValue(qint64(0));
    m.ipAddressB->setValue(QStringLiteral("10.0.0.5"));
    m.subnetMaskB->setValue(QStringLiteral("255.0.0.0"));
    m.dhcpB->setValue(qint64(0));
    m.setNetOptionsValue(0);
    m.setFormatFlagsValue(0);
    m.time->setValue(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)));
}

// The user's entry: the field chosen, its text replaced by typing.
void Type(SuperTextField *field, const QString &text)
{
    ASSERT_TRUE(field && field->isVisible() && field->isEnabled());
    field->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(field->hasFocus());
    field->selectAll();
    QTest::keyClicks(field, text);
}

// A menu row chosen by its arrow keys, the keys left on the menu.
void Choose(SuperPopupMenu *menu, const QString &text)
{
    ASSERT_TRUE(menu && menu->isVisible() && menu->isEnabled());
    const int target = menu->findText(text);
    ASSERT_GE(target, 0) << qPrintable(text);
    menu->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(menu->hasFocus());
    while (menu->currentIndex() != target) {
        const int before = menu->currentIndex();
        QTest::keyClick(menu, before < target ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_NE(menu->currentIndex(), before) << qPrintable(text);
    }
}

QMap<QString, QString> QueryOf(const QJsonObject &entry)
{
    QMap<QString, QString> fields;
    for (const QJsonValue &pair : entry.value(QLatin1String("query")).toArray())
        fields.insert(pair.toArray().at(0).toString(), pair.toArray().at(1).toString());
    return fields;
}

class QuitQuestion;

// A page that holds an edit: its device and peer, the user's edit, and what
// of it reached the device (one text per message, in order).
struct Page
{
    const char *name;
    void (QuitQuestion::*add)();
    int tab;
    void (QuitQuestion::*edit)();
    QStringList (QuitQuestion::*sent)();
    // The texts the edit sends.
    QStringList applied;
};

void PrintTo(const Page &page, std::ostream *out)
{
    *out << page.name;
}

// The three ways the user ends the program from the navigator.
struct Ending
{
    const char *name;
    void (*end)(NavigatorWindow *window);
};

void PrintTo(const Ending &ending, std::ostream *out)
{
    *out << ending.name;
}

// The navigator's own File › Quit, as its menu offers it.
void ChooseQuit(NavigatorWindow *window)
{
    QAction *quit = ActionRegistry::Action(QStringLiteral("FileQuit"));
    QMenu *holder = nullptr;
    for (QMenu *menu : window->menuBar()->findChildren<QMenu *>())
        if (menu->actions().contains(quit))
            holder = menu;
    ASSERT_TRUE(holder) << "the navigator's menus hold Quit";
    emit holder->aboutToShow();
    ASSERT_TRUE(quit->isEnabled());
    quit->trigger();
}

const Ending kEndings[] = {
    { "FileQuit", [](NavigatorWindow *window) { ChooseQuit(window); } },
    { "CtrlQ",
      [](NavigatorWindow *) {
          QWidget *keys = QApplication::focusWidget();
          ASSERT_TRUE(keys);
          QTest::keyClick(keys, Qt::Key_Q, Qt::ControlModifier);
      } },
    { "ClosingTheWindow", [](NavigatorWindow *window) { window->close(); } },
};

class QuitQuestion : public NavigatorFixture
{
public:
    using NavigatorFixture::Add;
    using NavigatorFixture::window;

    // ---- The devices and their peers
    void AddControllerByAddress()
    {
        controllerDouble = std::make_unique<DeviceDouble>();
        ASSERT_TRUE(controllerDouble->start());
        auto *stage = Add<Morvantis>(QStringLiteral("Stage"), Device::kStateOnline);
        Configure(*stage);
        stage->externalAddress->setValue(controllerDouble->address());
        device = stage;
    }
    void AddControllerOnTheNetwork()
    {
        ASSERT_NO_FATAL_FAILURE(JoinTheGroup());
        auto *stage = Add<Morvantis>(QStringLiteral("Stage"), Device::kStateOnline);
        Configure(*stage);
        device = stage;
    }
    void AddTouchscreen()
    {
        ASSERT_NO_FATAL_FAILURE(JoinTheGroup());
        auto screen = std::make_shared<Touchscreen>();
        screen->UpdateFromPingString(
            QStringLiteral("07A1|192.168.1.50|1.2.0|Lobby|255.255.255.0|192.168.1.1|0|4097||x|"
                           "00:1a:2b:3c:4d:5e|192.168.1.10|5")
                .split(QLatin1Char('|')),
            QStringLiteral("00:1A:2B:3C:4D:5E"), 0, QString());
        screen->onlineState = Device::kStateOnline;
        manager->AddDevice(screen);
        device = screen.get();
    }
    // The node as discovery meets it, its module configurations read; it
    // speaks through a link of the test's own.
    void AddNode()
    {
        nodeDouble = std::make_unique<NodeDouble>();
        ASSERT_TRUE(nodeDouble->start(2));
        link = std::make_unique<NodeProgramLink>();
        auto node = std::make_shared<Node>();
        manager->AddDevice(node);
        node->setLintraNetwork(link.get());
        link->Discover();
        link->Deliver(*node, "AR", 1);
        link->Deliver(*node, "MC", 2);
        node->MarkSeen(true);
        node->UpdateOnlineState();
        ASSERT_EQ(node->onlineState, Device::kStateOnline);
        ASSERT_TRUE(nodeDouble->waitForRecords(4));
        device = node.get();
    }
    void JoinTheGroup()
    {
        group = std::make_unique<MulticastListener>([this](const QList<QByteArray> &parts) {
            if (parts.size() == 3)
                datagrams.append(QByteArray::fromHex(parts[2]));
        });
        ASSERT_TRUE(group->start(MulticastListener::kDravishGroupListener, { QStringLiteral("127.0.0.1") }))
            << qPrintable(group->errorString());
        ASSERT_TRUE(group->waitForJoined()) << group->readAllStandardError().constData();
    }

    // ---- The user's edits
    template<class Pane> Pane *Shown() const { return qobject_cast<Pane *>(window->currentInspectorPane()); }
    // Stage and a placeholder listed, the navigator open on Stage's Settings
    // with "Stage V" typed as its name: what a removal meets.
    void OpenOnStageWithANameTyped(QPointer<Device> &placeholder);
    void TypeControllerName()
    {
        auto *pane = Shown<MorvantisSettingsInspector>();
        ASSERT_TRUE(pane);
        Type(pane->nameControls().DeviceNameField, QStringLiteral("Stage Q"));
    }
    void ChooseDateFormat()
    {
        auto *pane = Shown<MorvantisSettingsInspector>();
        ASSERT_TRUE(pane);
        // The controller's time information is in, so its zone is no edit.
        auto *controller = static_cast<Morvantis *>(device);
        ASSERT_TRUE(TestSupport::waitFor([&] { return !controller->timezoneRegion->value().isNull(); }));
        Choose(pane->dateControls().FormatDateMenu, QStringLiteral("YYYY/M/D"));
    }
    // A controller on the local network: no time information to wait for.
    void ChooseDateFormatAtOnce()
    {
        auto *pane = Shown<MorvantisSettingsInspector>();
        ASSERT_TRUE(pane);
        Choose(pane->dateControls().FormatDateMenu, QStringLiteral("YYYY/M/D"));
    }
    void TypeStationNumber()
    {
        auto *pane = Shown<VeyraSettingsInspector>();
        ASSERT_TRUE(pane);
        Type(pane->StationNumberField(), QStringLiteral("7"));
    }
    void TypeNodeName()
    {
        auto *pane = Shown<NodeSettingsInspector>();
        ASSERT_TRUE(pane);
        Type(pane->DeviceNameField(), QStringLiteral("Stage Q"));
    }
    void TypeUniverse()
    {
        auto *pane = Shown<NodePortsInspector>();
        ASSERT_TRUE(pane);
        QWidget *panel = nullptr;
        ASSERT_TRUE(TestSupport::waitFor([&] { return (panel = pane->EndpointContainer(0)); }));
        auto *stream = qobject_cast<NodeEndpointStreamContainer *>(panel);
        ASSERT_TRUE(stream);
        Type(stream->UniverseField(), QStringLiteral("7"));
    }

    // ---- What keeps the device from taking the edit
    void TypeControllerNameWithABar()
    {
        auto *pane = Shown<MorvantisSettingsInspector>();
        ASSERT_TRUE(pane);
        Type(pane->nameControls().DeviceNameField, QStringLiteral("Stage|Q"));
    }
    void TypeTouchscreenNameWithABar()
    {
        auto *pane = Shown<VeyraSettingsInspector>();
        ASSERT_TRUE(pane);
        Type(pane->DeviceNameField(), QStringLiteral("Lo|by"));
    }
    void NothingRefused() { }
    void RefuseTheNetworkRequest()
    {
        ASSERT_TRUE(controllerDouble->setHttpBehaviour(QStringLiteral("/set.cgi?dst=net"),
                                                       { { QStringLiteral("status"), 500 } }));
    }
    // Apache answers a connection the device dropped with its own 502.
    void DropTheTimeRequest()
    {
        ASSERT_TRUE(controllerDouble->setHttpBehaviour(QStringLiteral("/set.cgi?dst=time"),
                                                       { { QStringLiteral("drop"), true } }));
    }
    void CutTheNodeOff() { static_cast<Node *>(device)->setLintraNetwork(nullptr); }

    // ---- What reached the device, once everything sent before has arrived
    QStringList ControllerRequests(const QString &destination, const QString &field)
    {
        auto *controller = static_cast<Morvantis *>(device);
        const qsizetype before = controllerDouble->recordOf(QStringLiteral("http")).size();
        EXPECT_TRUE(controller->RequestTimeStatus(nullptr, {}));
        EXPECT_TRUE(TestSupport::waitFor([&] {
            const QList<QJsonObject> heard = controllerDouble->recordOf(QStringLiteral("http"));
            for (qsizetype i = before; i < heard.size(); ++i)
                if (heard[i].value(QLatin1String("target")).toString() == QLatin1String("/get.cgi?req=ts"))
                    return true;
            return false;
        }));
        // Requests of their own connections: an earlier one may still be on its way.
        EXPECT_TRUE(MVHTTPSocketTestAccess::waitUntilAnswered(*controller));
        QStringList sent;
        for (const QJsonObject &entry : controllerDouble->recordOf(QStringLiteral("http")))
            if (entry.value(QLatin1String("path")).toString() == QLatin1String("/set.cgi")
                && entry.value(QLatin1String("dst")).toString() == destination)
                sent << QueryOf(entry).value(field);
        return sent;
    }
    QStringList NetworkRequests() { return ControllerRequests(QStringLiteral("net"), QStringLiteral("name")); }
    QStringList TimeRequests() { return ControllerRequests(QStringLiteral("time"), QStringLiteral("format")); }
    QStringList SetDatagrams()
    {
        const QByteArray marker = "#MARK|" + QByteArray::number(++markers);
        EXPECT_TRUE(DravishDatagram::SendDravishUDPMulticast(QString::fromLatin1(marker)));
        EXPECT_TRUE(group->waitFor([&] { return datagrams.contains(marker); }));
        QStringList sent;
        for (const QByteArray &datagram : std::as_const(datagrams))
            if (datagram.startsWith("#SET|"))
                sent << QString::fromUtf8(datagram);
        return sent;
    }
    QStringList TimeDatagrams()
    {
        SetDatagrams();
        QStringList sent;
        for (const QByteArray &datagram : std::as_const(datagrams))
            if (datagram.startsWith("#TIME|"))
                sent << QString::fromUtf8(datagram);
        return sent;
    }
    QList<QJsonObject> NodeMessages(const char *code)
    {
        const int before = int(nodeDouble->records().size());
        link->SendMarker();
        EXPECT_TRUE(TestSupport::waitFor([&] {
            const QStringList codes = nodeDouble->codes();
            // The program may go on asking after the marker.
            return codes.mid(before).contains(QStringLiteral("Z?"));
        }));
        QList<QJsonObject> found;
        for (const QJsonObject &record : nodeDouble->records())
            if (record.value(QStringLiteral("code")).toString() == QLatin1String(code))
                found << record;
        return found;
    }
    QStringList NodeNames()
    {
        QStringList names;
        for (const QJsonObject &record : NodeMessages("N!")) {
            LintraDefinitions::LintraDeviceConfigV1 sent;
            sent.SetStringValue(true, NodeDouble::payloadOf(record));
            names << sent.deviceName();
        }
        return names;
    }
    QStringList ModuleAUniverses()
    {
        QStringList universes;
        for (const QJsonObject &record : NodeMessages("M!")) {
            const auto config = LintraDefinitions::LintraModuleConfV1::FromPayload(NodeDouble::payloadOf(record));
            if (config.moduleIndex() != 0)
                continue;
            LintraDefinitions::LintraEndpointConfStreamStruct stream;
            stream.SetStringValue(true, config.endpoints(0).endpointConfig());
            universes << QString::number(stream.universe());
        }
        return universes;
    }

    // ---- The navigator on the page, the edit made
    void OpenOn(const Page &page)
    {
        ASSERT_NO_FATAL_FAILURE((this->*page.add)());
        Open();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), TestSupport::kProgramWaitMs));
        Select(device);
        ASSERT_EQ(window->inspectedDevice(), device);
        QTabBar *tabs = window->InspectorSelectorButton();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page.tab).center());
        ASSERT_EQ(tabs->currentIndex(), page.tab);
        ASSERT_NO_FATAL_FAILURE((this->*page.edit)());
        ASSERT_TRUE(ApplyOn()) << "the edit waits for Apply";
        ASSERT_TRUE((this->*page.sent)().isEmpty()) << "nothing sent before the quit";
    }
    bool ApplyOn() const { return window->Button("InspectorApplyButton")->isEnabled(); }
    qsizetype Asked() const
    {
        qsizetype count = 0;
        for (const SystemHooks::Message &message : hooks.messages)
            count += message.text == QLatin1String("Do you want to Apply the unsaved changes?");
        return count;
    }
    // The quit has come to rest: ended, or refused with the navigator shown.
    bool Settled(const TestSupport::RecordedEnding &ended) const
    {
        return ended.ends > 0 || (!QuitWhenClosed::Quitting() && window->isVisible());
    }

    Device *device = nullptr;
    std::unique_ptr<DeviceDouble> controllerDouble;
    std::unique_ptr<MulticastListener> group;
    QList<QByteArray> datagrams;
    int markers = 0;
    std::unique_ptr<NodeDouble> nodeDouble;
    std::unique_ptr<NodeProgramLink> link;
};

const Page kPages[] = {
    { "ControllerNameByAddress", &QuitQuestion::AddControllerByAddress, 3, &QuitQuestion::TypeControllerName,
      &QuitQuestion::NetworkRequests, { "Stage Q" } },
    { "ControllerNameOnTheNetwork", &QuitQuestion::AddControllerOnTheNetwork, 3,
      &QuitQuestion::TypeControllerName, &QuitQuestion::SetDatagrams,
      { "#SET|10456|C0A80132|FFFFFF00|C0A80101|0|Stage Q|2|0A000005|FF000000|0|0" } },
    { "ControllerDateFormatByAddress", &QuitQuestion::AddControllerByAddress, 3, &QuitQuestion::ChooseDateFormat,
      &QuitQuestion::TimeRequests, { "5" } },
    { "NodeName", &QuitQuestion::AddNode, 3, &QuitQuestion::TypeNodeName, &QuitQuestion::NodeNames,
      { "Stage Q" } },
    { "NodeModuleUniverse", &QuitQuestion::AddNode, 1, &QuitQuestion::TypeUniverse,
      &QuitQuestion::ModuleAUniverses, { "7" } },
    { "TouchscreenStation", &QuitQuestion::AddTouchscreen, 1, &QuitQuestion::TypeStationNumber,
      &QuitQuestion::SetDatagrams, { "#SET|07A1|C0A80132|FFFFFF00|C0A80101|0|Lobby|192.168.1.10|7" } },
};

using Case = std::tuple<Page, Ending, int /* the last answer: Apply or Discard */>;

std::string CaseName(const ::testing::TestParamInfo<Case> &info)
{
    const auto &[page, ending, answer] = info.param;
    return TestSupport::caseName(std::string(page.name) + ending.name + (answer == kApply ? "Apply" : "Discard"));
}

class EveryQuit : public QuitQuestion, public ::testing::WithParamInterface<Case>
{
};

} // namespace

// Cancel first, then the case's answer at the same way of quitting again.
TEST_P(EveryQuit, AsksAboutTheInspectorsEditAndDoesWhatTheAnswerSays)
{
    const auto &[page, ending, answer] = GetParam();
    TestSupport::RecordedEnding ended;
    ASSERT_NO_FATAL_FAILURE(OpenOn(page));
    QWidget *keys = QApplication::focusWidget();

    hooks.answerNextMessages({ kCancel });
    ASSERT_NO_FATAL_FAILURE(ending.end(window.get()));
    ASSERT_TRUE(TestSupport::waitFor([&] { return Asked() == 1 && Settled(ended); })) << "the quit asks";
    ASSERT_EQ(hooks.messages.size(), 1);
    const SystemHooks::Message &question = hooks.messages.first();
    EXPECT_EQ(question.explanation, "Unsaved changes must either be applied or discarded before moving to a "
                                    "different device or screen.");
    EXPECT_EQ(question.buttons, QStringList({ "Apply", "Discard", "Cancel" }));
    EXPECT_EQ(question.cancelButton, kCancel);
    EXPECT_EQ(ended.ends, 0) << "Cancel keeps the program";
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->inspectedDevice(), device);
    EXPECT_EQ(ValueController::CheckStateAll(device, 0), 1) << "the edit is kept";
    EXPECT_TRUE(ApplyOn());
    EXPECT_EQ(QApplication::focusWidget(), keys) << "the keys stay in the control";
    EXPECT_TRUE((this->*page.sent)().isEmpty()) << "nothing sent";

    hooks.answerNextMessages({ answer });
    ASSERT_NO_FATAL_FAILURE(ending.end(window.get()));
    ASSERT_TRUE(TestSupport::waitFor([&] { return ended.ends > 0; })) << "the program ends";
    EXPECT_EQ(Asked(), 2) << "the quit asks again";
    EXPECT_EQ(hooks.messages.size(), 2);
    EXPECT_EQ(ended.ends, 1);
    EXPECT_TRUE(window->isHidden());
    EXPECT_EQ((this->*page.sent)(), answer == kApply ? page.applied : QStringList());
    EXPECT_EQ(ValueController::CheckStateAll(device, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, EveryQuit,
                         ::testing::Combine(::testing::ValuesIn(kPages), ::testing::ValuesIn(kEndings),
                                            ::testing::Values(kApply, kDiscard)),
                         CaseName);

namespace {

// An Apply at the quit that the device does not take: the cause, made after
// the edit, and what the user is told of it.
struct Refusal
{
    const char *name;
    void (QuitQuestion::*add)();
    int tab;
    void (QuitQuestion::*edit)();
    QStringList (QuitQuestion::*sent)();
    void (QuitQuestion::*refuse)();
    const char *told;
    const char *explanation;
};

void PrintTo(const Refusal &refusal, std::ostream *out)
{
    *out << refusal.name;
}

class NotTaken : public QuitQuestion, public ::testing::WithParamInterface<Refusal>
{
};

const char *const kRefusedExplanation
    = "A setting contains the character \"|\" or a NUL character. Remove it and apply again.";

const Refusal kRefusals[] = {
    { "ControllerRefusesTheName", &QuitQuestion::AddControllerByAddress, 3, &QuitQuestion::TypeControllerName,
      &QuitQuestion::NetworkRequests, &QuitQuestion::RefuseTheNetworkRequest, "The network settings were not applied.",
      "The controller refused them (status 500). They are still pending: apply them again or discard them." },
    { "ControllerDropsTheDateFormat", &QuitQuestion::AddControllerByAddress, 3, &QuitQuestion::ChooseDateFormat,
      &QuitQuestion::TimeRequests, &QuitQuestion::DropTheTimeRequest, "The time settings were not applied.",
      "The controller refused them (status 502). They are still pending: apply them again or discard them." },
    { "ControllerNameWithABarOnTheNetwork", &QuitQuestion::AddControllerOnTheNetwork, 3,
      &QuitQuestion::TypeControllerNameWithABar, &QuitQuestion::SetDatagrams,
      &QuitQuestion::NothingRefused,
      "The network settings were not sent.", kRefusedExplanation },
    { "TouchscreenNameWithABar", &QuitQuestion::AddTouchscreen, 1,
      &QuitQuestion::TypeTouchscreenNameWithABar, &QuitQuestion::SetDatagrams,
      &QuitQuestion::NothingRefused,
      "The touchscreen settings were not sent.", kRefusedExplanation },
    { "NodeOutOfReach", &QuitQuestion::AddNode, 3, &QuitQuestion::TypeNodeName, &QuitQuestion::NodeNames,
      &QuitQuestion::CutTheNodeOff,
      "Some changes could not be sent to the node.",
      "Node settings: No Lintra network\n\nThese changes are still pending; apply them again or cancel "
      "them." },
};

} // namespace

// The program stays on the edit, pending, and the next quit asks again.
TEST_P(NotTaken, SaysSoAndKeepsTheProgramOnTheEdit)
{
    const Refusal &refusal = GetParam();
    TestSupport::RecordedEnding ended;
    ASSERT_NO_FATAL_FAILURE(OpenOn({ refusal.name, refusal.add, refusal.tab, refusal.edit, refusal.sent, {} }));
    ASSERT_NO_FATAL_FAILURE((this->*refusal.refuse)());

    hooks.answerNextMessages({ kApply, 0 });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    ASSERT_TRUE(TestSupport::waitFor([&] { return hooks.messages.size() == 2 && Settled(ended); }))
        << "asked, then told";
    EXPECT_EQ(Asked(), 1);
    EXPECT_EQ(hooks.messages[1].text, refusal.told) << qPrintable(hooks.messages[1].text);
    EXPECT_EQ(hooks.messages[1].explanation, refusal.explanation) << qPrintable(hooks.messages[1].explanation);
    EXPECT_EQ(hooks.messages[1].title, Variant::ToString(device->deviceName->value()))
        << "the message names the device";
    EXPECT_EQ(hooks.messages[1].title, hooks.messages[0].title) << "as the quit's question does";
    EXPECT_EQ(ended.ends, 0) << "the program stays";
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(ValueController::CheckStateAll(device, 0), 1) << "the edit is still pending";
    EXPECT_TRUE(ApplyOn());

    hooks.answerNextMessages({ kDiscard });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    ASSERT_TRUE(TestSupport::waitFor([&] { return ended.ends > 0; })) << "the next quit asks and ends";
    EXPECT_EQ(Asked(), 2);
}

INSTANTIATE_TEST_SUITE_P(Table, NotTaken, ::testing::ValuesIn(kRefusals), TestSupport::NamedBy<&Refusal::name>());

namespace {

class WaitingForTheAnswer : public QuitQuestion, public ::testing::WithParamInterface<bool /* answered */>
{
protected:
    MVHTTPSocket *Under(const char *part) const
    {
        for (MVHTTPSocket *socket : device->findChildren<MVHTTPSocket *>())
            if (!socket->released() && socket->url().contains(QLatin1String(part)))
                return socket;
        return nullptr;
    }
};

} // namespace

// The controller holds the request: nothing ends the program meanwhile, nor
// asks again; its answer ends it, its silence says so and keeps the edit.
TEST_P(WaitingForTheAnswer, TheProgramEndsOnlyOnceTheControllerHasAnswered)
{
    const bool answered = GetParam();
    TestSupport::RecordedEnding ended;
    ASSERT_NO_FATAL_FAILURE(OpenOn(kPages[0]));
    ASSERT_TRUE(controllerDouble->setHttpBehaviour(
        QStringLiteral("/set.cgi?dst=net"),
        { { QStringLiteral("hold"), QStringLiteral("net") }, { QStringLiteral("times"), 1 } }));

    hooks.answerNextMessages({ kApply, 0 });
    ASSERT_NO_FATAL_FAILURE(ChooseQuit(window.get()));
    const QJsonObject request = controllerDouble->waitForRecord([](const QJsonObject &entry) {
        return entry.value(QLatin1String("dst")).toString() == QLatin1String("net");
    });
    ASSERT_FALSE(request.isEmpty()) << "Apply sends";
    MVHTTPSocket *socket = Under("dst=net");
    ASSERT_TRUE(socket);
    // Its own time-out is the controller's silence here, run by hand below.
    socket->setReplyTimeout(3600000);
    EXPECT_EQ(ended.ends, 0) << "the program waits for the answer";
    EXPECT_TRUE(QuitWhenClosed::Quitting());
    EXPECT_FALSE(window->close()) << "closing the navigator again waits too";
    ASSERT_TRUE(CommandChain::Dispatch(QStringLiteral("FileQuit"), 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(ended.ends, 0) << "so does another quit";
    EXPECT_EQ(hooks.messages.size(), 1) << "and neither asks again";

    if (answered) {
        ASSERT_TRUE(controllerDouble->release(QStringLiteral("net")));
        ASSERT_TRUE(TestSupport::waitFor([&] { return ended.ends > 0; })) << "the answer ends the program";
        EXPECT_EQ(ended.ends, 1);
        EXPECT_EQ(NetworkRequests(), QStringList({ "Stage Q" }));
        return;
    }
    MVHTTPSocketTestAccess::timeOut(*socket);
    ASSERT_TRUE(TestSupport::waitFor([&] { return hooks.messages.size() == 2 && Settled(ended); }));
    EXPECT_EQ(hooks.messages[1].text, "The network settings were not applied.");
    EXPECT_EQ(hooks.messages[1].explanation,
              "The controller did not answer in time. They are still pending: apply them again or discard them.");
    EXPECT_EQ(ended.ends, 0);
    EXPECT_EQ(ValueController::CheckStateAll(device, 0), 1);
    EXPECT_EQ(Variant::ToString(device->deviceName->value()), "Stage") << "what the controller still holds";
    EXPECT_EQ(Variant::ToString(device->deviceName->userValue()), "Stage Q");

    // Applied again at the next quit, it is answered this time.
    hooks.answerNextMessages({ kApply });
    ASSERT_NO_FATAL_FAILURE(ChooseQuit(window.get()));
    ASSERT_TRUE(TestSupport::waitFor([&] { return ended.ends > 0; }));
    EXPECT_EQ(Asked(), 2);
    EXPECT_EQ(NetworkRequests(), QStringList({ "Stage Q", "Stage Q" }));
    ASSERT_TRUE(controllerDouble->release(QStringLiteral("net")));
}

INSTANTIATE_TEST_SUITE_P(Ways, WaitingForTheAnswer, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "Answered" : "NotAnsweredInTime");
                         });

// An answer without a body is still the controller's answer.
TEST_F(QuitQuestion, AnAnswerWithoutABodyEndsTheWaitToo)
{
    TestSupport::RecordedEnding ended;
    ASSERT_NO_FATAL_FAILURE(OpenOn(kPages[0]));
    ASSERT_TRUE(controllerDouble->setHttpBehaviour(QStringLiteral("/set.cgi?dst=net"),
                                                   { { QStringLiteral("empty"), true } }));
    hooks.answerNextMessages({ kApply });
    ASSERT_NO_FATAL_FAILURE(ChooseQuit(window.get()));
    ASSERT_TRUE(TestSupport::waitFor([&] { return ended.ends > 0; })) << "the program ends";
    EXPECT_EQ(hooks.messages.size(), 1);
    EXPECT_EQ(NetworkRequests(), QStringList({ "Stage Q" }));
}

// The show editors close first, as their users close them, and may store to
// the same devices: the navigator asks last, and only when they all closed.
TEST_F(QuitQuestion, TheNavigatorAsksOnceEveryOtherWindowHasClosed)
{
    using TestSupport::ClosingWindow;
    TestSupport::RecordedEnding ended;
    ASSERT_NO_FATAL_FAILURE(OpenOn(kPages[5]));

    ClosingWindow refusing(ClosingWindow::Answer::Refuses);
    refusing.show();
    ASSERT_TRUE(CommandChain::Dispatch(QStringLiteral("FileQuit"), 0));
    ASSERT_TRUE(TestSupport::waitFor([&] { return refusing.closes > 0 && !QuitWhenClosed::Quitting(); }));
    EXPECT_EQ(hooks.messages.size(), 0) << "a window that stays keeps the navigator from asking";
    EXPECT_EQ(ValueController::CheckStateAll(device, 0), 1);
    refusing.hide();

    ClosingWindow deferring(ClosingWindow::Answer::Defers);
    deferring.show();
    hooks.answerNextMessages({ kApply });
    ASSERT_TRUE(CommandChain::Dispatch(QStringLiteral("FileQuit"), 0));
    ASSERT_TRUE(TestSupport::waitFor([&] { return deferring.closes > 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(hooks.messages.size(), 0) << "asked before the storing window closed";
    deferring.FinishStores();
    ASSERT_TRUE(TestSupport::waitFor([&] { return ended.ends > 0; }));
    EXPECT_EQ(Asked(), 1);
    EXPECT_TRUE(deferring.isHidden());
    EXPECT_EQ(SetDatagrams(), kPages[5].applied);
}

namespace {

// A page that holds no edit that Apply could send.
struct Plain
{
    const char *name;
    std::function<Device *(QuitQuestion &)> add;
    int tab;
    std::function<void(QuitQuestion &)> type = {};
};

void PrintTo(const Plain &plain, std::ostream *out)
{
    *out << plain.name;
}

class WithoutAnEdit : public QuitQuestion, public ::testing::WithParamInterface<Plain>
{
};

Morvantis *AddStage(QuitQuestion &f)
{
    auto *stage = f.Add<Morvantis>(QStringLiteral("Stage"), Device::kStateOnline);
    Configure(*stage);
    return stage;
}

const Plain kPlainPages[] = {
    { "ControllerOverview", AddStage, 0 },
    { "ControllerDisplay", AddStage, 1 },
    { "ControllerShows", AddStage, 2 },
    { "LockedControllerPassword",
      [](QuitQuestion &f) {
          Morvantis *stage = AddStage(f);
          stage->hasPassword->setValue(true);
          return stage;
      },
      3,
      [](QuitQuestion &f) {
          auto *field = f.window->currentInspectorPane()->findChild<QLineEdit *>(QStringLiteral("PasswordField"));
          ASSERT_TRUE(field);
          field->setFocus(Qt::TabFocusReason);
          QTest::keyClicks(field, QStringLiteral("secret"));
      } },
    { "NodeOverview", [](QuitQuestion &f) { return f.Add<Node>(QStringLiteral("Rack"), Device::kStateOnline); }, 0 },
    { "NodeFile", [](QuitQuestion &f) { return f.Add<Node>(QStringLiteral("Rack"), Device::kStateOnline); }, 2 },
    { "TouchscreenOverview",
      [](QuitQuestion &f) { return f.Add<Touchscreen>(QStringLiteral("Lobby"), Device::kStateOnline); }, 0 },
    { "UnknownDevice",
      [](QuitQuestion &f) { return f.Add<UnknownDevice>(QStringLiteral("Placeholder"), Device::kStateOnline); },
      0 },
};

} // namespace

// Every way of quitting ends the program at once, unasked.
TEST_P(WithoutAnEdit, EveryQuitEndsAtOnce)
{
    const Plain &plain = GetParam();
    TestSupport::RecordedEnding ended;
    device = plain.add(*this);
    for (const Ending &ending : kEndings) {
        SCOPED_TRACE(ending.name);
        window.reset();
        Open();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), TestSupport::kProgramWaitMs));
        Select(device);
        QTabBar *tabs = window->InspectorSelectorButton();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(plain.tab).center());
        ASSERT_EQ(tabs->currentIndex(), plain.tab);
        if (plain.type)
            ASSERT_NO_FATAL_FAILURE(plain.type(*this));
        else
            tabs->setFocus(Qt::TabFocusReason);
        EXPECT_FALSE(ApplyOn());
        const int before = ended.ends;
        ASSERT_NO_FATAL_FAILURE(ending.end(window.get()));
        ASSERT_TRUE(TestSupport::waitFor([&] { return ended.ends > before; })) << "the program ends";
        EXPECT_TRUE(hooks.messages.isEmpty()) << "unasked";
        // The next round begins with nothing pending.
        ValueController::RevertAllValues(device);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WithoutAnEdit, ::testing::ValuesIn(kPlainPages), TestSupport::NamedBy<&Plain::name>());

// The device drops off while the quit asks: once the user stays, the
// inspector shows it offline, the edit still pending (a change of state
// drops nothing the user typed).
TEST_F(QuitQuestion, WhatChangedWhileItAskedShowsOnceTheUserStays)
{
    TestSupport::RecordedEnding ended;
    ASSERT_NO_FATAL_FAILURE(OpenOn(kPages[5]));
    SystemHooks::MessageDone answer;
    SystemHooks::SetWindowMessageHandler(
        [&](const SystemHooks::Message &, QObject *, SystemHooks::MessageDone done) { answer = std::move(done); });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
    ASSERT_TRUE(TestSupport::waitFor([&] { return bool(answer); })) << "the quit asks";

    const int rebuilds = window->rebuildCount();
    device->onlineState = Device::kStateOffline;
    manager->NotifyDeviceChangedState(device);
    ASSERT_TRUE(TestSupport::waitFor([&] { return window->rebuildCount() > rebuilds; }));
    EXPECT_TRUE(ApplyOn()) << "the question stands over the page as it was";

    answer(kCancel);
    ASSERT_TRUE(TestSupport::waitFor([&] { return Settled(ended); }));
    EXPECT_EQ(ended.ends, 0);
    EXPECT_EQ(ValueController::CheckStateAll(device, 0), 1) << "the edit is pending";
    EXPECT_TRUE(ApplyOn());
    SystemHooks::SetWindowMessageHandler(nullptr);
}

namespace {

// A device in one of its states, on its Settings page, its name field and
// an address field that takes only an IP address.
struct StateCase
{
    const char *name;
    std::function<Device *(QuitQuestion &)> add;
    int tab;
    // The page's name field and an address field, by the page's class.
    SuperTextField *(*nameField)(InspectorPane *);
    SuperTextField *(*addressField)(InspectorPane *);
    const char *addressName;
};

void PrintTo(const StateCase &state, std::ostream *out)
{
    *out << state.name;
}

Morvantis *AddStageIn(QuitQuestion &f, qint64 state, qint64 model = 200)
{
    auto *stage = f.Add<Morvantis>(QStringLiteral("Stage"), state, model);
    Configure(*stage);
    stage->model = model;
    return stage;
}

SuperTextField *ControllerName(InspectorPane *pane)
{
    auto *page = qobject_cast<MorvantisSettingsInspector *>(pane);
    return page ? page->nameControls().DeviceNameField : nullptr;
}
void QuitQuestion::OpenOnStageWithANameTyped(QPointer<Device> &placeholder)
{
    device = AddStageIn(*this, Device::kStateOnline);
    placeholder = Add<UnknownDevice>(QStringLiteral("Placeholder"), Device::kStateOnline);
    Open();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), TestSupport::kProgramWaitMs));
    Select(device);
    QTabBar *tabs = window->InspectorSelectorButton();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
    ASSERT_NO_FATAL_FAILURE(Type(ControllerName(window->currentInspectorPane()), QStringLiteral("Stage V")));
    ASSERT_EQ(ValueController::CheckStateAll(device, 0), 1);
}

SuperTextField *ControllerAddress(InspectorPane *pane)
{
    auto *page = qobject_cast<MorvantisSettingsInspector *>(pane);
    return page ? page->findChild<SuperTextField *>(QStringLiteral("IPLANAAddressField")) : nullptr;
}
SuperTextField *ScreenName(InspectorPane *pane)
{
    auto *page = qobject_cast<VeyraSettingsInspector *>(pane);
    return page ? page->DeviceNameField() : nullptr;
}
SuperTextField *ScreenAddress(InspectorPane *pane)
{
    auto *page = qobject_cast<VeyraSettingsInspector *>(pane);
    return page ? page->IPAddressField() : nullptr;
}
SuperTextField *NodeName(InspectorPane *pane)
{
    auto *page = qobject_cast<NodeSettingsInspector *>(pane);
    return page ? page->DeviceNameField() : nullptr;
}
SuperTextField *NodeAddress(InspectorPane *pane)
{
    auto *page = qobject_cast<NodeSettingsInspector *>(pane);
    return page ? page->AddressField() : nullptr;
}

const StateCase kStates[] = {
    { "FirstGeneration", [](QuitQuestion &f) { return AddStageIn(f, Device::kStateFirstGeneration, 10); }, 3,
      ControllerName, ControllerAddress, "LAN A IP Address" },
    { "FirmwareTooOld", [](QuitQuestion &f) { return AddStageIn(f, Device::kStateFirmwareTooOld); }, 3,
      ControllerName, ControllerAddress, "LAN A IP Address" },
    { "Online", [](QuitQuestion &f) { return AddStageIn(f, Device::kStateOnline); }, 3, ControllerName,
      ControllerAddress, "LAN A IP Address" },
    { "LiveConnectionClosed", [](QuitQuestion &f) { return AddStageIn(f, Device::kStateLiveConnectionClosed); },
      3, ControllerName, ControllerAddress, "LAN A IP Address" },
    { "Offline", [](QuitQuestion &f) { return AddStageIn(f, Device::kStateOffline); }, 3, ControllerName,
      ControllerAddress, "LAN A IP Address" },
    { "PingDisabled", [](QuitQuestion &f) { return AddStageIn(f, Device::kStatePingDisabled); }, 3,
      ControllerName, ControllerAddress, "LAN A IP Address" },
    { "Touchscreen",
      [](QuitQuestion &f) { return f.Add<Touchscreen>(QStringLiteral("Lobby"), Device::kStateOnline); }, 1,
      ScreenName, ScreenAddress, "IP Address" },
    { "TouchscreenOffline",
      [](QuitQuestion &f) { return f.Add<Touchscreen>(QStringLiteral("Lobby"), Device::kStateOffline); }, 1,
      ScreenName, ScreenAddress, "IP Address" },
    { "Node", [](QuitQuestion &f) { return f.Add<Node>(QStringLiteral("Rack"), Device::kStateOnline); }, 3,
      NodeName, NodeAddress, "IP Address" },
};

enum class Held { Valid, Invalid, ValidBesideInvalid };

// How the user leaves the page: the three quits, another device, and a quit
// from another window while the question of leaving is open.
enum class Way { FileQuit, CtrlQ, ClosingTheWindow, AnotherDevice, QuitDuringTheQuestion };

using StateQuestion = std::tuple<StateCase, Held, Way>;

const char *const kHeldNames[] = { "Valid", "Invalid", "ValidBesideInvalid" };
const char *const kWayNames[] = { "FileQuit", "CtrlQ", "ClosingTheWindow", "AnotherDevice", "QuitDuringTheQuestion" };

void PrintTo(Held held, std::ostream *out)
{
    *out << kHeldNames[int(held)];
}

void PrintTo(Way way, std::ostream *out)
{
    *out << kWayNames[int(way)];
}

std::string StateQuestionName(const ::testing::TestParamInfo<StateQuestion> &info)
{
    const auto &[state, held, way] = info.param;
    return std::string(state.name) + kHeldNames[int(held)] + kWayNames[int(way)];
}

// Answers the window's questions by their buttons' text.
class AnsweredByText : public QuitQuestion
{
protected:
    // Answers by the button's text, in order; with none left the question waits.
    void AnswerWith(QStringList buttons)
    {
        SystemHooks::SetWindowMessageHandler([this, buttons](const SystemHooks::Message &message, QObject *,
                                                             SystemHooks::MessageDone done) mutable {
            asked.append(message);
            if (buttons.isEmpty()) {
                held = std::move(done);
                return;
            }
            const int index = int(message.buttons.indexOf(buttons.takeFirst()));
            QTimer::singleShot(0, [this, done, index] {
                done(index);
                ++answered;
            });
        });
    }
    void TearDown() override
    {
        SystemHooks::SetWindowMessageHandler(nullptr);
        QuitQuestion::TearDown();
    }
    QList<SystemHooks::Message> asked;
    qsizetype answered = 0;
    SystemHooks::MessageDone held;
};

class EveryState : public AnsweredByText, public ::testing::WithParamInterface<StateQuestion>
{
};

} // namespace

// Asked whatever the device's state, an entry that cannot be applied by its
// field with Cancel and Discard; Cancel keeps every edit on the page.
TEST_P(EveryState, AnEditIsAskedAboutAndKeptOrDiscarded)
{
    const auto &[state, kind, way] = GetParam();
    TestSupport::RecordedEnding ended;
    device = state.add(*this);
    Device *other = Add<UnknownDevice>(QStringLiteral("Placeholder"), Device::kStateOnline);
    Open();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), TestSupport::kProgramWaitMs));
    Select(device);
    QTabBar *tabs = window->InspectorSelectorButton();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(state.tab).center());
    ASSERT_EQ(window->inspectedDevice(), device);
    InspectorPane *pane = window->currentInspectorPane();
    if (kind != Held::Invalid) {
        ASSERT_NO_FATAL_FAILURE(Type(state.nameField(pane), QStringLiteral("Stage V")));
    }
    if (kind != Held::Valid) {
        ASSERT_NO_FATAL_FAILURE(Type(state.addressField(pane), QStringLiteral("10.77.0.999")));
    }
    const qint64 edited = kind == Held::Valid ? 1 : 2;
    ASSERT_EQ(ValueController::CheckStateAll(device, 0), edited);
    QWidget *keys = QApplication::focusWidget();
    const bool invalid = kind != Held::Valid;
    const auto end = [&] {
        switch (way) {
        case Way::FileQuit:
            return ChooseQuit(window.get());
        case Way::CtrlQ:
            return QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::ControlModifier);
        case Way::ClosingTheWindow:
            window->close();
            return;
        case Way::AnotherDevice:
        case Way::QuitDuringTheQuestion:
            Select(other);
            return;
        }
    };
    const auto checkQuestion = [&](const SystemHooks::Message &question) {
        // Leaving and quitting alike say which device asks.
        EXPECT_EQ(question.title, Variant::ToString(device->deviceName->value()));
        if (!invalid) {
            EXPECT_EQ(question.text, "Do you want to Apply the unsaved changes?");
            return;
        }
        const QString field = QString::fromLatin1(state.addressName);
        EXPECT_EQ(question.text, field + " cannot be applied.") << qPrintable(question.text);
        EXPECT_TRUE(question.explanation.startsWith("“10.77.0.999” is not an IP address"))
            << qPrintable(question.explanation);
        EXPECT_EQ(question.buttons, QStringList({ "Cancel", "Discard" }));
    };

    // Cancel stays on the page, where the question offers it.
    const bool offersCancel = invalid || (way != Way::AnotherDevice && way != Way::QuitDuringTheQuestion);
    if (offersCancel) {
        AnswerWith({ "Cancel" });
        end();
        ASSERT_TRUE(TestSupport::waitFor([&] { return answered == 1 && Settled(ended); })) << "asked";
        ASSERT_EQ(asked.size(), 1);
        checkQuestion(asked.first());
        EXPECT_EQ(ended.ends, 0) << "Cancel keeps the program";
        EXPECT_EQ(window->inspectedDevice(), device);
        EXPECT_EQ(List()->selectedRow(), RowOf(device)) << "and the device selected";
        EXPECT_EQ(tabs->currentIndex(), state.tab);
        EXPECT_EQ(ValueController::CheckStateAll(device, 0), edited) << "every edit kept";
        if (kind != Held::Invalid) {
            EXPECT_EQ(Variant::ToString(device->deviceName->userValue()), "Stage V");
        }
        EXPECT_EQ(QApplication::focusWidget(), keys) << "the keys stay in the control";
        asked.clear();
        answered = 0;
    }

    if (way == Way::QuitDuringTheQuestion) {
        // The leaving question waits on the navigator; a quit from the menu of
        // another window waits for its answer, then asks what it would ask.
        AnswerWith({});
        end();
        ASSERT_TRUE(TestSupport::waitFor([&] { return bool(held); })) << "leaving asks";
        ASSERT_TRUE(CommandChain::Dispatch(QStringLiteral("FileQuit"), 0));
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(ended.ends, 0) << "the quit waits for the question";
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(ValueController::CheckStateAll(device, 0), edited) << "nothing answered for the user";
        ASSERT_EQ(asked.size(), 1);
        checkQuestion(asked.first());
        if (invalid) {
            // Cancel at the leaving question: the quit then asks, and Cancel stays.
            AnswerWith({ "Cancel" });
            std::exchange(held, {})(int(asked.first().buttons.indexOf("Cancel")));
            ASSERT_TRUE(TestSupport::waitFor([&] { return answered == 1 && Settled(ended); }));
            EXPECT_EQ(ended.ends, 0);
            EXPECT_EQ(ValueController::CheckStateAll(device, 0), edited);
            EXPECT_EQ(List()->selectedRow(), RowOf(device));
            AnswerWith({ "Discard" });
            ASSERT_NO_FATAL_FAILURE(ChooseQuit(window.get()));
        } else {
            AnswerWith({});
            std::exchange(held, {})(int(asked.first().buttons.indexOf("Discard")));
        }
        ASSERT_TRUE(TestSupport::waitFor([&] { return ended.ends > 0; })) << "the program ends";
        EXPECT_EQ(ValueController::CheckStateAll(device, 0), 0);
        return;
    }

    AnswerWith({ "Discard" });
    end();
    if (way == Way::AnotherDevice) {
        ASSERT_TRUE(TestSupport::waitFor([&] { return window->inspectedDevice() == other; })) << "moved";
    } else {
        ASSERT_TRUE(TestSupport::waitFor([&] { return ended.ends > 0; })) << "the program ends";
    }
    ASSERT_EQ(asked.size(), 1) << "asked again";
    checkQuestion(asked.first());
    EXPECT_EQ(ValueController::CheckStateAll(device, 0), 0) << "discarded";
}

INSTANTIATE_TEST_SUITE_P(Table, EveryState,
                         ::testing::Combine(::testing::ValuesIn(kStates),
                                            ::testing::Values(Held::Valid, Held::Invalid, Held::ValidBesideInvalid),
                                            ::testing::Values(Way::FileQuit, Way::CtrlQ, Way::ClosingTheWindow,
                                                              Way::AnotherDevice, Way::QuitDuringTheQuestion)),
                         StateQuestionName);

// Apply at the leaving question while a quit from another window waits: it
// is sent as the quit's own Apply, and the program ends once it went out.
TEST_F(EveryState, ApplyAtTheLeavingQuestionDuringAQuitSendsBeforeTheEnd)
{
    TestSupport::RecordedEnding ended;
    ASSERT_NO_FATAL_FAILURE(OpenOn(kPages[1]));
    Device *other = Add<UnknownDevice>(QStringLiteral("Placeholder"), Device::kStateOnline);
    AnswerWith({});
    Select(other);
    ASSERT_TRUE(TestSupport::waitFor([&] { return bool(held); })) << "leaving asks";
    ASSERT_TRUE(CommandChain::Dispatch(QStringLiteral("FileQuit"), 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(ended.ends, 0) << "the quit waits for the question";
    EXPECT_TRUE(SetDatagrams().isEmpty());
    std::exchange(held, {})(int(asked.first().buttons.indexOf("Apply")));
    ASSERT_TRUE(TestSupport::waitFor([&] { return ended.ends > 0; })) << "the program ends";
    EXPECT_EQ(asked.size(), 1) << "nothing left to ask";
    EXPECT_EQ(SetDatagrams(), kPages[1].applied);
    EXPECT_EQ(ValueController::CheckStateAll(device, 0), 0);
}

namespace {

// The inspected device's state changes under a pending edit typed on its
// Settings page: the device, the page, from and to.
struct StateChange
{
    const char *name;
    Device *(*add)(QuitQuestion &f, qint64 state);
    int tab;
    SuperTextField *(*nameField)(InspectorPane *);
    qint64 from;
    qint64 to;
};

Device *AddStage(QuitQuestion &f, qint64 state)
{
    return AddStageIn(f, state);
}
Device *AddLobby(QuitQuestion &f, qint64 state)
{
    return f.Add<Touchscreen>(QStringLiteral("Lobby"), state);
}
Device *AddRack(QuitQuestion &f, qint64 state)
{
    return f.Add<Node>(QStringLiteral("Rack"), state);
}

const StateChange kStateChanges[] = {
    { "LiveConnectionCloses", AddStage, 3, ControllerName, Device::kStateOnline, Device::kStateLiveConnectionClosed },
    { "LiveConnectionOpens", AddStage, 3, ControllerName, Device::kStateLiveConnectionClosed, Device::kStateOnline },
    { "FirmwareFoundTooOld", AddStage, 3, ControllerName, Device::kStateOnline, Device::kStateFirmwareTooOld },
    { "ControllerGoesOffline", AddStage, 3, ControllerName, Device::kStateOnline, Device::kStateOffline },
    { "ControllerClosedGoesOffline", AddStage, 3, ControllerName, Device::kStateLiveConnectionClosed,
      Device::kStateOffline },
    { "ControllerUnpinged", AddStage, 3, ControllerName, Device::kStateOnline, Device::kStatePingDisabled },
    { "ControllerBackOnline", AddStage, 3, ControllerName, Device::kStateOffline, Device::kStateOnline },
    { "TouchscreenGoesOffline", AddLobby, 1, ScreenName, Device::kStateOnline, Device::kStateOffline },
    { "TouchscreenBackOnline", AddLobby, 1, ScreenName, Device::kStateOffline, Device::kStateOnline },
    { "NodeGoesOffline", AddRack, 3, NodeName, Device::kStateOnline, Device::kStateOffline },
    { "NodeBackOnline", AddRack, 3, NodeName, Device::kStateOffline, Device::kStateOnline },
};

void PrintTo(const StateChange &change, std::ostream *out)
{
    *out << change.name;
}

class EveryStateChange : public AnsweredByText, public ::testing::WithParamInterface<StateChange>
{
};

} // namespace

// The user did not leave: nothing is asked. The page is rebuilt for the new
// state; what the user typed stays pending on the device, shows again on the
// rebuilt page and is asked about, with Cancel, at the quit.
TEST_P(EveryStateChange, ThePageRebuiltForTheNewStateKeepsTheTypedValues)
{
    const StateChange &change = GetParam();
    TestSupport::RecordedEnding ended;
    device = change.add(*this, change.from);
    Open();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), TestSupport::kProgramWaitMs));
    Select(device);
    QTabBar *tabs = window->InspectorSelectorButton();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(change.tab).center());
    ASSERT_NO_FATAL_FAILURE(Type(change.nameField(window->currentInspectorPane()), QStringLiteral("Stage V")));
    ASSERT_EQ(ValueController::CheckStateAll(device, 0), 1);
    AnswerWith({});

    const int rebuilds = window->rebuildCount();
    device->onlineState = change.to;
    manager->NotifyDeviceChangedState(device);
    ASSERT_TRUE(TestSupport::waitFor([&] { return window->rebuildCount() > rebuilds; })) << "rebuilt";
    QCoreApplication::processEvents();
    EXPECT_TRUE(asked.isEmpty()) << "the user did not leave";
    EXPECT_EQ(ValueController::CheckStateAll(device, 0), 1) << "the edit is pending";
    EXPECT_EQ(Variant::ToString(device->deviceName->userValue()), "Stage V");
    ASSERT_EQ(window->inspectedDevice(), device);
    ASSERT_EQ(tabs->currentIndex(), change.tab);
    SuperTextField *name = change.nameField(window->currentInspectorPane());
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), "Stage V") << "the rebuilt page shows it";
    EXPECT_TRUE(ApplyOn());

    AnswerWith({ "Cancel" });
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), Qt::Key_Q,
                    Qt::ControlModifier);
    ASSERT_TRUE(TestSupport::waitFor([&] { return answered == 1 && Settled(ended); })) << "the quit asks";
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().buttons, QStringList({ "Apply", "Discard", "Cancel" }));
    EXPECT_EQ(asked.first().title, Variant::ToString(device->deviceName->value())) << "the device's name";
    EXPECT_EQ(ended.ends, 0);
    EXPECT_EQ(ValueController::CheckStateAll(device, 0), 1);
    AnswerWith({ "Discard" });
    ASSERT_NO_FATAL_FAILURE(ChooseQuit(window.get()));
    ASSERT_TRUE(TestSupport::waitFor([&] { return ended.ends > 0; }));
}

INSTANTIATE_TEST_SUITE_P(Table, EveryStateChange, ::testing::ValuesIn(kStateChanges),
                         TestSupport::NamedBy<&StateChange::name>());

// The node drops off under an edit on its Modules tab, which only a connected
// node offers: the page goes, the edit stays pending and unasked until the
// user leaves or quits.
TEST_F(EveryStateChange, AModuleEditOutlivesTheTabItsNodeLostGoingOffline)
{
    TestSupport::RecordedEnding ended;
    ASSERT_NO_FATAL_FAILURE(OpenOn(kPages[4]));
    ASSERT_EQ(ValueController::CheckStateAll(device, 0), 1);
    AnswerWith({});

    const int rebuilds = window->rebuildCount();
    device->onlineState = Device::kStateOffline;
    manager->NotifyDeviceChangedState(device);
    ASSERT_TRUE(TestSupport::waitFor([&] { return window->rebuildCount() > rebuilds; })) << "rebuilt";
    QCoreApplication::processEvents();
    EXPECT_TRUE(asked.isEmpty()) << "the user did not leave";
    EXPECT_EQ(window->inspectedDevice(), device);
    EXPECT_EQ(ValueController::CheckStateAll(device, 0), 1) << "the edit is pending";

    AnswerWith({ "Cancel" });
    ASSERT_NO_FATAL_FAILURE(ChooseQuit(window.get()));
    ASSERT_TRUE(TestSupport::waitFor([&] { return answered == 1 && Settled(ended); })) << "the quit asks";
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().buttons, QStringList({ "Apply", "Discard", "Cancel" }));
    EXPECT_EQ(ended.ends, 0);
    EXPECT_EQ(ValueController::CheckStateAll(device, 0), 1);
    AnswerWith({ "Discard" });
    ASSERT_NO_FATAL_FAILURE(ChooseQuit(window.get()));
    ASSERT_TRUE(TestSupport::waitFor([&] { return ended.ends > 0; }));
}

namespace {

class RecordedNotices : public DeviceNoticeHook
{
public:
    void ShowDeviceNotice(const QString &message, const QString &explanation, std::function<void()> closed) override
    {
        shown.append(message + QStringLiteral(" / ") + explanation);
        if (closed)
            closed();
    }
    QStringList shown;
};

// What the controller added by its address holds when it is gone: nothing,
// an edit it refused (told "still pending"), that edit beside an entry that
// cannot be applied.
struct GoneWith
{
    const char *name;
    bool refusedName;
    bool invalidAddress;
    // Refused at the Apply of the question that left it for another device.
    bool leftForAnother;
    const char *discarded; // the notice's last sentence, if any
};

const GoneWith kGoneWith[] = {
    { "Nothing", false, false, false, "" },
    { "ARefusedName", true, false, false, " Its unapplied changes to Name are discarded with it." },
    { "ARefusedNameBesideAnInvalidAddress", true, true, false,
      " Its unapplied changes to Name and LAN A IP Address are discarded with it." },
    { "ANameRefusedAfterItWasLeft", true, false, true, " Its unapplied changes to Name are discarded with it." },
};

void PrintTo(const GoneWith &gone, std::ostream *out)
{
    *out << gone.name;
}

class SilentAndRemoved : public QuitQuestion, public ::testing::WithParamInterface<GoneWith>
{
};

} // namespace

// The registry removes a controller added by its address once its address
// says it is gone; the notice names every unapplied setting that goes with
// it, so nothing the user typed is lost unsaid, and the next quit asks
// nothing about a device no longer listed.
TEST_P(SilentAndRemoved, TheNoticeNamesTheUnappliedChangesDiscardedWithIt)
{
    const GoneWith &gone = GetParam();
    TestSupport::RecordedEnding ended;
    RecordedNotices notices;
    ASSERT_NO_FATAL_FAILURE(AddControllerByAddress());
    manager->setNoticeHook(&notices);
    Device *other = Add<UnknownDevice>(QStringLiteral("Placeholder"), Device::kStateOnline);
    Open();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), TestSupport::kProgramWaitMs));
    Select(device);
    QTabBar *tabs = window->InspectorSelectorButton();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
    if (gone.refusedName) {
        ASSERT_NO_FATAL_FAILURE(TypeControllerName());
        ASSERT_NO_FATAL_FAILURE(RefuseTheNetworkRequest());
        if (gone.leftForAnother) {
            hooks.answerNextMessages({ kApply, 0 });
            Select(other);
        } else {
            hooks.answerNextMessages({ 0 });
            QTest::mouseClick(window->Button("InspectorApplyButton"), Qt::LeftButton);
        }
        ASSERT_TRUE(TestSupport::waitFor([&] {
            return !hooks.messages.isEmpty() && hooks.messages.last().text == "The network settings were not applied.";
        })) << "the refusal is told";
        ASSERT_EQ(ValueController::CheckStateAll(device, 0), 1) << "still pending";
        ASSERT_EQ(window->inspectedDevice(), gone.leftForAnother ? other : device);
    }
    if (gone.invalidAddress) {
        ASSERT_NO_FATAL_FAILURE(Type(ControllerAddress(window->currentInspectorPane()), QStringLiteral("10.77.0.999")));
        ASSERT_EQ(ValueController::CheckStateAll(device, 0), 2);
    }
    const qsizetype told = hooks.messages.size();
    const QString address = Variant::ToString(device->externalAddress->value());
    QPointer<Device> removed(device);

    manager->HandlePingReplyReceived(QStringLiteral("http://") + address + QStringLiteral("/get.cgi?req=ping"), 410,
                                     QByteArrayLiteral("gone"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return !removed || window->inspectedDevice() != removed.data(); }))
        << "the inspector leaves it";
    EXPECT_EQ(manager->devices.size(), 1) << "removed from the list";
    ASSERT_EQ(notices.shown.size(), 1) << "told once";
    EXPECT_EQ(notices.shown.first().toStdString(),
              ("The Morvantis located at \"" + address
               + "\" is no longer available. / This unit will automatically be removed from your list of remote "
                 "devices."
               + QString::fromUtf8(gone.discarded))
                  .toStdString());
    EXPECT_EQ(hooks.messages.size(), told) << "no question about a device that is gone";

    ASSERT_NO_FATAL_FAILURE(ChooseQuit(window.get()));
    ASSERT_TRUE(TestSupport::waitFor([&] { return ended.ends > 0; })) << "the quit ends";
    EXPECT_EQ(hooks.messages.size(), told) << "unasked";
    manager->setNoticeHook(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, SilentAndRemoved, ::testing::ValuesIn(kGoneWith),
                         TestSupport::NamedBy<&GoneWith::name>());

namespace {

// A device that applies by datagram, shown Offline under a typed edit: what
// its Apply would send, and what the user is told instead.
struct OfflinePage
{
    const Page *page;
    const char *told;
    const char *explanation;
};

// The time of a controller on the local network goes by its own datagram.
const Page kTimeOnTheNetwork = { "ControllerDateFormatOnTheNetwork", &QuitQuestion::AddControllerOnTheNetwork, 3,
                                 &QuitQuestion::ChooseDateFormatAtOnce, &QuitQuestion::TimeDatagrams, {} };

const OfflinePage kOfflinePages[] = {
    { &kPages[1], "The network settings were not applied.",
      "The controller is offline and did not answer. They are still pending: apply them again or discard "
      "them." },
    { &kTimeOnTheNetwork, "The time settings were not applied.",
      "The controller is offline and did not answer. They are still pending: apply them again or discard "
      "them." },
    { &kPages[5], "The touchscreen settings were not applied.",
      "The touchscreen is offline and did not answer. They are still pending: apply them again or discard "
      "them." },
    { &kPages[3], "The node settings were not applied.",
      "The node is offline and did not answer. They are still pending: apply them again or discard them." },
};

// The three Applies: the button, the leaving question's at another device, the quit's.
enum class ApplyWay { TheButton, LeavingForAnotherDevice, TheQuit };
const char *const kApplyWayNames[] = { "TheButton", "LeavingForAnotherDevice", "TheQuit" };

void PrintTo(const OfflinePage &offline, std::ostream *out)
{
    *out << offline.page->name;
}

void PrintTo(ApplyWay way, std::ostream *out)
{
    *out << kApplyWayNames[int(way)];
}

using OfflineApply = std::tuple<OfflinePage, ApplyWay>;

std::string OfflineApplyName(const ::testing::TestParamInfo<OfflineApply> &info)
{
    const auto &[offline, way] = info.param;
    return std::string(offline.page->name) + kApplyWayNames[int(way)];
}

class ShownOffline : public QuitQuestion, public ::testing::WithParamInterface<OfflineApply>
{
};

} // namespace

// Nothing would answer the datagram: it is not sent, the Apply is told as an
// unanswered one, the edit stays pending and the next quit asks again.
TEST_P(ShownOffline, AnApplyIsToldAsUnansweredAndTheEditKept)
{
    const auto &[offline, way] = GetParam();
    const Page &page = *offline.page;
    TestSupport::RecordedEnding ended;
    ASSERT_NO_FATAL_FAILURE(OpenOn(page));
    Device *other = Add<UnknownDevice>(QStringLiteral("Placeholder"), Device::kStateOnline);
    const int rebuilds = window->rebuildCount();
    device->onlineState = Device::kStateOffline;
    manager->NotifyDeviceChangedState(device);
    ASSERT_TRUE(TestSupport::waitFor([&] { return window->rebuildCount() > rebuilds; })) << "shown Offline";
    ASSERT_TRUE(ApplyOn()) << "the edit stays pending through the change";
    ASSERT_TRUE(hooks.messages.isEmpty());

    switch (way) {
    case ApplyWay::TheButton:
        hooks.answerNextMessages({ 0 });
        QTest::mouseClick(window->Button("InspectorApplyButton"), Qt::LeftButton);
        break;
    case ApplyWay::LeavingForAnotherDevice:
        hooks.answerNextMessages({ kApply, 0 });
        Select(other);
        break;
    case ApplyWay::TheQuit:
        hooks.answerNextMessages({ kApply, 0 });
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(), Qt::Key_Q,
                        Qt::ControlModifier);
        break;
    }
    const qsizetype questions = way == ApplyWay::TheButton ? 0 : 1;
    ASSERT_TRUE(TestSupport::waitFor([&] {
        return hooks.messages.size() == questions + 1 && (way != ApplyWay::TheQuit || Settled(ended));
    })) << "told";
    EXPECT_EQ(Asked(), questions);
    const SystemHooks::Message &told = hooks.messages.last();
    EXPECT_EQ(told.text, offline.told) << qPrintable(told.text);
    EXPECT_EQ(told.explanation, offline.explanation) << qPrintable(told.explanation);
    EXPECT_EQ(told.title, Variant::ToString(device->deviceName->value())) << "the message names the device";
    EXPECT_EQ(ended.ends, 0) << "the program stays";
    EXPECT_TRUE((this->*page.sent)().isEmpty()) << "nothing sent to a device shown Offline";
    EXPECT_EQ(ValueController::CheckStateAll(device, 0), 1) << "the edit is still pending";
    if (way == ApplyWay::LeavingForAnotherDevice) {
        EXPECT_EQ(window->inspectedDevice(), other);
    } else {
        EXPECT_EQ(window->inspectedDevice(), device);
        EXPECT_TRUE(ApplyOn());
    }

    hooks.answerNextMessages({ kDiscard });
    ASSERT_NO_FATAL_FAILURE(ChooseQuit(window.get()));
    ASSERT_TRUE(TestSupport::waitFor([&] { return ended.ends > 0; })) << "the next quit asks and ends";
    EXPECT_EQ(Asked(), questions + 1) << "the quit asks again";
    EXPECT_EQ(ValueController::CheckStateAll(device, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ShownOffline,
                         ::testing::Combine(::testing::ValuesIn(kOfflinePages),
                                            ::testing::Values(ApplyWay::TheButton,
                                                              ApplyWay::LeavingForAnotherDevice,
                                                              ApplyWay::TheQuit)),
                         OfflineApplyName);

namespace {

// The user removes a device that holds an edit: Device › Remove, or Clear
// Device Cache taking it; answered Cancel or Remove.
enum class RemoveWay { DeviceRemove, ClearDeviceCache };
const char *const kRemoveWayNames[] = { "DeviceRemove", "ClearDeviceCache" };

void PrintTo(RemoveWay way, std::ostream *out)
{
    *out << kRemoveWayNames[int(way)];
}

using Removal = std::tuple<RemoveWay, const char * /* the answer */>;

std::string RemovalName(const ::testing::TestParamInfo<Removal> &info)
{
    const auto &[way, answer] = info.param;
    return std::string(kRemoveWayNames[int(way)]) + answer;
}

class RemovedWithAnEdit : public QuitQuestion, public ::testing::WithParamInterface<Removal>
{
protected:
    struct Asking
    {
        SystemHooks::Message message;
        bool listed; // the device's row was still there
    };
    // Every question and message, answered by its button's text (none: the default).
    void AnswerWith(const QString &button)
    {
        SystemHooks::SetMessageHandler([this, button](const SystemHooks::Message &message) {
            asked.append({ message, watched && RowOf(watched) >= 0 });
            const int index = int(message.buttons.indexOf(button));
            return index >= 0 ? index : message.cancelButton;
        });
    }
    void TearDown() override
    {
        SystemHooks::SetMessageHandler(nullptr);
        QuitQuestion::TearDown();
    }
    QPointer<Device> watched;
    QList<Asking> asked;
};

} // namespace

// Asked before its row goes, naming what goes with it: Cancel keeps the device
// and the edit; Remove discards the edit, and nothing asks about it after.
TEST_P(RemovedWithAnEdit, AsksBeforeTheRowGoesNamingTheChangesDiscarded)
{
    const auto &[way, answer] = GetParam();
    TestSupport::RecordedEnding ended;
    QPointer<Device> plainLeft;
    ASSERT_NO_FATAL_FAILURE(OpenOnStageWithANameTyped(plainLeft));
    watched = device;
    const bool removes = QLatin1String(answer) == QLatin1String("Remove");
    AnswerWith(QString::fromLatin1(answer));

    if (way == RemoveWay::DeviceRemove)
        ASSERT_TRUE(window->RunCommand(QStringLiteral("DeviceRemove"), -1));
    else
        window->ClearCache(nullptr, NavigatorClearDeviceCacheWindow::RemoveAll);
    if (way == RemoveWay::ClearDeviceCache) {
        ASSERT_TRUE(TestSupport::waitFor([&] { return !plainLeft || RowOf(plainLeft) < 0; }))
            << "the cache is cleared";
    }
    if (removes) {
        ASSERT_TRUE(TestSupport::waitFor([&] {
            return !watched || window->inspectedDevice() != watched.data();
        })) << "the inspector leaves it";
    }
    QCoreApplication::processEvents();

    ASSERT_EQ(asked.size(), 1) << "asked once";
    const Asking &question = asked.first();
    EXPECT_TRUE(question.listed) << "asked before its row went: " << qPrintable(question.message.text);
    EXPECT_EQ(question.message.text, "Remove “Stage” from the Device List?")
        << qPrintable(question.message.text);
    EXPECT_EQ(question.message.title, "Stage") << "titled with the device";
    EXPECT_EQ(question.message.explanation, "Its unapplied changes to Name are discarded with it.")
        << qPrintable(question.message.explanation);
    EXPECT_EQ(question.message.buttons, QStringList({ "Cancel", "Remove" }));
    EXPECT_EQ(question.message.cancelButton, 0);
    if (removes) {
        EXPECT_TRUE(!watched
                    || std::none_of(manager->devices.cbegin(), manager->devices.cend(),
                                    [&](const auto &listed) { return listed.get() == watched.data(); }))
            << "removed";
    } else {
        ASSERT_TRUE(watched) << "Cancel keeps the device";
        EXPECT_GE(RowOf(device), 0);
        EXPECT_EQ(window->inspectedDevice(), device);
        EXPECT_EQ(ValueController::CheckStateAll(device, 0), 1) << "and the edit";
        EXPECT_EQ(Variant::ToString(device->deviceName->userValue()), "Stage V");
        EXPECT_TRUE(ApplyOn());
    }

    // The quit asks only about an edit still held.
    AnswerWith(QStringLiteral("Discard"));
    ASSERT_NO_FATAL_FAILURE(ChooseQuit(window.get()));
    ASSERT_TRUE(TestSupport::waitFor([&] { return ended.ends > 0; })) << "the quit ends";
    EXPECT_EQ(asked.size(), removes ? 1 : 2);
}

// Clear Device Cache… chosen by the user over a device that holds an edit:
// the cache window has closed when "Remove “Stage” …?" asks, and a reader's
// Press on any of its buttons meanwhile (no modality holds a Press on the bus
// back) is refused: no second question over the first, nothing ended; the
// answer Remove goes on with the clearing.
TEST_F(QuitQuestion, ClearDeviceCachesQuestionStandsAloneAndAReadersPressOnTheClosedWindowIsRefused)
{
    QPointer<Device> plain;
    ASSERT_NO_FATAL_FAILURE(OpenOnStageWithANameTyped(plain));
    QPointer<Device> stage(device);

    ASSERT_TRUE(window->RunCommand(QStringLiteral("DeviceClearDeviceCache"), -1));
    QPointer<NavigatorClearDeviceCacheWindow> cache = window->findChild<NavigatorClearDeviceCacheWindow *>();
    ASSERT_TRUE(cache);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(cache.data(), TestSupport::kProgramWaitMs));
    ASSERT_TRUE(cache->RemoveAllButton()->selected());
    // Its OK (a second removal question), Cancel and choices alike.
    const QList<QPointer<QAbstractButton>> buttons = TestSupport::PressableButtons(cache);
    QList<SystemHooks::Message> asked;
    bool cacheShownUnderIt = true;
    QStringList took;
    SystemHooks::SetMessageHandler([&](const SystemHooks::Message &message) {
        asked.append(message);
        cacheShownUnderIt = cache && cache->isVisible();
        if (asked.size() == 1)
            took += TestSupport::PressEach(buttons);
        return int(message.buttons.indexOf(QStringLiteral("Remove")));
    });
    QTest::mouseClick(cache->OKButton(), Qt::LeftButton);
    SystemHooks::SetMessageHandler(nullptr);
    FlushDeletes();

    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().text, "Remove “Stage” from the Device List?");
    EXPECT_FALSE(cacheShownUnderIt) << "the cache window stood under the question";
    EXPECT_EQ(took.join(u", ").toStdString(), "") << "taken by the closed window";
    EXPECT_FALSE(cache) << "the cache window is gone";
    EXPECT_TRUE(!stage || RowOf(stage) < 0) << "Remove took Stage";
    EXPECT_TRUE(!plain || RowOf(plain) < 0) << "and the clearing went on";
}

// A reader's Press on an item of the navigator's own bar, through the bus
// (the item's menu need not be open): whether its command ran is the
// caller's to tell.
void ReaderChooses(NavigatorWindow *window, const QString &name)
{
    QAction *action = ActionRegistry::FindItem(window->menuBar(), name);
    ASSERT_TRUE(action) << qPrintable(name);
    for (QMenu *menu : window->menuBar()->findChildren<QMenu *>()) {
        if (!menu->actions().contains(action))
            continue;
        QAccessibleInterface *bus = QAccessible::queryAccessibleInterface(menu);
        for (int i = 0; bus && i < bus->childCount(); ++i)
            if (QAccessibleInterface *item = bus->child(i); item && item->object() == action) {
                ASSERT_TRUE(action->isEnabled()) << qPrintable(name);
                item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                return;
            }
    }
    FAIL() << "no item on the bus for " << qPrintable(name);
}

// Device › Remove chosen over a device that holds an edit: while "Remove
// “Stage” …?" asks, a reader's Remove again on the navigator's bar, the
// Name: dictated into the inspector and the placeholder's row chosen in the
// device list, by its row selection and its cell's Toggle (none held back by
// the question's modality on the bus), are refused: no second question over
// the first (no leaving question), the name as typed, Stage chosen and
// inspected. Cancel keeps the device and its edit.
TEST_F(QuitQuestion, RemovesQuestionStandsAloneUnderAReadersMenuItemAndText)
{
    QPointer<Device> plain;
    ASSERT_NO_FATAL_FAILURE(OpenOnStageWithANameTyped(plain));
    SuperTextField *name = ControllerName(window->currentInspectorPane());
    ASSERT_TRUE(name);
    window->MenuBarSelected();
    QList<SystemHooks::Message> asked;
    QString nameUnderIt;
    QList<int> rowsUnderIt;
    Device *inspectedUnderIt = nullptr;
    SystemHooks::SetMessageHandler([&](const SystemHooks::Message &message) {
        asked.append(message);
        if (asked.size() == 1) {
            ReaderChooses(window.get(), QStringLiteral("DeviceRemove"));
            QAccessibleInterface *bus = QAccessible::queryAccessibleInterface(name);
            bus->setText(QAccessible::Value, QStringLiteral("Dictated"));
            bus->editableTextInterface()->insertText(0, QStringLiteral("Dictated "));
            nameUnderIt = name->text();
            QAccessibleTableInterface *rows = QAccessible::queryAccessibleInterface(List())->tableInterface();
            rows->selectRow(RowOf(plain));
            rowsUnderIt.append(List()->selectedRow());
            QAccessibleInterface *cell = rows->cellAt(RowOf(plain), 1);
            cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            rowsUnderIt.append(List()->selectedRow());
            QCoreApplication::processEvents();
            inspectedUnderIt = window->inspectedDevice();
        }
        return int(message.buttons.indexOf(QStringLiteral("Cancel")));
    });
    ASSERT_NO_FATAL_FAILURE(ReaderChooses(window.get(), QStringLiteral("DeviceRemove")));
    SystemHooks::SetMessageHandler(nullptr);
    EXPECT_EQ(rowsUnderIt, QList<int>({ RowOf(device), RowOf(device) })) << "the bus's row chosen under the question";
    EXPECT_EQ(inspectedUnderIt, device);
    EXPECT_EQ(List()->selectedRow(), RowOf(device));

    ASSERT_EQ(asked.size(), 1) << "a second question over the first";
    EXPECT_EQ(asked.first().text, "Remove “Stage” from the Device List?");
    EXPECT_EQ(nameUnderIt.toStdString(), "Stage V") << "the bus's text entered under the question";
    EXPECT_EQ(Variant::ToString(device->deviceName->userValue()).toStdString(), "Stage V");
    EXPECT_GE(RowOf(device), 0) << "Cancel keeps the device";
}

INSTANTIATE_TEST_SUITE_P(Table, RemovedWithAnEdit,
                         ::testing::Combine(::testing::Values(RemoveWay::DeviceRemove,
                                                              RemoveWay::ClearDeviceCache),
                                            ::testing::Values("Cancel", "Remove")),
                         RemovalName);

namespace {

// ---- A page built again under a pending edit
//
// Every setting the table edits, by page: what is typed, what the page shows
// of it, how the device is kept from taking an Apply (a refusing answer, or
// shown Offline for a device that applies by datagram), and what the device
// is sent once it takes one. The ways a page is built again
// (InspectorHostCore::Rebuild): the user back from another device, the live
// connection closed and open, the device Offline and back; each after
// nothing applied or after an Apply the device did not take, at the button
// or at the leaving question.
struct PendingSetting;
enum class Again { BackFromAnotherDevice, LiveConnectionClosedAndOpen, OfflineAndBack };
enum class Before { NothingApplied, RefusedAtTheButton, RefusedAtLeaving };
const char *const kAgainNames[] = { "BackFromAnotherDevice", "LiveConnectionClosedAndOpen", "OfflineAndBack" };
const char *const kBeforeNames[] = { "NothingApplied", "RefusedAtTheButton", "RefusedAtLeaving" };

void PrintTo(Again again, std::ostream *out)
{
    *out << kAgainNames[int(again)];
}

void PrintTo(Before before, std::ostream *out)
{
    *out << kBeforeNames[int(before)];
}

using Rebuilt = std::tuple<const PendingSetting *, Again, Before>;

class BuiltAgain : public QuitQuestion, public ::testing::WithParamInterface<Rebuilt>
{
public:
    // ---- The edits the quit's pages do not make
    void ChooseParis()
    {
        auto *pane = Shown<MorvantisSettingsInspector>();
        ASSERT_TRUE(pane);
        // The page's build asked the controller's zone: Europe/Berlin.
        auto *controller = static_cast<Morvantis *>(device);
        ASSERT_TRUE(TestSupport::waitFor([&] { return pane->dateControls().TimeZoneLocationMenu->currentText() == "Berlin"; }));
        Choose(pane->dateControls().TimeZoneLocationMenu, QStringLiteral("Paris"));
        ASSERT_EQ(Variant::ToString(controller->timezoneLocation->userValue()), "Paris");
    }
    void TypeModuleLabel()
    {
        auto *pane = Shown<NodePortsInspector>();
        ASSERT_TRUE(pane);
        Type(pane->NameField(), QStringLiteral("Truss"));
    }
    // ---- What the page shows of the setting
    QString ControllerNameShown()
    {
        auto *pane = Shown<MorvantisSettingsInspector>();
        return pane ? pane->nameControls().DeviceNameField->text() : QStringLiteral("(no settings page)");
    }
    QString DateFormatShown()
    {
        auto *pane = Shown<MorvantisSettingsInspector>();
        return pane ? pane->dateControls().FormatDateMenu->currentText() : QStringLiteral("(no settings page)");
    }
    QString ZoneShown()
    {
        auto *pane = Shown<MorvantisSettingsInspector>();
        return pane ? pane->dateControls().TimeZoneRegionMenu->currentText() + QLatin1Char('/')
                + pane->dateControls().TimeZoneLocationMenu->currentText()
                    : QStringLiteral("(no settings page)");
    }
    QString LocationShown()
    {
        auto *pane = Shown<MorvantisSettingsInspector>();
        return pane ? pane->dateControls().TimeZoneLocationMenu->currentText() : QStringLiteral("(no settings page)");
    }
    QString NodeNameShown()
    {
        auto *pane = Shown<NodeSettingsInspector>();
        return pane ? pane->DeviceNameField()->text() : QStringLiteral("(no settings page)");
    }
    QString ModuleLabelShown()
    {
        auto *pane = Shown<NodePortsInspector>();
        return pane ? pane->NameField()->text() : QStringLiteral("(no modules page)");
    }
    QString UniverseShown()
    {
        auto *pane = Shown<NodePortsInspector>();
        auto *stream = pane ? qobject_cast<NodeEndpointStreamContainer *>(pane->EndpointContainer(0)) : nullptr;
        return stream ? stream->UniverseField()->text() : QStringLiteral("(no modules page)");
    }
    QString StationShown()
    {
        auto *pane = Shown<VeyraSettingsInspector>();
        return pane ? pane->StationNumberField()->text() : QStringLiteral("(no settings page)");
    }
    // ---- Refusals and readings the quit's pages do not have
    void RefuseTheTimeRequest()
    {
        ASSERT_TRUE(controllerDouble->setHttpBehaviour(QStringLiteral("/set.cgi?dst=time"),
                                                       { { QStringLiteral("status"), 500 } }));
    }
    QStringList ZoneRequests() { return ControllerRequests(QStringLiteral("time"), QStringLiteral("timezone")); }

    // ---- What shows a setting that the device's state hides
    void ChooseAdvancedTime()
    {
        auto *pane = Shown<MorvantisSettingsInspector>();
        ASSERT_TRUE(pane);
        QTest::mouseClick(pane->dateControls().DateSetManualButton1, Qt::LeftButton);
        ASSERT_TRUE(pane->dateControls().DateSourceGroup->isVisible());
    }
    void ChooseNodeStatic()
    {
        auto *pane = Shown<NodeSettingsInspector>();
        ASSERT_TRUE(pane);
        if (!pane->IPConfigStaticButton()->isChecked())
            QTest::mouseClick(pane->IPConfigStaticButton(), Qt::LeftButton);
        ASSERT_TRUE(pane->IPStaticGroup()->isVisible());
    }

    // ---- A row's own control: the user's entry, what it shows
    void Enter(const PendingSetting &setting);
    QString ShownOf(const PendingSetting &setting);
    void Edit(const PendingSetting &setting);
    QString Typed(const PendingSetting &setting) const;
    QString mTyped; // what the entry left in a control the row names no text for

    // ---- The steps
    void ChangeState(qint64 state)
    {
        if (device->onlineState == state)
            return;
        const int rebuilds = window->rebuildCount();
        device->onlineState = state;
        manager->NotifyDeviceChangedState(device);
        ASSERT_TRUE(TestSupport::waitFor([&] { return window->rebuildCount() > rebuilds; })) << "rebuilt";
        QCoreApplication::processEvents();
    }
    void WaitForTheRefusal(qsizetype messages)
    {
        ASSERT_TRUE(TestSupport::waitFor([&] {
            return hooks.messages.size() > messages && hooks.messages.last().text.endsWith("were not applied.");
        })) << "the refusal is told";
        QCoreApplication::processEvents();
    }
    void LeaveWithApply(Device *other)
    {
        const qsizetype messages = hooks.messages.size();
        hooks.answerNextMessages({ kApply, 0 });
        Select(other);
        ASSERT_NO_FATAL_FAILURE(WaitForTheRefusal(messages + 1));
    }
    void Back(int tab)
    {
        Select(device);
        ASSERT_EQ(window->inspectedDevice(), device);
        QTabBar *tabs = window->InspectorSelectorButton();
        // A node's Modules tab waits for the node.
        if (!tabs->isTabEnabled(tab))
            return;
        if (tabs->currentIndex() != tab) {
            // Another device's page left the tab: the user goes back to it,
            // asked on the way, and the device does not take that Apply either.
            const qsizetype messages = hooks.messages.size();
            hooks.answerNextMessages({ kApply, 0 });
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
            if (hooks.messages.size() > messages)
                ASSERT_NO_FATAL_FAILURE(WaitForTheRefusal(messages + 1));
            else
                hooks.answerNextMessages({});
        }
        ASSERT_EQ(tabs->currentIndex(), tab);
    }
};

// The control of a setting on the page shown, or null.
using ControlOf = QObject *(*)(QWidget *pane);
#define OV_ON(Pane, control)                                                                                   \
    [](QWidget *shown) -> QObject * {                                                                          \
        auto *pane = qobject_cast<Pane *>(shown);                                                              \
        return pane ? static_cast<QObject *>(pane->control) : nullptr;                                         \
    }
#define OV_ON_STREAM(control)                                                                                  \
    [](QWidget *shown) -> QObject * {                                                                          \
        auto *pane = qobject_cast<NodePortsInspector *>(shown);                                                \
        auto *stream = pane ? qobject_cast<NodeEndpointStreamContainer *>(pane->EndpointContainer(0)) : nullptr; \
        return stream ? static_cast<QObject *>(stream->control) : nullptr;                                     \
    }

struct PendingSetting
{
    const char *name;
    void (BuiltAgain::*add)();
    int tab;
    void (BuiltAgain::*edit)();       // null: the user's entry into control
    QString (BuiltAgain::*shown)();   // null: what control shows
    const char *typed;                // a text typed, a menu row, a radio button's text, or a box "on"/"off"
    // Null: the device applies by datagram, kept from taking it by being shown Offline.
    void (BuiltAgain::*refuse)();
    QStringList (BuiltAgain::*sent)(); // null: what is sent is another table's
    QStringList applied;               // the last sent text, or what it holds
    bool live; // has a live connection to close
    ControlOf control = nullptr;
    const char *heard = nullptr; // the field of the controller's request that carries it
    void (BuiltAgain::*first)() = nullptr; // what the user chooses first to show the control
};

// Every setting each inspector page binds to its device (the pages'
// Link/LinkToControl calls), as the user enters it.
#define OV_SETTINGS(control) OV_ON(MorvantisSettingsInspector, control)
#define OV_STAGE &BuiltAgain::AddControllerByAddress, 3, nullptr, nullptr
#define OV_NET &BuiltAgain::RefuseTheNetworkRequest, &BuiltAgain::NetworkRequests
#define OV_TIME &BuiltAgain::RefuseTheTimeRequest, &BuiltAgain::TimeRequests
#define OV_LOBBY &BuiltAgain::AddTouchscreen, 1, nullptr, nullptr
#define OV_RACK(tab) &BuiltAgain::AddNode, tab, nullptr, nullptr
const PendingSetting kPendingSettings[] = {
    { "ControllerNameByAddress", &BuiltAgain::AddControllerByAddress, 3, &BuiltAgain::TypeControllerName,
      &BuiltAgain::ControllerNameShown, "Stage Q", &BuiltAgain::RefuseTheNetworkRequest, &BuiltAgain::NetworkRequests,
      { "Stage Q" }, true },
    { "ControllerNameOnTheNetwork", &BuiltAgain::AddControllerOnTheNetwork, 3, &BuiltAgain::TypeControllerName,
      &BuiltAgain::ControllerNameShown, "Stage Q", nullptr, &BuiltAgain::SetDatagrams,
      { "#SET|10456|C0A80132|FFFFFF00|C0A80101|0|Stage Q|2|0A000005|FF000000|0|0" }, true },
    { "ControllerDateFormatByAddress", &BuiltAgain::AddControllerByAddress, 3, &BuiltAgain::ChooseDateFormat,
      &BuiltAgain::DateFormatShown, "YYYY/M/D", &BuiltAgain::RefuseTheTimeRequest, &BuiltAgain::TimeRequests,
      { "5" }, true },
    { "ControllerTimeZoneByAddress", &BuiltAgain::AddControllerByAddress, 3, &BuiltAgain::ChooseParis,
      &BuiltAgain::ZoneShown, "Europe/Paris", &BuiltAgain::RefuseTheTimeRequest, &BuiltAgain::ZoneRequests,
      { "Europe/Paris" }, true },
    { "TouchscreenStation", &BuiltAgain::AddTouchscreen, 1, &BuiltAgain::TypeStationNumber,
      &BuiltAgain::StationShown, "7", nullptr, &BuiltAgain::SetDatagrams,
      { "#SET|07A1|C0A80132|FFFFFF00|C0A80101|0|Lobby|192.168.1.10|7" }, false },
    { "NodeName", &BuiltAgain::AddNode, 3, &BuiltAgain::TypeNodeName, &BuiltAgain::NodeNameShown, "Stage Q", nullptr,
      &BuiltAgain::NodeNames, { "Stage Q" }, false },
    { "NodeModuleUniverse", &BuiltAgain::AddNode, 1, &BuiltAgain::TypeUniverse, &BuiltAgain::UniverseShown, "7",
      nullptr, &BuiltAgain::ModuleAUniverses, { "7" }, false },
    { "NodeModuleLabel", &BuiltAgain::AddNode, 1, &BuiltAgain::TypeModuleLabel, &BuiltAgain::ModuleLabelShown,
      "Truss", nullptr, nullptr, {}, false },
    // A controller added by its address: the network and the time requests.
    { "ControllerInterfaces", OV_STAGE, nullptr, OV_NET, {}, true, OV_SETTINGS(ipControls().IPModeRadioGroup) },
    { "ControllerLanADhcp", OV_STAGE, nullptr, OV_NET, {}, true, OV_SETTINGS(ipControls().IPLANARadioGroup) },
    { "ControllerLanAAddress", OV_STAGE, "192.168.1.60", OV_NET, { "192.168.1.60" }, true,
      OV_SETTINGS(ipControls().IPLANAAddressField), "ipA" },
    { "ControllerLanAMask", OV_STAGE, "255.255.0.0", OV_NET, { "255.255.0.0" }, true,
      OV_SETTINGS(ipControls().IPLANASubnetField), "subA" },
    { "ControllerGateway", OV_STAGE, "192.168.1.2", OV_NET, { "192.168.1.2" }, true,
      OV_SETTINGS(ipControls().GatewayField), "gateway" },
    { "ControllerLanBDhcp", OV_STAGE, nullptr, OV_NET, {}, true, OV_SETTINGS(ipControls().IPLANBRadioGroup) },
    { "ControllerLanBAddress", OV_STAGE, "10.0.0.6", OV_NET, { "10.0.0.6" }, true,
      OV_SETTINGS(ipControls().IPLANBAddressField), "ipB" },
    { "ControllerLanBMask", OV_STAGE, "255.255.0.0", OV_NET, { "255.255.0.0" }, true,
      OV_SETTINGS(ipControls().IPLANBSubnetField), "subB" },
    { "ControllerIgmpA", OV_STAGE, nullptr, OV_NET, {}, true, OV_SETTINGS(advancedControls().IGMPACheckbox) },
    { "ControllerIgmpB", OV_STAGE, nullptr, OV_NET, {}, true, OV_SETTINGS(advancedControls().IGMPBCheckbox) },
    { "ControllerGigabitA", OV_STAGE, nullptr, OV_NET, {}, true, OV_SETTINGS(advancedControls().GigabitACheckbox) },
    { "ControllerGigabitB", OV_STAGE, nullptr, OV_NET, {}, true, OV_SETTINGS(advancedControls().GigabitBCheckbox) },
    { "ControllerTimeFormat", OV_STAGE, nullptr, OV_TIME, {}, true, OV_SETTINGS(dateControls().FormatTimeMenu) },
    // Not Manual, which the build after finds the controller in.
    { "ControllerTimeSource", OV_STAGE, "Automatic", OV_TIME, {}, true,
      OV_SETTINGS(dateControls().SetDateRadioGroup) },
    { "ControllerTimeServer", OV_STAGE, "ntp.example.org", OV_TIME, { "ntp.example.org" }, true,
      OV_SETTINGS(dateControls().DateSourceField), "ntpList", &BuiltAgain::ChooseAdvancedTime },
    // Max Interval is not offered by address, where the request carries the
    // server alone (SettingsTime.MaxIntervalIsOfferedOnlyWhereTheRequestCarriesIt).
    { "ControllerTimeZoneRegion", OV_STAGE, "Asia", OV_TIME, { "Asia/" }, true,
      OV_SETTINGS(dateControls().TimeZoneRegionMenu), "timezone" },
    // A controller on the local network: its one #SET datagram carries them all.
    { "ControllerLanAAddressOnTheNetwork", &BuiltAgain::AddControllerOnTheNetwork, 3, nullptr, nullptr,
      "192.168.1.60", nullptr, &BuiltAgain::SetDatagrams, { "|C0A8013C|" }, true,
      OV_SETTINGS(ipControls().IPLANAAddressField) },
    { "ControllerLanADhcpOnTheNetwork", &BuiltAgain::AddControllerOnTheNetwork, 3, nullptr, nullptr, nullptr, nullptr,
      nullptr, {}, true, OV_SETTINGS(ipControls().IPLANARadioGroup) },
    // The touchscreen.
    { "TouchscreenName", OV_LOBBY, "Lobby Q", nullptr, &BuiltAgain::SetDatagrams, { "|Lobby Q|" }, false,
      OV_ON(VeyraSettingsInspector, DeviceNameField()) },
    { "TouchscreenHost", OV_LOBBY, "192.168.1.20", nullptr, &BuiltAgain::SetDatagrams, { "|192.168.1.20|" }, false,
      OV_ON(VeyraSettingsInspector, HostAddressField()) },
    { "TouchscreenDhcp", OV_LOBBY, nullptr, nullptr, nullptr, {}, false, OV_ON(VeyraSettingsInspector, IPRadioGroup()) },
    { "TouchscreenAddress", OV_LOBBY, "192.168.1.60", nullptr, &BuiltAgain::SetDatagrams, { "|C0A8013C|" }, false,
      OV_ON(VeyraSettingsInspector, IPAddressField()) },
    { "TouchscreenMask", OV_LOBBY, "255.255.0.0", nullptr, &BuiltAgain::SetDatagrams, { "|FFFF0000|" }, false,
      OV_ON(VeyraSettingsInspector, IPSubnetField()) },
    { "TouchscreenGateway", OV_LOBBY, "192.168.1.2", nullptr, &BuiltAgain::SetDatagrams, { "|C0A80102|" }, false,
      OV_ON(VeyraSettingsInspector, GatewayField()) },
    // The node's settings.
    { "NodeDhcp", OV_RACK(3), nullptr, nullptr, nullptr, {}, false, OV_ON(NodeSettingsInspector, IPConfigRadioGroup()) },
    { "NodeAddress", OV_RACK(3), "192.168.1.60", nullptr, nullptr, {}, false, OV_ON(NodeSettingsInspector, AddressField()),
      nullptr, &BuiltAgain::ChooseNodeStatic },
    { "NodeMask", OV_RACK(3), "255.255.0.0", nullptr, nullptr, {}, false, OV_ON(NodeSettingsInspector, SubnetField()),
      nullptr, &BuiltAgain::ChooseNodeStatic },
    { "NodeGateway", OV_RACK(3), "192.168.1.2", nullptr, nullptr, {}, false, OV_ON(NodeSettingsInspector, GatewayField()),
      nullptr, &BuiltAgain::ChooseNodeStatic },
    // The node's module A and its first endpoint, an sACN input. Not on this
    // page for it, so driven by no row: the DMX rate and the station
    // threshold (other functions; entered, they raise no edit here), and the
    // endpoint's priority, port, chain, local module, address, cast, range,
    // patch, any-universe and chromasic controls (other protocols and
    // directions), the station endpoint's protocol and hub.
    { "NodeModuleType", OV_RACK(1), nullptr, nullptr, nullptr, {}, false, OV_ON(NodePortsInspector, TypeMenu()) },
    { "NodeModuleFunction", OV_RACK(1), nullptr, nullptr, nullptr, {}, false, OV_ON(NodePortsInspector, FunctionMenu()) },
    { "NodePortProtocol", OV_RACK(1), nullptr, nullptr, nullptr, {}, false, OV_ON_STREAM(ProtocolMenu()) },
    { "NodePortRange", OV_RACK(1), nullptr, nullptr, nullptr, {}, false, OV_ON_STREAM(RangeRadioGroup()) },
};
#undef OV_SETTINGS
#undef OV_STAGE
#undef OV_NET
#undef OV_TIME
#undef OV_LOBBY
#undef OV_RACK
#undef OV_ON
#undef OV_ON_STREAM

} // namespace

void BuiltAgain::Edit(const PendingSetting &setting)
{
    if (setting.edit)
        (this->*setting.edit)();
    else
        Enter(setting);
}

QString BuiltAgain::Typed(const PendingSetting &setting) const
{
    return setting.typed ? QString::fromUtf8(setting.typed) : mTyped;
}

// Typed, chosen or clicked: a row without a text takes the menu's next row,
// the radio group's other button, the box ticked the other way.
void BuiltAgain::Enter(const PendingSetting &setting)
{
    if (controllerDouble && setting.tab == 3) {
        // The controller's time information is in, so its zone is no edit.
        ASSERT_TRUE(TestSupport::waitFor([&] { return LocationShown() == QLatin1String("Berlin"); }));
    }
    if (setting.first) {
        ASSERT_NO_FATAL_FAILURE((this->*setting.first)());
    }
    QObject *control = nullptr;
    ASSERT_TRUE(TestSupport::waitFor([&] { return (control = setting.control(window->currentInspectorPane())); }));
    if (auto *field = qobject_cast<SuperTextField *>(control)) {
        ASSERT_NO_FATAL_FAILURE(Type(field, Typed(setting)));
    } else if (auto *menu = qobject_cast<SuperPopupMenu *>(control)) {
        ASSERT_GT(menu->count(), 1) << "a menu to choose from";
        QString row = Typed(setting);
        // The next row the user can choose: menus hold headings and rows not offered.
        for (int i = 1; !setting.typed && i < menu->count() && row.isEmpty(); ++i) {
            const int at = (menu->currentIndex() + i) % menu->count();
            if (menu->model()->flags(menu->model()->index(at, 0)) & Qt::ItemIsEnabled)
                row = menu->itemText(at);
        }
        ASSERT_FALSE(row.isEmpty()) << "another row to choose";
        ASSERT_NO_FATAL_FAILURE(Choose(menu, row));
    } else if (auto *box = qobject_cast<SuperCheckbox *>(control)) {
        ASSERT_TRUE(box->isVisible() && box->isEnabled());
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    } else if (auto *group = qobject_cast<SuperRadioGroup *>(control)) {
        QAbstractButton *other = nullptr;
        for (QAbstractButton *button : group->buttons())
            if (button != group->checkedButton() && button->isVisible() && button->isEnabled()
                && (!setting.typed || button->text() == QLatin1String(setting.typed)))
                other = button;
        ASSERT_TRUE(other) << "another button to choose";
        QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(8, other->height() / 2));
    } else {
        FAIL() << "no control a user enters";
    }
    mTyped = ShownOf(setting);
}

QString BuiltAgain::ShownOf(const PendingSetting &setting)
{
    if (setting.shown)
        return (this->*setting.shown)();
    QObject *control = setting.control(window->currentInspectorPane());
    if (auto *field = qobject_cast<SuperTextField *>(control))
        return field->text();
    if (auto *menu = qobject_cast<SuperPopupMenu *>(control))
        return menu->currentText();
    if (auto *box = qobject_cast<SuperCheckbox *>(control))
        return QLatin1String(box->isChecked() ? "on" : "off");
    if (auto *group = qobject_cast<SuperRadioGroup *>(control))
        return group->checkedButton() ? group->checkedButton()->text() : QStringLiteral("(none)");
    return QStringLiteral("(not on the page)");
}

namespace {

// The table's rows: every setting by every way its page is built again, after
// each way an Apply can be refused before it. Leaving with an Apply refused is
// itself the way back from another device; a live connection only a
// controller has; a node's Modules page goes while the node is Offline.
void PrintTo(const PendingSetting *setting, std::ostream *out)
{
    *out << setting->name;
}

std::vector<Rebuilt> RebuiltRows()
{
    std::vector<Rebuilt> rows;
    for (const PendingSetting &setting : kPendingSettings) {
        // A setting beside its page's first: the two richest ways, which hold
        // the others' steps (an Apply refused, the page built and its answers
        // read); each case is a process of its own, so the rest would only
        // repeat the first rows' paths at their cost.
        if (setting.control) {
            rows.emplace_back(&setting, Again::BackFromAnotherDevice, Before::RefusedAtLeaving);
            rows.emplace_back(&setting, setting.live ? Again::LiveConnectionClosedAndOpen : Again::OfflineAndBack,
                              Before::RefusedAtTheButton);
            continue;
        }
        rows.emplace_back(&setting, Again::BackFromAnotherDevice, Before::RefusedAtTheButton);
        rows.emplace_back(&setting, Again::BackFromAnotherDevice, Before::RefusedAtLeaving);
        for (const Again again : { Again::LiveConnectionClosedAndOpen, Again::OfflineAndBack }) {
            if (again == Again::LiveConnectionClosedAndOpen && !setting.live)
                continue;
            rows.emplace_back(&setting, again, Before::NothingApplied);
            rows.emplace_back(&setting, again, Before::RefusedAtTheButton);
        }
    }
    return rows;
}

std::string RebuiltName(const ::testing::TestParamInfo<Rebuilt> &info)
{
    const auto &[setting, again, before] = info.param;
    return std::string(setting->name) + kAgainNames[int(again)] + kBeforeNames[int(before)];
}

} // namespace

// What the user typed stays pending through every build of its page: the
// page shows it, Apply and Cancel stay on, nothing is asked by the build, and
// once the device takes an Apply it is sent exactly that.
TEST_P(BuiltAgain, TheTypedValueStaysPendingAndIsSentOnceTaken)
{
    const auto &[setting, again, before] = GetParam();
    const bool datagram = !setting->refuse;
    ASSERT_NO_FATAL_FAILURE((this->*setting->add)());
    // A controller added by its address keeps its clock by a server of its own.
    if (controllerDouble) {
        ASSERT_TRUE(controllerDouble->setKnobs(
            { { QStringLiteral("replies"),
                QJsonObject { { QStringLiteral("ti"), QStringLiteral("ntp.example.net+1024|Europe/Berlin") } } } }));
    }
    Open();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), TestSupport::kProgramWaitMs));
    Device *other = Add<UnknownDevice>(QStringLiteral("Placeholder"), Device::kStateOnline);
    ASSERT_NO_FATAL_FAILURE(Back(setting->tab));
    ASSERT_NO_FATAL_FAILURE(Edit(*setting));
    ASSERT_TRUE(ApplyOn()) << "the edit waits for Apply";
    const QString typed = Typed(*setting);
    ASSERT_EQ(ShownOf(*setting), typed);

    // An Apply the device does not take, told "still pending".
    if (before != Before::NothingApplied) {
        if (datagram) {
            ASSERT_NO_FATAL_FAILURE(ChangeState(Device::kStateOffline));
        } else {
            ASSERT_NO_FATAL_FAILURE((this->*setting->refuse)());
        }
    }
    if (before == Before::RefusedAtTheButton) {
        const qsizetype messages = hooks.messages.size();
        hooks.answerNextMessages({ 0 });
        QTest::mouseClick(window->Button("InspectorApplyButton"), Qt::LeftButton);
        ASSERT_NO_FATAL_FAILURE(WaitForTheRefusal(messages));
    }
    ASSERT_EQ(ValueController::CheckStateAll(device, 0), 1) << "told still pending";

    // Each build of a controller's Settings page asks its time information:
    // the controller now reports a zone in another region and its clock set
    // by hand, so that its answer is seen and a part the user left as it
    // stood beside an edit of the other part is no longer the controller's.
    const bool asksTheZone = !datagram && setting->tab == 3;
    if (asksTheZone) {
        ASSERT_TRUE(controllerDouble->setKnobs(
            { { QStringLiteral("replies"),
                QJsonObject { { QStringLiteral("ti"), QStringLiteral("|America/New_York") } } } }));
    }

    // The page built again.
    switch (again) {
    case Again::BackFromAnotherDevice:
        ASSERT_NO_FATAL_FAILURE(LeaveWithApply(other));
        ASSERT_NO_FATAL_FAILURE(Back(setting->tab));
        break;
    case Again::LiveConnectionClosedAndOpen:
        ASSERT_NO_FATAL_FAILURE(ChangeState(Device::kStateLiveConnectionClosed));
        ASSERT_NO_FATAL_FAILURE(ChangeState(Device::kStateOnline));
        break;
    case Again::OfflineAndBack:
        ASSERT_NO_FATAL_FAILURE(ChangeState(Device::kStateOffline));
        ASSERT_NO_FATAL_FAILURE(ChangeState(Device::kStateOnline));
        ASSERT_NO_FATAL_FAILURE(Back(setting->tab));
        break;
    }
    if (asksTheZone) {
        auto *controller = static_cast<Morvantis *>(device);
        ASSERT_TRUE(TestSupport::waitFor(
            [&] { return Variant::ToString(controller->timezoneLocation->value()) == QLatin1String("New York"); }))
            << "the build's answer read";
    }
    const qsizetype questions = hooks.messages.size();
    QCoreApplication::processEvents();
    QTabBar *tabs = window->InspectorSelectorButton();
    EXPECT_EQ(ValueController::CheckStateAll(device, 0), 1) << "still pending";
    if (tabs->currentIndex() == setting->tab) {
        EXPECT_EQ(ShownOf(*setting), typed) << "the page shows the edit";
    }
    EXPECT_TRUE(ApplyOn());
    EXPECT_TRUE(window->Button("InspectorCancelButton")->isEnabled());
    EXPECT_EQ(hooks.messages.size(), questions)
        << "the build asks nothing: " << qPrintable(hooks.messages.last().text);

    // The device takes the next Apply: it is sent what was typed.
    if (datagram) {
        ASSERT_NO_FATAL_FAILURE(ChangeState(Device::kStateOnline));
    } else {
        ASSERT_TRUE(controllerDouble->setKnobs({ { QStringLiteral("http"), QJsonArray() } }));
    }
    if (tabs->currentIndex() == setting->tab) {
        EXPECT_EQ(ShownOf(*setting), typed) << "the page shows the edit";
        QTest::mouseClick(window->Button("InspectorApplyButton"), Qt::LeftButton);
    } else {
        // Back on the tab, past the question that applies it.
        hooks.answerNextMessages({ kApply });
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(setting->tab).center());
    }
    if (setting->sent && !setting->applied.isEmpty()) {
        const QStringList applied = setting->applied;
        QStringList sent;
        EXPECT_TRUE(TestSupport::waitFor([&] {
            sent = setting->heard ? ControllerRequests(setting->refuse == &BuiltAgain::RefuseTheNetworkRequest
                                                            ? QStringLiteral("net")
                                                            : QStringLiteral("time"),
                                                        QString::fromLatin1(setting->heard))
                                  : (this->*setting->sent)();
            if (sent.isEmpty())
                return false;
            return setting->control ? sent.last().contains(applied.last()) : sent.last() == applied.last();
        })) << qPrintable(sent.join(QLatin1Char('\n')));
    }
    EXPECT_TRUE(TestSupport::waitFor([&] { return ValueController::CheckStateAll(device, 0) == 0; }))
        << "applied; last told: " << qPrintable(hooks.messages.last().text + " / " + hooks.messages.last().explanation)
        << " pending: " << qPrintable(ValueController::PendingFieldNames(device, 0).join(", ")) << " tab " << tabs->currentIndex() << " state " << device->onlineState;
}

INSTANTIATE_TEST_SUITE_P(Table, BuiltAgain, ::testing::ValuesIn(RebuiltRows()), RebuiltName);

namespace {

// A tab that only a connected device offers, chosen by the user, and the
// state that takes it away for a while.
struct TookTab
{
    const char *name;
    Device *(*add)(QuitQuestion &f, qint64 state);
    int tab;
    qint64 away;
};

const TookTab kTookTabs[] = {
    { "ControllerDisplayLiveConnection", AddStage, 1, Device::kStateLiveConnectionClosed },
    { "ControllerShowsLiveConnection", AddStage, 2, Device::kStateLiveConnectionClosed },
    { "ControllerShowsOffline", AddStage, 2, Device::kStateOffline },
    { "NodeModulesOffline", AddRack, 1, Device::kStateOffline },
    { "NodeFileOffline", AddRack, 2, Device::kStateOffline },
};

void PrintTo(const TookTab &took, std::ostream *out)
{
    *out << took.name;
}

class TabTheConnectionTook : public AnsweredByText, public ::testing::WithParamInterface<TookTab>
{
};

} // namespace

// The page goes to Overview while the tab is away, and comes back to the
// tab the user chose once the device offers it again, asking nothing.
TEST_P(TabTheConnectionTook, ComesBackWithTheConnection)
{
    const TookTab &took = GetParam();
    device = took.add(*this, Device::kStateOnline);
    Open();
    window->show();
    Select(device);
    QTabBar *tabs = window->InspectorSelectorButton();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(took.tab).center());
    ASSERT_EQ(tabs->currentIndex(), took.tab);
    AnswerWith({});

    for (const qint64 state : { took.away, qint64(Device::kStateOnline) }) {
        const int rebuilds = window->rebuildCount();
        device->onlineState = state;
        manager->NotifyDeviceChangedState(device);
        ASSERT_TRUE(TestSupport::waitFor([&] { return window->rebuildCount() > rebuilds; })) << "rebuilt";
        QCoreApplication::processEvents();
        EXPECT_EQ(tabs->currentIndex(), state == took.away ? 0 : took.tab)
            << (state == took.away ? "away: Overview" : "back on the chosen tab");
    }
    EXPECT_TRUE(asked.isEmpty()) << "nothing asked";
    EXPECT_EQ(window->inspectedDevice(), device);
}

INSTANTIATE_TEST_SUITE_P(Table, TabTheConnectionTook, ::testing::ValuesIn(kTookTabs),
                         TestSupport::NamedBy<&TookTab::name>());
