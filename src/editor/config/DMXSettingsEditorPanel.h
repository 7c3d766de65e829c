// The "Resources" page of the DMX section: how many universes of 512 channels
// and how many playback faders the show uses, on two bar graphs of 32 cells
// under one rule, universes × faders ≤ 32. Every user change goes straight
// into the shell's show.cfg and marks the shell touched.
#pragma once

#include "editor/panels/MVEditorPanel.h"

class BarGraphControl;
class HelpRegionControl;
class MVConfigEditorPanel;
class QLabel;

class DMXSettingsEditorPanel : public MVEditorPanel
{
    Q_OBJECT

public:
    explicit DMXSettingsEditorPanel(QWidget *parent = nullptr);

    BarGraphControl *UniversesGraph() const { return mUniversesGraph; }
    BarGraphControl *PlaybacksGraph() const { return mPlaybacksGraph; }
    QLabel *ChannelsLabel() const { return mChannelsLabel; }

    // The most faders (or universes) the other graph may offer beside a count k.
    static int FaderLimit(int k);

    void CopyToFields(const QVariant &data, bool flag) override;

protected:
    void PanelWillBecomeInactive() override;

private:
    MVConfigEditorPanel *shell() const;
    void UniversesGraph_ValueChanged();
    void PlaybacksGraph_ValueChanged();
    void UpdateChannelsLabel();
    void UpdateConfigFromControlValues();

    HelpRegionControl *mTitleHelpRegion = nullptr;
    QLabel *mTitleLabel = nullptr;
    QLabel *mChannelsLabel = nullptr;
    BarGraphControl *mUniversesGraph = nullptr;
    BarGraphControl *mPlaybacksGraph = nullptr;
};
