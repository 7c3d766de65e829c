// Picks a station's viewport from common device sizes, in landscape or
// portrait, with the aspect shown as a ratio or as its decimal number, and a
// search over the stored rows. A choice raises SetViewport once, just before
// the window closes; the two display options are remembered in preferences.
#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPainter;
class SuperListBox;
class SuperPushButton;
class SuperRadioButton;
class ViewportRowsModel;

class ViewportChooserWindow : public QDialog
{
    Q_OBJECT

public:
    explicit ViewportChooserWindow(QWidget *parent = nullptr);

    void DoChoose();
    void EnableChooseButton();
    void FilterRows(const QString &search);
    void RememberPreferences();
    void SwapOrientation();

    bool landscapeOrientation() const { return mLandscapeOrientation; }
    bool ratioOption() const { return mRatioOption; }
    ViewportRowsModel *rows() const { return mRows; }

    QLabel *HeadingCaption() const { return mHeadingCaption; }
    SuperListBox *List() const { return mList; }
    SuperRadioButton *OrientationLandscapeOption() const { return mLandscape; }
    SuperRadioButton *OrientationPortraitOption() const { return mPortrait; }
    SuperRadioButton *AspectRatioOption() const { return mRatio; }
    SuperRadioButton *AspectFractionOption() const { return mFraction; }
    QLineEdit *FilterField() const { return mFilterField; }
    SuperPushButton *CancelButton() const { return mCancelButton; }
    SuperPushButton *ChooseButton() const { return mChooseButton; }

signals:
    void SetViewport(ViewportChooserWindow *window, qint64 width, qint64 height);

private:
    bool List_PaintCellText(QPainter *g, int row, int column, int x);
    void SetOrientation(bool landscape);
    void SetRatioShown(bool ratio);

    bool mLandscapeOrientation = true;
    bool mRatioOption = true;
    QStringList mRowData;
    ViewportRowsModel *mRows;
    QLabel *mHeadingCaption;
    SuperListBox *mList;
    SuperRadioButton *mLandscape;
    SuperRadioButton *mPortrait;
    SuperRadioButton *mRatio;
    SuperRadioButton *mFraction;
    QLineEdit *mFilterField;
    SuperPushButton *mCancelButton;
    SuperPushButton *mChooseButton;
};
