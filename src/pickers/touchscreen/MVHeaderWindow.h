// The small frameless window beside a header button: a check box per field
// and the date/time format. It reports the whole mask after each change and,
// when it stops being the active window, once more before it closes.
#pragma once

#include <QList>
#include <QWidget>

class SuperCheckbox;
class SuperPopupMenu;

class MVHeaderWindow : public QWidget
{
    Q_OBJECT

public:
    // Opens 2 px right of anchor and 1 px below its top.
    MVHeaderWindow(QWidget *anchor, quint32 mask);

    quint32 value() const { return mValue; }
    void PopulateUI();
    // The window's handler; tests call it, as activation is unreliable offscreen.
    void DidDeactivate();

    SuperCheckbox *dateTimeCheckbox() const { return mDateTime; }
    SuperPopupMenu *dateTimePopupMenu() const { return mDateTimeMenu; }
    // The field check boxes with their bits, top to bottom (Date/Time apart).
    SuperCheckbox *fieldCheckbox(quint32 bit) const;

signals:
    void ChangeHeaderMask(quint32 value);
    void WillBeClosing();

protected:
    void changeEvent(QEvent *event) override;

private:
    void DateTimeCheckbox_UserChanged(bool checked);
    void DateTimePopupMenu_UserChanged(int row);

    struct Field
    {
        SuperCheckbox *box;
        quint32 bit;
    };
    quint32 mValue = 0;
    QList<Field> mFields;
    SuperCheckbox *mDateTime = nullptr;
    SuperPopupMenu *mDateTimeMenu = nullptr;
    bool mClosing = false;
};
