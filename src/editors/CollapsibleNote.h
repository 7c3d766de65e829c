// A record's free-text note that takes no room while it is empty: a small
// button opens the note area; once open, the same button removes the note,
// after a question when it holds text (none while Option is held). Typing is
// reported at once, Enter asks the host to apply (Return breaks the line).
// The note never touches a record: its owner writes what it reports.
//
//     auto *note = new CollapsibleNote(form);
//     note->setRecordWord(QStringLiteral("Macro"));   // "...from this Macro?"
//     note->setCompanion(nameField, 269);              // gives way while open
//     connect(note, &CollapsibleNote::NoteChanged, ...);  // record.note = text
//     connect(note, &CollapsibleNote::NoteRemoved, ...);  // record.note = ""
//     note->TakeRecord(); note->ShowNote(record.note);     // a new record
//     note->ShowNote(record.note);                         // the same one again
#pragma once

#include <QPointer>
#include <QWidget>

class SuperSpriteButton;
class SuperTextArea;

class CollapsibleNote : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kAreaHeight = 54;
    static constexpr int kButtonSize = 16;

    explicit CollapsibleNote(QWidget *parent = nullptr);

    // The record's kind as the removal question names it: "Cue", "Preset", "Macro".
    void setRecordWord(const QString &word) { mRecordWord = word; }
    QString recordWord() const { return mRecordWord; }
    // A field beside the note that keeps openWidth while the note is open and
    // stretches while it is closed.
    void setCompanion(QWidget *companion, int openWidth);

    // Another record is handed over: what the user opened or typed is forgotten.
    void TakeRecord();
    // Shows the record's note, silently: open when it is not empty or the user
    // opened or typed into the note since the record was taken.
    void ShowNote(const QString &note);
    // No record: closed, the button disabled, the text empty.
    void Clear();

    // Opens or closes the area; reports nothing.
    void ShowNoteField(bool show);
    bool isOpen() const { return mOpen; }
    // The user typed into the note since the record was taken.
    bool noteEdited() const { return mNoteEdited; }

    SuperSpriteButton *button() const { return mButton; }
    SuperTextArea *field() const { return mField; }
    QString removeQuestion() const;

signals:
    // The user changed the note: the record's note is text now.
    void NoteChanged(const QString &text);
    // The user removed the note: the record's note is empty now.
    void NoteRemoved();
    // Enter in the note.
    void RequestApply();

private:
    void NoteButton_Action();
    void NoteField_TextChanged();
    bool NoteField_KeyDown(QChar key);
    void Remove();
    void Recolour();

    SuperSpriteButton *mButton = nullptr;
    SuperTextArea *mField = nullptr;
    QPointer<QWidget> mCompanion;
    int mCompanionOpenWidth = 0;
    int mCompanionMinimum = 0;
    QString mRecordWord = QStringLiteral("Cue");
    bool mOpen = true;
    bool mNoteEdited = false;
    // Opened by the button: stays open until another record is shown.
    bool mOpenedByUser = false;
    // Counts handed-over records, so a question answered late acts only on its own.
    quint64 mRecordTurn = 0;
};
