// A console's one-line input: Return or Enter submits the line, Up and Down
// recall earlier lines from the console's history (the newest 101 lines).
// The Dravish input keeps empty lines (Up passes over them) and gives its
// caret and selection back when it takes the focus again; the JavaScript
// input keeps only lines with text.
#pragma once

#include <QLineEdit>
#include <QStringList>

class ConsoleInputField : public QLineEdit
{
    Q_OBJECT

public:
    enum class Kind { Dravish, JavaScript };
    static constexpr int kHistoryLimit = 101;

    ConsoleInputField(Kind kind, QWidget *parent = nullptr);

    Kind kind() const { return mKind; }
    // Newest first.
    const QStringList &history() const { return mHistory; }
    // Records a submitted line (an empty one only in the Dravish input).
    void Record(const QString &line);
    qint64 historyIndex() const { return mHistoryIndex; }
    void ResetHistoryPosition() { mHistoryIndex = -1; }

    // The selection saved when the field last lost the focus; length −1: none yet.
    qint64 savedStart() const { return mSavedStart; }
    qint64 savedLength() const { return mSavedLength; }
    void setSavedSelection(qint64 start, qint64 length);

signals:
    // Return or Enter: the line as it stood; the field is then emptied.
    void Submitted(const QString &line);
    // The field gave up the focus (a click elsewhere, another window).
    void FocusLost();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void Browse(bool up);

    Kind mKind;
    QStringList mHistory;
    qint64 mHistoryIndex = -1;
    qint64 mSavedStart = -1;
    qint64 mSavedLength = -1;
};
