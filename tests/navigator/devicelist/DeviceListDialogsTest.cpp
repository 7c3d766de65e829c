/*
 * Drives the device list's dialogs as a user, a keyboard or a screen reader would, and checks what
 * they enable, show, beep and emit. Most tests act on a dialog's controls and read its signal
 * through a QSignalSpy whose arguments are picked by position, so reordering a signal's parameters
 * breaks them. Tests that need devices hold a DeviceManager in manual discovery mode, always
 * declared after the PrivateNetwork it binds in. Windows that delete themselves when closed are
 * only gone once deferred deletes are sent, so several tests send these by hand before looking
 * again.
 */
#include "PrivateNetwork.h"
#include "CaseNames.h"
#include "ReaderListening.h"
#include "ReaderPress.h"
#include "RecordingHooks.h"
#include "TestSupport.h"
#include "common/colors/ColorExtensions.h"
#include "common/files/PreferencesModule.h"
#include "controls/ButtonAccessible.h"
#include "controls/SuperCheckbox.h"
#include "controls/SuperRadioButton.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/containers/CollapseGroup.h"
#include "controls/lists/SuperListBox.h"
#include "device/registry/DeviceManager.h"
#include "device/registry/DiscoveryTimer.h"
#include "devicelist/DeviceListTestSupport.h"
#include "navigator/devicelist/NavigatorClearDeviceCacheWindow.h"
#include "navigator/devicelist/NavigatorColumnChooserWindow.h"
#include "navigator/devicelist/NavigatorGroupSelectorWindow.h"
#include "navigator/devicelist/NewOrRenameShowWindow.h"
#include "navigator/devicelist/SendCommandWindow.h"
#include "navigator/inspectors/node/RestoreNodeBackupWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

using namespace DeviceListTest;

namespace {

// ---- new or rename show

TEST(NewOrRenameShow, NamesAsTyped)
{
    // Declared before the dialog, so the hooks are in place while it is built and outlive it.
    RecordingHooks hooks;
    NewOrRenameShowWindow dialog(nullptr, QString(), false);
    dialog.show();
    EXPECT_EQ(dialog.height(), 102);
    EXPECT_FALSE(dialog.OKButton()->isEnabled());
    struct Step
    {
        QString type; // typed at the end; "\b" erases one character
        bool ok;
        // A running total since the test began, not the beeps of this step alone.
        int beeps;
        int height;
    };
    // The steps share one dialog, so each starts from the text the last one left. "Show" then "/"
    // beeps once and grows the window from 102 to 124 for the warning. ":" adds no second beep,
    // because the name was already refused. One erase leaves "Show/", still refused, and the next
    // leaves "Show", which shrinks the window back.
    const Step steps[] = {
        { "S", true, 0, 102 },  { "\b", false, 0, 102 }, { "Show", true, 0, 102 }, { "/", false, 1, 124 },
        { ":", false, 1, 124 }, { "\b", false, 1, 124 }, { "\b", true, 1, 102 },
    };
    for (const Step &s : steps) {
        // The marker becomes a real Backspace key. Other strings go in one character at a time, so
        // "Show" makes four edits and none of them may beep.
        if (s.type == QLatin1String("\b"))
            QTest::keyClick(dialog.NameField(), Qt::Key_Backspace);
        else
            QTest::keyClicks(dialog.NameField(), s.type);
        EXPECT_EQ(dialog.OKButton()->isEnabled(), s.ok) << dialog.NameField()->text().toStdString();
        EXPECT_EQ(hooks.beeps, s.beeps) << dialog.NameField()->text().toStdString();
        EXPECT_EQ(dialog.height(), s.height) << dialog.NameField()->text().toStdString();
    }
}

TEST(NewOrRenameShow, RenameHandsBackBothNames)
{
    RecordingHooks hooks;
    NewOrRenameShowWindow dialog(nullptr, QStringLiteral("Opening"), true);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rename Show 'Opening'"));
    EXPECT_EQ(dialog.OKButton()->text(), QStringLiteral("Rename"));
    // A reader hears the caption shown, and the field by its caption.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(dialog.OKButton())->text(QAccessible::Name), QStringLiteral("Rename"));
    // The search covers the whole tree of children, so a second line edit added to this dialog
    // would have to carry the same name.
    for (QLineEdit *field : dialog.findChildren<QLineEdit *>())
        EXPECT_EQ(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name), QStringLiteral("Show Name:"));
    QSignalSpy spy(&dialog, &NewOrRenameShowWindow::CreateOrRenameShow);
    dialog.show();
    // Return in the field accepts the dialog without a click on the button, even when the name was
    // not edited.
    QTest::keyClick(dialog.NameField(), Qt::Key_Return);
    ASSERT_EQ(spy.size(), 1);
    // Nothing was typed, so the two name arguments are equal.
    EXPECT_EQ(spy[0][2].toString(), QStringLiteral("Opening"));
    EXPECT_EQ(spy[0][3].toString(), QStringLiteral("Opening"));
}

TEST(NewOrRenameShow, ForbiddenStartingNameBeepsAndDismissingKeepsOKOff)
{
    RecordingHooks hooks;
    // The colon makes the starting name a refused one, so the beep and the taller window must come
    // without any typing.
    NewOrRenameShowWindow dialog(nullptr, QStringLiteral("a:b"), true);
    dialog.show();
    EXPECT_EQ(hooks.beeps, 1);
    EXPECT_EQ(dialog.height(), 124);
    // A click on the warning puts only the warning away. The name is still "a:b", so OK has to
    // stay off although the window is back at 102.
    QTest::mouseClick(dialog.WarningLabel(), Qt::LeftButton);
    EXPECT_EQ(dialog.height(), 102);
    EXPECT_FALSE(dialog.OKButton()->isEnabled());
    // The name is still refused after this key, and as the warning had been dismissed it beeps
    // again. Compare NamesAsTyped, where a second bad character typed under a visible warning
    // stays silent.
    QTest::keyClicks(dialog.NameField(), QStringLiteral("x"));
    EXPECT_EQ(hooks.beeps, 2);
    QSignalSpy spy(&dialog, &NewOrRenameShowWindow::CreateOrRenameShow);
    // Return must obey the same rule as the disabled button, or a refused name could leave by the
    // keyboard.
    QTest::keyClick(dialog.NameField(), Qt::Key_Return);
    EXPECT_TRUE(spy.isEmpty());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(spy.isEmpty());
    EXPECT_FALSE(dialog.isVisible());
}

// ---- send command

TEST(SendCommand, ReturnSendsEscapeCancelsOneAtATime)
{
    SendCommandWindow *dialog = SendCommandWindow::Shared();
    // While a window is open, asking again gives the same one, so there is one at a time.
    EXPECT_EQ(SendCommandWindow::Shared(), dialog);
    EXPECT_EQ(dialog->PromptLabel()->text(), QStringLiteral("Dravish to send to <device name>:"));
    QSignalSpy spy(dialog, &SendCommandWindow::SendCommand);
    dialog->show();
    // Nothing to send: Send is off, and Return sends nothing.
    EXPECT_FALSE(dialog->SendButton()->isEnabled());
    // Text made only of spaces counts as nothing to send.
    QTest::keyClicks(dialog->CmdField(), QStringLiteral("  "));
    EXPECT_FALSE(dialog->SendButton()->isEnabled());
    QTest::keyClick(dialog->CmdField(), Qt::Key_Return);
    EXPECT_TRUE(spy.isEmpty());
    EXPECT_TRUE(dialog->isVisible());
    // Removes the two spaces typed above, so the text sent below is known exactly.
    dialog->CmdField()->clear();
    QTest::keyClicks(dialog->CmdField(), QStringLiteral(" GO 1 "));
    EXPECT_TRUE(dialog->SendButton()->isEnabled());
    QTest::keyClick(dialog->CmdField(), Qt::Key_Return);
    ASSERT_EQ(spy.size(), 1);
    // The spaces at both ends come through. Blanks matter for deciding whether there is anything
    // to send, but the command itself is not trimmed.
    EXPECT_EQ(spy[0][1].toString(), QStringLiteral(" GO 1 "));
    // Deferred deletes normally wait for a return to the event loop. They are sent by hand so the
    // answered window is gone before Shared() is asked again; the dialog pointer must not be used
    // after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SendCommandWindow *next = SendCommandWindow::Shared();
    // An empty field shows that the text of the sent command did not carry over.
    EXPECT_TRUE(next->CmdField()->text().isEmpty());
    QSignalSpy nextSpy(next, &SendCommandWindow::SendCommand);
    next->show();
    QTest::keyClick(next, Qt::Key_Escape);
    EXPECT_TRUE(nextSpy.isEmpty());
    // Clears away the cancelled window too, since the screenshots test also calls Shared() and
    // should not be handed this one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// ---- clear device cache

class ClearCache : public ::testing::Test
{
protected:
    // Runs after the members are built and before the test's body, so every dialog a test opens
    // measures ages against the same fixed time.
    void SetUp() override { hooks.setNow(now); }
    // Builds one device and registers it. The MAC ends in the number of devices so far, giving
    // 00:00:00:00:01:0 and then 00:00:00:00:01:1, so devices in one test differ there while
    // sharing a name and address. State and last seen time are set before AddDevice, so the
    // registry never holds a half-filled device.
    std::shared_ptr<Device> Add(bool connected, const QDateTime &lastSeen)
    {
        auto d = Make(QStringLiteral("D"), QStringLiteral("10.0.0.1"),
                      QStringLiteral("00:00:00:00:01:%1").arg(manager.devices.size()));
        d->onlineState = connected ? Device::kStateOnline : Device::kStateOffline;
        d->lastSeen = lastSeen;
        manager.AddDevice(d);
        return d;
    }
    const QDateTime now { QDate(2026, 12, 19), QTime(9, 0) };
    RecordingHooks hooks;
    // Made before the registry, which binds its ports inside it.
    PrivateNetwork network;
    // Members are destroyed in reverse order, so the registry goes before the network and the
    // hooks it was built over.
    DeviceManager manager { nullptr, DiscoveryTimer::Mode::Manual };
};

TEST_F(ClearCache, NoDevicesDisablesEverything)
{
    NavigatorClearDeviceCacheWindow dialog(&manager);
    // These three choices are both disabled and labelled with a zero count. With none of them
    // usable and nothing to remove, OK is off as well.
    for (SuperRadioButton *b :
         { dialog.RemoveYearButton(), dialog.RemoveMonthButton(), dialog.RemoveOfflineButton() }) {
        EXPECT_FALSE(b->isEnabled());
        EXPECT_TRUE(b->text().contains(QStringLiteral("0 Devices")));
    }
    EXPECT_EQ(dialog.RemoveAllButton()->text(), QStringLiteral("Remove All 0 Devices"));
    EXPECT_FALSE(dialog.OKButton()->isEnabled());
}

TEST_F(ClearCache, CountsAtAStoppedClock)
{
    // Forty days back is 2026-11-09, which is before the month's edge at 2026-11-19 09:00 but well
    // within the year. Being connected does not keep a device out of the age counts.
    Add(true, now.addDays(-40)); // month, not year
    // A null time counts as older than any limit, so this device is in both age counts.
    Add(false, QDateTime()); // never seen: offline, month, year
    Add(false, now.addYears(-2)); // offline, month, year
    // Lies exactly on the edge, 2026-11-19 09:00. The comparison is strict, and only a stopped
    // clock can show that, since a moving one would push the device past the edge.
    Add(true, now.addMonths(-1)); // exactly one month: not counted
    NavigatorClearDeviceCacheWindow dialog(&manager);
    EXPECT_EQ(dialog.RemoveYearButton()->text(),
              QStringLiteral("Remove 2 Devices not seen in the last Year"));
    EXPECT_EQ(dialog.RemoveMonthButton()->text(),
              QStringLiteral("Remove 3 Devices not seen in the last Month"));
    EXPECT_EQ(dialog.RemoveOfflineButton()->text(), QStringLiteral("Remove 2 Devices currently Offline"));
    EXPECT_EQ(dialog.RemoveAllButton()->text(), QStringLiteral("Remove All 4 Devices"));
    // With at least one device offline, that choice starts selected.
    // OneConnectedDeviceIsSingularAndPreselectsAll covers the case where none is.
    EXPECT_TRUE(dialog.RemoveOfflineButton()->selected());
    QSignalSpy spy(&dialog, &NavigatorClearDeviceCacheWindow::ClearCache);
    dialog.RemoveMonthButton()->click();
    dialog.OKButton()->click();
    ASSERT_EQ(spy.size(), 1);
    // The signal carries the choice as a number: 2 for the month here, and 0 for removing all in
    // the next test.
    EXPECT_EQ(spy[0][1].toInt(), 2);
}

TEST_F(ClearCache, OneConnectedDeviceIsSingularAndPreselectsAll)
{
    // Connected and seen yesterday, so the device fits neither age choice nor the offline one, and
    // removing all is what remains to preselect.
    Add(true, now.addDays(-1));
    NavigatorClearDeviceCacheWindow dialog(&manager);
    EXPECT_EQ(dialog.RemoveAllButton()->text(), QStringLiteral("Remove All 1 Device"));
    EXPECT_TRUE(dialog.RemoveAllButton()->selected());
    EXPECT_FALSE(dialog.RemoveOfflineButton()->isEnabled());
    QSignalSpy spy(&dialog, &NavigatorClearDeviceCacheWindow::ClearCache);
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Return);
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0][1].toInt(), 0);
}

// ---- column chooser

// ---- a question asked by a window's own answer

// A window whose answer runs what asks a question (Clear Device Cache's
// removal question, a group's failed save, a restore's result) closes before
// it asks. A reader's Press (a screen reader or voice control on the bus: no
// modality holds it back) on each of the window's buttons while the question
// is up, and again once it has closed, is refused: the program stays up, the
// answer is taken once and the question is the only one (a second Press on
// Clear Device Cache's OK asked again, on the group window's stored the
// group twice). Each row is a window whose handler may ask.
struct AnsweringWindow
{
    // Names the row in test names and in failure messages, through NamedBy and PrintTo.
    const char *name;
    // The window over host, opened as its opener does; ask runs from its answer.
    std::function<QDialog *(QWidget *host, DeviceManager *manager, const std::function<void()> &ask)> open;
    // Finds the button whose click emits the signal that ask is connected to.
    std::function<QAbstractButton *(QDialog *)> answer;
    // Used to check that Cancel is among the buttons being pressed, not to click it directly.
    std::function<QAbstractButton *(QDialog *)> cancel;
};

// Shows the window as a modal sheet over its host and returns at once, since open(), unlike
// exec(), runs no loop of its own. Closing the window also schedules its deletion, so callers
// should hold it in a QPointer.
template <typename Window> Window *Opened(Window *window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::WindowModal);
    window->open();
    return window;
}

const AnsweringWindow kAnsweringWindows[] = {
    { "ClearDeviceCache",
      [](QWidget *host, DeviceManager *manager, const std::function<void()> &ask) -> QDialog * {
          auto *window = new NavigatorClearDeviceCacheWindow(manager, host);
          // The lambda copies ask, because the function passed to open is a temporary that ends
          // with that call, well before the button is clicked. The host is the context object, so
          // the connection ends with it.
          QObject::connect(window, &NavigatorClearDeviceCacheWindow::ClearCache, host, [ask] { ask(); });
          return Opened(window);
      },
      [](QDialog *w) -> QAbstractButton * { return static_cast<NavigatorClearDeviceCacheWindow *>(w)->OKButton(); },
      [](QDialog *w) -> QAbstractButton * {
          return static_cast<NavigatorClearDeviceCacheWindow *>(w)->CancelButton();
      } },
    { "GroupSelectorOK",
      [](QWidget *host, DeviceManager *manager, const std::function<void()> &ask) -> QDialog * {
          // No name means a new group. The window fills in a free name by itself, so OK can be
          // clicked without typing.
          auto *window = new NavigatorGroupSelectorWindow(QString(), QString(), {}, manager, host);
          QObject::connect(window, &NavigatorGroupSelectorWindow::StoreGroup, host, [ask] { ask(); });
          return Opened(window);
      },
      [](QDialog *w) -> QAbstractButton * { return static_cast<NavigatorGroupSelectorWindow *>(w)->OKButton(); },
      [](QDialog *w) -> QAbstractButton * { return static_cast<NavigatorGroupSelectorWindow *>(w)->CancelButton(); } },
    { "GroupSelectorDelete",
      [](QWidget *host, DeviceManager *manager, const std::function<void()> &ask) -> QDialog * {
          // Opened on an existing group, because the Delete button is hidden for a new one.
          auto *window = new NavigatorGroupSelectorWindow(QStringLiteral("Stage Left"), QString(),
                                                          { QStringLiteral("Stage Left") }, manager, host);
          // Deleting goes out through the same StoreGroup signal as saving, so both group rows
          // connect alike.
          QObject::connect(window, &NavigatorGroupSelectorWindow::StoreGroup, host, [ask] { ask(); });
          return Opened(window);
      },
      [](QDialog *w) -> QAbstractButton * {
          return static_cast<NavigatorGroupSelectorWindow *>(w)->DeleteButton();
      },
      [](QDialog *w) -> QAbstractButton * { return static_cast<NavigatorGroupSelectorWindow *>(w)->CancelButton(); } },
    { "RestoreNodeBackup",
      [](QWidget *host, DeviceManager *, const std::function<void()> &ask) -> QDialog * {
          auto *window = new RestoreNodeBackupWindow(host);
          // Set before opening. The handler connected below only asks its question and never reads
          // this path.
          window->file = QStringLiteral("/nowhere/backup.qelbx");
          QObject::connect(window, &RestoreNodeBackupWindow::RestoreBackup, host, [ask] { ask(); });
          return Opened(window);
      },
      [](QDialog *w) -> QAbstractButton * { return static_cast<RestoreNodeBackupWindow *>(w)->OKButton(); },
      [](QDialog *w) -> QAbstractButton * { return static_cast<RestoreNodeBackupWindow *>(w)->CancelButton(); } },
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the struct. Without it a failing row would be printed as raw bytes.
void PrintTo(const AnsweringWindow &row, std::ostream *out)
{
    *out << row.name;
}

// Takes the stopped clock, private network and registry from ClearCache and adds the table row as
// the test's parameter.
class AnsweringWindows : public ClearCache, public ::testing::WithParamInterface<AnsweringWindow>
{
protected:
    // As the program does before its first window: Qt's own buttons (a
    // restore's radio buttons) read from the program's interface.
    AnsweringWindows() { ButtonAccessible::Install(); }
};

TEST_P(AnsweringWindows, AReadersPressOnEachButtonIsRefusedWhileTheAnswerAsksAndOnceClosed)
{
    // Gives the Clear Device Cache row something to remove; with no devices its OK would be
    // disabled and could not be the answer.
    Add(false, now.addYears(-2));
    QWidget host;
    host.resize(600, 400);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host, TestSupport::kProgramWaitMs));
    int answers = 0;
    int asked = 0;
    bool windowShownUnderTheQuestion = true;
    // Turns null when the window is deleted, which the checks after the answer rely on.
    QPointer<QDialog> window;
    // Weak pointers as well, because the list is pressed again after the window has closed, when
    // its buttons may be gone.
    QList<QPointer<QAbstractButton>> buttons;
    QStringList tookWhileAsked;
    // Stands in for the question on screen. It runs inside ShowMessage, while the window's own
    // answer is still on the stack, and makes the reader's presses from there. A press that got
    // through to the answer would ask again and raise asked above 1. The returned 0 picks the
    // question's first button, Cancel.
    SystemHooks::SetMessageHandler([&](const SystemHooks::Message &) {
        ++asked;
        windowShownUnderTheQuestion = window && window->isVisible();
        tookWhileAsked += TestSupport::PressEach(buttons);
        return 0;
    });
    // The window pointer is assigned once open returns. The handler above reads it only after a
    // click, so it is set by then.
    window = GetParam().open(&host, &manager, [&answers] {
        ++answers;
        SystemHooks::Message question;
        question.text = QStringLiteral("Go on?");
        question.buttons = { QStringLiteral("Cancel"), QStringLiteral("OK") };
        question.cancelButton = 0;
        SystemHooks::ShowMessage(question);
    });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.data(), TestSupport::kProgramWaitMs));
    // Collected while the window is up and before the answer, so that the same buttons can be
    // tried again once it has closed.
    buttons = TestSupport::PressableButtons(window);
    QAbstractButton *answer = GetParam().answer(window);
    ASSERT_TRUE(answer->isVisible() && answer->isEnabled());
    // Guards the checks below: with an empty or partial list, no press would be taken and the test
    // would pass without trying anything.
    ASSERT_TRUE(buttons.contains(answer) && buttons.contains(GetParam().cancel(window)));
    // The click is delivered synchronously, so the question has been asked and answered when this
    // returns.
    QTest::mouseClick(answer, Qt::LeftButton);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(windowShownUnderTheQuestion) << "the window stood under its question";
    EXPECT_EQ(tookWhileAsked.join(u", ").toStdString(), "") << "taken while the question was open";

    ASSERT_TRUE(!window || window->isHidden());
    // Pressed before the deferred deletes are sent, the interval in which the window is closed but
    // its buttons may still exist.
    EXPECT_EQ(TestSupport::PressEach(buttons).join(u", ").toStdString(), "") << "taken once closed";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window) << "the window is gone once answered";
    EXPECT_EQ(answers, 1) << "answered once";
    EXPECT_EQ(asked, 1) << "asked once";
    // The handler refers to this test's local variables, so it is removed before they go out of
    // scope.
    SystemHooks::SetMessageHandler(nullptr);
}

// Runs the test once for each row, so a window added to the table is covered without further code.
INSTANTIATE_TEST_SUITE_P(Windows, AnsweringWindows, ::testing::ValuesIn(kAnsweringWindows),
                         TestSupport::NamedBy<&AnsweringWindow::name>());

TEST(ColumnChooser, MasksInAndOut)
{
    // The preferences are shared by the whole process, so they are set up only if nothing has done
    // so already.
    if (!PreferencesModule::Preferences())
        PreferencesModule::Initialize(QStringLiteral("ov-devicelist-test"));
    PreferencesModule::Prefs *prefs = PreferencesModule::Preferences();
    const QString key = QStringLiteral("BrowserColumnsEnabled");
    struct Case
    {
        qint64 stored;
        bool okEnabled, defaultEnabled;
        // Compared only when OK is enabled; the row storing 0 never gets that far.
        qint64 storedOnOK;
    };
    // Each value is a mask with one bit per column. 32767 is bits 0 to 14, so bit 20 in the fourth
    // row matches no column and is dropped when OK stores the ticks. 2048 is a single column,
    // enough for OK, while 0 ticks none and turns it off. 21391 is the set at which Default has
    // nothing to do.
    const Case cases[] = {
        { 21391, true, false, 21391 }, { 2048, true, true, 2048 },
        { 32767, true, true, 32767 },  { 32767 | (qint64(1) << 20), true, true, 32767 },
        { 0, false, true, 0 },
    };
    for (const Case &c : cases) {
        // Stored before the dialog is built, because the starting ticks come from the preference.
        prefs->SetIntegerValue(key, c.stored);
        NavigatorColumnChooserWindow dialog;
        EXPECT_EQ(dialog.OKButton()->isEnabled(), c.okEnabled) << c.stored;
        EXPECT_EQ(dialog.DefaultButton()->isEnabled(), c.defaultEnabled) << c.stored;
        QSignalSpy changed(&dialog, &NavigatorColumnChooserWindow::ColumnsChanged);
        if (c.okEnabled) {
            dialog.OKButton()->click();
            // The fallback of -1 is none of the expected values, so a missing key would fail
            // instead of passing for a stored mask.
            EXPECT_EQ(prefs->IntegerValue(key, -1), c.storedOnOK) << c.stored;
            EXPECT_EQ(changed.size(), 1);
        }
    }
    // User clicks: Subnet enables Default; Default unticks it and stores nothing.
    prefs->SetIntegerValue(key, 21391);
    NavigatorColumnChooserWindow dialog;
    dialog.show();
    // Aims 5 pixels in from the left edge at half height, where QTest would otherwise click the
    // middle of the whole control.
    QTest::mouseClick(dialog.CheckboxForColumn(4), Qt::LeftButton, {},
                      QPoint(5, dialog.CheckboxForColumn(4)->height() / 2));
    EXPECT_TRUE(dialog.CheckboxForColumn(4)->selected());
    EXPECT_TRUE(dialog.DefaultButton()->isEnabled());
    // Goes back to the ticks of 21391, which lacks bit 4, so column 4 is off again and the button
    // disables itself.
    dialog.DefaultButton()->click();
    EXPECT_FALSE(dialog.CheckboxForColumn(4)->selected());
    EXPECT_FALSE(dialog.DefaultButton()->isEnabled());
    dialog.CancelButton()->click();
    EXPECT_EQ(prefs->IntegerValue(key, -1), 21391);
}

// ---- group selector

class GroupSelector : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const struct
        {
            const char *name, *ip, *serial, *mac;
        } devices[] = {
            { "Bravo", "192.168.1.1", "3", "00:00:00:00:00:0B" },
            { "alpha", "10.0.0.10", "2", "00:00:00:00:00:0A" },
            { "Charlie", "10.0.0.9", "1", "00:00:00:00:00:0C" },
            { "Delta", "9.1.1.1", "4", "" },
        };
        for (const auto &d : devices) {
            auto device
                = Make(QString::fromLatin1(d.name), QString::fromLatin1(d.ip), QString::fromLatin1(d.mac));
            device->serial = QString::fromLatin1(d.serial);
            // Appended straight to the list in the order above, Bravo first, so any sorted order a
            // test sees comes from the window.
            manager.devices.append(device);
        }
    }
    // Reads one column from top to bottom as currently shown, so comparing the result checks the
    // row order as well as the text.
    static QStringList Column(NavigatorGroupSelectorWindow &w, int column)
    {
        QStringList texts;
        for (int row = 0; row < w.DeviceList()->RowCount(); ++row)
            texts.append(w.DeviceList()->CellText(row, column));
        return texts;
    }
    // Made before the registry, which binds its ports inside it.
    PrivateNetwork network;
    DeviceManager manager { nullptr, DiscoveryTimer::Mode::Manual };
};

TEST_F(GroupSelector, NewGroupTakesTheFirstFreeName)
{
    // Names are compared without regard to case: the first existing group takes the unnumbered
    // name and the second takes number 2, which leaves 3.
    NavigatorGroupSelectorWindow w(QString(), QString(), { "untitled group", "UNTITLED GROUP 2" }, &manager);
    EXPECT_EQ(w.NameField()->mText(), QStringLiteral("Untitled Group 3"));
    EXPECT_EQ(w.TitleLabel()->text(), QStringLiteral("Create a new Group:"));
    EXPECT_TRUE(w.DeleteButton()->isHidden());
    EXPECT_EQ(Column(w, 1), (QStringList { "alpha", "Bravo", "Charlie", "Delta" }));
    QSignalSpy spy(&w, &NavigatorGroupSelectorWindow::StoreGroup);
    w.OKButton()->click();
    ASSERT_EQ(spy.size(), 1);
    // Argument 2 is the member list, empty here because no row was ticked.
    EXPECT_EQ(spy[0][2].toString(), QString());
}

TEST_F(GroupSelector, NamesThatAreRefused)
{
    NavigatorGroupSelectorWindow w(QStringLiteral("Stage"), QString(), { "Stage", "Front" }, &manager);
    w.show();
    // "FRONT" clashes with another group despite its case, but "sTaGe" is the edited group's own
    // name, so changing only its case is allowed. Comma, double quote and an empty name are
    // refused.
    const std::pair<QString, bool> cases[] = {
        { "FRONT", false }, { "sTaGe", true }, { "a,b", false },
        { "a\"b", false },  { "", false },     { "New", true },
    };
    for (const auto &[name, ok] : cases) {
        w.NameField()->selectAll();
        // With everything selected, one Backspace empties the field, so no case inherits text from
        // the one before. The empty case then types nothing.
        QTest::keyClick(w.NameField(), Qt::Key_Backspace);
        QTest::keyClicks(w.NameField(), name);
        EXPECT_EQ(w.OKButton()->isEnabled(), ok) << name.toStdString();
        // Compares two truths, so it fails both when a refused name lacks the warning colour and
        // when an accepted one keeps it.
        EXPECT_EQ(w.NameLabel()->palette().color(QPalette::WindowText) == ColorExtensions::UIColor(40), !ok)
            << name.toStdString();
    }
}

// The keys' row is heard as its device's name, not as its check box.
TEST_F(GroupSelector, TheFocusNamesTheDevice)
{
    NavigatorGroupSelectorWindow w(QStringLiteral("Stage"), QString(), { "Stage" }, &manager);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, TestSupport::kProgramWaitMs));
    // Focus is given before the listener exists, so what it hears comes from the key presses.
    w.DeviceList()->setFocus();
    ReaderListening reader;
    for (const char *name : { "alpha", "Bravo" }) {
        // No row is selected at first, so the first Down lands on row 0 and the second on row 1.
        QTest::keyClick(w.DeviceList(), Qt::Key_Down);
        EXPECT_EQ(ReaderListening::last(), name);
    }
}

// Space on a device's row ticks and unticks it as a click does, and readers
// hear each row as a checkable cell named by its device, ticked or not.
TEST_F(GroupSelector, SpaceTicksTheRowAndReadersHearItsTick)
{
    NavigatorGroupSelectorWindow w(QStringLiteral("Stage"), QStringLiteral("00:00:00:00:00:0B"), { "Stage" },
                                   &manager);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, TestSupport::kProgramWaitMs));
    SuperListBox *list = w.DeviceList();
    list->setFocus();
    ReaderListening reader;
    QAccessibleTableInterface *table = QAccessible::queryAccessibleInterface(list)->tableInterface();
    ASSERT_NE(table, nullptr);
    // Describes a cell as a reader would get it, for example "Bravo ticked". A cell that is not
    // checkable gets extra words, so that mistake shows up as a mismatch in any comparison, and a
    // missing cell gives a text instead of a crash.
    const auto heard = [&](int row, int column) {
        QAccessibleInterface *cell = table->cellAt(row, column);
        if (!cell)
            return std::string("(no cell)");
        const QAccessible::State state = cell->state();
        return cell->text(QAccessible::Name).toStdString() + (state.checkable ? "" : " not checkable")
            + (state.checked ? " ticked" : "");
    };
    // Rows by name: alpha, Bravo (a member), Charlie, Delta.
    EXPECT_EQ(heard(0, 0), "alpha");
    EXPECT_EQ(heard(0, 1), "alpha");
    EXPECT_EQ(heard(1, 0), "Bravo ticked");
    EXPECT_EQ(heard(1, 1), "Bravo ticked");
    // Puts the selection on alpha, the row that the first Space below acts on.
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(ReaderListening::last(), "alpha");
    const struct
    {
        const char *name;
        Qt::Key key;
        int row;
        const char *heard;
        const char *members;
    } steps[] = {
        { "Space ticks alpha", Qt::Key_Space, 0, "alpha ticked", "00:00:00:00:00:0A,00:00:00:00:00:0B" },
        { "Down keeps the ticks", Qt::Key_Down, 1, "Bravo ticked", "00:00:00:00:00:0A,00:00:00:00:00:0B" },
        { "Space unticks Bravo", Qt::Key_Space, 1, "Bravo", "00:00:00:00:00:0A" },
        { "Space ticks Bravo again", Qt::Key_Space, 1, "Bravo ticked", "00:00:00:00:00:0A,00:00:00:00:00:0B" },
    };
    // The steps build on each other's ticks and selection, so their order matters. Space must
    // leave the selection where it is, and moving with Down must leave the ticks alone.
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        QTest::keyClick(list, step.key);
        EXPECT_EQ(list->selectedRow(), step.row);
        EXPECT_EQ(heard(step.row, 1), step.heard);
        EXPECT_EQ(w.MemberText(), QString::fromLatin1(step.members));
    }
    QSignalSpy spy(&w, &NavigatorGroupSelectorWindow::StoreGroup);
    w.OKButton()->click();
    ASSERT_EQ(spy.size(), 1);
    // The signal carries the same list MemberText gave after the last step.
    EXPECT_EQ(spy[0][2].toString(), QStringLiteral("00:00:00:00:00:0A,00:00:00:00:00:0B"));
}

TEST_F(GroupSelector, MembersClicksAndOrder)
{
    // The members are given out of row order and one in lower case. They match regardless of case,
    // and MemberText returns them in row order with the device's own spelling: 0B for Bravo, then
    // 0C for Charlie.
    NavigatorGroupSelectorWindow w(QStringLiteral("Stage"),
                                   QStringLiteral("00:00:00:00:00:0c,00:00:00:00:00:0B"), { "Stage" },
                                   &manager);
    w.show();
    EXPECT_EQ(w.TitleLabel()->text(), QStringLiteral("Modify Group:"));
    EXPECT_FALSE(w.DeleteButton()->isHidden());
    // Rows by name: alpha, Bravo, Charlie, Delta (no MAC: never checked).
    EXPECT_FALSE(w.RowChecked(0));
    EXPECT_TRUE(w.RowChecked(1));
    EXPECT_TRUE(w.RowChecked(2));
    EXPECT_FALSE(w.RowChecked(3));
    EXPECT_EQ(w.MemberText(), QStringLiteral("00:00:00:00:00:0B,00:00:00:00:00:0C"));
    // By IP: 9.1.1.1, 10.0.0.9, 10.0.0.10, 192.168.1.1.
    w.DeviceList()->setSortedColumn(2);
    w.DeviceList()->SortWithNoUpdates();
    EXPECT_EQ(Column(w, 2), (QStringList { "9.1.1.1", "10.0.0.9", "10.0.0.10", "192.168.1.1" }));
    // By serial, the member text follows the shown order.
    w.DeviceList()->setSortedColumn(3);
    w.DeviceList()->SortWithNoUpdates();
    EXPECT_EQ(w.MemberText(), QStringLiteral("00:00:00:00:00:0C,00:00:00:00:00:0B"));
    // A click toggles a row; an Option-click gives every row the opposite of the clicked one.
    const QRect first = w.DeviceList()->visualRect(w.DeviceList()->model()->index(0, 2));
    QTest::mouseClick(w.DeviceList()->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_FALSE(w.RowChecked(0));
    // The plain click has just unticked Charlie, so its opposite is ticked and every row, Delta
    // included, gets that.
    QTest::mouseClick(w.DeviceList()->viewport(), Qt::LeftButton, Qt::AltModifier, first.center());
    for (int row = 0; row < 4; ++row)
        EXPECT_TRUE(w.RowChecked(row)) << row;
    // The device without a MAC adds nothing.
    EXPECT_EQ(w.MemberText().count(u','), 2);
    QSignalSpy spy(&w, &NavigatorGroupSelectorWindow::StoreGroup);
    w.DeleteButton()->click();
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0][0].toString(), QStringLiteral("Stage"));
    // A deletion is told by its arguments: the old name is kept, while the new name and the
    // members are empty.
    EXPECT_TRUE(spy[0][1].toString().isEmpty() && spy[0][2].toString().isEmpty());
}

// ---- screenshots of the five dialogs, light and dark, when a folder is given

TEST(DeviceListDialogs, Screenshots)
{
    const QString folder = TestSupport::screenshotFolder();
    RecordingHooks hooks;
    // Made before the registry, which binds its ports inside it.
    PrivateNetwork network;
    DeviceManager manager { nullptr, DiscoveryTimer::Mode::Manual };
    manager.AddDevice(
        Make(QStringLiteral("Rack"), QStringLiteral("10.0.0.1"), QStringLiteral("00:00:00:00:00:01")));
    // The dialogs are built inside the callback, so each one is created under the appearance it is
    // pictured in.
    TestSupport::inEachAppearance([&](const QString &look) {
        auto save = [&](QWidget &dialog, const char *name) {
            dialog.show();
            // Lets the pending layout and paint events run, so the picture shows the finished
            // dialog.
            QCoreApplication::processEvents();
            TestSupport::saveScreenshot(dialog, folder + u'/' + QLatin1String(name) + u'-' + look + ".png");
            dialog.close();
        };
        NewOrRenameShowWindow rename(nullptr, QStringLiteral("Opening Night"), true);
        save(rename, "dialog-rename-show");
        NavigatorClearDeviceCacheWindow cache(&manager);
        save(cache, "dialog-clear-cache");
        NavigatorColumnChooserWindow columns;
        save(columns, "dialog-columns");
        NavigatorGroupSelectorWindow group(QStringLiteral("Stage"), QStringLiteral("00:00:00:00:00:01"),
                                           { QStringLiteral("Stage") }, &manager);
        save(group, "dialog-group");
        // This window is not owned here, unlike the four on the stack. Closing it and sending the
        // deferred deletes below lets the next appearance start with a new one.
        save(*SendCommandWindow::Shared(), "dialog-send-command");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
}

} // namespace
