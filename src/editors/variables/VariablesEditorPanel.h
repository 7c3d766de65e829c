// The editor window's "Variables" page: the show's user variables of
// "/variables.cfg" in a list edited in place. Loading, storing with
// "LOAD CONFIG" and reverting are the configuration page's; Apply stores the
// file's own tree with its list replaced. On the running show each edit is
// also sent at once, and "VARL" fills the "Current Value" column.
#pragma once

#include "controls/actions/CommandTarget.h"
#include "device/controller/WebSocketObserver.h"
#include "editor/panels/ApplyRevertDelegate.h"
#include "editor/panels/MVConfigEditorPanel.h"
#include "editors/variables/VariablesListModel.h"
#include "editors/variables/VariablesListView.h"

class QLabel;
class SuperPushButton;
class SuperSpriteButton;

class VariablesEditorPanel : public MVConfigEditorPanel,
                             public ApplyRevertDelegate,
                             public WebSocketObserver,
                             public CommandTarget
{
    Q_OBJECT

public:
    explicit VariablesEditorPanel(QWidget *parent = nullptr);
    ~VariablesEditorPanel() override;

    QLabel *IconCanvas() const { return mIconCanvas; }
    QLabel *TitleLabel() const { return mTitleLabel; }
    VariablesListView *List() const { return mList; }
    VariablesListModel *Model() const { return mModel; }
    SuperSpriteButton *NewButton() const { return mNewButton; }
    SuperSpriteButton *DeleteButton() const { return mDeleteButton; }
    SuperPushButton *ApplyButton() const { return mApplyButton; }
    SuperPushButton *RevertButton() const { return mRevertButton; }
    bool liveColumnVisible() const;
    // A cell's editor is open.
    bool isEditing() const;

    void CopyToFields(const QVariant &data, bool flag) override;
    void CopyFromFields(const QVariant &data) override;
    // A variable the user added without a value keeps the page: nothing
    // stored until it has one (or is non-volatile) or is deleted.
    bool ReadyToApply() override;
    void ApplyChanges() override;
    void DoApply() override;
    void DoRevert() override;
    void WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &data) override;

    // "FileNew" reads "New Variable…" and adds a variable, as the New button.
    bool HandlesCommand(const QString &name) const override;
    bool RunCommand(const QString &name, int index) override;
    void MenuBarSelected() override;

    void DoNewVariable();
    void DeleteSelectedRows();

protected:
    void changeEvent(QEvent *event) override;
    void ConfigPanelDidBecomeActive() override;
    void PanelWillBecomeInactive() override;
    // Touched also while a row the user added waits for its value.
    bool IsConfigTouched() override;

private:
    void FitScopeColumn();
    // The working tree's list rebuilt from the rows; touched by the two texts.
    void Update();
    void RowEdited(int row, int column, const VariablesListModel::Row &before);
    bool LiveShow() const;
    void Send(const QString &text);
    void Subscribe(bool subscribe);
    void Event_TouchedChanged(bool touched);

    VariablesListModel *mModel = nullptr;
    QLabel *mIconCanvas = nullptr;
    QLabel *mTitleLabel = nullptr;
    VariablesListView *mList = nullptr;
    SuperSpriteButton *mNewButton = nullptr;
    SuperSpriteButton *mDeleteButton = nullptr;
    QLabel *mLiveNote = nullptr;
    SuperPushButton *mRevertButton = nullptr;
    SuperPushButton *mApplyButton = nullptr;
    bool mSubscribed = false;
    bool mShowRunning = false;
};
