// The sACN monitor: the universes found (a red or green dot each), the sources
// of the selected universe, and the selected source's levels, channel count,
// start codes and update rate. One window at a time.
#pragma once

#include "controls/actions/CommandTarget.h"
#include "tools/monitors/SACNReceiver.h"

#include <QList>
#include <QWidget>

class FrameLimiter;
class QComboBox;
class QLabel;
class SuperListBox;
class UniverseVisualizer;

class SACNMonitorWindow : public QWidget, public CommandTarget
{
    Q_OBJECT

public:
    SACNMonitorWindow(const SACNReceiver::Settings &settings, SACNReceiver::Namer namer, QWidget *parent = nullptr);
    ~SACNMonitorWindow() override;

    static SACNMonitorWindow *Open(const SACNReceiver::Settings &settings, const SACNReceiver::Namer &namer);

    SACNReceiver *receiver() const { return mReceiver; }
    // The popup row's display mode; none for the separator.
    static std::optional<qint64> ModeOfRow(int row);

    bool HandlesCommand(const QString &name) const override;
    bool RunCommand(const QString &name, int index) override;

    // ---- Controls (tests)
    SuperListBox *universeList() const { return mUniverseList; }
    SuperListBox *sourceList() const { return mSourceList; }
    UniverseVisualizer *visualizer() const { return mVisualizer; }
    QComboBox *viewPopupMenu() const { return mViewPopupMenu; }
    QLabel *sourceLabel() const { return mSourceLabel; }
    QLabel *channelsField() const { return mChannelsField; }
    QLabel *startCodesField() const { return mStartCodesField; }
    QLabel *updateRateField() const { return mUpdateRateField; }

private:
    void RebuildUniverses();
    void RebuildSources();
    void UpdateSourceRow(int row);
    void ShowChangedRows();
    void UniverseList_SelectionChanged();
    void ShowSourceData(const SACNSource &source, const QString &rate, bool startCodesChanged);
    bool PaintUniverseCell(QPainter *g, int row, int column, int x, int y);

    SACNReceiver *mReceiver;
    SuperListBox *mUniverseList;
    SuperListBox *mSourceList;
    UniverseVisualizer *mVisualizer;
    QComboBox *mViewPopupMenu;
    QLabel *mSourceLabel;
    QLabel *mChannelsField;
    QLabel *mStartCodesField;
    QLabel *mUpdateRateField;
    // Rows whose packets came since they were last shown: a sender's rate is
    // more than anyone reads, so they are shown at most 30 times a second.
    QList<int> mChangedRows;
    FrameLimiter *mRowFrames;
};
