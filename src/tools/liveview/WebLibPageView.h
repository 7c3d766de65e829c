// The view a live web-view panel shows one page of the devices' web interface
// in: Launch loads a route for a device address, SendMessage hands the page a
// message, and the page answers with its title and its own messages. The web
// interface's viewer installs its maker here; until then a stand-in shows the
// route and the address as text.
#pragma once

#include <QJsonObject>
#include <QStringList>
#include <QWidget>
#include <functional>

class WebLibPageView : public QWidget
{
    Q_OBJECT

public:
    using Maker = std::function<WebLibPageView *(QWidget *parent)>;

    using QWidget::QWidget;

    // An empty address counts as "0": no live device.
    virtual void Launch(const QString &address, const QString &route) = 0;
    virtual void SendMessage(const QString &type, const QStringList &arguments) = 0;

    // The view for a new panel; the stand-in while no maker is installed.
    static WebLibPageView *Make(QWidget *parent);
    // Empty: the stand-in again.
    static void SetMaker(Maker maker);

signals:
    // Once, when the view first shows.
    void Opening();
    void TitleChanged(const QString &title);
    // A page request the view does not answer itself.
    void WebLibMessage(const QString &type, const QJsonObject &data);
    // The page could not be loaded.
    void LoadFailed(const QString &reason);

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool mOpened = false;
};
