// Chooses which of ten debug categories a show controller writes into its
// system log and sends the whole set as one bit mask ("debug.all"=<mask>).
// One shared instance at a time: the log view fills it and shows it as a
// sheet; closing destroys it, so the next use starts from the log view's mask.
#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

class Morvantis;
class QLabel;
class SuperCheckbox;
class SuperPushButton;

class LogDebugWindow : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kCategories = 10;

    // The open instance, or a new one with every box clear.
    static LogDebugWindow *Shared();

    // The mask of the checked boxes (bits 0 to 9).
    qint64 debugFlags() const;
    // Checks exactly the boxes whose bit is set; other bits are ignored.
    void setDebugFlags(qint64 mask);
    Morvantis *morvantis() const;
    void setMorvantis(Morvantis *morvantis);

    // The Option-click rule: with Option (Alt) held, every box takes state.
    void SetCheckboxes(bool state);

    // The command OK sends for a mask.
    static QString CommandFor(qint64 mask);

    QLabel *TitleLabel() const { return mTitleLabel; }
    SuperCheckbox *Checkbox(int bit) const { return mBoxes.value(bit); }
    QLabel *ExplanationLabel(int bit) const { return mLabels.value(bit); }
    // Says that the command could not be sent; hidden until then.
    QLabel *FailureLabel() const { return mFailureLabel; }
    SuperPushButton *CancelButton() const { return mCancelButton; }
    SuperPushButton *OKButton() const { return mOKButton; }

protected:
    bool event(QEvent *event) override;

private:
    LogDebugWindow();

    void OKButton_Pressed();

    QPointer<Morvantis> mMorvantis;
    QLabel *mTitleLabel;
    QList<SuperCheckbox *> mBoxes; // in bit order
    QList<QLabel *> mLabels; // in bit order
    QLabel *mFailureLabel;
    SuperPushButton *mCancelButton;
    SuperPushButton *mOKButton;
};
