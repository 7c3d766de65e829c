// What the MIDI and serial monitors share: the three counters, the caption
// with the number of listed messages, the "Reset Statistics" button and the
// list of the log ring's entries from the port's start on, latest on top. A
// receive error's "Receive Error" cell is drawn in red.
#pragma once

#include "editor/panels/MVEditorPanel.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QLocale>
#include <functional>

class PortLogEntry;
class PortLogStatus;
class QLabel;
class SuperListBox;
class SuperPushButton;

class IOLogSubpanel : public MVEditorPanel
{
    Q_OBJECT

public:
    QLabel *ReceivedText() const { return mReceivedText; }
    QLabel *SentText() const { return mSentText; }
    QLabel *ErrorsText() const { return mErrorsText; }
    QLabel *MostRecentLabel() const { return mMostRecentLabel; }
    SuperPushButton *ResetButton() const { return mResetButton; }
    SuperListBox *List() const { return mList; }
    // The rows whose texts were made so far: a row whose record stays keeps its texts.
    qint64 rowsMade() const { return mRowsMade; }

protected:
    // widestCount: the widest text CountText gives.
    IOLogSubpanel(const QString &name, const QStringList &headings, const QString &widths,
                  const QList<int> &centred, const QString &widestCount, QWidget *parent);

    // Writes the counters, the caption and a row per listed entry; entryAt
    // gives none for an entry past the message's end, which ends the step.
    bool TakeLog(const PortLogStatus &port, qsizetype entriesInside,
                 const std::function<const PortLogEntry &(int index)> &entryAt);
    virtual QString CountText(quint32 count) const = 0;
    // The cells after Time and Direction.
    virtual QStringList EntryTexts(const PortLogEntry &entry) const = 0;

private:
    void ResetButton_Pressed();

    QLabel *mReceivedText;
    QLabel *mSentText;
    QLabel *mErrorsText;
    QLabel *mMostRecentLabel;
    SuperPushButton *mResetButton;
    SuperListBox *mList;
    // The record each row was made from, for the day and locale of its time text.
    QList<QByteArray> mRowRecords;
    QDate mRowsToday;
    QLocale mRowsLocale;
    qint64 mRowsMade = 0;
    // The log length the heading shows; none before the first message.
    int mShownLogCount = -1;
};
