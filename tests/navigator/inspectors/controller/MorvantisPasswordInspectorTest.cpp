// The password pane of a locked show controller, in the inspector host, against
// Apache serving the controller's card behind Basic authentication.
#include "ApacheServer.h"
#include "ControllerPaneSupport.h"
#include "PrivateNetwork.h"
#include "RecordingHooks.h"
#include "TestSupport.h"
#include "controls/containers/ScrollContainer.h"
#include "device/controller/Morvantis.h"
#include "navigator/inspectors/InspectorHostCore.h"
#include "navigator/inspectors/InspectorPaneTable.h"
#include "navigator/inspectors/controller/MorvantisPasswordInspector.h"
#include "transport/webdav/MVWebDAVSocket.h"

#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

const QString kRight = QStringLiteral("secret");
// The form in which Basic authentication carries a user and password: joined by a colon, then
// Base64.
const QByteArray kRightCredentials = QByteArrayLiteral("admin:secret").toBase64();

class PasswordPane : public ::testing::Test
{
protected:
    // Builds the real inspector host core around a recording host, replacing one entry of the
    // standard pane table so that the password pane comes with a test-driven delay.
    void SetUp() override
    {
        ASSERT_TRUE(network.error().isEmpty()) << qPrintable(network.error());
        table.Register(InspectorKind::LockedController, InspectorPaneTable::kAnyTab,
                       { QStringLiteral("MorvantisPasswordInspector"), [this]() -> InspectorPane * {
                            auto *pane = new MorvantisPasswordInspector;
                            // Nothing is timed here: the pane's delay and action are stored, and
                            // the action waits until a test calls runDeferred.
                            pane->setDeferredCall([this](int delayMs, std::function<void()> action) {
                                delays << delayMs;
                                deferred.push_back(std::move(action));
                            });
                            return pane;
                        } });
        core.setPaneTable(&table);
        // The core asks for the selection whenever it rebuilds, so a test changes selected first
        // and then has the core show it.
        core.setSelectionSource([this] { return selected; });
        // Closes the circle: when the pane asks its host for a rebuild or another tab, the request
        // goes back to the core, which may replace that very pane.
        host.onRebuild = [this] { core.ShowInspectorForSelectedItem(); };
        host.onTab = [this](int tab) { core.ShowInspectorTab(tab); };
        scroll->resize(553, 400);
        window.show();
    }

    // A locked controller whose card is at that address.
    static void Lock(Morvantis &controller, const QString &address, const QString &serial)
    {
        // The controller counts as locked because it has a password and no accepted credentials
        // yet. The external address carries the port, which lets it reach a server on the local
        // machine.
        controller.serial = serial;
        controller.model = 0x2010;
        controller.onlineState = Device::kStateOnline;
        controller.hasPassword->setValue(true);
        controller.externalAddress->setValue(address);
    }

    // Select the controller on the Display tab, as the user would.
    MorvantisPasswordInspector *showDisplay(Morvantis &controller)
    {
        // Returns null when the core put another inspector on the tab, so callers check the result
        // before using it. The core may also return the pane it already had.
        selected = &controller;
        core.ShowInspectorForSelectedItem();
        core.ShowInspectorTab(1);
        return qobject_cast<MorvantisPasswordInspector *>(core.currentPane());
    }

    void type(MorvantisPasswordInspector *pane, const QString &password)
    {
        // Clears first, since a pane kept for another controller still holds the earlier text.
        auto *field = Find<QLineEdit>(*pane, "PasswordField");
        field->clear();
        field->insert(password);
    }

    static bool failureShown(MorvantisPasswordInspector *pane, const char *label)
    {
        return Find<QLabel>(*pane, label)->isVisibleTo(pane);
    }

    static QString picture(MorvantisPasswordInspector *pane)
    {
        return Find<QLabel>(*pane, "LockIcon")->property("pictureName").toString();
    }

    void runDeferred()
    {
        // The list is emptied before the actions run, so an action that defers another adds to a
        // fresh list and not to the one being walked.
        auto actions = std::exchange(deferred, {});
        for (auto &action : actions)
            action();
    }

    PrivateNetwork network;
    RecordingHooks hooks;
    InspectorPaneTable table = InspectorPaneTable::Standard();
    RecordingInspectorHost host;
    QWidget window;
    // A child of window, which deletes it. The core is declared after the objects it is given and
    // so is destroyed before them.
    ScrollContainer *scroll = new ScrollContainer(&window);
    InspectorHostCore core { &host, scroll, &window };
    Device *selected = nullptr;
    QList<int> delays;
    std::vector<std::function<void()>> deferred;
};

// Apache serving a card with "shows/Demo/" (no show.cfg), or answering every
// listing of "shows" with one status.
bool StartCard(ApacheServer &server, int status)
{
    ApacheOptions options;
    options.user = QStringLiteral("admin");
    options.password = kRight;
    options.accessLog = true;
    // With a status outside the 3xx range Apache's Redirect takes no target and answers with that
    // status itself. 0 means no directive, so the card is served normally.
    if (status != 0)
        options.directives << QStringLiteral("Redirect %1 /sdcard/shows").arg(status);
    if (!server.start(options))
        return false;
    return QDir().mkpath(server.davFolder() + QStringLiteral("/shows/Demo"));
}

// Sends the events straight to the widget, so it needs neither focus nor an active window.
void Key(QWidget &w, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &release);
}

// Every file request of the controller has been answered to its listener.
bool Idle(const Morvantis &controller)
{
    // A slot may hold no socket at all, which counts as idle; one that exists is busy until it is
    // released.
    for (int slot = 0; slot < Morvantis::kWebDAVSocketCount; ++slot)
        if (MVWebDAVSocket *socket = controller.webDAVSocket(slot); socket && !socket->released())
            return false;
    return true;
}

} // namespace

TEST_F(PasswordPane, ATestReadOfTheShowsListingDecides)
{
    ApacheServer card, missing, failing;
    ASSERT_TRUE(StartCard(card, 0));
    ASSERT_TRUE(StartCard(missing, 404));
    ASSERT_TRUE(StartCard(failing, 500));
    // A port with no server behind it, so the connection fails without any HTTP status.
    const QString unreachable = QStringLiteral("127.0.0.1:%1").arg(TestSupport::freePort());

    enum Outcome { Unlocked, Incorrect, NotChecked };
    struct Server
    {
        // Also the status expected in the failure message, as in "(error 404)". The unreachable
        // entry has no server and therefore no number to compare.
        const char *name;
        ApacheServer *apache;
        QString address;
    };
    const Server servers[] = {
        { "card", &card, QStringLiteral("127.0.0.1:%1").arg(card.port()) },
        { "404", &missing, QStringLiteral("127.0.0.1:%1").arg(missing.port()) },
        { "500", &failing, QStringLiteral("127.0.0.1:%1").arg(failing.port()) },
        { "unreachable", nullptr, unreachable },
    };
    int serial = 100;
    for (const Server &server : servers) {
        for (bool right : { true, false }) {
            // Whether the controller reports an active show, or one without show.cfg, changes nothing.
            for (const char *show : { "", "shows/Demo" }) {
                const QString trace
                    = QStringLiteral("%1, %2 password, show \"%3\"").arg(server.name, right ? "right" : "wrong", show);
                SCOPED_TRACE(trace.toStdString());
                // The password matters at the working card alone. A 404, a 500 or no answer says
                // nothing about it, so even a wrong one is reported as not checked, never as
                // incorrect.
                const Outcome expected = !server.apache ? NotChecked
                    : QLatin1String(server.name) != QLatin1String("card") ? NotChecked
                    : right                                             ? Unlocked
                                                                        : Incorrect;
                // A new controller for each combination, so no credentials or failure count carry
                // over; that is why authFailCount is exactly 1 after a wrong password.
                Morvantis controller;
                Lock(controller, server.address, QString::number(++serial));
                controller.setActiveShowPath(QLatin1String(show));
                MorvantisPasswordInspector *pane = showDisplay(controller);
                ASSERT_NE(pane, nullptr);
                EXPECT_FALSE(Find<QPushButton>(*pane, "OKButton")->isEnabled());
                // The hooks count beeps over the whole test, so the difference is compared.
                const int beeps = hooks.beeps;
                // The delay noted by an earlier unlock is still in the list, and a leftover action
                // would end the wait below too soon.
                delays.clear();
                deferred.clear();

                type(pane, right ? kRight : QStringLiteral("guess"));
                Click(*Find<QPushButton>(*pane, "OKButton"));
                // The credentials are replaced before the answer is known.
                const QByteArray sent = ("admin:" + (right ? kRight : QStringLiteral("guess"))).toUtf8().toBase64();
                EXPECT_EQ(controller.httpAuthCache(), QString::fromLatin1(sent));
                // One of three things ends the check: a deferred action after an unlock, the
                // incorrect label, or the label for a check that failed.
                ASSERT_TRUE(TestSupport::waitFor([&] {
                    return !deferred.empty() || failureShown(pane, "IncorrectLabel")
                        || failureShown(pane, "CheckFailedLabel");
                }));

                EXPECT_EQ(controller.httpUnlocked(), expected == Unlocked);
                EXPECT_EQ(failureShown(pane, "IncorrectLabel"), expected == Incorrect);
                EXPECT_EQ(hooks.beeps - beeps, expected == Incorrect ? 1 : 0);
                EXPECT_EQ(failureShown(pane, "CheckFailedLabel"), expected == NotChecked);
                if (expected == NotChecked && server.apache) {
                    EXPECT_EQ(Find<QLabel>(*pane, "CheckFailedLabel")->text(),
                              QStringLiteral("The password could not be checked (error %1).").arg(server.name));
                }
                if (expected == Incorrect) {
                    EXPECT_EQ(controller.authFailCount(), 1);
                }
                if (server.apache) {
                    // httpd logs a request after answering it: the line may come a moment later.
                    auto last = [&] { return server.apache->accessLog().trimmed().split(QLatin1Char('\n')).last(); };
                    const QString credentials = QLatin1String("Basic ") + QString::fromLatin1(sent);
                    EXPECT_TRUE(TestSupport::waitFor([&] { return last().endsWith(credentials); }))
                        << qPrintable(last());
                    // The check lists the shows folder itself, which is why the active show has no
                    // influence on the result.
                    EXPECT_TRUE(last().startsWith(QLatin1String("PROPFIND /sdcard/shows")));
                }

                if (expected == Unlocked) {
                    EXPECT_EQ(picture(pane), "Password_Unlock");
                    EXPECT_EQ(delays, (QList<int> { MorvantisPasswordInspector::kUnlockedDelayMs }));
                    EXPECT_EQ(core.currentPane(), pane); // not before the half second
                    // The stored action leads to a rebuild for the same selection. The controller
                    // is unlocked by now, so the display inspector takes the place of the password
                    // pane.
                    runDeferred();
                    EXPECT_EQ(core.currentPane()->paneClass(), "MorvantisDisplayInspector");
                } else {
                    EXPECT_EQ(picture(pane), "Password_Lock");
                    EXPECT_TRUE(delays.isEmpty());
                }
                // The controller is about to go out of scope, so the core has to let go of it
                // first.
                selected = nullptr;
                core.ShowInspectorForSelectedItem();
            }
        }
    }
    // Nothing credential-like reached Apache's error log either.
    EXPECT_FALSE(card.errorLog().contains(QString::fromLatin1(kRightCredentials)));
}

TEST_F(PasswordPane, ALateAnswerForTheControllerLeftOnlyUnlocksThatController)
{
    ApacheServer card;
    ASSERT_TRUE(StartCard(card, 0));
    const QString address = QStringLiteral("127.0.0.1:%1").arg(card.port());
    Morvantis first, second;
    // Both controllers share one card and differ in serial, so what tells their answers apart is
    // the controller, not the address.
    Lock(first, address, QStringLiteral("1"));
    Lock(second, address, QStringLiteral("2"));

    // The right password for the first, answered after the selection moved on.
    MorvantisPasswordInspector *pane = showDisplay(first);
    ASSERT_NE(pane, nullptr);
    type(pane, kRight);
    Click(*Find<QPushButton>(*pane, "OKButton"));
    // Nothing waits between the click and the new selection, so the answer for the first
    // controller arrives while the pane shows the second.
    EXPECT_EQ(showDisplay(second), pane); // the host keeps the pane for another locked controller
    EXPECT_EQ(pane->morvantis(), &second);
    // Waiting for idle as well makes sure the listener has had its answer; otherwise the checks
    // that follow could run before the pane had a chance to react wrongly.
    ASSERT_TRUE(TestSupport::waitFor([&] { return first.httpUnlocked() && Idle(first); }));
    EXPECT_FALSE(second.httpUnlocked());
    // No deferred action means the pane did not start the unlock sequence for a controller it no
    // longer shows.
    EXPECT_TRUE(deferred.empty());
    EXPECT_EQ(picture(pane), "Password_Lock");
    EXPECT_EQ(core.currentPane(), pane);
    // The kept pane keeps what was typed.
    EXPECT_EQ(Find<QLineEdit>(*pane, "PasswordField")->text(), kRight);

    // A wrong one for the second, answered after the selection went back to a third.
    Morvantis third;
    Lock(third, address, QStringLiteral("3"));
    type(pane, QStringLiteral("guess"));
    Click(*Find<QPushButton>(*pane, "OKButton"));
    EXPECT_EQ(showDisplay(third), pane);
    // The failure is counted on the second controller, which asked, while the pane, now on the
    // third, neither shows the label nor beeps.
    ASSERT_TRUE(TestSupport::waitFor([&] { return second.authFailCount() == 1 && Idle(second); }));
    EXPECT_FALSE(failureShown(pane, "IncorrectLabel"));
    EXPECT_EQ(hooks.beeps, 0);
}

TEST_F(PasswordPane, OKFollowsTheFieldAndCancelGoesToTheOverview)
{
    Morvantis controller;
    // No server is needed: this test looks at the stored credentials and the tabs, not at the
    // answer.
    Lock(controller, QStringLiteral("127.0.0.1:%1").arg(TestSupport::freePort()), QStringLiteral("7"));
    MorvantisPasswordInspector *pane = showDisplay(controller);
    ASSERT_NE(pane, nullptr);
    auto *ok = Find<QPushButton>(*pane, "OKButton");
    auto *field = Find<QLineEdit>(*pane, "PasswordField");
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(ok->isEnabled());
    Key(*field, Qt::Key_Return); // with an empty field: nothing
    EXPECT_TRUE(controller.httpAuthCache().isEmpty());
    field->insert(QStringLiteral("x"));
    EXPECT_TRUE(ok->isEnabled());
    field->backspace();
    EXPECT_FALSE(ok->isEnabled());
    // The field keeps Return and Escape from the inspector area's Apply and Cancel shortcuts.
    for (Qt::Key key : { Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape }) {
        // Qt sends ShortcutOverride before it tries a shortcut. A widget that accepts it gets the
        // key as an ordinary key press instead.
        QKeyEvent probe(QEvent::ShortcutOverride, key, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &probe);
        EXPECT_TRUE(probe.isAccepted()) << key;
    }
    field->insert(QStringLiteral("abc"));
    // Return does what the OK button does, so the credentials for "abc" are stored at once.
    Key(*field, Qt::Key_Return);
    EXPECT_EQ(controller.httpAuthCache(), QString::fromLatin1(QByteArrayLiteral("admin:abc").toBase64()));

    // Escape asks the host for tab 0, and the core then replaces the password pane with the
    // overview.
    Key(*field, Qt::Key_Escape);
    EXPECT_EQ(core.tabs().selectedIndex(), 0);
    EXPECT_EQ(core.currentPane()->paneClass(), "MorvantisOverviewInspector");
    // Cancel leaves the credentials as they were.
    EXPECT_EQ(controller.httpAuthCache(), QString::fromLatin1(QByteArrayLiteral("admin:abc").toBase64()));

    // The Cancel button does the same from another tab.
    MorvantisPasswordInspector *again = showDisplay(controller);
    ASSERT_NE(again, nullptr);
    Click(*Find<QPushButton>(*again, "CancelButton"));
    EXPECT_EQ(core.tabs().selectedIndex(), 0);
}
