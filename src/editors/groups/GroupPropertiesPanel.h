// The properties of one group below the groups list: number, name, type,
// members (typed as text, or changed by the member wizard) and note. Field
// handlers write each user edit straight into the group held (the host's
// working copy) and raise DataChanged; typed member text stays pending in the
// panel, the group marked externalChanges, until CopyFromFields commits it.
// Showing a group uses the silent setters only, so it never raises DataChanged.
#pragma once

#include "editor/lists/ResourceViewDelegate.h"

#include <QWidget>
#include <memory>

class CollapsibleNote;
class GroupResource;
class QLabel;
class QPushButton;
class SuperRadioButton;
class SuperTextField;
struct ModifyGroup;

class GroupPropertiesPanel : public QWidget, public ResourceViewDelegate
{
    Q_OBJECT

public:
    explicit GroupPropertiesPanel(QWidget *parent = nullptr);
    ~GroupPropertiesPanel() override;

    // ---- ResourceViewDelegate
    void ClearFields() override;
    void CopyFromFields(const QVariant &data) override;
    void CopyToFields(const QVariant &data, bool refresh) override;
    void FocusPanel() override;

    void PopulateUIWithData(const std::shared_ptr<GroupResource> &group);
    // The wizard's answer: commits pending member text first, then changes
    // the mask and raises DataChanged (nothing without a group).
    void ModifyGroupCallback(const ModifyGroup &change);

    std::shared_ptr<GroupResource> group() const { return mGroup; }
    // "*" while no member text is pending.
    QString editedMembers() const { return mEditedGroup; }

    SuperTextField *NumberField() const { return mNumberField; }
    SuperTextField *NameField() const { return mNameField; }
    SuperTextField *ChannelField() const { return mChannelField; }
    SuperRadioButton *TypeChannelsRadioButton() const { return mTypeChannels; }
    SuperRadioButton *TypeFixtresRadioButton() const { return mTypeFixtures; }
    QLabel *ChannelsLabel() const { return mChannelsLabel; }
    QPushButton *EditButton() const { return mEditButton; }
    CollapsibleNote *Note() const { return mNote; }

signals:
    void DataChanged(const std::shared_ptr<GroupResource> &group);
    void RequestApply();

private:
    void NameField_TextChanged();
    void NumberField_TextChanged();
    void ChannelField_TextChanged();
    void ChooseGroupType(quint8 type);
    void NoteField_TextChanged(const QString &text);
    void EditButton_Pressed();
    // The member text committed into the mask; the field shows its normal form.
    void CommitMembers();
    void SetTypeButtons(int type);

    std::shared_ptr<GroupResource> mGroup;
    // The fields show mGroup; cleared fields keep it without showing it.
    bool mShown = false;
    QString mEditedGroup;
    // The number text last taken, put back when a typed one lies past 64 bits.

    SuperTextField *mNumberField = nullptr;
    SuperTextField *mNameField = nullptr;
    SuperTextField *mChannelField = nullptr;
    SuperRadioButton *mTypeChannels = nullptr;
    SuperRadioButton *mTypeFixtures = nullptr;
    QLabel *mChannelsLabel = nullptr;
    QPushButton *mEditButton = nullptr;
    CollapsibleNote *mNote = nullptr;
};
