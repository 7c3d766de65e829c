// The capture side of the Opalink monitor: the socket on the button stations'
// group, each datagram decoded into an event record (press, hold, release or
// indicator, with station, button, hub and sender), a store of at most 9999
// events and the filter rule. Records, not joined text: a device name holding
// "|" or brackets stays one field.
#pragma once

#include "tools/monitors/MonitorSources.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>
#include <optional>

class QUdpSocket;

struct OpalinkEvent
{
    QString time; // "14:03:07: "
    QString code; // "P", "H", "R" or the indicator value; empty for a mark
    QString label; // "Press", "Hold", "Release", "Indicator"
    qint64 station = 0;
    qint64 button = 0;
    qint64 hubID = 0;
    QString source; // "Lobby Station [10.1.2.30]" or "10.1.2.30"
    QString address; // the sender's address alone

    bool isMark() const { return code.isEmpty(); }
    // The six cells of the event list: Time, Event ("P~Press"), Station, Button, Hub ID, Source.
    QStringList cells() const;
    static QString TimeField(const QTime &time);
    static OpalinkEvent Mark(const QTime &time);
};

struct OpalinkFilters
{
    bool press = true;
    bool hold = true;
    bool release = true;
    bool indicator = true;
    bool source = false;
    bool hubID = false;
    bool station = false;
    bool button = false;
    QString sourceText;
    QString hubIDText;
    QString stationText;
    QString buttonText;

    bool Shows(const OpalinkEvent &event) const;
};

class OpalinkCapture : public QObject
{
    Q_OBJECT

public:
    static constexpr int kLimit = 9999;
    static constexpr quint16 kPort = 52737;
    static constexpr int kReceiveBuffer = 256 * 1024;
    static const char *const kGroup;

    explicit OpalinkCapture(DeviceListSource devices, QObject *parent = nullptr);
    ~OpalinkCapture() override;

    // Binds and joins; a failure leaves the monitor empty.
    void OpenOpalinkSocket();
    // One datagram from a sender; false when it holds no known kind.
    bool Receive(const QByteArray &payload, const QString &sender, const QTime &now);
    // The event of a payload: kind code at bytes 2-3, four two-digit hex numbers after it.
    static std::optional<OpalinkEvent> Decode(const QByteArray &payload, const QString &source, const QTime &now);
    // Stores an event; false (and ReachedLimit) when the store is full.
    bool Add(const OpalinkEvent &event);
    void Clear();

    const QList<OpalinkEvent> &events() const { return mEvents; }
    bool stopped() const { return mStopped; }
    void setStopped(bool stopped) { mStopped = stopped; }
    bool full() const { return mEvents.size() >= kLimit; }
    // The sender as the list names it.
    QString SourceName(const QString &address) const;
    QUdpSocket *socket() const { return mSocket; }

signals:
    void EventAdded(const OpalinkEvent &event);
    void ReachedLimit();

private:
    void ReadPending();

    DeviceListSource mDevices;
    QUdpSocket *mSocket = nullptr;
    QList<OpalinkEvent> mEvents;
    bool mStopped = false;
};
