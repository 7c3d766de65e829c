// A live show controller's clock: time, date, zone, UTC offset, daylight
// saving, location with a map link, sunrise, sunset and the current light,
// and its NTP synchronisation with a disclosable peer table. While active it
// asks "/get.cgi?req=ts" once a second.
#pragma once

#include "live/LiveViewPanel.h"

#include <QPointer>
#include <QTimer>
#include <array>

class BorderBox;
class DarkModeCanvas;
class QLabel;

class QToolButton;
class SuperListBox;
class SuperPushButton;
class TimeStatusData;

class ClockViewPanel : public LiveViewPanel
{
    Q_OBJECT

public:
    static constexpr int kPollMs = 1000;
    static constexpr int kMargin = 12;

    // Where the three boxes of the sun row go: left edges and widths.
    struct SunRow
    {
        std::array<int, 3> left {};
        std::array<int, 3> width {};
    };
    // The row spread over width from firstLeft, gap apart; the last box takes
    // the remainder. Widths never fall below 0.
    static SunRow LayoutSunRow(int width, int firstLeft, int gap);

    explicit ClockViewPanel(QWidget *parent = nullptr);
    ~ClockViewPanel() override;

    void ActivatePanel(bool active) override;
    void HTTP_ReceiveResponse(const QByteArray &reply, qint64 requestType, const QVariant &userData,
                              qint64 errorCode) override;
    void TimerAction();
    void RequestTimeStatus();
    void PopulateUI(const TimeStatusData &record, const QString &ntpText);
    void PopulateNTPServerList(const TimeStatusData &record, const QString &ntpText);
    void AppearanceChanged();
    void ShowOnMapButton_Pressed();
    void KeyDetector_OptionDown();
    void KeyDetector_OptionUp();
    void NTPServerTriangle_ValueChanged();
    void LayoutControls();
    // The map page of the caption's service for a place.
    static QUrl MapURL(bool web, float latitude, float longitude);

    QLabel *Field(const QString &name) const;
    SuperPushButton *ShowOnMapButton() const { return mMapButton; }
    SuperListBox *NTPServerList() const { return mNTPList; }
    QToolButton *NTPServerTriangle() const { return mTriangle; }
    DarkModeCanvas *LightIcon() const { return mLightIcon; }
    BorderBox *SunBorder(int index) const { return mSunBorders.at(size_t(index)); }
    bool isLight() const { return mIsLight; }
    QTimer *timer() const { return mTimer; }
    bool requestInFlight() const { return mInFlight; }

protected:
    void Opening() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowFailure(const TimeStatusData &record);
    // The time field in the red of the current appearance while it tells a failure.
    void ColorTimeField();

    QPointer<QTimer> mTimer;
    float mLatitude = 0;
    float mLongitude = 0;
    bool mIsLight = false;
    bool mInFlight = false;
    bool mShowsFailure = false;
    int mBorderSpacing = kMargin;
    QWidget *mSunRow;
    std::array<BorderBox *, 3> mSunBorders {};
    DarkModeCanvas *mLightIcon;
    SuperPushButton *mMapButton;
    QToolButton *mTriangle;
    QLabel *mNTPLabel;
    SuperListBox *mNTPList;
};
