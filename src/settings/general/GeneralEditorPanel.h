// The SETTINGS item "General": six topics in a list (Dravish, Indicators,
// JavaScript, Location, Timecode, Web), the chosen topic's page hosted beside
// it, and one Apply and Revert for the whole of show.cfg, which the container
// holds and its pages edit through parentPanel. The list is built once the
// file has come; every choice makes a new page; leaving a touched page, or the
// item, applies first. The editor window remembers the chosen topic.
#pragma once

#include "editor/panels/MVConfigEditorPanel.h"

#include <QPointer>

class EditorPanelScrollContainer;
class HelpRegionControl;
class QLabel;
class QPainter;
class SuperListBox;
class SuperPushButton;

class GeneralEditorPanel : public MVConfigEditorPanel
{
    Q_OBJECT

public:
    explicit GeneralEditorPanel(QWidget *parent = nullptr);

    HelpRegionControl *TitleHelpRegion() const { return mTitleHelpRegion; }
    SuperPushButton *ApplyButton() const { return mApplyButton; }
    SuperPushButton *RevertButton() const { return mRevertButton; }
    SuperListBox *SettingListBox() const { return mSettingListBox; }
    QLabel *TitleLabel() const { return mTitleLabel; }
    QLabel *IconCanvas() const { return mIconCanvas; }
    EditorPanelScrollContainer *ScrollView() const { return mScrollView; }
    // The topic page last handed to the scroll view.
    MVEditorPanel *page() const { return mPanel.data(); }

    void ApplyChanges() override;
    void CopyFromFields(const QVariant &data) override;
    void CopyToFields(const QVariant &data, bool flag) override;

    void BuildSourceList();
    void DoRevert();
    // A new page for a row text (any letter case); none for another text.
    static MVEditorPanel *GetPanelForRow(const QString &name);
    // The row picture of a topic text; empty for another text.
    static QString RowPicture(const QString &name);

    bool SettingListBox_PaintCellBackground(QPainter *g, int row);
    bool SettingListBox_PaintCellText(QPainter *g, int row);

protected:
    void ConfigPanelDidBecomeActive() override;
    void PanelWillBecomeInactive() override;

private:
    void ApplyButton_Pressed();
    void RevertButton_Pressed();
    void SettingListBox_UserChanged();
    void Event_TouchedChanged(bool touched);
    void ShowPage(MVEditorPanel *page);

    HelpRegionControl *mTitleHelpRegion = nullptr;
    QLabel *mIconCanvas = nullptr;
    QLabel *mTitleLabel = nullptr;
    SuperListBox *mSettingListBox = nullptr;
    EditorPanelScrollContainer *mScrollView = nullptr;
    SuperPushButton *mRevertButton = nullptr;
    SuperPushButton *mApplyButton = nullptr;

    QPointer<MVEditorPanel> mPanel;
    qint64 mLastRow = -1;
    // The last apply was refused by the page (it told the user why).
    bool mApplyRefused = false;
};
