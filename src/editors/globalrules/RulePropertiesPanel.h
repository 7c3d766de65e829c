// The properties of one global rule below the rules list: number, name, the
// rule (one MVRuleView, no add or delete buttons) and note. Each user edit is
// written straight into the rule held (the host's working copy) and raises
// DataChanged; showing a rule uses the silent setters only. A rule text that
// does not read empties the rule view and still shows number, name and note.
#pragma once

#include "editor/lists/ResourceViewDelegate.h"

#include <QWidget>
#include <memory>

class CollapsibleNote;
class MVRuleView;
class RuleResource;
class SuperTextField;

class RulePropertiesPanel : public QWidget, public ResourceViewDelegate
{
    Q_OBJECT

public:
    explicit RulePropertiesPanel(QWidget *parent = nullptr);
    ~RulePropertiesPanel() override;

    // ---- ResourceViewDelegate
    void ClearFields() override;
    void CopyFromFields(const QVariant &data) override;
    // refresh: fill again from the rule held, the value ignored.
    void CopyToFields(const QVariant &data, bool refresh) override;
    void FocusPanel() override;

    void PopulateUIWithData(const std::shared_ptr<RuleResource> &rule);

    std::shared_ptr<RuleResource> rule() const { return mRule; }
    SuperTextField *NumberField() const { return mNumberField; }
    SuperTextField *NameField() const { return mNameField; }
    MVRuleView *RuleView() const { return mRuleView; }
    CollapsibleNote *Note() const { return mNote; }

    // Asks whether a Dravish text runs; false without a handler.
    std::function<bool(const QString &script)> testScript;

signals:
    void DataChanged(const std::shared_ptr<RuleResource> &rule, bool refresh);
    // The panel set its height after the rule view took its own.
    void SizeChanged();
    void RequestApply();

private:
    void NameField_TextChanged();
    void NumberField_TextChanged();
    void RuleView_UserChanged(bool refresh);
    void NoteChanged(const QString &text);
    // The rule view took its height: the panel ends 12 under it.
    void RuleView_SizeChanged();

    std::shared_ptr<RuleResource> mRule;
    // The number text last taken, put back when a typed one lies past 64 bits.

    SuperTextField *mNumberField = nullptr;
    SuperTextField *mNameField = nullptr;
    MVRuleView *mRuleView = nullptr;
    CollapsibleNote *mNote = nullptr;
};
