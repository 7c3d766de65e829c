// The "Instances" tab of a service plug-in: the instances by name (sorted),
// add (filled with the definition's defaults), rename in place, delete, and
// the selected instance's values in the settings inspector below. Edits go
// straight into the working plug-in; Touched tells the host its state. A name
// is checked when it is committed, however it was entered: an empty name, or
// one another instance has (ignoring case), is refused with a beep and the
// old name comes back.
#pragma once

#include "editor/panels/MVEditorPanel.h"

#include <QJsonObject>
#include <memory>

class ListControlFillerBar;
class PluginResource;
class PluginSettingsInspector;
class SuperListBox;
class SuperSpriteButton;

class PluginInstancesPanel : public MVEditorPanel
{
    Q_OBJECT

public:
    explicit PluginInstancesPanel(QWidget *parent = nullptr);
    ~PluginInstancesPanel() override;

    void ShowPlugin(const std::shared_ptr<PluginResource> &plugin);
    const QString &currentInstance() const { return mCurrentInstance; }

    SuperListBox *InstanceList() const { return mList; }
    SuperSpriteButton *InstanceAddButton() const { return mAddButton; }
    SuperSpriteButton *InstanceDeleteButton() const { return mDeleteButton; }
    PluginSettingsInspector *inspector() const { return mInspector; }

    void DoInstanceAdd();
    void DoInstanceDelete(const QString &name);
    // False, with a beep, when the new name is refused; the old one then stays.
    bool ChangeInstanceName(const QString &oldName, const QString &newName);
    QJsonObject CreateDefaultInstance() const;

signals:
    void Touched(bool touched);

private:
    void BuildInstanceList();
    void DisplayInstance(const QString &name);
    void List_UserChanged();
    void List_CellAction(int row, int column);
    void HandleSettingValueChanged(const QString &key, const QVariant &value);
    void RaiseTouched();
    bool Editable() const;

    std::shared_ptr<PluginResource> mPlugin;
    QString mCurrentInstance;
    SuperListBox *mList;
    SuperSpriteButton *mAddButton;
    SuperSpriteButton *mDeleteButton;
    ListControlFillerBar *mCaption;
    PluginSettingsInspector *mInspector;
};
