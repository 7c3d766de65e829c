#include "editor/config/DMXSettingsEditorPanel.h"

#include "controls/graphs/BarGraph.h"
#include "controls/help/HelpRegionControl.h"
#include "editor/panels/MVConfigEditorPanel.h"
#include "editor/panels/PanelLabels.h"
#include "show/config/ShowConfig.h"

#include <QGridLayout>
#include <QLabel>
#include <cmath>

DMXSettingsEditorPanel::DMXSettingsEditorPanel(QWidget *parent)
    : MVEditorPanel(parent)
    , mTitleHelpRegion(new HelpRegionControl(this))
    , mTitleLabel(PanelLabels::Bold(QStringLiteral("Channels & Playback Faders"), this))
    , mChannelsLabel(new QLabel(QStringLiteral("(n channels)"), this))
    , mUniversesGraph(new BarGraphControl(this))
    , mPlaybacksGraph(new BarGraphControl(this))
{
    setObjectName(QStringLiteral("DMXSettingsEditorPanel"));
    resize(420, 344);
    mTitleHelpRegion->setControl(mTitleLabel);
    mTitleHelpRegion->setUri(QStringLiteral("dmx-resources"));
    mTitleHelpRegion->setHelpIcon(true);
    auto *description = new QLabel(QStringLiteral("Set the number of DMX Channels and Playback Faders available to "
                                                  "your project.  Adding more of one reduces the possible amount "
                                                  "of the other."),
                                   this);
    description->setWordWrap(true);
    QLabel *channels = PanelLabels::Bold(QStringLiteral("Channels (x512)"), this);
    QLabel *faders = PanelLabels::Bold(QStringLiteral("Playback Faders"), this);
    QFont italic = mChannelsLabel->font();
    italic.setItalic(true);
    mChannelsLabel->setFont(italic);
    mChannelsLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mChannelsLabel->setObjectName(QStringLiteral("ChannelsLabel"));
    for (BarGraphControl *graph : { mUniversesGraph, mPlaybacksGraph }) {
        graph->segments = 32;
        graph->setFixedHeight(48);
    }
    mUniversesGraph->setObjectName(QStringLiteral("UniversesGraph"));
    mPlaybacksGraph->setObjectName(QStringLiteral("PlaybacksGraph"));
    channels->setBuddy(mUniversesGraph);
    faders->setBuddy(mPlaybacksGraph);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(12, 8, 12, 12);
    layout->setVerticalSpacing(2);
    layout->addWidget(mTitleLabel, 0, 0, 1, 2);
    layout->addWidget(description, 1, 0, 1, 2);
    layout->addWidget(channels, 2, 0);
    layout->addWidget(mChannelsLabel, 2, 1);
    layout->addWidget(mUniversesGraph, 3, 0, 1, 2);
    layout->addWidget(faders, 4, 0);
    layout->addWidget(mPlaybacksGraph, 5, 0, 1, 2);
    layout->setRowMinimumHeight(1, 52);
    layout->setRowStretch(6, 1);
    layout->setColumnStretch(0, 1);
    // Design gaps: 12 below the title and the description.
    layout->setRowMinimumHeight(0, 32);
    layout->setRowMinimumHeight(2, 22);
    layout->setRowMinimumHeight(4, 22);

    connect(mUniversesGraph, &BarGraphControl::ValueChanged, this, &DMXSettingsEditorPanel::UniversesGraph_ValueChanged);
    connect(mPlaybacksGraph, &BarGraphControl::ValueChanged, this, &DMXSettingsEditorPanel::PlaybacksGraph_ValueChanged);
    connect(mUniversesGraph, &BarGraphControl::UserChanged, this,
            &DMXSettingsEditorPanel::UpdateConfigFromControlValues);
    connect(mPlaybacksGraph, &BarGraphControl::UserChanged, this,
            &DMXSettingsEditorPanel::UpdateConfigFromControlValues);
}

int DMXSettingsEditorPanel::FaderLimit(int k)
{
    return k <= 0 ? 1 : qMax(1, 32 / k);
}

MVConfigEditorPanel *DMXSettingsEditorPanel::shell() const
{
    return qobject_cast<MVConfigEditorPanel *>(parentPanel.data());
}

void DMXSettingsEditorPanel::UniversesGraph_ValueChanged()
{
    mPlaybacksGraph->setLimitIndex(FaderLimit(mUniversesGraph->value() + 1) - 1);
    UpdateChannelsLabel();
}

void DMXSettingsEditorPanel::PlaybacksGraph_ValueChanged()
{
    mUniversesGraph->setLimitIndex(FaderLimit(mPlaybacksGraph->value() + 1) - 1);
}

void DMXSettingsEditorPanel::UpdateChannelsLabel()
{
    mChannelsLabel->setText(QStringLiteral("(%1 channels)").arg(qint64(mUniversesGraph->value() + 1) * 512));
}

void DMXSettingsEditorPanel::CopyToFields(const QVariant &, bool)
{
    MVConfigEditorPanel *panel = shell();
    ShowConfig *tree = panel ? panel->config() : nullptr;
    if (!tree)
        return;
    mUniversesGraph->setLimitIndex(32);
    mPlaybacksGraph->setLimitIndex(32);
    qint64 channelCount = tree->GetIntValue(QStringLiteral("dmx,channelCount"), -1);
    qint64 playbackCount = tree->GetIntValue(QStringLiteral("dmx,playbackCount"), -1);
    // A missing count reads as one universe, one fader.
    if (channelCount < 0)
        channelCount = 512;
    if (playbackCount < 0)
        playbackCount = 1;
    mUniversesGraph->setValue(0);
    mPlaybacksGraph->setValue(0);
    mUniversesGraph->setValue(int(std::trunc(double(channelCount) / 512.0)) - 1);
    mPlaybacksGraph->setValue(int(qBound<qint64>(qint64(-1), playbackCount - 1, qint64(64))));
    UpdateChannelsLabel();
}

void DMXSettingsEditorPanel::UpdateConfigFromControlValues()
{
    MVConfigEditorPanel *panel = shell();
    ShowConfig *tree = panel ? panel->config() : nullptr;
    if (!tree)
        return;
    const qint64 oldCount = tree->GetIntValue(QStringLiteral("dmx,playbackCount"), -1);
    const qint64 playbacks = mPlaybacksGraph->value() + 1;
    const qint64 universes = mUniversesGraph->value() + 1;
    tree->SetIntValue(QStringLiteral("dmx,channelCount"), universes * 512);
    tree->SetIntValue(QStringLiteral("dmx,playbackCount"), playbacks);
    for (qint64 n = qMax<qint64>(0, oldCount); n < playbacks; ++n) {
        const QString key = QStringLiteral("dmx,playbacks,%1,mode").arg(n);
        if (tree->GetIntValue(key, -1) == -1)
            tree->SetIntValue(key, 0);
    }
    // Counts moved and moved back are no change to store.
    panel->CheckTouched();
}

void DMXSettingsEditorPanel::PanelWillBecomeInactive()
{
    if (MVConfigEditorPanel *panel = shell(); panel && panel->touched())
        panel->ApplyChanges();
}
