// The popover content that edits one date pattern: a check box per element of
// the kind, a Select button with presets and, for days of the week, the week
// of the month. It works on its own copy and hands the value back when the
// popover closes: ChangeDate, then Closing, once.
#pragma once

#include <QList>
#include <QWidget>

class QLabel;
class QMenu;
class SuperCheckbox;
class SuperPopupMenu;
class SuperPushButton;

class MVDateWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 436;
    static constexpr int kHeight = 172;

    // Placed just under anchor's lower left corner (a popover places it again).
    MVDateWindow(QWidget *anchor, qint64 kind, quint32 value);

    quint32 date() const { return mDate; }
    qint64 dateType() const { return mDateType; }
    const QList<SuperCheckbox *> &checkboxes() const { return mCheckboxes; }
    SuperPopupMenu *frequencyMenu() const { return mFrequency; }
    QLabel *frequencyLabel() const { return mFrequencyLabel; }
    SuperPushButton *selectButton() const { return mSelect; }
    // The Select button's menu, nullptr for a kind without one.
    QMenu *selectMenu() const;

    // The user's choices, as the controls report them.
    void SelectButton_MenuAction(qint64 tag);
    void FrequencyPopupMenu_SelectionChanged(int row);

    // The popover closed (or is closing): reports the value once.
    void WindowClosing();

signals:
    void ChangeDate(quint32 value);
    void Closing();

private:
    void BuildUI(qint64 kind);
    void PopulateMenu(const QStringList &lines);
    void SetControlValues();
    void SetPopupValue();
    void CheckboxChanged(int element, bool on);

    quint32 mDate = 0;
    qint64 mDateType = 0;
    bool mClosed = false;
    QList<SuperCheckbox *> mCheckboxes;
    QLabel *mFrequencyLabel = nullptr;
    SuperPopupMenu *mFrequency = nullptr;
    SuperPushButton *mSelect = nullptr;
};
