/*
 * Adds the channel, command and note menus to the shared event form. The channel and command rows
 * carry the stored value as a tag before the bar, so itemIndex and setItemIndex exchange record
 * values rather than row positions. A user's choice goes through EditEvent to the base's Edit,
 * while ShowOwn and ClearOwn are called by the base when an event is shown or the form is emptied.
 * The note menu's rows depend on the command, and mKeyNames remembers which set is built.
 */
#include "editors/inputs/MIDIPropertiesPanel.h"

#include "controls/SuperPopupMenu.h"
#include "controls/drawing/MorvantisUIHelpers.h"
#include "show/records/MIDIResource.h"

#include <QLabel>

namespace {

// True for Note Off (8) and Note On (9). It decides whether the note menu shows key names; Program
// Change (12) gets bare numbers.
bool IsNote(quint8 command)
{
    return command == 8 || command == 9;
}

SuperPopupMenu *Menu(const char *name, int width, QWidget *parent)
{
    auto *menu = new SuperPopupMenu(parent);
    menu->setObjectName(QLatin1String(name));
    menu->setFixedWidth(width);
    return menu;
}

// Builds "0|Any", a separator, then "1|1" to "16|16", joined by carriage returns. A single arg
// call replaces both %1 marks. The tags matter because the first two rows shift the positions:
// channel 1 is the third row but is stored as 1.
QString ChannelRows()
{
    QStringList rows { QStringLiteral("0|Any"), QStringLiteral("-") };
    for (int channel = 1; channel <= 16; ++channel)
        rows << QStringLiteral("%1|%1").arg(channel);
    return rows.join(u'\r');
}

} // namespace

// The note menu gets no rows here; the first valid event shown builds them. FinishForm must stay
// last, since it calls ClearOwn, which uses all three menus.
MIDIPropertiesPanel::MIDIPropertiesPanel(QWidget *parent)
    : InputEventPropertiesPanel(QStringLiteral("MIDI Event"), QStringLiteral("midi-"), 124, 269, 242, parent)
    , mChannelMenu(Menu("ChannelMenu", 100, this))
    , mCommandMenu(Menu("CommandMenu", 150, this))
    , mNoteMenu(Menu("NoteMenu", 100, this))
{
    setObjectName(QStringLiteral("MIDIPropertiesPanel"));
    const QString channels = ChannelRows();
    mChannelMenu->setItemList(channels);
    mChannelMenu->BuildMenu(channels);
    const QString commands = QStringLiteral("9|Note On\r8|Note Off\r12|Program Change");
    mCommandMenu->setItemList(commands);
    mCommandMenu->BuildMenu(commands);
    AddRow(Caption(QStringLiteral("Channel:"), "ChannelLabel", mChannelMenu, "channel"), mChannelMenu, false);
    AddRow(Caption(QStringLiteral("Command:"), "CommandLabel", mCommandMenu, "command"), mCommandMenu, false);
    // One caption for the note and the program number.
    AddRow(Caption(QStringLiteral("Note:"), "NoteLabel", mNoteMenu, "note"), mNoteMenu, false);

    connect(mChannelMenu, &SuperPopupMenu::UserChanged, this,
            [this] { EditEvent([this](MIDIResource &e) { e.channel = quint8(mChannelMenu->itemIndex()); }); });
    connect(mCommandMenu, &SuperPopupMenu::UserChanged, this, [this] {
        EditEvent([this](MIDIResource &e) {
            e.command = quint8(mCommandMenu->itemIndex());
            // The choice is read before the rows are replaced and set again afterwards. Going from
            // Note On to Program Change turns "60 (C4)" into "60", and data1 stays 60. The rebuild
            // comes before DataChanged, so a showing that follows finds rows that fit.
            const qint64 selected = mNoteMenu->itemIndex();
            RebuildNoteMenu(IsNote(e.command));
            mNoteMenu->setItemIndex(selected);
        });
    });
    connect(mNoteMenu, &SuperPopupMenu::UserChanged, this,
            [this] { EditEvent([this](MIDIResource &e) { e.data1 = quint8(mNoteMenu->itemIndex()); }); });
    FinishForm({ mChannelMenu, mCommandMenu, mNoteMenu });
}

MIDIPropertiesPanel::~MIDIPropertiesPanel() = default;

// Null when no event is held.
std::shared_ptr<MIDIResource> MIDIPropertiesPanel::event() const
{
    return std::dynamic_pointer_cast<MIDIResource>(record());
}

// Rows run from 0 to 127 without a gap or separator, so a row's position equals its number. A key
// with no name falls back to the bare number.
void MIDIPropertiesPanel::RebuildNoteMenu(bool keyNames)
{
    QStringList rows;
    for (int number = 0; number <= 127; ++number) {
        const QString key = keyNames ? MorvantisUIHelpers::MIDINoteNumberToKeyName(quint8(number)) : QString();
        rows << (key.isEmpty() ? QString::number(number) : QStringLiteral("%1 (%2)").arg(number).arg(key));
    }
    mNoteMenu->BuildMenu(rows.join(u'\r'));
    mKeyNames = keyNames;
}

// The pointers lead into the event itself, so writing through them changes the record, and they
// must not outlive it. Returning nothing for another type is what makes CopyToFields refuse that
// record.
std::optional<InputEventPropertiesPanel::Fields> MIDIPropertiesPanel::FieldsOf(Resource &event) const
{
    auto *midi = dynamic_cast<MIDIResource *>(&event);
    if (!midi)
        return std::nullopt;
    return Fields { &midi->name, &midi->action, &midi->note, &midi->disabled };
}

void MIDIPropertiesPanel::ShowOwn(Resource &event)
{
    // The cast needs no check: Populate calls this after FieldsOf has accepted the event.
    const auto &midi = static_cast<const MIDIResource &>(event);
    mChannelMenu->setEnabled(true);
    mChannelMenu->setItemIndex(midi.channel);
    mCommandMenu->setEnabled(true);
    mCommandMenu->setItemIndex(midi.command);
    // Shown again after each keystroke elsewhere: the rows stay when they already fit.
    if (mNoteMenu->count() != 128 || mKeyNames != IsNote(midi.command))
        RebuildNoteMenu(IsNote(midi.command));
    mNoteMenu->setEnabled(true);
    // Set after any rebuild, so that the selection applies to the rows now in the menu.
    mNoteMenu->setItemIndex(midi.data1);
}

void MIDIPropertiesPanel::ClearOwn()
{
    // No row selected, an empty title (the separator row would read "-");
    // the note menu keeps its rows.
    for (SuperPopupMenu *menu : { mChannelMenu, mCommandMenu, mNoteMenu }) {
        menu->setEnabled(false);
        menu->ClearSelection();
    }
}

// Hands the base a callback that casts to the MIDI type, which holds because CopyToFields keeps no
// other kind. Capturing write by reference works since Edit calls it before returning.
void MIDIPropertiesPanel::EditEvent(const std::function<void(MIDIResource &)> &write)
{
    Edit([&write](Resource &event) { write(static_cast<MIDIResource &>(event)); });
}
