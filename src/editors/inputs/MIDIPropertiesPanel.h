// The properties of one MIDI event below the MIDI events list: the shared
// rows, then its channel ("Any", 1 to 16), command (Note On, Note Off,
// Program Change) and note or program number. The note menu names the keys
// ("60 (C4)") while the command is a note and lists bare numbers otherwise.
// A stored value no row carries stays in the event until the user picks a row.
#pragma once

#include "editors/inputs/InputEventPropertiesPanel.h"

class MIDIResource;
class SuperPopupMenu;

class MIDIPropertiesPanel : public InputEventPropertiesPanel
{
    Q_OBJECT

public:
    explicit MIDIPropertiesPanel(QWidget *parent = nullptr);
    ~MIDIPropertiesPanel() override;

    std::shared_ptr<MIDIResource> event() const;

    SuperPopupMenu *ChannelMenu() const { return mChannelMenu; }
    SuperPopupMenu *CommandMenu() const { return mCommandMenu; }
    SuperPopupMenu *NoteMenu() const { return mNoteMenu; }

    // The note menu's 128 rows, tagged 0 to 127, with key names or without.
    void RebuildNoteMenu(bool keyNames);

protected:
    std::optional<Fields> FieldsOf(Resource &event) const override;
    void ShowOwn(Resource &event) override;
    void ClearOwn() override;

private:
    void EditEvent(const std::function<void(MIDIResource &)> &write);

    SuperPopupMenu *mChannelMenu = nullptr;
    SuperPopupMenu *mCommandMenu = nullptr;
    SuperPopupMenu *mNoteMenu = nullptr;
    // The note menu's rows name the keys.
    bool mKeyNames = false;
};
