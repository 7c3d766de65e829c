// The inspector's own Apply on a controller reached by its address (its
// settings go out as set.cgi): the Apply button, Apply answered when the
// user leaves the page for another tab or another device, or the quit's
// Apply. What the controller answers decides what the page shows: a taken
// group is applied; a refusal, a cut reply or no answer in time is told as
// the quit's Apply tells it, and the group's edits stay pending, so that the
// next Apply and the next quit ask again. The controller reports its settings
// and its running clock meanwhile (its ping, read every second): a pending
// edit stays the user's, whatever it reports, until applied or discarded.
#include "CaseNames.h"
#include "ClosingWindows.h"
#include "DeviceDouble.h"
#include "MVHTTPSocketTestAccess.h"
#include "NavigatorFixture.h"
#include "TabWalk.h"
#include "TestSupport.h"
#include "common/values/Variant.h"
#include "controls/CaptionLabel.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperRadioButton.h"
#include "controls/SuperTextField.h"
#include "controls/actions/QuitWhenClosed.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/containers/SheetKeys.h"
#include "device/controller/Morvantis.h"
#include "navigator/DeviceColumns.h"
#include "navigator/devicelist/DeviceListModel.h"
#include "navigator/inspectors/InspectorPane.h"
#include "navigator/inspectors/controller/MorvantisSettingsInspector.h"
#include "navigator/inspectors/controller/MorvantisSettingsInspectorControls.h"
#include "navigator/inspectors/controller/SetTimeWindow.h"

#include <QApplication>
#include <QMessageBox>
#include <QScopeGuard>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QTabBar>
#include <QTest>

namespace {

constexpr int kApply = 0;
constexpr int kDiscard = 1;
constexpr int kSettingsTab = 3;

// What the controller does with the group's set.cgi request, once.
struct Answer
{
    const char *name;
    QJsonObject rule; // empty: the double's own 200
    bool timesOut;    // held until the test runs the request's reply timer out
    const char *reason; // empty: taken
    // Held until the test lets it go: the controller reports meanwhile.
    bool held() const { return rule.contains(QLatin1String("hold")); }
};

void PrintTo(const Answer &answer, std::ostream *out)
{
    *out << answer.name;
}

const Answer kAnswers[] = {
    { "Taken", {}, false, "" },
    { "TakenLate", { { "hold", "set" } }, false, "" },
    { "Refused", { { "status", 500 } }, false, "The controller refused them (status 500)." },
    // Late, but inside the request's reply timer.
    { "RefusedLate", { { "hold", "set" }, { "status", 500 } }, false, "The controller refused them (status 500)." },
    // The double sends its headers and the first byte of "OK", then closes.
    { "CutOff", { { "drop_after", 1 } }, false, "The connection to the controller failed (error 2)." },
    { "NotAnsweredInTime", { { "hold", "set" } }, true, "The controller did not answer in time." },
};

class ApplyAnswer;

// A setting of the Settings page: the user's edit, how it reads, and what
// the controller's reports say of it.
struct Group
{
    const char *name;
    const char *destination; // set.cgi's dst
    void (ApplyAnswer::*edit)();
    ValueControllerSlot Morvantis::*setting;
    QVariant before;
    QVariant typed;
    const char *told;
    // The query field that carries the edit, and what it carries.
    const char *sentKey;
    const char *sent;
    // What the page shows of it, the edit's way and the taken value's.
    QString (ApplyAnswer::*shown)() const;
    const char *shownTyped;
    const char *shownTaken;
    // The reply field that reports it; what the controller reports once it
    // took the edit, and what it reports of its own before or without it
    // (its clock ran on, or it was changed at the controller meanwhile).
    int reportField;
    const char *reportedTaken;
    const char *reportedOwn;
    QVariant heldTaken;
    QVariant heldOwn;
};

void PrintTo(const Group &group, std::ostream *out)
{
    *out << group.name;
}

// Where the user applies the edit: the Apply button, Apply answered when
// the page is left for another of the controller's tabs or another device,
// or at the quit.
enum class Way { ApplyButton, OverviewTab, DisplayTab, ShowsTab, AnotherDevice, Quit };

const char *NameOf(Way way)
{
    switch (way) {
    case Way::ApplyButton:
        return "ApplyButton";
    case Way::OverviewTab:
        return "OverviewTab";
    case Way::DisplayTab:
        return "DisplayTab";
    case Way::ShowsTab:
        return "ShowsTab";
    case Way::AnotherDevice:
        return "AnotherDevice";
    case Way::Quit:
        return "Quit";
    }
    return "";
}

void PrintTo(Way way, std::ostream *out)
{
    *out << NameOf(way);
}

// The tab a way leaves for, -1 for none.
int TabOf(Way way)
{
    switch (way) {
    case Way::OverviewTab:
        return 0;
    case Way::DisplayTab:
        return 1;
    case Way::ShowsTab:
        return 2;
    default:
        return -1;
    }
}

class ApplyAnswer : public NavigatorFixture
{
public:
    void SetUp() override
    {
        NavigatorFixture::SetUp();
        controllerDouble = std::make_unique<DeviceDouble>();
        ASSERT_TRUE(controllerDouble->start());
        stage = Add<Morvantis>(QStringLiteral("Stage"), Device::kStateOnline);
        stage->serial = QStringLiteral("10456");
        stage->phyCount = 2;
        stage->interfaceCount->setValue(qint64(2));
        stage->ipAddressA->setValue(QStringLiteral("192.168.1.50"));
        stage->subnetMaskA->setValue(QStringLiteral("255.255.255.0"));
        stage->gateway->setValue(QStringLiteral("192.168.1.1"));
        stage->dhcpA->setValue(qint64(0));
        stage->ipAddressB->setValue(QStringLiteral("10.0.0.5"));
        stage->subnetMaskB->setValue(QStringLiteral("255.0.0.0"));
        stage->dhcpB->setValue(qint64(0));
        stage->setNetOptionsValue(0);
        stage->setFormatFlagsValue(0);
        stage->time->setValue(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)));
        stage->externalAddress->setValue(controllerDouble->address());
        spare = Add<Morvantis>(QStringLiteral("Spare"), Device::kStateOnline);
        Open();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), TestSupport::kProgramWaitMs));
        Select(stage);
        ASSERT_NO_FATAL_FAILURE(ShowTab(kSettingsTab));
    }
    void TearDown() override
    {
        if (controllerDouble)
            controllerDouble->release(QStringLiteral("set"));
        NavigatorFixture::TearDown();
    }

    void ShowTab(int tab)
    {
        QTabBar *tabs = window->InspectorSelectorButton();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
        ASSERT_EQ(tabs->currentIndex(), tab);
    }
    MorvantisSettingsInspector *Page() const
    {
        return qobject_cast<MorvantisSettingsInspector *>(window->currentInspectorPane());
    }

    // ---- The user's edits
    void TypeName()
    {
        ASSERT_TRUE(Page());
        SuperTextField *field = Page()->nameControls().DeviceNameField;
        ASSERT_TRUE(field->isVisible() && field->isEnabled());
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("Stage P"));
    }
    // "Stage P" applied by the button; the controller holds its 500 until
    // release("set").
    void ApplyNameRefusedLater();
    void ChooseDateFormat()
    {
        ASSERT_TRUE(Page());
        // The controller's time information is in, so its zone is no edit.
        ASSERT_TRUE(TestSupport::waitFor([&] { return !stage->timezoneRegion->value().isNull(); }));
        SuperPopupMenu *menu = Page()->dateControls().FormatDateMenu;
        const int target = menu->findText(QStringLiteral("YYYY/M/D"));
        ASSERT_GE(target, 0);
        menu->setFocus(Qt::TabFocusReason);
        while (menu->currentIndex() != target) {
            const int before = menu->currentIndex();
            QTest::keyClick(menu, before < target ? Qt::Key_Down : Qt::Key_Up);
            ASSERT_NE(menu->currentIndex(), before);
        }
    }
    // A network option: a status bit of the controller's reports.
    void TickGigabitA()
    {
        ASSERT_TRUE(Page());
        SuperCheckbox *box = Page()->advancedControls().GigabitACheckbox;
        ASSERT_TRUE(box->isVisible() && box->isEnabled());
        ASSERT_FALSE(box->isChecked());
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_Space);
        ASSERT_TRUE(box->isChecked());
    }
    // Set… beside "Currently": the year typed in Set Time Manually.
    void SetTime()
    {
        ASSERT_TRUE(Page());
        // The page has read the controller's time information: it names no
        // time server now, so its clock is set by hand. The page reads it again.
        ASSERT_TRUE(TestSupport::waitFor([&] { return !stage->timezoneRegion->value().isNull(); }));
        ASSERT_TRUE(controllerDouble->setKnobs(
            { { QStringLiteral("replies"), QJsonObject { { QStringLiteral("ti"), QStringLiteral("|Europe/Berlin") } } } }));
        Select(spare);
        Select(stage);
        ASSERT_NO_FATAL_FAILURE(ShowTab(kSettingsTab));
        ASSERT_TRUE(Page());
        SuperPushButton *set = Page()->dateControls().DateSetButton;
        // Read, the time source is known: an Apply sends nothing never read.
        ASSERT_TRUE(TestSupport::waitFor([&] { return stage->ntpMode->valueKnown() && set->isVisible(); }))
            << "Set… is offered";
        QTest::mouseClick(set, Qt::LeftButton);
        SetTimeWindow *sheet = nullptr;
        ASSERT_TRUE(TestSupport::waitFor([&] {
            for (SetTimeWindow *open : window->findChildren<SetTimeWindow *>())
                if (open->isVisible())
                    sheet = open;
            return sheet != nullptr;
        }));
        SuperTextField *year = sheet->Field(SetTimeWindow::LayoutForFormat(0).yearIndex);
        ASSERT_EQ(year->text(), "1999");
        year->setFocus(Qt::TabFocusReason);
        year->selectAll();
        QTest::keyClicks(year, QStringLiteral("2030"));
        QTest::mouseClick(sheet->SetButton(), Qt::LeftButton);
        ASSERT_TRUE(TestSupport::waitFor([&] { return !sheet->isVisible(); }));
        ASSERT_TRUE(stage->time->changed());
        // The navigator is the active window again, as a window manager makes it.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), TestSupport::kProgramWaitMs));
    }
    CaptionLabel *CaptionOf(const Group &group) const
    {
        if (group.setting == &Morvantis::netOptionGigabitA)
            return Page()->advancedControls().GigabitHeader;
        if (std::string_view(group.destination) == "net")
            return Page()->nameControls().DeviceNameLabel;
        return group.setting == &Morvantis::time ? Page()->dateControls().DateCurrentLabel
                                                 : Page()->dateControls().FormatDateLabel;
    }
    QString NameShown() const { return Page()->nameControls().DeviceNameField->text(); }
    QString GigabitShown() const
    {
        return Page()->advancedControls().GigabitACheckbox->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
    }
    QString FormatShown() const { return Page()->dateControls().FormatDateMenu->currentText(); }
    QString ClockShown() const { return Page()->dateControls().DateCurrentCaption->text(); }

    // ---- What the controller reports: its ping reply, as the registry hands
    // it on, with the settings as it holds them and its clock.
    void Report(const Group &group, bool taken)
    {
        const auto text = [](const ValueControllerSlot &setting) { return Variant::ToString(setting->value()); };
        const auto flag = [](const ValueControllerSlot &setting) {
            return Variant::ToBool(setting->value()) ? QStringLiteral("1") : QStringLiteral("0");
        };
        QStringList fields(21);
        fields[0] = stage->serial;
        fields[1] = text(stage->ipAddressA);
        // Too old for a live connection, which the double is not asked for.
        fields[2] = QStringLiteral("4.0.0");
        fields[3] = text(stage->deviceName);
        fields[4] = text(stage->subnetMaskA);
        fields[5] = text(stage->gateway);
        fields[6] = flag(stage->dhcpA);
        fields[7] = QString::number(stage->model);
        // Its clock ran on three seconds.
        fields[9] = QStringLiteral("2000-01-01 00:00:02");
        fields[10] = Variant::ToBool(stage->hasPassword->value()) ? QStringLiteral("Y") : QStringLiteral("N");
        fields[12] = QString::number(stage->phyCount);
        fields[13] = text(stage->interfaceCount);
        fields[14] = text(stage->ipAddressB);
        fields[15] = text(stage->subnetMaskB);
        fields[16] = flag(stage->dhcpB);
        fields[17] = stage->macAddress;
        fields[19] = QString::number(stage->netOptionsValue());
        fields[20] = QString::number(stage->formatFlagsValue());
        fields[group.reportField] = QString::fromUtf8(taken ? group.reportedTaken : group.reportedOwn);
        stage->UpdateFromPingString(fields, stage->macAddress, stage->pingInterface,
                                    Variant::ToString(stage->externalAddress->value()));
        manager->NotifyDeviceUpdated(stage);
        QCoreApplication::processEvents();
    }
    // The name the controller holds, as the list and the messages give it.
    static const char *Listed(const Group &group, bool taken)
    {
        if (std::string_view(group.name) != "Name")
            return "Stage";
        return taken ? "Stage P" : "Stage Q";
    }

    // ---- What the user sees
    QWidget *Keys() const
    {
        QWidget *keys = QApplication::focusWidget();
        return keys ? keys : window.get();
    }
    bool ApplyOn() const { return window->Button("InspectorApplyButton")->isEnabled(); }
    bool CancelOn() const { return window->Button("InspectorCancelButton")->isEnabled(); }
    QString NameRow() const
    {
        const int column = int(List()->columnID().indexOf(int(DeviceListColumn::Name)));
        return List()->deviceModel()->AccessibleText(RowOf(stage), column);
    }
    qsizetype Asked() const
    {
        qsizetype count = 0;
        for (const SystemHooks::Message &message : hooks.messages)
            count += message.text == QLatin1String("Do you want to Apply the unsaved changes?");
        return count;
    }
    const SystemHooks::Message *Told() const
    {
        for (const SystemHooks::Message &message : hooks.messages)
            if (message.text.contains(QLatin1String("were not applied")))
                return &message;
        return nullptr;
    }

    // ---- What reached the controller
    static QString QueryValue(const QJsonObject &request, const char *key)
    {
        for (const QJsonValue &pair : request.value(QLatin1String("query")).toArray())
            if (pair.toArray().at(0).toString() == QLatin1String(key))
                return pair.toArray().at(1).toString();
        return {};
    }
    QList<QJsonObject> Requests(const char *destination) const
    {
        QList<QJsonObject> found;
        for (const QJsonObject &entry : controllerDouble->recordOf(QStringLiteral("http")))
            if (entry.value(QLatin1String("path")).toString() == QLatin1String("/set.cgi")
                && entry.value(QLatin1String("dst")).toString() == QLatin1String(destination))
                found << entry;
        return found;
    }
    MVHTTPSocket *Under(const QString &part) const
    {
        for (MVHTTPSocket *socket : stage->findChildren<MVHTTPSocket *>())
            if (!socket->released() && socket->url().contains(part))
                return socket;
        return nullptr;
    }

    // The user applies the edit the way given; the request reaches the controller.
    void Apply(Way way, const Group &group)
    {
        const qsizetype before = Requests(group.destination).size();
        switch (way) {
        case Way::ApplyButton:
            QTest::mouseClick(window->Button("InspectorApplyButton"), Qt::LeftButton);
            break;
        case Way::OverviewTab:
        case Way::DisplayTab:
        case Way::ShowsTab:
            hooks.answerNextMessages({ kApply, 0 });
            ASSERT_NO_FATAL_FAILURE(ShowTab(TabOf(way)));
            break;
        case Way::AnotherDevice:
            hooks.answerNextMessages({ kApply, 0 });
            Select(spare);
            break;
        case Way::Quit:
            hooks.answerNextMessages({ kApply, 0 });
            QTest::keyClick(Keys(), Qt::Key_Q, Qt::ControlModifier);
            break;
        }
        ASSERT_TRUE(TestSupport::waitFor([&] { return Requests(group.destination).size() > before; }))
            << "Apply sends";
    }

    std::unique_ptr<DeviceDouble> controllerDouble;
    Morvantis *stage = nullptr;
    Morvantis *spare = nullptr;
    bool pendingBehind = false;
};

const Group kGroups[] = {
    { "Name", "net", &ApplyAnswer::TypeName, &Morvantis::deviceName, QStringLiteral("Stage"),
      QStringLiteral("Stage P"), "The network settings were not applied.", "name", "Stage P",
      &ApplyAnswer::NameShown, "Stage P", "Stage P", 3, "Stage P", "Stage Q", QStringLiteral("Stage P"),
      QStringLiteral("Stage Q") },
    // A bit of the reported network options.
    { "GigabitA", "net", &ApplyAnswer::TickGigabitA, &Morvantis::netOptionGigabitA, qint64(0), qint64(1),
      "The network settings were not applied.", "netOpt", "4", &ApplyAnswer::GigabitShown, "on", "on", 19, "4",
      "0", qint64(1), qint64(0) },
    { "DateFormat", "time", &ApplyAnswer::ChooseDateFormat, &Morvantis::formatDate, qint64(0), qint64(5),
      "The time settings were not applied.", "format", "5", &ApplyAnswer::FormatShown, "YYYY/M/D", "YYYY/M/D",
      20, "5", "3", qint64(5), qint64(3) },
    { "Time", "time", &ApplyAnswer::SetTime, &Morvantis::time, QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)),
      QDateTime(QDate(2030, 12, 31), QTime(23, 59, 59)), "The time settings were not applied.", "year", "2030",
      &ApplyAnswer::ClockShown, "12/31/30 @ 11:59:59 PM", "1/1/31 @ 12:00:02 AM", 9, "2031-01-01 00:00:02",
      "2000-01-01 00:00:02", QDateTime(QDate(2031, 1, 1), QTime(0, 0, 2)),
      QDateTime(QDate(2000, 1, 1), QTime(0, 0, 2)) },
};

const Group &GroupNamed(std::string_view name)
{
    for (const Group &group : kGroups)
        if (name == group.name)
            return group;
    std::abort();
}

void ApplyAnswer::ApplyNameRefusedLater()
{
    ASSERT_NO_FATAL_FAILURE(TypeName());
    ASSERT_TRUE(controllerDouble->setHttpBehaviour(
        QStringLiteral("/set.cgi?dst=net"),
        { { QStringLiteral("hold"), QStringLiteral("set") }, { QStringLiteral("status"), 500 },
          { QStringLiteral("times"), 1 } }));
    ASSERT_NO_FATAL_FAILURE(Apply(Way::ApplyButton, GroupNamed("Name")));
}

using Case = std::tuple<Group, Way, Answer>;

class EveryAnswer : public ApplyAnswer, public ::testing::WithParamInterface<Case>
{
};

std::string CaseName(const ::testing::TestParamInfo<Case> &info)
{
    const auto &[group, way, answer] = info.param;
    return TestSupport::caseName(std::string(group.name) + NameOf(way) + answer.name);
}

} // namespace

TEST_P(EveryAnswer, ThePageShowsWhatTheControllerTook)
{
    const auto &[group, way, answer] = GetParam();
    TestSupport::RecordedEnding ended;
    ValueController *setting = (stage->*group.setting).get();
    ASSERT_NO_FATAL_FAILURE((this->*group.edit)());
    ASSERT_TRUE(ApplyOn()) << "the edit waits for Apply";
    if (!answer.rule.isEmpty()) {
        QJsonObject rule = answer.rule;
        rule.insert(QStringLiteral("times"), 1);
        ASSERT_TRUE(controllerDouble->setHttpBehaviour(QStringLiteral("/set.cgi?dst=") + group.destination, rule));
    }

    ASSERT_NO_FATAL_FAILURE(Apply(way, group));
    const bool taken = *answer.reason == '\0';
    if (answer.held()) {
        // The controller reports what it holds before it answers.
        ASSERT_TRUE(Under(QStringLiteral("dst=") + group.destination)) << "the answer is awaited";
        ASSERT_NO_FATAL_FAILURE(Report(group, false));
    }
    if (answer.timesOut) {
        MVHTTPSocket *socket = Under(QStringLiteral("dst=") + group.destination);
        ASSERT_TRUE(socket) << "the request waits for its answer";
        // The controller's silence, run out by hand.
        socket->setReplyTimeout(3600000);
        MVHTTPSocketTestAccess::timeOut(*socket);
    } else if (answer.held()) {
        ASSERT_TRUE(controllerDouble->release(QStringLiteral("set")));
    }
    // Settled: every request of the controller has ended.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !Under(QStringLiteral("set.cgi")); }));
    QCoreApplication::processEvents();
    // And it reports again after the answer.
    ASSERT_NO_FATAL_FAILURE(Report(group, taken));
    if (way != Way::ApplyButton) {
        EXPECT_EQ(Asked(), 1) << "leaving asked";
    }
    if (way == Way::Quit && taken) {
        ASSERT_TRUE(TestSupport::waitFor([&] { return ended.ends > 0; })) << "the quit ends once it is taken";
        EXPECT_EQ(Told(), nullptr);
        EXPECT_EQ(ValueController::CheckStateAll(stage, 0), 0);
        EXPECT_EQ(QueryValue(Requests(group.destination).constLast(), group.sentKey), group.sent);
        return;
    }
    EXPECT_EQ(ended.ends, 0);

    if (way == Way::AnotherDevice) {
        EXPECT_FALSE(ApplyOn()) << "the other device has no edit";
        // Back on the controller's Settings page.
        Select(stage);
        ASSERT_EQ(window->inspectedDevice(), stage);
    }
    const bool onSettings = window->InspectorSelectorButton()->currentIndex() == kSettingsTab;
    ASSERT_EQ(onSettings, TabOf(way) < 0);

    if (taken) {
        EXPECT_EQ(Told(), nullptr);
        EXPECT_EQ(ValueController::CheckStateAll(stage, 0), 0);
        EXPECT_EQ(setting->value(), group.heldTaken);
        EXPECT_FALSE(ApplyOn());
        EXPECT_FALSE(CancelOn());
        EXPECT_EQ(NameRow(), Listed(group, true));
        EXPECT_EQ(window->DetailsLabel()->text(), NameRow()) << "the inspector's heading";
        if (onSettings) {
            EXPECT_EQ((this->*group.shown)(), group.shownTaken);
            EXPECT_EQ(CaptionOf(group)->palette().color(QPalette::Active, QPalette::WindowText),
                      QApplication::palette().color(QPalette::Active, QPalette::WindowText))
                << "an applied value";
        }
        const qsizetype messages = hooks.messages.size();
        QTest::keyClick(Keys(), Qt::Key_Q, Qt::ControlModifier);
        ASSERT_TRUE(TestSupport::waitFor([&] { return ended.ends > 0; })) << "the quit ends at once";
        EXPECT_EQ(hooks.messages.size(), messages) << "unasked";
        return;
    }

    const SystemHooks::Message *told = Told();
    ASSERT_TRUE(told) << "the user is told";
    EXPECT_EQ(told->text, group.told);
    EXPECT_EQ(told->explanation,
              QString::fromUtf8(answer.reason) + " They are still pending: apply them again or discard them.");
    EXPECT_EQ(told->icon, SystemHooks::MessageIcon::Caution);
    // As it was named when told: a report held meanwhile could rename it.
    EXPECT_EQ(told->title, answer.held() ? Listed(group, false) : "Stage") << "the message names the controller";
    EXPECT_EQ(ValueController::CheckStateAll(stage, 0), 1) << "the edit is pending";
    EXPECT_EQ(setting->value(), group.heldOwn) << "what the controller reports it holds";
    EXPECT_EQ(setting->userValue(), group.typed);
    EXPECT_EQ(NameRow(), Listed(group, false)) << "the list shows no name the controller did not take";
    EXPECT_EQ(window->DetailsLabel()->text(), NameRow()) << "nor does the inspector's heading";
    if (onSettings) {
        ASSERT_TRUE(Page());
        EXPECT_EQ((this->*group.shown)(), group.shownTyped) << "the page shows the edit";
        EXPECT_NE(CaptionOf(group)->palette().color(QPalette::Active, QPalette::WindowText),
                  QApplication::palette().color(QPalette::Active, QPalette::WindowText))
            << "an edited caption";
    }
    EXPECT_TRUE(ApplyOn());
    EXPECT_TRUE(CancelOn());

    // The quit asks again (Cancel stays) ...
    hooks.answerNextMessages({ 2 });
    const qsizetype asked = Asked();
    QTest::keyClick(Keys(), Qt::Key_Q, Qt::ControlModifier);
    ASSERT_TRUE(TestSupport::waitFor([&] { return Asked() > asked && !QuitWhenClosed::Quitting(); }))
        << "the quit asks";
    EXPECT_EQ(ended.ends, 0);

    // ... and so does the next Apply, which sends the edit, and the controller takes it.
    if (answer.timesOut) {
        ASSERT_TRUE(controllerDouble->release(QStringLiteral("set")));
    }
    ASSERT_TRUE(controllerDouble->resetKnobs());
    const qsizetype before = Requests(group.destination).size();
    QTest::mouseClick(window->Button("InspectorApplyButton"), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitFor([&] {
        return Requests(group.destination).size() > before && !Under(QStringLiteral("set.cgi"));
    }));
    QCoreApplication::processEvents();
    EXPECT_EQ(QueryValue(Requests(group.destination).constLast(), group.sentKey), group.sent);
    EXPECT_EQ(ValueController::CheckStateAll(stage, 0), 0);
    EXPECT_EQ(setting->value(), group.typed);
    EXPECT_FALSE(ApplyOn());
    hooks.answerNextMessages({ kDiscard });
    const qsizetype messages = hooks.messages.size();
    QTest::keyClick(Keys(), Qt::Key_Q, Qt::ControlModifier);
    ASSERT_TRUE(TestSupport::waitFor([&] { return ended.ends > 0; })) << "nothing more to ask";
    EXPECT_EQ(hooks.messages.size(), messages);
}

INSTANTIATE_TEST_SUITE_P(Table, EveryAnswer,
                         ::testing::Combine(::testing::ValuesIn(kGroups),
                                            ::testing::Values(Way::ApplyButton, Way::OverviewTab,
                                                              Way::DisplayTab, Way::ShowsTab, Way::AnotherDevice,
                                                              Way::Quit),
                                            ::testing::ValuesIn(kAnswers)),
                         CaseName);

// A new edit typed while the refused Apply was on its way is the user's
// newer intent: the refusal keeps it, not the value it carried.
TEST_F(ApplyAnswer, AnEditTypedWhileTheAnswerWasOnItsWayStaysTheEdit)
{
    ASSERT_NO_FATAL_FAILURE(ApplyNameRefusedLater());
    SuperTextField *field = Page()->nameControls().DeviceNameField;
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("Stage R"));
    ASSERT_TRUE(ApplyOn());
    ASSERT_TRUE(controllerDouble->release(QStringLiteral("set")));
    ASSERT_TRUE(TestSupport::waitFor([&] { return Told() != nullptr; }));
    EXPECT_EQ(Variant::ToString(stage->deviceName->value()), "Stage");
    EXPECT_EQ(Variant::ToString(stage->deviceName->userValue()), "Stage R");
    EXPECT_EQ(field->text(), "Stage R");
    EXPECT_TRUE(ApplyOn());
}

// A second Apply made while the first's refusal was on its way sent the whole
// group again, which the controller takes: that stands, nothing is pending,
// and the first's refusal, which decides nothing now, is not told.
TEST_F(ApplyAnswer, AValueALaterApplyCommittedStandsAfterTheEarlierRefusal)
{
    ASSERT_NO_FATAL_FAILURE(ApplyNameRefusedLater());
    SuperTextField *field = Page()->nameControls().DeviceNameField;
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("Stage R"));
    QTest::mouseClick(window->Button("InspectorApplyButton"), Qt::LeftButton);
    ASSERT_TRUE(controllerDouble->release(QStringLiteral("set")));
    ASSERT_TRUE(TestSupport::waitFor(
        [&] { return Requests("net").size() == 2 && !Under(QStringLiteral("set.cgi")); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(Told(), nullptr);
    EXPECT_EQ(Variant::ToString(stage->deviceName->value()), "Stage R");
    EXPECT_EQ(ValueController::CheckStateAll(stage, 0), 0);
    EXPECT_FALSE(ApplyOn());
    EXPECT_EQ(NameRow(), "Stage R");
}

// Set Time Manually and the date format applied together, refused late,
// after the controller reported its running clock: both stay the user's, the
// page shows the typed time in the chosen format, and the quit's Apply sends
// that time with the format.
TEST_F(ApplyAnswer, ATimeSetByHandStaysBesideTheDateFormatAndTheQuitsApplySendsIt)
{
    TestSupport::RecordedEnding ended;
    ASSERT_NO_FATAL_FAILURE(SetTime());
    ASSERT_NO_FATAL_FAILURE(ChooseDateFormat());
    ASSERT_TRUE(controllerDouble->setHttpBehaviour(
        QStringLiteral("/set.cgi?dst=time"),
        { { QStringLiteral("hold"), QStringLiteral("set") }, { QStringLiteral("status"), 500 },
          { QStringLiteral("times"), 1 } }));
    ASSERT_NO_FATAL_FAILURE(Apply(Way::ApplyButton, GroupNamed("Time")));
    // Its clock and its own format, as it holds them.
    ASSERT_NO_FATAL_FAILURE(Report(GroupNamed("DateFormat"), false));
    ASSERT_TRUE(controllerDouble->release(QStringLiteral("set")));
    ASSERT_TRUE(TestSupport::waitFor([&] { return Told() != nullptr && !Under(QStringLiteral("set.cgi")); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(stage->time->userValue(), QDateTime(QDate(2030, 12, 31), QTime(23, 59, 59)));
    EXPECT_EQ(Variant::ToInt64(stage->formatDate->userValue()), 5);
    EXPECT_EQ(ClockShown(), "2030/12/31 @ 11:59:59 PM");
    EXPECT_TRUE(ApplyOn());

    ASSERT_TRUE(controllerDouble->resetKnobs());
    const qsizetype before = Requests("time").size();
    hooks.answerNextMessages({ kApply });
    QTest::keyClick(Keys(), Qt::Key_Q, Qt::ControlModifier);
    ASSERT_TRUE(TestSupport::waitFor([&] { return ended.ends > 0; })) << "applied and taken, the program ends";
    ASSERT_GT(Requests("time").size(), before);
    const QJsonObject sent = Requests("time").constLast();
    EXPECT_EQ(QueryValue(sent, "year"), "2030");
    EXPECT_EQ(QueryValue(sent, "month"), "12");
    EXPECT_EQ(QueryValue(sent, "day"), "31");
    EXPECT_EQ(QueryValue(sent, "format"), "5");
}

// A time set by hand and applied a while later sets the controller's clock
// as far on as the wait, so that it does not end behind; the wait counts
// from the entry, also over a refused Apply.
TEST_F(ApplyAnswer, ATimeSetByHandIsSentMovedOnByTheWait)
{
    // The fixture's clock stands still until moved.
    ASSERT_NO_FATAL_FAILURE(SetTime());
    ASSERT_TRUE(controllerDouble->setHttpBehaviour(QStringLiteral("/set.cgi?dst=time"),
                                                   { { QStringLiteral("status"), 500 }, { QStringLiteral("times"), 1 } }));
    hooks.advanceMs(2000);
    hooks.answerNextMessages({ 0 });
    ASSERT_NO_FATAL_FAILURE(Apply(Way::ApplyButton, GroupNamed("Time")));
    ASSERT_TRUE(TestSupport::waitFor([&] { return Told() != nullptr && !Under(QStringLiteral("set.cgi")); }));
    ASSERT_EQ(stage->time->userValue(), QDateTime(QDate(2030, 12, 31), QTime(23, 59, 59))) << "still pending";
    const QJsonObject refused = Requests("time").constLast();
    EXPECT_EQ(QueryValue(refused, "year"), "2031");
    EXPECT_EQ(QueryValue(refused, "second"), "1");

    hooks.advanceMs(3000);
    ASSERT_NO_FATAL_FAILURE(Apply(Way::ApplyButton, GroupNamed("Time")));
    ASSERT_TRUE(TestSupport::waitFor([&] { return !stage->time->changed() && !Under(QStringLiteral("set.cgi")); }));
    const QJsonObject sent = Requests("time").constLast();
    EXPECT_EQ(QueryValue(sent, "year"), "2031");
    EXPECT_EQ(QueryValue(sent, "month"), "1");
    EXPECT_EQ(QueryValue(sent, "day"), "1");
    EXPECT_EQ(QueryValue(sent, "hour"), "0");
    EXPECT_EQ(QueryValue(sent, "minute"), "0");
    EXPECT_EQ(QueryValue(sent, "second"), "4");
}

// Both groups refused: the page already shows both pending when the first
// message shows, and the messages, which run an event loop, outlive the
// controller removed from the list meanwhile.
TEST_F(ApplyAnswer, TheMessagesFollowThePendingPageAndOutliveTheController)
{
    ASSERT_NO_FATAL_FAILURE(TypeName());
    ASSERT_NO_FATAL_FAILURE(ChooseDateFormat());
    ASSERT_TRUE(controllerDouble->setKnobs(
        { { QStringLiteral("http"),
            QJsonArray { QJsonObject { { "match", "/set.cgi?dst=net" }, { "status", 500 } },
                         QJsonObject { { "match", "/set.cgi?dst=time" }, { "status", 500 } } } } }));
    // Lives as long as the fixture, which outlives every message.
    SystemHooks::SetMessageHandler([this](const SystemHooks::Message &message) {
        hooks.messages << message;
        if (hooks.messages.size() == 1) {
            pendingBehind = ApplyOn() && ValueController::CheckStateAll(stage, 0) == 1
                && Variant::ToString(stage->deviceName->userValue()) == "Stage P"
                && Variant::ToInt64(stage->formatDate->userValue()) == 5;
            manager->RemoveDevice(std::exchange(stage, nullptr));
            FlushDeletes();
        }
        return 0;
    });
    QTest::mouseClick(window->Button("InspectorApplyButton"), Qt::LeftButton);
    ASSERT_TRUE(TestSupport::waitFor([&] { return hooks.messages.size() == 2; }));
    EXPECT_TRUE(pendingBehind) << "the page showed the pending edits behind the first message";
    // The groups' answers come in either order.
    QStringList told = { hooks.messages[0].text, hooks.messages[1].text };
    told.sort();
    EXPECT_EQ(told, QStringList({ "The network settings were not applied.", "The time settings were not applied." }));
}

// The keys that close or choose in the Date menu's open list are the list's:
// the inspector's Escape (Cancel) and Return (Apply) wait until it has closed,
// so Escape keeps the pending edit and Return sends nothing.
TEST_F(ApplyAnswer, TheKeysOfAnOpenMenuListAreTheListsNotTheInspectorsButtons)
{
    ASSERT_NO_FATAL_FAILURE(ChooseDateFormat());
    ASSERT_TRUE(ApplyOn());
    const QVariant chosen = stage->formatDate->userValue();
    ASSERT_EQ(ValueController::CheckStateAll(stage, 0), 1);
    SuperPopupMenu *menu = Page()->dateControls().FormatDateMenu;
    const qsizetype sent = Requests("time").size();
    struct Step
    {
        const char *name;
        Qt::Key key;
    };
    for (const Step &step : { Step { "Escape", Qt::Key_Escape }, Step { "Return", Qt::Key_Return } }) {
        SCOPED_TRACE(step.name);
        menu->showPopup();
        ASSERT_TRUE(TestSupport::waitFor([&] { return menu->view()->isVisible(); }));
        QTest::keyClick(menu->view(), step.key);
        ASSERT_TRUE(TestSupport::waitFor([&] { return !menu->view()->isVisible(); })) << "the list closed";
        EXPECT_TRUE(ApplyOn()) << "the edit is still pending";
        EXPECT_EQ(stage->formatDate->userValue(), chosen);
        EXPECT_EQ(ValueController::CheckStateAll(stage, 0), 1);
    }
    ASSERT_TRUE(MVHTTPSocketTestAccess::waitUntilAnswered(*stage));
    EXPECT_EQ(Requests("time").size(), sent) << "nothing was sent";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

namespace {

using Pending = std::tuple<Group, Answer>;

std::string PendingName(const ::testing::TestParamInfo<Pending> &info)
{
    const auto &[group, answer] = info.param;
    return TestSupport::caseName(std::string(group.name) + answer.name);
}

class QuitMeanwhile : public ApplyAnswer, public ::testing::WithParamInterface<Pending>
{
public:
    const SystemHooks::Message *LastAsked() const
    {
        for (auto message = hooks.messages.crbegin(); message != hooks.messages.crend(); ++message)
            if (message->text == QLatin1String("Do you want to Apply the unsaved changes?"))
                return &*message;
        return nullptr;
    }
    // The double holds the group's answer until released.
    void HoldTheAnswer(const Group &group, const Answer &answer)
    {
        QJsonObject rule = answer.rule;
        rule.insert(QStringLiteral("hold"), QStringLiteral("set"));
        rule.insert(QStringLiteral("times"), 1);
        ASSERT_TRUE(controllerDouble->setHttpBehaviour(QStringLiteral("/set.cgi?dst=") + group.destination, rule));
    }
    // No answer: the test, not the clock, ends the request's wait.
    void RunOutTheReplyTime(const Group &group)
    {
        MVHTTPSocket *socket = Under(QStringLiteral("dst=") + group.destination);
        ASSERT_TRUE(socket);
        socket->setReplyTimeout(3600000);
        MVHTTPSocketTestAccess::timeOut(*socket);
    }
};

} // namespace

// A quit that comes while the Apply's answer is still on its way waits for
// it: a taken Apply ends the program unasked; a refused, cut or unanswered one
// is told, and the quit asks about the edits pending again (Cancel stays).
TEST_P(QuitMeanwhile, AQuitWaitsForTheApplysAnswerAndAsksAboutARefusal)
{
    const auto &[group, answer] = GetParam();
    TestSupport::RecordedEnding ended;
    ASSERT_NO_FATAL_FAILURE((this->*group.edit)());
    ASSERT_NO_FATAL_FAILURE(HoldTheAnswer(group, answer));
    ASSERT_NO_FATAL_FAILURE(Apply(Way::ApplyButton, group));
    ASSERT_TRUE(Under(QStringLiteral("dst=") + group.destination)) << "the answer is on its way";

    // What was not applied is told first, then the quit asks: Cancel.
    hooks.answerNextMessages({ 0, 2 });
    QTest::keyClick(Keys(), Qt::Key_Q, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(ended.ends, 0) << "the quit waits for the answer";
    // The controller reports what it holds meanwhile.
    ASSERT_NO_FATAL_FAILURE(Report(group, false));
    if (answer.timesOut) {
        ASSERT_NO_FATAL_FAILURE(RunOutTheReplyTime(group));
    } else {
        ASSERT_TRUE(controllerDouble->release(QStringLiteral("set")));
    }

    if (*answer.reason == '\0') {
        ASSERT_TRUE(TestSupport::waitFor([&] { return ended.ends > 0; })) << "the quit ends once it is taken";
        EXPECT_EQ(Asked(), 0);
        EXPECT_EQ(Told(), nullptr);
        return;
    }
    ASSERT_TRUE(TestSupport::waitFor([&] { return Asked() > 0 && !QuitWhenClosed::Quitting(); }))
        << "the quit asks about the refused edit";
    ASSERT_TRUE(Told());
    EXPECT_EQ(Told()->text, group.told);
    EXPECT_EQ(ended.ends, 0) << "Cancel keeps the program";
    EXPECT_EQ(ValueController::CheckStateAll(stage, 0), 1) << "the edit is pending";
    EXPECT_EQ((stage->*group.setting)->userValue(), group.typed);
    EXPECT_TRUE(ApplyOn());

    hooks.answerNextMessages({ kDiscard });
    QTest::keyClick(Keys(), Qt::Key_Q, Qt::ControlModifier);
    ASSERT_TRUE(TestSupport::waitFor([&] { return ended.ends > 0; }));
}

// The refusal comes after the user moved to another device: the quit from
// there asks about the controller, named in the question's title, and its
// Apply sends the edit the controller now takes.
TEST_P(QuitMeanwhile, AQuitFromAnotherDeviceAsksAboutTheOneLeftPending)
{
    const auto &[group, answer] = GetParam();
    TestSupport::RecordedEnding ended;
    ASSERT_NO_FATAL_FAILURE((this->*group.edit)());
    ASSERT_NO_FATAL_FAILURE(HoldTheAnswer(group, answer));
    ASSERT_NO_FATAL_FAILURE(Apply(Way::AnotherDevice, group));
    ASSERT_EQ(window->inspectedDevice(), spare);
    ASSERT_NO_FATAL_FAILURE(Report(group, false));
    if (answer.timesOut) {
        ASSERT_NO_FATAL_FAILURE(RunOutTheReplyTime(group));
    }
    ASSERT_TRUE(controllerDouble->release(QStringLiteral("set")));
    ASSERT_TRUE(TestSupport::waitFor([&] { return !Under(QStringLiteral("set.cgi")); }));
    QCoreApplication::processEvents();
    const qsizetype asked = Asked();
    if (*answer.reason == '\0') {
        QTest::keyClick(Keys(), Qt::Key_Q, Qt::ControlModifier);
        ASSERT_TRUE(TestSupport::waitFor([&] { return ended.ends > 0; })) << "nothing is pending";
        EXPECT_EQ(Asked(), asked);
        return;
    }
    ASSERT_TRUE(Told());
    ASSERT_EQ(ValueController::CheckStateAll(stage, 0), 1);

    hooks.answerNextMessages({ 2 });
    QTest::keyClick(Keys(), Qt::Key_Q, Qt::ControlModifier);
    ASSERT_TRUE(TestSupport::waitFor([&] { return Asked() > asked && !QuitWhenClosed::Quitting(); }))
        << "the quit from the other device asks";
    ASSERT_TRUE(LastAsked());
    EXPECT_EQ(LastAsked()->title, Listed(group, false)) << "the question names the device";
    EXPECT_EQ(Told()->title, LastAsked()->title) << "and so does the message before it";
    EXPECT_EQ(LastAsked()->buttons, QStringList({ "Apply", "Discard", "Cancel" }));
    EXPECT_EQ(ended.ends, 0);
    EXPECT_EQ(window->inspectedDevice(), spare) << "the page stays where the user is";

    ASSERT_TRUE(controllerDouble->resetKnobs());
    const qsizetype before = Requests(group.destination).size();
    hooks.answerNextMessages({ kApply });
    QTest::keyClick(Keys(), Qt::Key_Q, Qt::ControlModifier);
    ASSERT_TRUE(TestSupport::waitFor([&] { return ended.ends > 0; })) << "applied and taken, the program ends";
    ASSERT_GT(Requests(group.destination).size(), before);
    EXPECT_EQ(QueryValue(Requests(group.destination).constLast(), group.sentKey), group.sent)
        << "the quit's Apply sends the edit";
    EXPECT_EQ((stage->*group.setting)->value(), group.typed);
}

INSTANTIATE_TEST_SUITE_P(Table, QuitMeanwhile,
                         ::testing::Combine(::testing::ValuesIn(kGroups), ::testing::ValuesIn(kAnswers)),
                         PendingName);

// ---- Where the keys stay when the control that has them goes

namespace {

class InspectorKeysStay : public ApplyAnswer
{
protected:
    SuperTextField *NameField() const { return Page() ? Page()->nameControls().DeviceNameField : nullptr; }
    void TypeNameAs(const QString &name)
    {
        SuperTextField *field = NameField();
        ASSERT_TRUE(field);
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        QTest::keyClicks(field, name);
        ASSERT_TRUE(ApplyOn());
    }
    // Every answer to the Apply in: the page is at rest.
    void WaitForTheAnswers(qsizetype requests)
    {
        ASSERT_TRUE(TestSupport::waitFor(
            [&] { return Requests("net").size() == requests && !Under(QStringLiteral("set.cgi")); }));
        QCoreApplication::processEvents();
    }
    static std::string Keys()
    {
        return TestSupport::ControlName(QApplication::focusWidget());
    }
};

} // namespace

// Apply and Cancel turn off once pressed; the keys go back to the field the
// user left for them (Qt handed them on to the Search field).
TEST_F(InspectorKeysStay, ApplyAndCancelGiveTheKeysBackToThePage)
{
    const struct
    {
        const char *name;
        const char *button;
        bool byKeys;
        int sent;
    } ways[] = {
        { "CancelClicked", "InspectorCancelButton", false, 0 },
        { "ApplyClicked", "InspectorApplyButton", false, 1 },
        { "SpaceOnApply", "InspectorApplyButton", true, 2 },
    };
    int typed = 0;
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_NO_FATAL_FAILURE(TypeNameAs(QStringLiteral("Stage %1").arg(++typed)));
        SuperPushButton *button = window->Button(way.button);
        if (way.byKeys) {
            button->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(button->hasFocus());
            QTest::keyClick(button, Qt::Key_Space);
        } else {
            QTest::mouseClick(button, Qt::LeftButton);
        }
        ASSERT_TRUE(TestSupport::waitFor([&] { return !ApplyOn(); })) << "Apply went off";
        ASSERT_NO_FATAL_FAILURE(WaitForTheAnswers(way.sent));
        EXPECT_EQ(Keys(), "DeviceNameField");
    }
}

// Another tab's page replaces the one that had the keys: they stay on the
// tabs, whether the page was left plainly or its edit was applied on leaving.
TEST_F(InspectorKeysStay, AnotherTabKeepsTheKeysOnTheTabs)
{
    QTabBar *tabs = window->InspectorSelectorButton();
    NameField()->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(Keys(), "InspectorSelectorButton") << "left plainly";

    ASSERT_NO_FATAL_FAILURE(ShowTab(kSettingsTab));
    ASSERT_NO_FATAL_FAILURE(TypeNameAs(QStringLiteral("Stage Q")));
    hooks.answerNextMessages({ kApply });
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    ASSERT_NO_FATAL_FAILURE(WaitForTheAnswers(1));
    FlushDeletes();
    QCoreApplication::processEvents();
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(Keys(), "InspectorSelectorButton") << "applied on leaving";
}

// A change of state builds the page again without the control that had the
// keys (Set… goes with the closed live connection): they stay on the tabs.
TEST_F(InspectorKeysStay, AControlAChangeOfStateTakesAwayLeavesTheKeysOnTheTabs)
{
    ASSERT_TRUE(TestSupport::waitFor([&] { return !stage->timezoneRegion->value().isNull(); }));
    Page()->dateControls().DateSetManualButton->click();
    SuperPushButton *set = Page()->dateControls().DateSetButton;
    ASSERT_TRUE(set->isVisible());
    set->setFocus(Qt::TabFocusReason);
    const int rebuilds = window->rebuildCount();
    stage->onlineState = Device::kStateLiveConnectionClosed;
    manager->NotifyDeviceChangedState(stage);
    ASSERT_TRUE(TestSupport::waitFor([&] { return window->rebuildCount() > rebuilds; })) << "rebuilt";
    FlushDeletes();
    QCoreApplication::processEvents();
    ASSERT_TRUE(Page());
    ASSERT_FALSE(Page()->dateControls().DateSetButton->isVisible());
    EXPECT_EQ(Keys(), "InspectorSelectorButton");
}

// The Set Time Manually sheet gives the keys back to Set…, also when the
// page was built again for its device while the sheet was open.
TEST_F(InspectorKeysStay, TheSetTimeSheetGivesTheKeysBackToSet)
{
    ASSERT_TRUE(TestSupport::waitFor([&] { return !stage->timezoneRegion->value().isNull(); }));
    Page()->dateControls().DateSetManualButton->click();
    for (const bool rebuilt : { false, true }) {
        SCOPED_TRACE(rebuilt ? "page built again meanwhile" : "same page");
        SuperPushButton *set = Page()->dateControls().DateSetButton;
        ASSERT_TRUE(set->isVisible());
        set->setFocus(Qt::TabFocusReason);
        QTest::keyClick(set, Qt::Key_Space);
        QPointer<SetTimeWindow> sheet = window->findChild<SetTimeWindow *>();
        ASSERT_TRUE(sheet);
        ASSERT_TRUE(QTest::qWaitForWindowActive(sheet, TestSupport::kProgramWaitMs));
        if (rebuilt) {
            const int rebuilds = window->rebuildCount();
            manager->NotifyDeviceChangedState(stage);
            ASSERT_TRUE(TestSupport::waitFor([&] { return window->rebuildCount() > rebuilds; }));
            FlushDeletes();
        }
        QTest::mouseClick(sheet->CancelButton(), Qt::LeftButton);
        FlushDeletes();
        ASSERT_FALSE(sheet);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), TestSupport::kProgramWaitMs));
        QCoreApplication::processEvents();
        ASSERT_TRUE(Page());
        EXPECT_EQ(QApplication::focusWidget(), Page()->dateControls().DateSetButton) << Keys();
    }
}


// The Set Time Manually sheet closed by Cancel or by Set Time (a click,
// Space) leaves the navigator the active window again, its keys on Set…, also
// where the desktop gives no window the keys then (plain X: Ctrl+1 did
// nothing).
TEST_F(InspectorKeysStay, TheSetTimeSheetClosedGivesTheWindowItsKeysOnSet)
{
    SheetKeys::Install();
    const auto uninstall = qScopeGuard(SheetKeys::Uninstall);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !stage->timezoneRegion->value().isNull(); }));
    Page()->dateControls().DateSetManualButton->click();
    const struct
    {
        const char *name;
        bool cancel;
        bool byKeys;
    } ways[] = {
        { "CancelClicked", true, false },
        { "SetTimeClicked", false, false },
        { "SpaceOnSetTime", false, true },
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        SuperPushButton *set = Page()->dateControls().DateSetButton;
        ASSERT_TRUE(set->isVisible());
        set->setFocus(Qt::TabFocusReason);
        QTest::keyClick(set, Qt::Key_Space);
        QPointer<SetTimeWindow> sheet = window->findChild<SetTimeWindow *>();
        ASSERT_TRUE(sheet);
        ASSERT_TRUE(QTest::qWaitForWindowActive(sheet, TestSupport::kProgramWaitMs));
        SuperPushButton *button = way.cancel ? sheet->CancelButton() : sheet->SetButton();
        if (way.byKeys)
            QTest::keyClick(button, Qt::Key_Space);
        else
            QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_FALSE(sheet && sheet->isVisible());
        TestSupport::NoWindowActive();
        ASSERT_FALSE(window->isActiveWindow()) << "the case needs a desktop that gives no window the keys";
        FlushDeletes();
        TestSupport::waitFor([&] { return window->isActiveWindow(); });
        ASSERT_TRUE(window->isActiveWindow()) << "the navigator has the keys again";
        ASSERT_TRUE(Page());
        EXPECT_EQ(QApplication::focusWidget(), Page()->dateControls().DateSetButton) << Keys();
    }
}

namespace {

// Every control the keys stop at, in order, as a reader hears them.
struct FocusStops
{
    FocusStops()
    {
        connection = QObject::connect(qApp, &QApplication::focusChanged, [this](QWidget *, QWidget *now) {
            stops.push_back(TestSupport::ControlName(now));
        });
    }
    ~FocusStops() { QObject::disconnect(connection); }
    std::string Joined() const
    {
        std::string all;
        for (const std::string &stop : stops)
            all += (all.empty() ? "" : " > ") + stop;
        return all;
    }
    std::vector<std::string> stops;
    QMetaObject::Connection connection;
};

// The question as the desktop shows it: a window-modal box over the
// navigator, which is not the active window until the box has gone.
void AskInARealBox()
{
    SystemHooks::SetWindowMessageHandler([](const SystemHooks::Message &message, QObject *over,
                                            SystemHooks::MessageDone done) {
        auto *parent = qobject_cast<QWidget *>(over);
        auto *box = new QMessageBox(parent ? parent->window() : QApplication::activeWindow());
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::WindowModal);
        box->setText(message.text);
        QList<QAbstractButton *> made;
        for (const QString &caption : message.buttons)
            made << box->addButton(caption, QMessageBox::AcceptRole);
        QObject::connect(box, &QMessageBox::finished, box, [box, made, done] {
            if (box->parentWidget())
                box->parentWidget()->window()->activateWindow();
            if (done)
                done(int(made.indexOf(box->clickedButton())));
        });
        box->open();
    });
}

} // namespace

// However the edit is applied, the keys go from the control the user left
// straight to where they belong: no stop at the Search field or the device
// list on the way (a reader spoke it first), also when the question over the
// window had the keys while the page was replaced (they stayed in Search or
// went to another page's button).
TEST_F(InspectorKeysStay, EveryApplyGivesTheKeysOneStopWhereTheyBelong)
{
    const struct
    {
        const char *name;
        bool time; // a time set in Set Time Manually, else the name typed
        int way;   // 0: the Apply button; 1: the Overview tab; 2: its View item (Ctrl+1)
        const char *keys;
    } ways[] = {
        { "NameByTheButton", false, 0, "DeviceNameField" },
        { "TimeByTheButton", true, 0, "DateSetButton" },
        { "NameByTheOverviewTab", false, 1, "InspectorSelectorButton" },
        { "NameByCtrl1", false, 2, "InspectorSelectorButton" },
    };
    AskInARealBox();
    const auto untie = qScopeGuard([] { SystemHooks::SetWindowMessageHandler(nullptr); });
    int typed = 0;
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_NO_FATAL_FAILURE(ShowTab(kSettingsTab));
        if (way.time) {
            ASSERT_NO_FATAL_FAILURE(SetTime());
            Page()->dateControls().DateSetButton->setFocus(Qt::TabFocusReason);
        } else {
            ASSERT_NO_FATAL_FAILURE(TypeNameAs(QStringLiteral("Stage %1").arg(++typed)));
        }
        ASSERT_TRUE(ApplyOn());
        const std::string left = Keys();
        const FocusStops heard;
        if (way.way == 0) {
            SuperPushButton *apply = window->Button("InspectorApplyButton");
            apply->setFocus(Qt::TabFocusReason);
            QTest::keyClick(apply, Qt::Key_Space);
        } else {
            if (way.way == 1) {
                QTabBar *tabs = window->InspectorSelectorButton();
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
            } else {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_1, Qt::ControlModifier);
            }
            QMessageBox *box = nullptr;
            ASSERT_TRUE(TestSupport::waitFor([&] {
                box = window->findChild<QMessageBox *>();
                return box && box->isActiveWindow();
            })) << "asked, the question holding the keys";
            QAbstractButton *apply = nullptr;
            for (QAbstractButton *button : box->buttons())
                if (button->text() == QLatin1String("Apply"))
                    apply = button;
            ASSERT_TRUE(apply);
            QTest::mouseClick(apply, Qt::LeftButton);
        }
        ASSERT_TRUE(TestSupport::waitFor([&] { return !ApplyOn() && !Under(QStringLiteral("set.cgi")); }));
        ASSERT_TRUE(TestSupport::waitFor([&] { return window->isActiveWindow() && Keys() == way.keys; }))
            << "left at " << left << ", now at " << Keys() << ": " << heard.Joined();
        FlushDeletes();
        QCoreApplication::processEvents();
        EXPECT_EQ(Keys(), way.keys);
        for (const std::string &stop : heard.stops)
            EXPECT_TRUE(stop != "MainSearchField" && stop != "DeviceList") << "a stray stop: " << heard.Joined();
    }
}
