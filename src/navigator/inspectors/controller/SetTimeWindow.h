// "Set Time Manually": the user types a controller's date and time in the
// device's own date layout and clock; "Set Time" leaves it as the pending
// edit of the device's time setting, which the settings pane's Apply sends,
// moved on from when the sheet filled its fields.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <optional>

class Morvantis;
class QLabel;
class SuperPopupMenu;
class SuperPushButton;
class SuperTextField;

class SetTimeWindow : public QDialog
{
    Q_OBJECT

public:
    explicit SetTimeWindow(Morvantis *morvantis, QWidget *parent = nullptr);
    ~SetTimeWindow() override;

    // The field order and separator of a date format code; codes outside the
    // table (8 to 15) lay out as code 0.
    struct DateLayout
    {
        int monthIndex;
        int dayIndex;
        int yearIndex;
        QString separator;
        bool useShortDates;
    };
    static DateLayout LayoutForFormat(qint64 code);
    // The leading numeric part of a text, cut toward zero; 0 without one.
    static qint64 LeadingInteger(const QString &text);

    void CopyDateTimeToFields(const QDateTime &dateTime);
    std::optional<QDateTime> GetDateTime() const;
    void CheckShouldEnable();

    QLabel *Caption(int index) const { return mCaptions.value(index); }
    SuperTextField *Field(int index) const { return mFields.value(index); }
    QLabel *DateSeperator1() const { return mDateSeparators[0]; }
    QLabel *DateSeperator2() const { return mDateSeparators[1]; }
    SuperPopupMenu *AMPMMenu() const { return mAMPM; }
    SuperPushButton *SetButton() const { return mSet; }
    SuperPushButton *CancelButton() const { return mCancel; }
    SuperPushButton *LocalTimeButton() const { return mLocalTime; }
    bool use24HourTime() const { return mUse24HourTime; }

private:
    void SetButton_Pressed();
    void LocalTimeButton_Pressed();

    QPointer<Morvantis> mMorvantis;
    DateLayout mLayout;
    bool mUse24HourTime = false;
    // When the fields were last filled (SystemHooks' clock, ms since the epoch).
    qint64 mShownAt = 0;
    QList<QLabel *> mCaptions;
    QList<SuperTextField *> mFields;
    QLabel *mDateSeparators[2] = {};
    SuperPopupMenu *mAMPM = nullptr;
    SuperPushButton *mLocalTime = nullptr;
    SuperPushButton *mCancel = nullptr;
    SuperPushButton *mSet = nullptr;
};
