// The "Indicators" topic: the default colour and flash pattern of the nine
// indicator states of the button stations ("station,user1" to "user4",
// "station,onColor" ... "recordedColor"), one swatch each. Every change goes
// to the controller at once (a station-colour request naming no station and
// no button); Revert sends back the stored colour of each state it changes.
// The swatches flash with the blink clock while the topic is active, dark
// phases in the Off colour.
#pragma once

#include "editor/panels/ApplyRevertDelegate.h"
#include "editor/panels/MVEditorPanel.h"

#include <QColor>
#include <array>

class ColorPropertyButton;
class HelpRegionControl;
class QLabel;

class StationEditorPanel : public MVEditorPanel, public ApplyRevertDelegate
{
    Q_OBJECT

public:
    static constexpr int kIndicatorCount = 9;
    static constexpr int kOffIndex = 5;

    explicit StationEditorPanel(QWidget *parent = nullptr);
    ~StationEditorPanel() override;

    struct Indicator
    {
        const char *caption;
        const char *key;
        const char *liveName;
        const char *defaultText;
    };
    static const std::array<Indicator, kIndicatorCount> &Indicators();

    ColorPropertyButton *indicator(int index) const { return mIndicators[size_t(index)]; }
    HelpRegionControl *SectionHelpRegion() const { return mSectionHelpRegion; }
    QColor color(int index) const;
    bool flashing() const { return mFlashing; }

    void CopyToFields(const QVariant &data, bool flag) override;
    void CopyFromFields(const QVariant &data) override;
    void DoApply() override;
    void DoRevert() override;
    // One step of every swatch's flash pattern.
    void TimerAction();
    void Indicator_UserChanged(int index);

protected:
    void PanelDidBecomeActive() override;
    void PanelWillBecomeInactive() override;

private:
    void SetColor(int index, const QColor &color);
    void UpdateOffColors();
    void Send(int index, const QColor &color);
    void StopFlashing();

    HelpRegionControl *mSectionHelpRegion = nullptr;
    std::array<ColorPropertyButton *, kIndicatorCount> mIndicators {};
    std::array<QColor, kIndicatorCount> mOriginalColor {};
    std::array<QColor, kIndicatorCount> mLastColor {};
    bool mFlashing = false;
};
