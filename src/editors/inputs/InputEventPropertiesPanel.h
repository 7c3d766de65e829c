// What the MIDI and serial event forms share: the heading, the number with
// the Enabled box beside it, the name, the note beside both rows and, below
// the kind's own rows, the Dravish action (with Test). Each user edit is
// written straight into the event held (the row's working copy) and raises
// DataChanged with true; showing an event uses the silent setters only, so
// filling raises nothing. The forms' height is fixed.
#pragma once

#include "editor/lists/ResourceViewDelegate.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class CollapsibleNote;
class MVScriptButton;
class QGridLayout;
class QLabel;
class RecordText;
class Resource;
class SuperCheckbox;
class SuperTextField;

class InputEventPropertiesPanel : public QWidget, public ResourceViewDelegate
{
    Q_OBJECT

public:
    ~InputEventPropertiesPanel() override;

    // ---- ResourceViewDelegate
    void ClearFields() override;
    void CopyFromFields(const QVariant &data) override;
    // refresh false: data is the event to edit (or none); true: the event
    // held is shown again.
    void CopyToFields(const QVariant &data, bool refresh) override;
    void FocusPanel() override;

    std::shared_ptr<Resource> record() const { return mEvent; }

    SuperTextField *NumberField() const { return mNumberField; }
    SuperCheckbox *EnabledCheckbox() const { return mEnabledCheckbox; }
    SuperTextField *NameField() const { return mNameField; }
    MVScriptButton *ActionButton() const { return mActionButton; }
    CollapsibleNote *Note() const { return mNote; }

    // Asks whether a Dravish text runs (the action's Test); false without a handler.
    std::function<bool(const QString &script)> testScript;

signals:
    void DataChanged(const std::shared_ptr<Resource> &event, bool refresh);
    // Enter in the note.
    void RequestApply();

protected:
    // The fields both kinds of event have.
    struct Fields
    {
        RecordText *name;
        RecordText *action;
        RecordText *note;
        bool *disabled;
    };

    // word: the kind in the note's question ("MIDI Event"); topics start with
    // topicPrefix ("midi-"); fieldLeft: where the values start (124, 140);
    // nameWidth: the name field's width beside an open note.
    InputEventPropertiesPanel(const QString &word, const QString &topicPrefix, int fieldLeft, int nameWidth,
                              int height, QWidget *parent);

    // ---- What a kind supplies
    // The shared fields of an event of the kind; none for another record.
    virtual std::optional<Fields> FieldsOf(Resource &event) const = 0;
    // Shows the kind's own values of the (valid) event held, silently.
    virtual void ShowOwn(Resource &event) = 0;
    // Empties and disables the kind's own controls.
    virtual void ClearOwn() = 0;

    // ---- For the kind's form
    // A caption at the rows' indent, with the help topic (topicPrefix + topic) over it.
    QLabel *Caption(const QString &text, const char *name, QWidget *buddy, const char *topic);
    // A row of the kind below the name: caption and control, the control
    // spanning to the right edge when it stretches.
    void AddRow(QLabel *caption, QWidget *control, bool stretches);
    // The action row last, the focus order (number, enabled, name, own, action,
    // note) and the form emptied; called once by the kind's constructor.
    void FinishForm(const QList<QWidget *> &ownControls);
    // Writes into the event held and raises DataChanged; nothing without one.
    void Edit(const std::function<void(Resource &)> &write);
    // The event is shown again after an edit (CopyToFields with true).
    bool refreshing() const { return mRefreshing; }

private:
    void Populate();

    const QString mTopicPrefix;
    std::shared_ptr<Resource> mEvent;
    // The number text last taken, put back when a typed one reads as no number.
    bool mRefreshing = false;

    QGridLayout *mLayout = nullptr;
    int mNextRow = 3;
    SuperTextField *mNumberField = nullptr;
    SuperCheckbox *mEnabledCheckbox = nullptr;
    SuperTextField *mNameField = nullptr;
    MVScriptButton *mActionButton = nullptr;
    CollapsibleNote *mNote = nullptr;
    QLabel *mActionLabel = nullptr;
};
