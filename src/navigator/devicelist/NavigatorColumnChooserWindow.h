// Ticks which of the fifteen device-list columns are shown: reads the mask
// "BrowserColumnsEnabled" at opening, stores it on OK, then ColumnsChanged.
#pragma once

#include <QDialog>
#include <array>

class QLabel;
class SuperCheckbox;
class SuperPushButton;

class NavigatorColumnChooserWindow : public QDialog
{
    Q_OBJECT

public:
    static constexpr qint64 kDefaultMask = 21391;

    explicit NavigatorColumnChooserWindow(QWidget *parent = nullptr);

    // The box of a column identifier (0 to 14).
    SuperCheckbox *CheckboxForColumn(int id) const { return mBoxes[size_t(id)]; }
    SuperPushButton *OKButton() const { return mOKButton; }
    SuperPushButton *CancelButton() const { return mCancelButton; }
    SuperPushButton *DefaultButton() const { return mDefaultButton; }
    QLabel *DescriptionLabel() const { return mDescriptionLabel; }

    qint64 Mask() const;
    void CheckEnabled();
    void DoApply();
    void SetDefaults();

signals:
    void ColumnsChanged();

private:
    QLabel *mDescriptionLabel;
    std::array<SuperCheckbox *, 15> mBoxes {};
    SuperPushButton *mDefaultButton, *mCancelButton, *mOKButton;
};
