// The properties of one DMX trigger below the DMX triggers list: number and
// name with the note beside them, then the trigger: its input channel, its
// type and the controls of that type (a range with its rule rows, a
// submaster with its invert box, or an action with its delay). Each user
// edit is written straight into the trigger held (the host's working copy)
// and raises DataChanged; showing a trigger uses the silent setters only.
#pragma once

#include "editor/lists/ResourceViewDelegate.h"

#include <QWidget>
#include <functional>
#include <memory>

class CollapsibleNote;
class DMXTrigResource;
class MVScriptButton;
class QLabel;
class RuleRowList;
class SuperCheckbox;
class SuperPopupMenu;
class SuperTextField;

class DMXTriggersPropertiesPanel : public QWidget, public ResourceViewDelegate
{
    Q_OBJECT

public:
    // "Whenever This DMX Trigger Enters Range", no action chosen yet.
    static const QString kNewRule;

    explicit DMXTriggersPropertiesPanel(QWidget *parent = nullptr);
    ~DMXTriggersPropertiesPanel() override;

    // ---- ResourceViewDelegate
    void ClearFields() override;
    void CopyFromFields(const QVariant &data) override;
    void CopyToFields(const QVariant &data, bool refresh) override;
    void FocusPanel() override;

    void PopulateUIWithData(const std::shared_ptr<DMXTrigResource> &trigger);
    std::shared_ptr<DMXTrigResource> trigger() const { return mDMXTrig; }

    SuperTextField *NumberField() const { return mNumberField; }
    SuperTextField *NameField() const { return mNameField; }
    SuperTextField *ChannelField() const { return mChannelField; }
    SuperPopupMenu *ModeMenu() const { return mModeMenu; }
    SuperTextField *RangeLowField() const { return mRangeLowField; }
    SuperTextField *RangeHighField() const { return mRangeHighField; }
    RuleRowList *Rules() const { return mRules; }
    SuperTextField *SubmasterField() const { return mSubmasterField; }
    SuperCheckbox *SubmasterInvertCheckbox() const { return mInvert; }
    MVScriptButton *ActionButton() const { return mActionButton; }
    SuperTextField *DelayField() const { return mDelayField; }
    CollapsibleNote *Note() const { return mNote; }
    // The controls of each type, for their visibility.
    QList<QWidget *> rangeControls() const { return mRangeControls; }
    QList<QWidget *> submasterControls() const { return mSubmasterControls; }
    QList<QWidget *> actionControls() const { return mActionControls; }

    // Asks whether a Dravish text runs; false without a handler.
    std::function<bool(const QString &script)> testScript;

signals:
    void DataChanged(const std::shared_ptr<DMXTrigResource> &trigger, bool refresh);
    void RequestApply();
    // A range trigger set the panel's height (its rule rows shown, added,
    // deleted or grown); no other type changes it.
    void SizeChanged();

private:
    void BuildForm();
    void ShowMode(const std::shared_ptr<DMXTrigResource> &trigger);
    // The rule rows' top, each row's height and 12 after it.
    int LayoutControlsAndReturnHeight();
    // A range trigger's height: under "Add Rule" while there is no rule, else
    // 12 under the rows; then SizeChanged.
    void SetRangeHeight();
    void ShowValue(SuperTextField *field, qint64 value, const QString &text);
    // Writes into the trigger and raises DataChanged; nothing without one.
    void Edit(const std::function<void(DMXTrigResource &)> &write, bool refresh = true);

    std::shared_ptr<DMXTrigResource> mDMXTrig;
    // The number text last taken, put back when a typed one lies past 64 bits.
    // CopyToFields shows the trigger held again after an edit.
    bool mRefreshing = false;

    SuperTextField *mNumberField = nullptr;
    SuperTextField *mNameField = nullptr;
    SuperTextField *mChannelField = nullptr;
    SuperPopupMenu *mModeMenu = nullptr;
    SuperTextField *mRangeLowField = nullptr;
    SuperTextField *mRangeHighField = nullptr;
    RuleRowList *mRules = nullptr;
    SuperTextField *mSubmasterField = nullptr;
    SuperCheckbox *mInvert = nullptr;
    MVScriptButton *mActionButton = nullptr;
    SuperTextField *mDelayField = nullptr;
    CollapsibleNote *mNote = nullptr;
    QList<QWidget *> mRangeControls;
    QList<QWidget *> mSubmasterControls;
    QList<QWidget *> mActionControls;
};
