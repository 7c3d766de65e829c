// The Contents tab's view: the devices' web cue editor page, as the cue list
// talks to it. Messages are JSON objects, never joined script text. The real
// page (the device web UI host, a higher folder) comes through SetMaker, which
// the application installs; until then, and in tests, the panel gets the
// recording stand-in below, which shows nothing and records what it is sent.
#pragma once

#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class CueEditorPage : public QWidget
{
    Q_OBJECT

public:
    struct Message
    {
        QString type;
        // None for a message without an argument.
        std::optional<QJsonObject> data;
    };
    using Maker = std::function<CueEditorPage *(QWidget *parent)>;

    explicit CueEditorPage(QWidget *parent = nullptr);

    // Loads the page of route for the device at address ("0": none).
    virtual void Launch(const QString &address, const QString &route) = 0;
    virtual void SendMessage(const QString &type, const std::optional<QJsonObject> &data) = 0;

    // The page of the installed maker, or the recording stand-in.
    static CueEditorPage *Make(QWidget *parent);
    static void SetMaker(Maker maker);

signals:
    // A message of the page that the view does not handle itself.
    void WebLibMessage(const QString &type, const QJsonObject &data);
    // The page failed to load.
    void Error(int number, const QString &message);
};

// Records every launch and message; a test plays the page's part with Answer.
class RecordingCueEditorPage : public CueEditorPage
{
    Q_OBJECT

public:
    explicit RecordingCueEditorPage(QWidget *parent = nullptr);

    void Launch(const QString &address, const QString &route) override;
    void SendMessage(const QString &type, const std::optional<QJsonObject> &data) override;
    // The page sends a message.
    void Answer(const QString &type, const QJsonObject &data) { emit WebLibMessage(type, data); }
    // Messages of one type, in order.
    QList<Message> sentOf(const QString &type) const;

    QStringList launches;
    QList<Message> sent;
};
