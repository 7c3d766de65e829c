// One page of the devices' web interface, as the panels and windows that show
// one talk to it: Launch loads a route for a device address, SendMessage hands
// the page a message, and the page answers with its title, its load and its
// own messages. Engine-free (part of ov_controls): the real viewer is in the
// web views' plug-in, whose maker app/ installs; without the plug-in Make
// gives a stand-in that shows the route and the address as text.
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QWidget>
#include <functional>

class WebLibPage : public QWidget
{
    Q_OBJECT

public:
    using Maker = std::function<WebLibPage *(QWidget *parent)>;

    using QWidget::QWidget;

    // An empty address counts as "0": no live device.
    virtual void Launch(const QString &address, const QString &route) = 0;
    // The argument is a JSON object, a text, or undefined for a message without one;
    // it reaches the page as a value, never as script text.
    virtual void SendMessage(const QString &type,
                             const QJsonValue &argument = QJsonValue(QJsonValue::Undefined))
        = 0;

    // The page as the user knows it, in what the program says of it (its
    // stopped notice, a failed load, lost edits): e.g. "The cue's Contents
    // page"; `The device page "<route>"` while its owner gives none.
    virtual void setPageName(const QString &name) { mPageName = name; }
    QString pageName() const { return mPageName; }
    // Tells the user, over window, that the page's process ended with edits
    // not yet applied: they are lost.
    void TellEditsLost(QObject *window) const;

    // Between a launch and the end of its load (a failed one included).
    virtual bool loading() const { return false; }
    // What the page shows in its place after a failed load; empty while it shows.
    virtual QString failureText() const { return QString(); }

    // The page of the installed maker; the stand-in while none is installed.
    static WebLibPage *Make(QWidget *parent);
    // Empty: the stand-in again.
    static void SetMaker(Maker maker);

signals:
    // Once, when the page first shows.
    void Opening();
    void TitleChanged(const QString &title);
    // A document finished loading (reloads included), with its address.
    void DocumentComplete(const QString &url);
    // A page request the page does not answer itself.
    void WebLibMessage(const QString &type, const QJsonObject &data);
    // Such a request whose one parameter is no JSON object: it was logged and
    // goes no further, but an owner waiting for it learns it came.
    void UnreadableMessage(const QString &type);
    // The page could not be loaded.
    void LoadFailed(int code, const QString &text);
    // The page's process ended unexpectedly: what the page held is gone. It
    // comes back by its Load Again, a launch, or the owner's next message.
    void PageStopped();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool mOpened = false;
    QString mPageName;
};
