// Asks for the receive threshold of a two-wire station module and hands the
// typed value to the module monitor's setter. The field takes digits only and
// Set is enabled only for a value the module takes (0 to 4095).
#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class SuperPushButton;
class SuperTextField;

class SetThresholdWindow : public QDialog
{
    Q_OBJECT

public:
    static constexpr qint64 kMaximum = 4095;

    // setter is the monitor's DoSetThreshold; it is called at most once, by Set.
    SetThresholdWindow(qint64 threshold, std::function<void(qint64 threshold)> setter, QWidget *parent = nullptr);

    // The value Set hands on for a text, or -1 when Set is disabled for it.
    static qint64 ValueOf(const QString &text);

    QLabel *Caption() const { return mCaption; }
    QLabel *Caption1() const { return mCaption1; }
    SuperTextField *ThresholdField() const { return mThresholdField; }
    SuperPushButton *CancelButton() const { return mCancelButton; }
    SuperPushButton *SetButton() const { return mSetButton; }

private:
    void ThresholdField_TextChanged();
    void SetButton_Pressed();

    std::function<void(qint64)> mSetter;
    QLabel *mCaption;
    QLabel *mCaption1;
    SuperTextField *mThresholdField;
    SuperPushButton *mCancelButton;
    SuperPushButton *mSetButton;
};
