#include "platform/DesktopColorScheme.h"

#include "common/colors/Appearance.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QFileInfo>

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

// 1 dark, 2 light, 0 and anything else no preference. Read wraps the value in
// a second variant; SettingChanged does not.
Appearance::Scheme SchemeOf(QVariant value)
{
    for (int depth = 0; depth < 4 && value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>();
         ++depth)
        value = value.value<QDBusVariant>().variant();
    if (value.userType() == qMetaTypeId<QDBusArgument>())
        return Appearance::Scheme::None;
    bool ok = false;
    const uint scheme = value.toUInt(&ok);
    if (!ok)
        return Appearance::Scheme::None;
    return scheme == 1 ? Appearance::Scheme::Dark : scheme == 2 ? Appearance::Scheme::Light : Appearance::Scheme::None;
}

} // namespace

DesktopColorScheme::DesktopColorScheme(const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , mBus(bus)
{
    if (!mBus.isConnected())
        return;
    // QtDBus finds the slot's parameter types by name.
    qRegisterMetaType<QDBusVariant>();
    mBus.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
                 SLOT(SettingChanged(QString,QString,QDBusVariant)));
    QDBusMessage read = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
    read << kNamespace << kKey;
    auto *call = new QDBusPendingCallWatcher(mBus.asyncCall(read), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, &DesktopColorScheme::Answered);
}

namespace {

constexpr char kNoBus[] = "disabled:";

} // namespace

void DesktopColorScheme::PrepareEnvironment()
{
    // Without a session bus to find, libdbus would start one of its own
    // (autolaunch), which outlives the program: no bus then, and no preference.
    // Qt's bridge to assistive tools asks for the session bus too, and would
    // autolaunch one the same way: an address of no known kind ends that
    // search at once, as there is no bus for such a tool to be on anyway.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")
        && (runtime.isEmpty() || !QFileInfo(runtime + QStringLiteral("/bus")).exists()))
        qputenv("DBUS_SESSION_BUS_ADDRESS", kNoBus);
}

DesktopColorScheme *DesktopColorScheme::Start(QStringList &arguments)
{
    PrepareEnvironment();
    const bool known = qgetenv("DBUS_SESSION_BUS_ADDRESS") != kNoBus;
    return Start(arguments, known ? QDBusConnection::sessionBus() : QDBusConnection(QStringLiteral("no session bus")));
}

DesktopColorScheme *DesktopColorScheme::Start(QStringList &arguments, const QDBusConnection &bus)
{
    Appearance &appearance = Appearance::instance();
    Appearance::Mode mode = Appearance::ModeFromEnvironment();
    if (arguments.removeAll(QStringLiteral("--dark")) > 0)
        mode = Appearance::Mode::Dark;
    if (arguments.removeAll(QStringLiteral("--light")) > 0)
        mode = Appearance::Mode::Light;
    appearance.setOverride(mode);
    appearance.setPaletteFollows(true);
    return new DesktopColorScheme(bus, QCoreApplication::instance());
}

void DesktopColorScheme::Answered(QDBusPendingCallWatcher *call)
{
    call->deleteLater();
    const QDBusPendingReply<QDBusVariant> reply = *call;
    // No portal, or a portal without the setting: no preference.
    Appearance::instance().setDesktopScheme(reply.isError() ? Appearance::Scheme::None
                                                            : SchemeOf(QVariant::fromValue(reply.value())));
    emit SchemeRead();
}

void DesktopColorScheme::SettingChanged(const QString &name, const QString &key, const QDBusVariant &value)
{
    if (name != kNamespace || key != kKey)
        return;
    Appearance::instance().setDesktopScheme(SchemeOf(QVariant::fromValue(value)));
    emit SchemeRead();
}
