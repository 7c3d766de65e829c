// The desktop's light or dark preference behind the Appearance service. Qt 6.4
// reads no colour scheme on Linux, so it is read as desktop programs read it:
// the XDG settings portal over the session bus, once at start and on every
// SettingChanged after. No portal, or no answer, gives no preference (light).
#pragma once

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QStringList>

class QDBusPendingCallWatcher;

class DesktopColorScheme : public QObject
{
    Q_OBJECT

public:
    // Asks the portal on bus without waiting; the answer, when it comes, goes to
    // Appearance::setDesktopScheme.
    explicit DesktopColorScheme(const QDBusConnection &bus, QObject *parent = nullptr);

    // The program's start: --dark and --light (taken out of arguments) pin the
    // appearance, else OV_APPEARANCE does; the application palette follows the
    // chosen appearance; the desktop's preference is followed on bus. The
    // reader is a child of the application.
    static DesktopColorScheme *Start(QStringList &arguments);
    // Names the session bus as no address of any kind when none can be found
    // (Start does it too, when still needed). The program runs it before its
    // first thread: the environment is written only while nothing else can
    // read it, as fontconfig, on a read-ahead thread, reads it unlocked.
    static void PrepareEnvironment();
    static DesktopColorScheme *Start(QStringList &arguments, const QDBusConnection &bus);

signals:
    // After each answer of the portal: the first reading (or its failure) and
    // every change.
    void SchemeRead();

public slots:
    // The portal's signal (QtDBus calls public slots only).
    void SettingChanged(const QString &name, const QString &key, const QDBusVariant &value);

private:
    void Answered(QDBusPendingCallWatcher *call);

    QDBusConnection mBus;
};
