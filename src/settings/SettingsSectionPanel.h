// The shell of a SETTINGS item that hosts pages over show.cfg (Hardware,
// General): its title, the list of pages beside the page host, and one Apply
// and Revert for the whole file, which the container holds and its pages edit
// through parentPanel. A page may refuse an apply (ReadyToApply): nothing is
// stored, the container stays touched and keeps the page. Leaving a touched
// page, or the item, applies first. The subclass builds the list and makes
// the pages.
#pragma once

#include "editor/panels/MVConfigEditorPanel.h"

#include <QPointer>

class EditorPanelScrollContainer;
class HelpRegionControl;
class QLabel;
class SuperListBox;
class SuperListModel;
class SuperPushButton;

class SettingsSectionPanel : public MVConfigEditorPanel
{
    Q_OBJECT

public:
    HelpRegionControl *TitleHelpRegion() const { return mTitleHelpRegion; }
    SuperPushButton *ApplyButton() const { return mApplyButton; }
    SuperPushButton *RevertButton() const { return mRevertButton; }
    SuperListBox *SettingListBox() const { return mSettingListBox; }
    QLabel *TitleLabel() const { return mTitleLabel; }
    QLabel *IconCanvas() const { return mIconCanvas; }
    EditorPanelScrollContainer *ScrollView() const { return mScrollView; }
    // The page last handed to the scroll view.
    MVEditorPanel *page() const { return mPanel.data(); }

    void ApplyChanges() override;
    void CopyFromFields(const QVariant &data) override;
    // The page first, then the list (built once the file has come).
    void CopyToFields(const QVariant &data, bool flag) override;
    void DoRevert();
    virtual void BuildSourceList() = 0;

protected:
    // model: the list's own, or none for plain rows.
    SettingsSectionPanel(const QString &title, const QString &picture, const QString &helpTopic,
                         SuperListModel *model, QWidget *parent);

    void ConfigPanelDidBecomeActive() override;
    void PanelWillBecomeInactive() override;
    // Hands the page (none empties the host) to the scroll view, then PageShown.
    void ShowPage(MVEditorPanel *page);
    virtual void PageShown() { }
    // Before another row's page: a touched page is applied; false when it
    // refused, and the list is back on the page's row.
    bool ApplyBeforeLeaving();
    // The user chose row (-1 for none): the window remembers its text and
    // its new page is shown.
    void ShowRow(int row);
    // The window's memory of the item's page; none without a window.
    virtual QString *RememberedPage() = 0;
    // A new page for a row's text; none for a text no page has.
    virtual MVEditorPanel *MakePage(const QString &name) = 0;

    qint64 mLastRow = -1;

private:
    void Event_TouchedChanged(bool touched);

    HelpRegionControl *mTitleHelpRegion = nullptr;
    QLabel *mIconCanvas = nullptr;
    QLabel *mTitleLabel = nullptr;
    SuperListBox *mSettingListBox = nullptr;
    EditorPanelScrollContainer *mScrollView = nullptr;
    SuperPushButton *mRevertButton = nullptr;
    SuperPushButton *mApplyButton = nullptr;
    QPointer<MVEditorPanel> mPanel;
    // The last apply was refused by the page (it told the user why).
    bool mApplyRefused = false;
};
