// The properties of one timecode event, below the timecode events list: its
// timecode, name, Dravish action and note. Every edit goes straight into the
// event it was handed (the row's working copy) and is reported with
// DataChanged; a new timecode is a pending renumbering (newResID), cancelled by
// typing the stored one again. Enter in the note asks the editor to apply.
#pragma once

#include "editor/lists/ResourceViewDelegate.h"

#include <QWidget>
#include <memory>

class CollapsibleNote;
class HelpRegionControl;
class MVScriptButton;
class SuperTextField;
class TimecodeResource;
class TimecodeTextField;

class TimecodePropertiesPanel : public QWidget, public ResourceViewDelegate
{
    Q_OBJECT

public:
    explicit TimecodePropertiesPanel(QWidget *parent = nullptr);
    ~TimecodePropertiesPanel() override;

    // ---- ResourceViewDelegate
    void ClearFields() override;
    void CopyFromFields(const QVariant &data) override;
    void CopyToFields(const QVariant &data, bool refresh) override;
    // The time field takes the focus.
    void FocusPanel() override;

    std::shared_ptr<TimecodeResource> event() const { return mEvent; }

    TimecodeTextField *TimeField() const { return mTimeField; }
    SuperTextField *NameField() const { return mNameField; }
    MVScriptButton *ActionButton() const { return mActionButton; }
    CollapsibleNote *Note() const { return mNote; }

signals:
    // The event changed; refresh is always true (show it again everywhere).
    void DataChanged(const std::shared_ptr<TimecodeResource> &event, bool refresh);
    void RequestApply();

private:
    void PopulateUIWithData(const std::shared_ptr<TimecodeResource> &event);
    void NameField_TextChanged();
    void ActionButton_UserChanged();
    void TimeField_UserChanged();
    void Note_Changed(const QString &text);
    bool Editable() const;

    std::shared_ptr<TimecodeResource> mEvent;
    TimecodeTextField *mTimeField = nullptr;
    SuperTextField *mNameField = nullptr;
    MVScriptButton *mActionButton = nullptr;
    CollapsibleNote *mNote = nullptr;
};
