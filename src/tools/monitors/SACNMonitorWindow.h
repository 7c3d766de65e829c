// The sACN monitor: the universes found (a red or green dot each), the sources
// of the selected universe, and the selected source's levels, channel count,
// start codes and update rate. One window at a time.
#pragma once

#include "controls/actions/CommandTarget.h"
#include "tools/monitors/SACNReceiver.h"

#include <QBasicTimer>
#include <QList>
#include <QWidget>

class BusyIndicator;
class SuperPopupMenu;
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

    // The window's frames while a universe is shown (the packets read, the
    // levels and the changed rows shown, the wheel turned), and while none is
    // (the wheel alone). They run hidden too, so that the sources stay current.
    static constexpr int kFrameMs = 1000 / 30;
    static constexpr int kIdleFrameMs = 100;

    SACNReceiver *receiver() const { return mReceiver; }
    // The popup row's display mode; none for the separator.
    static std::optional<qint64> ModeOfRow(int row);

    bool HandlesCommand(const QString &name) const override;
    bool RunCommand(const QString &name, int index) override;

    // ---- Controls (tests)
    SuperListBox *universeList() const { return mUniverseList; }
    SuperListBox *sourceList() const { return mSourceList; }
    UniverseVisualizer *visualizer() const { return mVisualizer; }
    SuperPopupMenu *viewPopupMenu() const { return mViewPopupMenu; }
    QLabel *sourceLabel() const { return mSourceLabel; }
    QLabel *channelsField() const { return mChannelsField; }
    QLabel *startCodesField() const { return mStartCodesField; }
    QLabel *updateRateField() const { return mUpdateRateField; }

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void Frame();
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
    SuperPopupMenu *mViewPopupMenu;
    QLabel *mSourceLabel;
    QLabel *mChannelsField;
    QLabel *mStartCodesField;
    QLabel *mUpdateRateField;
    BusyIndicator *mSpinner;
    // Rows whose packets came since they were last shown: a sender's rate is
    // more than anyone reads, so they are shown in the frames.
    QList<int> mChangedRows;
    bool mLevelsChanged = false;
    // One clock for everything that moves: one wake-up and one paint a frame.
    QBasicTimer mFrames;
    int mFrameMs = 0;
};
