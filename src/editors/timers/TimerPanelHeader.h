// The top sub-panel of the timers editor: the timer's number, name, enabled
// flag and note. Each edit goes straight into the timer it was handed (the
// row's working copy) and is reported with DataChanged; Enter in the note
// asks the editor to apply.
#pragma once

#include "editor/lists/ResourceViewDelegate.h"

#include <QWidget>
#include <memory>

class CollapsibleNote;
class HelpRegionControl;
class QLabel;
class SuperCheckbox;
class SuperTextField;
class TimerResource;

class TimerPanelHeader : public QWidget, public ResourceViewDelegate
{
    Q_OBJECT

public:
    explicit TimerPanelHeader(QWidget *parent = nullptr);
    ~TimerPanelHeader() override;

    // ---- ResourceViewDelegate
    void ClearFields() override;
    void CopyFromFields(const QVariant &data) override;
    void CopyToFields(const QVariant &data, bool refresh) override;
    // The number field takes the focus.
    void FocusPanel() override;

    std::shared_ptr<TimerResource> timer() const { return mTimer; }

    QLabel *Label2() const { return mTitle; }
    SuperTextField *NumberField() const { return mNumberField; }
    SuperTextField *NameField() const { return mNameField; }
    SuperCheckbox *EnabledCheckbox() const { return mEnabledCheckbox; }
    CollapsibleNote *Note() const { return mNote; }
    HelpRegionControl *NumberHelpRegion() const { return mNumberHelp; }

signals:
    // The timer changed; refresh is always true (show it again everywhere).
    void DataChanged(const std::shared_ptr<TimerResource> &timer, bool refresh);
    void RequestApply();

private:
    void PopulateUIWithData(const std::shared_ptr<TimerResource> &timer);
    void NumberField_TextChanged();
    void NameField_TextChanged();
    void EnabledCheckbox_UserChanged();
    void Note_Changed(const QString &text);

    std::shared_ptr<TimerResource> mTimer;
    QLabel *mTitle = nullptr;
    SuperTextField *mNumberField = nullptr;
    SuperTextField *mNameField = nullptr;
    SuperCheckbox *mEnabledCheckbox = nullptr;
    CollapsibleNote *mNote = nullptr;
    HelpRegionControl *mNumberHelp = nullptr;
};
