// The one-line strip at the top of the Dravish console: the controller's
// command context (playback, fade times, target and filter, cue stack, zone,
// station, page), painted from the device's decoded context at every paint.
// Each "CTXD" message of the device asks for one repaint; the view has no
// input of its own.
#pragma once

#include "device/controller/WebSocketObserver.h"

#include "device/controller/Morvantis.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>


class CommandContextView : public QWidget, public WebSocketObserver
{
    Q_OBJECT

public:
    explicit CommandContextView(QWidget *parent = nullptr);
    ~CommandContextView() override;

    Morvantis *morvantis() const { return mMorvantis; }
    // Registers for the device's "CTXD" messages; none keeps the empty strip.
    void setMorvantis(Morvantis *device);

    void WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &data) override;

    // One item of the strip as it is drawn: its label, the value (or its grey
    // italic substitute) and the value's colour.
    struct Item
    {
        QString label, value;
        bool substitute = false;
        QColor color;
        int fieldWidth = -1;
    };
    // The seven items for the device's current context at the view's width;
    // none without a device.
    QList<Item> Items() const;
    // Repaints asked for by the device's messages.
    int repaintRequests() const { return mRepaintRequests; }

    // The target text of a context (kind name, selection, filter; cut after
    // 64 characters), as the strip shows it.
    static QString TargetText(quint8 kind, quint8 livePlayback, const QByteArray &selection,
                              const QByteArray &fixtures, const QString &filter);

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Unregister();

    QPointer<Morvantis> mMorvantis;
    bool mRegistered = false;
    int mRepaintRequests = 0;
};
