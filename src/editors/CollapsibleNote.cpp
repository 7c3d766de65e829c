/*
 * Shows a note field that opens and closes beside a button, and reports the user's edits and
 * removals through signals. The owner calls TakeRecord for a new record and then ShowNote, which
 * decides from the text and two user flags whether the field is open. Every change of state goes
 * through ShowNoteField, which keeps the field, button and companion in agreement. A turn counter,
 * raised by TakeRecord and Clear, ties a pending removal question to the record it was asked
 * about.
 */
#include "editors/CollapsibleNote.h"

#include "common/SystemHooks.h"
#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"
#include "controls/buttons/ModifierKeyDetector.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/drawing/Pictures.h"
#include "controls/fields/SuperTextArea.h"

#include <QHBoxLayout>

namespace {

// Both tips must begin with "Click to ": ShowNoteField cuts off those nine characters, leaving
// "Add a Note" as the accessible name.
const char *const kAddTip = "Click to Add a Note";
const char *const kRemoveTip = "Click to Remove this Note";

} // namespace

CollapsibleNote::CollapsibleNote(QWidget *parent)
    : QWidget(parent)
{
    mButton = new SuperSpriteButton(this);
    mButton->setFixedSize(kButtonSize, kButtonSize);
    mField = new SuperTextArea(this);
    mField->setAccessibleName(QStringLiteral("Note"));
    mField->setFixedHeight(kAreaHeight);
    mField->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mField->setAllowAutomaticTextSubstitution(false);
    // Tab leaves the note for the next control instead of typing a tab character.
    mField->setTabChangesFocus(true);
    QFont small = mField->font();
    small.setPointSize(10);
    mField->setFont(small);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(mButton, 0, Qt::AlignTop);
    layout->addWidget(mField, 1);

    connect(mButton, &SuperSpriteButton::Action, this, &CollapsibleNote::NoteButton_Action);
    connect(mField, &SuperTextArea::TextChanged, this, &CollapsibleNote::NoteField_TextChanged);
    mField->KeyDown = [this](QChar key) { return NoteField_KeyDown(key); };
    connect(&Appearance::instance(), &Appearance::changed, this, &CollapsibleNote::Recolour);
    Recolour();
    // mOpen starts out true, so this call brings the flag, sprite, tip and size policy to the
    // closed state.
    ShowNoteField(false);
}

void CollapsibleNote::setCompanion(QWidget *companion, int openWidth)
{
    mCompanion = companion;
    mCompanionOpenWidth = openWidth;
    // The companion's own minimum is read here and put back on closing, so it has to be set before
    // this call. With 80 and an openWidth of 269, it is 269 while open and 80 again when closed.
    mCompanionMinimum = companion ? companion->minimumWidth() : 0;
    ShowNoteField(mOpen);
}

void CollapsibleNote::TakeRecord()
{
    // Makes an open removal question void. The flags must be reset before ShowNote, or edits to
    // the previous record would hold an empty note open.
    ++mRecordTurn;
    mNoteEdited = false;
    mOpenedByUser = false;
}

void CollapsibleNote::ShowNote(const QString &note)
{
    mButton->setEnabled(true);
    // A note the user has just emptied stays open, because mNoteEdited still holds; otherwise
    // showing the same record again would close it while typing.
    ShowNoteField(!note.isEmpty() || mNoteEdited || mOpenedByUser);
    mField->setMText(note);
}

void CollapsibleNote::Clear()
{
    ++mRecordTurn;
    ShowNoteField(false);
    mButton->setEnabled(false);
    mField->setMText(QString());
}

void CollapsibleNote::ShowNoteField(bool show)
{
    mOpen = show;
    mField->setVisible(show);
    const QString picture = show ? QStringLiteral("Note_Sprite_Selected") : QStringLiteral("Note_Sprite_Normal");
    mButton->setSprite(Pictures::Get(picture, 2.0));
    mButton->setDarkSprite(Pictures::Get(picture + QStringLiteral("_Dark"), 2.0));
    const QString tip = QString::fromLatin1(show ? kRemoveTip : kAddTip);
    mButton->setToolTip(tip);
    mButton->setAccessibleName(tip.mid(QStringLiteral("Click to ").size()));
    // Open, the area takes the room the companion gives up; closed, only the button is left.
    setSizePolicy(show ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (mCompanion) {
        mCompanion->setMinimumWidth(show ? mCompanionOpenWidth : mCompanionMinimum);
        mCompanion->setSizePolicy(show ? QSizePolicy::Preferred : QSizePolicy::Expanding,
                                  mCompanion->sizePolicy().verticalPolicy());
    }
    updateGeometry();
}

QString CollapsibleNote::removeQuestion() const
{
    return QStringLiteral("Are you sure you want to remove the note from this ") + mRecordWord + QLatin1Char('?');
}

// A closed note opens and takes the focus. An open one is removed, at once if it is empty or
// Option is held, otherwise after the question.
void CollapsibleNote::NoteButton_Action()
{
    if (!mOpen) {
        mOpenedByUser = true;
        ShowNoteField(true);
        mField->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (mField->mText().isEmpty() || ModifierKeyDetector::OptionKeyDown()) {
        Remove();
        return;
    }
    // Answer 0 is Remove and 1 is Cancel; the final 1 names the cancel button.
    const SystemHooks::Message question { SystemHooks::MessageIcon::Caution, removeQuestion(), QString(),
                                          { QStringLiteral("Remove"), QStringLiteral("Cancel") }, 1 };
    // The answer may come after this widget is destroyed; the pointer is then null and the answer
    // is ignored.
    QPointer<CollapsibleNote> self(this);
    const quint64 turn = mRecordTurn;
    SystemHooks::ShowWindowMessage(question, window(), [self, turn](int answer) {
        // A record shown meanwhile is not the one the question was about.
        if (self && answer == 0 && self->mRecordTurn == turn && self->mOpen)
            self->Remove();
    });
}

void CollapsibleNote::Remove()
{
    ShowNoteField(false);
    mNoteEdited = false;
    mOpenedByUser = false;
    mField->setMText(QString());
    // Emitted last, so receivers find the note already closed and empty with its flags reset.
    emit NoteRemoved();
}

void CollapsibleNote::NoteField_TextChanged()
{
    mNoteEdited = true;
    emit NoteChanged(mField->mText());
}

bool CollapsibleNote::NoteField_KeyDown(QChar key)
{
    // Other keys return false and stay with the field, which is how Return still breaks the line.
    if (key != QChar(3))
        return false;
    emit RequestApply();
    return true;
}

void CollapsibleNote::Recolour()
{
    // Starts from the field's current palette, so roles other than paper and text keep their
    // colours.
    QPalette palette = mField->palette();
    const QColor paper = Appearance::IsDark() ? QColor(0x70, 0x5F, 0x2A) : QColor(0xFF, 0xFB, 0xE6);
    palette.setColor(QPalette::Base, paper);
    palette.setColor(QPalette::Text, ColorExtensions::UIColor(22));
    mField->setPalette(palette);
}
