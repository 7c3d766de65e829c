// A web interface page that shows nothing and records every launch and
// message; a test installs it with WebLibPage::SetMaker and plays the page's
// part with Answer, Title and Fail.
#pragma once

#include "controls/web/WebLibPage.h"

#include <QList>
#include <QStringList>

class RecordingWebLibPage : public WebLibPage
{
public:
    struct Message
    {
        QString type;
        // Undefined for a message without an argument.
        QJsonValue argument;
    };

    explicit RecordingWebLibPage(QWidget *parent = nullptr)
        : WebLibPage(parent)
    { }

    // "address#route", an empty address as "0".
    void Launch(const QString &address, const QString &route) override
    {
        launches << (address.isEmpty() ? QStringLiteral("0") : address) + QLatin1Char('#') + route;
    }
    void SendMessage(const QString &type, const QJsonValue &argument) override
    {
        sent.append({ type, argument });
    }

    // The page sends a message.
    void Answer(const QString &type, const QJsonObject &data) { emit WebLibMessage(type, data); }
    // The page sends a message whose parameter is no JSON object.
    void AnswerUnreadable(const QString &type) { emit UnreadableMessage(type); }
    void Title(const QString &title) { emit TitleChanged(title); }
    void Fail(int code, const QString &text) { emit LoadFailed(code, text); }
    // The page's process ends.
    void Stop() { emit PageStopped(); }

    // Messages of one type, in order.
    QList<Message> sentOf(const QString &type) const
    {
        QList<Message> of;
        for (const Message &message : sent) {
            if (message.type == type)
                of.append(message);
        }
        return of;
    }
    // Each message as "type" or "type text" (a text argument), in order.
    QStringList sentTexts() const
    {
        QStringList texts;
        for (const Message &message : sent)
            texts << (message.argument.isString()
                          ? message.type + QLatin1Char(' ') + message.argument.toString()
                          : message.type);
        return texts;
    }

    QStringList launches;
    QList<Message> sent;
};
