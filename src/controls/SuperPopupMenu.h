// A popup menu bound to a ValueController, built from a menu item list: lines
// separated by CR, each "identifier|label", a plain label (tagged by its line
// index) or "-" for a separator. Each row carries its tag as item data, and
// the tag, not the position, is what the menu reports and stores. A value
// that no row carries is offered as an undefined entry at the top while the
// popup is open, so that an unexpected device value is shown, not replaced.
// Only a user's choice (activated) reaches the controller and UserChanged.
#pragma once

#include "controls/DictionaryInterface.h"
#include "device/values/ValueControl.h"
#include "device/values/ValueController.h"

#include <QComboBox>
#include <QPointer>
#include <functional>

class SuperPopupMenu : public QComboBox, public ValueControl, public DictionaryInterface
{
    Q_OBJECT

public:
    static constexpr qint64 kSeparatorTag = 0x7FFFFFFF;
    static constexpr qint64 kUndefinedTag = 0x7FFFFFFE;

    explicit SuperPopupMenu(QWidget *parent = nullptr);

    void AddRow(const QString &text);
    void AddRow(const QString &text, qint64 tag);
    qint64 RowTag(int row) const;
    bool IsSeparatorRow(int row) const;

    // --- the menu item list
    QString itemList() const { return mItemList; }
    // Stored; the rows are built from it when the menu opens.
    void setItemList(const QString &list) { mItemList = list; }
    virtual void BuildMenu(const QString &list);
    virtual void RebuildMenu(const QString &list, const QString &delimiter);
    virtual void ClearSelection();
    virtual void ReplaceRow(int row, const QString &text);
    virtual void SelectItemByName(const QString &name, int startRow, bool addIfMissing);
    virtual void SelectSeparatorItem();

    ValueController *valueController() const override { return mValueController; }
    void setValueController(ValueController *controller) override;

    // The selected row's tag; -1 with no row selected.
    qint64 itemIndex() const;
    // Selects the first row that carries the value, silently; a value that no
    // row carries clears the selection and is kept as the undefined value,
    // except -1, which is none (no undefined entry is offered for it).
    void setItemIndex(qint64 value);
    qint64 unknownValue() const { return mUnknownValue; }
    int rowOffset() const { return mUnknownItem ? 2 : 0; }
    qint64 disableChangeEvents() const { return mDisableChangeEvents; }
    void setDisableChangeEvents(qint64 count) { mDisableChangeEvents = count; }
    qint64 specialSeparatorID = -1;
    // The user's choice goes to the controller as the row's text even while
    // the setting holds no text yet (rows that are names, not identifiers).
    bool storesRowText = false;

    // First thing on a press; true takes the press.
    std::function<bool(int x, int y)> MouseDown;

    void showPopup() override;

    Kind valueControlKind() const override { return Kind::PopupMenu; }
    // Its caption's state, as its description for assistive tools.
    void setCaptionState(qint64 appearance) override;
    void setValueIndex(qint64 value) override { setItemIndex(value); }
    // Not setItemIndex(-1): with the default special separator identifier that
    // selects the first separator row, which would read as a choice.
    void setNoValue() override;
    void selectValueText(const QString &text) override;

signals:
    void Opening();
    // Every change of the selection, also while change events are disabled.
    void SelectionChanged(int row);
    void UserChanged();

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Menu_Activated(int row);
    void SelectQuietly(int row);

    QPointer<ValueController> mValueController;
    QString mItemList;
    qint64 mDisableChangeEvents = 0;
    int mLastIndex = 0;
    bool mUnknownItem = false;
    qint64 mUnknownValue = 0;
    bool mOpened = false;
};
