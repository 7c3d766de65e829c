// A floating window of one live status view of one show controller: the frame
// (title, size, File > Close) and the bookkeeping with the controller, which
// makes it, shows it, switches its view on and hears when it closes. Closing
// switches the view off first, then raises Close and the closing handlers.
#pragma once

#include "controls/actions/CommandTarget.h"
#include "device/controller/MonitorWindow.h"

#include <QList>
#include <QSize>
#include <QWidget>

class MVEditorPanel;

class LiveMonitorWindow : public QWidget, public MonitorWindow, public CommandTarget
{
    Q_OBJECT

public:
    struct Form
    {
        QString title;
        QSize size;
        QSize minimum;
        QSize maximum;
        // The view keeps its designed size instead of following the window.
        bool fixedView = false;
    };

    MVEditorPanel *panel() const { return mPanel; }

    // ---- MonitorWindow
    void SetTitle(const QString &title) override;
    void SetPanelDevice(Morvantis *device) override;
    void ShowWindow() override;
    void ActivatePanel(bool active) override;
    void BringToFront() override;
    void CloseWindow() override;
    void AddClosingHandler(std::function<void(QObject *window)> handler) override;

    // ---- CommandTarget: File > Close
    bool HandlesCommand(const QString &name) const override;
    bool RunCommand(const QString &name, int index) override;

signals:
    void Close(QObject *window);

protected:
    // The window takes the view; the form's sizes grow to what the view needs.
    LiveMonitorWindow(MVEditorPanel *panel, const Form &form, QWidget *parent);
    // After the view's own opening, before the window shows.
    virtual void Opening() { }
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    MVEditorPanel *mPanel;
    bool mOpened = false;
    bool mClosed = false;
    QList<std::function<void(QObject *)>> mClosingHandlers;
};
