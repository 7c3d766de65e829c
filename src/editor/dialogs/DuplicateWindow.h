// The small sheet with which a list editor asks for the number (or, for
// functions, the name) of a copy of one resource. It checks nothing beyond a
// non-empty field: the editor that opened it validates the answer and copies.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>

class QLabel;
class SuperPushButton;
class SuperTextField;

class DuplicateWindow : public QDialog
{
    Q_OBJECT

public:
    // The open dialog, or a fresh one over parent.
    static DuplicateWindow *Instance(QWidget *parent);

    // By number: the copy's proposed number and the copied one, in stored
    // units, with stored units per shown unit (100 for cue numbers).
    qint64 dstID = 0;
    qint64 srcID = 0;
    double idMultiplier = 0;
    // A number the user reads and types otherwise (a timecode "01:02:03:04"):
    // its text, and the number of a typed text (none: read as above).
    std::function<QString(qint64)> numberText;
    std::function<std::optional<qint64>(const QString &)> numberOfText;
    QString objectName;
    // By name (chosen by a non-empty newName): the copied and the proposed name.
    QString oldName;
    QString newName;

    QLabel *Caption() const { return mCaption; }
    SuperTextField *NumberField() const { return mNumberField; }
    SuperPushButton *DuplicateButton() const { return mDuplicateButton; }
    SuperPushButton *CancelButton() const { return mCancelButton; }

    // The typed number in stored units (0 when the text starts with none).
    qint64 GetID(const QString &text) const;
    // A stored number as shown: 150 with multiplier 100 is "1.5".
    QString GetString(qint64 id) const;

signals:
    void Duplicate(DuplicateWindow *window, qint64 srcID, qint64 dstID);
    void DuplicateByName(DuplicateWindow *window, const QString &oldName, const QString &newName);

protected:
    bool event(QEvent *event) override;

private:
    explicit DuplicateWindow(QWidget *parent);
    void Activated();
    void DuplicateButton_Pressed();

    QLabel *mCaption = nullptr;
    SuperTextField *mNumberField = nullptr;
    SuperPushButton *mDuplicateButton = nullptr;
    SuperPushButton *mCancelButton = nullptr;
};
