#include "controls/SuperPopupMenu.h"

#include "common/values/Variant.h"
#include "controls/CaptionLabel.h"
#include "controls/ListBoxExtensions.h"
#include "controls/drawing/InertWindows.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <cmath>

SuperPopupMenu::SuperPopupMenu(QWidget *parent)
    : QComboBox(parent)
{
    // The wheel scrolls the page under the pointer; it neither picks a row nor
    // takes the keys (QComboBox's wheel focus would scroll the page back to it).
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QComboBox::activated, this, &SuperPopupMenu::Menu_Activated);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int row) { emit SelectionChanged(row); });
}

void SuperPopupMenu::AddRow(const QString &text)
{
    AddRow(text, count());
}

void SuperPopupMenu::AddRow(const QString &text, qint64 tag)
{
    const int selected = currentIndex();
    if (text == QLatin1String("-")) {
        insertSeparator(count());
        setItemText(count() - 1, text);
        setItemData(count() - 1, QVariant::fromValue(kSeparatorTag));
    } else {
        addItem(text, QVariant::fromValue(tag));
    }
    // QComboBox selects the first row added; the menu selects no row itself.
    if (currentIndex() != selected)
        SelectQuietly(selected);
}

qint64 SuperPopupMenu::RowTag(int row) const
{
    return itemData(row).toLongLong();
}

bool SuperPopupMenu::IsSeparatorRow(int row) const
{
    return itemText(row) == QLatin1String("-");
}

void SuperPopupMenu::SelectQuietly(int row)
{
    ++mDisableChangeEvents;
    setCurrentIndex(row);
    --mDisableChangeEvents;
}

void SuperPopupMenu::BuildMenu(const QString &list)
{
    clear();
    mUnknownItem = false;
    // An empty list is no rows, not one blank row.
    const QStringList lines = list.isEmpty() ? QStringList() : list.split(QChar(13));
    for (int index = 0; index < lines.size(); ++index) {
        const QString &line = lines[index];
        const qsizetype bar = line.indexOf(QLatin1Char('|'));
        qint64 tag = index;
        if (bar > 0) {
            bool ok = false;
            const double number = line.left(bar).trimmed().toDouble(&ok);
            if (ok && std::isfinite(number) && std::fabs(number) < 9.2e18)
                tag = qint64(std::trunc(number));
        }
        const QString label = bar >= 0 ? line.mid(bar + 1) : line;
        if (label == QLatin1String("-"))
            AddRow(label, kSeparatorTag);
        else
            AddRow(label, tag);
    }
    SelectQuietly(-1);
}

void SuperPopupMenu::RebuildMenu(const QString &list, const QString &delimiter)
{
    const qint64 selected = itemIndex();
    QString rebuilt = list;
    if (!delimiter.isEmpty())
        rebuilt.replace(delimiter, QString(QChar(13)));
    mItemList = rebuilt;
    BuildMenu(rebuilt);
    setItemIndex(selected);
}

void SuperPopupMenu::ClearSelection()
{
    SelectQuietly(-1);
}

void SuperPopupMenu::ReplaceRow(int row, const QString &text)
{
    if (row < 0 || row >= count())
        return;
    const int selected = currentIndex();
    ++mDisableChangeEvents;
    setItemText(row, text);
    --mDisableChangeEvents;
    SelectQuietly(selected);
}

void SuperPopupMenu::SelectItemByName(const QString &name, int startRow, bool addIfMissing)
{
    int separators = 0;
    for (int row = qMax(0, startRow); row < count(); ++row) {
        if (IsSeparatorRow(row))
            ++separators;
        if (itemText(row).compare(name, Qt::CaseInsensitive) == 0) {
            SelectQuietly(row);
            return;
        }
    }
    if (!addIfMissing)
        return;
    ++mDisableChangeEvents;
    if (separators < 2)
        AddRow(QStringLiteral("-"), kSeparatorTag);
    else
        removeItem(count() - 1);
    addItem(name);
    setCurrentIndex(count() - 1);
    --mDisableChangeEvents;
}

void SuperPopupMenu::SelectSeparatorItem()
{
    ++mDisableChangeEvents;
    setItemIndex(kSeparatorTag);
    --mDisableChangeEvents;
}

void SuperPopupMenu::setValueController(ValueController *controller)
{
    mValueController = controller;
}

qint64 SuperPopupMenu::itemIndex() const
{
    const int row = currentIndex();
    return row < 0 ? -1 : RowTag(row);
}

void SuperPopupMenu::setItemIndex(qint64 value)
{
    const QSignalBlocker blocker(this);
    for (int row = 0; row < count(); ++row) {
        const bool match = value != specialSeparatorID ? RowTag(row) == value : RowTag(row) == kSeparatorTag;
        if (match) {
            SelectQuietly(row);
            return;
        }
    }
    ClearSelection();
    mUnknownValue = value;
}

void SuperPopupMenu::setNoValue()
{
    const QSignalBlocker blocker(this);
    ClearSelection();
    mUnknownValue = -1;
}

void SuperPopupMenu::selectValueText(const QString &text)
{
    const QSignalBlocker blocker(this);
    ++mDisableChangeEvents;
    ListBoxExtensions::SelectByText(this, text);
    --mDisableChangeEvents;
}

void SuperPopupMenu::showEvent(QShowEvent *event)
{
    QComboBox::showEvent(event);
    if (mOpened)
        return;
    mOpened = true;
    if (!mItemList.isEmpty()) {
        // A value pushed before the menu opened stays selected.
        const bool selected = currentIndex() >= 0;
        const qint64 tag = itemIndex();
        BuildMenu(mItemList);
        if (selected)
            setItemIndex(tag);
    }
    emit Opening();
}

void SuperPopupMenu::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    if (MouseDown && MouseDown(p.x(), p.y())) {
        event->accept();
        return;
    }
    QComboBox::mousePressEvent(event);
}

void SuperPopupMenu::showPopup()
{
    // A reader's Show Menu or Press on the bus (Qt's own combo box interface
    // calls this) reaches a window past its question's modality: its choices
    // wait for the question, as the mouse's and the keys' do.
    if (InertWindows::Inert(this))
        return;
    // The open list's presses and keys are seen first (after Qt's own
    // watcher): a question that comes while it is open holds them too.
    view()->installEventFilter(this);
    view()->viewport()->installEventFilter(this);
    mLastIndex = currentIndex();
    const int selected = currentIndex();
    if (selected >= 0 && RowTag(selected) == kSeparatorTag) {
        for (int row = 0; row < count(); ++row) {
            if (RowTag(row) == specialSeparatorID) {
                SelectQuietly(row);
                QComboBox::showPopup();
                return;
            }
        }
    }
    // -1 is no value at all (a setting not read): there is nothing to name.
    if (selected < 0 && !mUnknownItem && mUnknownValue != -1) {
        insertItem(0, QStringLiteral("* Undefined * (%1)").arg(mUnknownValue),
                   QVariant::fromValue(kUndefinedTag));
        insertSeparator(1);
        setItemText(1, QStringLiteral("-"));
        setItemData(1, QVariant::fromValue(kUndefinedTag));
        mUnknownItem = true;
        SelectQuietly(-1);
    }
    if (mUnknownItem && currentIndex() >= 2) {
        const int row = currentIndex();
        ++mDisableChangeEvents;
        removeItem(1);
        removeItem(0);
        setCurrentIndex(row - 2);
        --mDisableChangeEvents;
        mLastIndex = currentIndex();
        mUnknownItem = false;
    }
    QComboBox::showPopup();
}

bool SuperPopupMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view() || watched == view()->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (InertWindows::Inert(this))
                return true;
            break;
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride: // Qt's list takes Return and Enter there
            // Escape still closes the list: it chooses nothing.
            if (static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape && InertWindows::Inert(this))
                return true;
            break;
        default:
            break;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void SuperPopupMenu::keyPressEvent(QKeyEvent *event)
{
    mLastIndex = currentIndex();
    QComboBox::keyPressEvent(event);
}

void SuperPopupMenu::wheelEvent(QWheelEvent *event)
{
    // A menu changes by a click or by its keys; a notch over it, focused or
    // not, goes on to the page that holds it.
    event->ignore();
}

void SuperPopupMenu::Menu_Activated(int row)
{
    if (mDisableChangeEvents != 0 || row == mLastIndex)
        return;
    const qint64 tag = itemIndex();
    if (tag == kSeparatorTag) {
        setCurrentIndex(mLastIndex);
    } else if (tag == kUndefinedTag) {
        ClearSelection();
    } else {
        if (const QPointer<ValueController> controller = mValueController) {
            if (storesRowText || Variant::TypeCode(controller->userValue()) == Variant::String)
                controller->setUserValue(true, itemText(row));
            else
                controller->setUserValue(true, tag);
            if (controller)
                controller->UpdateValue();
        }
        emit UserChanged();
    }
    if (specialSeparatorID != -1 && itemIndex() == specialSeparatorID) {
        ++mDisableChangeEvents;
        setItemIndex(kSeparatorTag);
        --mDisableChangeEvents;
    }
}

void SuperPopupMenu::setCaptionState(qint64 appearance)
{
    CaptionLabel::DescribeState(this, appearance);
}
