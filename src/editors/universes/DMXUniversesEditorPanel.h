// The "Universe Patch" page of the DMX section: one painted row per universe
// entry of the section's show.cfg (number, name and channels, input, output,
// tinted by protocol), New, Delete and a page menu under it, the channel
// tally and the over-allocation warning. Every edit goes straight into the
// section's tree and marks the section touched; the section stores show.cfg.
// A double press opens the entry's details in a popover that applies when it
// closes.
#pragma once

#include "editor/panels/MVEditorPanel.h"
#include "editors/universes/UniverseEntries.h"
#include "editors/universes/UniverseRowPainter.h"

#include <QPointer>

class DMXUniverseDetailsWindow;
class HeadingLabel;
class HelpRegionControl;
class ListControlFillerBar;
class MVConfigEditorPanel;
class Popover;
class QLabel;
class QMenu;
class QPainter;
class ShowConfig;
class SuperListBox;
class SuperSpriteButton;

class DMXUniversesEditorPanel : public MVEditorPanel
{
    Q_OBJECT

public:
    // Page menu tags.
    enum MenuTag { kInsertAbove = 1, kInsertBelow = 2, kAddOutput = 3, kEdit = 4 };

    explicit DMXUniversesEditorPanel(QWidget *parent = nullptr);
    ~DMXUniversesEditorPanel() override;

    SuperListBox *UniverseList() const { return mUniverseList; }
    SuperSpriteButton *NewButton() const { return mNewButton; }
    SuperSpriteButton *DeleteButton() const { return mDeleteButton; }
    SuperSpriteButton *SettingsButton() const { return mSettingsButton; }
    ListControlFillerBar *ListCaption() const { return mListCaption; }
    QLabel *WarningLabelYellow() const { return mWarningLabel; }
    QLabel *WarningIconYellow() const { return mWarningIcon; }
    HeadingLabel *UnivLabel() const { return mUnivLabel; }
    HeadingLabel *ChanLabel() const { return mChanLabel; }
    HeadingLabel *RxLabel() const { return mRxLabel; }
    HeadingLabel *TxLabel() const { return mTxLabel; }
    DMXUniverseDetailsWindow *detailsWindow() const;
    Popover *detailsPopover() const;
    const UniverseEntries::Survey &survey() const { return mSurvey; }

    using Columns = UniverseRowPainter::Columns;
    const Columns &columns() const { return mColumns; }
    // The rows' texts laid out so far: once for each distinct look of a row.
    qint64 rowLayouts() const { return mRowPainter.layouts(); }

    void CopyToFields(const QVariant &data, bool flag) override;
    void CopyFromFields(const QVariant &data) override;

    void AddNewUniverse(qint64 index, bool extraOutput);
    void DeleteSelectedUniverse();
    void DoEditSelectedRow();
    void SettingsMenuBuild(QMenu *menu);
    void SettingsMenuAction(int tag);
    void UpdateUIState();
    void LayoutColumns();

protected:
    void PanelWillBecomeInactive() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    MVConfigEditorPanel *shell() const;
    ShowConfig *tree() const;
    void MarkTouched();
    void LayOutFoot();
    bool UniverseList_PaintCellText(QPainter *g, int row);
    bool UniverseList_PaintCellBackground(QPainter *g, int row);
    void DetailsClosedHandler();
    void UniverseChangedHandler();
    void DetailsFailedHandler();
    void CloseDetails();

    HelpRegionControl *mTitleHelpRegion = nullptr;
    QLabel *mTitleLabel = nullptr;
    SuperListBox *mUniverseList = nullptr;
    SuperSpriteButton *mSettingsButton = nullptr;
    SuperSpriteButton *mDeleteButton = nullptr;
    SuperSpriteButton *mNewButton = nullptr;
    ListControlFillerBar *mListCaption = nullptr;
    QLabel *mWarningLabel = nullptr;
    QLabel *mWarningIcon = nullptr;
    HeadingLabel *mRxLabel = nullptr;
    HeadingLabel *mChanLabel = nullptr;
    HeadingLabel *mUnivLabel = nullptr;
    HeadingLabel *mTxLabel = nullptr;

    Columns mColumns;
    UniverseEntries::Survey mSurvey;
    UniverseRowPainter mRowPainter;
    bool mFootRaised = false;
    qint64 mSelectRowAfterRebuild = -1;
    QPointer<DMXUniverseDetailsWindow> mDetails;
    QPointer<Popover> mPopover;
};
