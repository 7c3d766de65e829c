// A floating window that shows one page of the devices' web interface for one
// show controller ("stage", "playbacks", "zones") in a live web-view panel,
// with its background in step with the light or dark appearance. The
// controller keeps at most one of each kind and reaches it as a MonitorWindow.
#pragma once

#include "device/controller/MonitorWindow.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

class LiveWebViewPanel;
class Morvantis;

class WebLibPaletteWindow : public QWidget, public MonitorWindow
{
    Q_OBJECT

public:
    // Constructor(device): the panel is given the route and the device first.
    WebLibPaletteWindow(const QString &route, Morvantis *morvantis, QWidget *parent = nullptr);
    ~WebLibPaletteWindow() override;

    Morvantis *morvantis() const;
    LiveWebViewPanel *panel() const { return mPanel; }
    // The window's background now takes the current appearance's window colour.
    void AppearanceChanged();
    bool listensToAppearance() const { return bool(mAppearance); }

    // ---- MonitorWindow
    void SetTitle(const QString &title) override;
    void SetPanelDevice(Morvantis *device) override;
    void ShowWindow() override;
    void ActivatePanel(bool active) override;
    void BringToFront() override;
    void CloseWindow() override;
    void AddClosingHandler(std::function<void(QObject *window)> handler) override;

signals:
    void Opening();
    void Closing();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QPointer<Morvantis> mMorvantis;
    LiveWebViewPanel *mPanel;
    QMetaObject::Connection mAppearance;
    bool mOpened = false;
    bool mClosed = false;
    QList<std::function<void(QObject *)>> mClosingHandlers;
};
