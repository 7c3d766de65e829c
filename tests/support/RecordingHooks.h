// Recording fakes for the system hooks: installed for one test, removed at its end.
#pragma once

#include "common/SystemHooks.h"

#include <QList>
#include <QUrl>

class RecordingHooks
{
public:
    RecordingHooks();
    ~RecordingHooks();
    RecordingHooks(const RecordingHooks &) = delete;
    RecordingHooks &operator=(const RecordingHooks &) = delete;

    // Answers for the next dialogs, by button index; without one the default (0) is taken.
    void answerNextMessages(const QList<int> &answers) { mAnswers = answers; }
    // The clock stands still until moved.
    void setNow(const QDateTime &now) { mNow = now; }
    void advanceMs(qint64 ms) { mNow = mNow.addMSecs(ms); }
    // Assertions are recorded instead of shown when this is on.
    void recordAssertions();
    void setUrlOpenerResult(bool opened) { mUrlResult = opened; }
    // The files the next choosers answer; without one a chooser is cancelled.
    void answerNextFiles(const QStringList &files) { mFiles = files; }
    // The colours the next colour choosers answer; without one a chooser is cancelled.
    void answerNextColors(const QList<QColor> &colors) { mColors = colors; }

    QList<SystemHooks::Message> messages;
    QList<QUrl> openedUrls;
    QList<SystemHooks::FileChooser> fileChoosers;
    // Each colour chooser's starting colour and prompt.
    QList<QPair<QColor, QString>> colorChoosers;
    QStringList assertions;
    int beeps = 0;

private:
    QList<int> mAnswers;
    QStringList mFiles;
    QList<QColor> mColors;
    QDateTime mNow;
    bool mUrlResult = true;
};
