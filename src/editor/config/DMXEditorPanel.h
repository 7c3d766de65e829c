// The DMX settings section: a list of pages on the left (Resources, Universe
// Patch, Fixture Patch, one row per playback) and the chosen page on the right
// in a scrolling host. The shell owns show.cfg for all its pages (they edit its
// config through parentPanel and set its touched state) and the section's one
// Apply and Revert. The window remembers the page last opened, so that a new
// shell reopens it.
#pragma once

#include "editor/EditorHost.h"
#include "editor/panels/MVConfigEditorPanel.h"

#include <QPointer>

class EditorPanelScrollContainer;
class HelpRegionControl;
class QLabel;
class SuperListBox;
class SuperPushButton;

class DMXEditorPanel : public MVConfigEditorPanel, public WarningsChangedObserver
{
    Q_OBJECT

public:
    explicit DMXEditorPanel(QWidget *parent = nullptr);

    SuperPushButton *ApplyButton() const { return mApplyButton; }
    SuperPushButton *RevertButton() const { return mRevertButton; }
    SuperListBox *UniverseListBox() const { return mUniverseListBox; }
    QLabel *TitleLabel() const { return mTitleLabel; }
    QLabel *IconCanvas() const { return mIconCanvas; }
    EditorPanelScrollContainer *ScrollView() const { return mScrollView; }
    // The page last handed to the scroll host.
    MVEditorPanel *page() const { return mPanel.data(); }
    bool channelWarning() const { return mChannelWarning; }

    void ApplyChanges() override;
    void CopyFromFields(const QVariant &data) override;
    void CopyToFields(const QVariant &data, bool flag) override;
    void WarningsChanged(quint32 flags) override;

    void BuildSourceList();
    void SelectItem(qint64 section, qint64 item);
    void AdjustLayout();

protected:
    void ConfigPanelDidBecomeActive() override;
    void PanelWillBecomeInactive() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void ApplyButton_Pressed();
    void RevertButton_Pressed();
    void UniverseListBox_UserChanged();
    void Event_TouchedChanged(bool touched);
    void SelectLaterCallback();

    QLabel *mIconCanvas = nullptr;
    HelpRegionControl *mTitleHelpRegion = nullptr;
    QLabel *mTitleLabel = nullptr;
    SuperListBox *mUniverseListBox = nullptr;
    EditorPanelScrollContainer *mScrollView = nullptr;
    SuperPushButton *mRevertButton = nullptr;
    SuperPushButton *mApplyButton = nullptr;

    bool mChannelWarning = false;
    // A notice was taken since the panel became active.
    bool mWarningsKnown = false;
    QPointer<MVEditorPanel> mPanel;
    bool mResizePanel = false;
    qint64 mSelectLaterSection = 0;
    qint64 mSelectLaterItem = 0;
    bool mSelectLaterPending = false;
};
