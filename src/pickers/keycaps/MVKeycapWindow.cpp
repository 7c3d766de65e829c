/*
 * Edits a keycap shared with its opener through a text area and three menus. The constructor fills
 * the controls with PopulateUI before it connects them, so the first filling is not reported as an
 * edit. After that each handler changes the shared MVKeycapString and emits ChangeKeycapStr at
 * once, which leaves nothing to save or undo on closing. Close emits once more, then
 * WillBeClosing.
 */
#include "pickers/keycaps/MVKeycapWindow.h"

#include "controls/SuperPopupMenu.h"
#include "controls/drawing/MorvantisUIHelpers.h"
#include "controls/fields/SuperTextArea.h"
#include "pickers/keycaps/MVIconLibrary.h"
#include "pickers/keycaps/MVKeycapString.h"

#include <QEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>

namespace {

// The menus' rows: a stored value of 0 or less is "None", "Auto", "Default".
qint64 RowTagFor(qint64 value, qint64 shift)
{
    // The shift covers the separator in the icon menu, whose entries carry no number of their own:
    // None is 0, the separator takes 1 and icon 1 is 2. Stored icon 5 thus selects tag 6.
    return value <= 0 ? 0 : value + shift;
}

} // namespace

MVKeycapWindow::MVKeycapWindow(QWidget *anchor, std::shared_ptr<MVKeycapString> keycap)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), mKeycapStr(std::move(keycap))
{
    setWindowTitle(QStringLiteral("Soft Keycap"));
    QFont small = font();
    // Scales the inherited size, so 13 points become 11.
    small.setPointSizeF(small.pointSizeF() * 11.0 / 13.0);
    setFont(small);

    mLabel = new SuperTextArea(this);
    mLabel->setAllowAutomaticTextSubstitution(false);
    mLabel->setTabChangesFocus(true);
    mLabel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mLabel->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mLabel->setFixedHeight(54);
    // The filter sees key presses before the text area does, which lets Enter close the window
    // instead of editing the label.
    mLabel->installEventFilter(this);
    mIcon = new SuperPopupMenu(this);
    mSize = new SuperPopupMenu(this);
    mFont = new SuperPopupMenu(this);

    QStringList icons { QStringLiteral("None"), QStringLiteral("-") };
    const QStringList names = MVIconLibrary::Names();
    for (int i = 0; i < names.size(); ++i)
        icons << QStringLiteral("%1: %2").arg(i + 1).arg(names[i]);
    // Carriage returns separate the entries, as in the two menus below, where the number before
    // "|" is the value to store.
    mIcon->BuildMenu(icons.join(QChar(13)));
    mSize->BuildMenu(QStringLiteral("0|Auto\r-\r1|Small\r2|Medium\r3|Large\r4|Extra Large"));
    mFont->BuildMenu(QStringLiteral("0|Default\r-\r1|Source Sans 3\r2|Source Sans 3 Black"));

    auto *form = new QFormLayout(this);
    form->setContentsMargins(10, 10, 10, 10);
    form->setVerticalSpacing(6);
    form->setLabelAlignment(Qt::AlignRight);
    form->addRow(new QLabel(QStringLiteral("Label:"), this), mLabel);
    form->addRow(new QLabel(QStringLiteral("Icon:"), this), mIcon);
    form->addRow(new QLabel(QStringLiteral("Size:"), this), mSize);
    form->addRow(new QLabel(QStringLiteral("Font:"), this), mFont);
    for (int row = 0; row < form->rowCount(); ++row)
        if (auto *caption = qobject_cast<QLabel *>(form->itemAt(row, QFormLayout::LabelRole)->widget()))
            caption->setBuddy(form->itemAt(row, QFormLayout::FieldRole)->widget());
    setTabOrder(mLabel, mIcon);
    setTabOrder(mIcon, mFont);
    setTabOrder(mFont, mSize);
    // The hint is taken after the rows are in the layout, so it covers them; kWidth and kHeight
    // act as lower limits.
    const QSize hint = sizeHint();
    setFixedSize(qMax(hint.width(), kWidth), qMax(hint.height(), kHeight));

    int x = 0;
    int y = 0;
    MorvantisUIHelpers::ConvertToGlobalCoordinates(anchor, x, y);
    move(x + (anchor ? anchor->width() : 0) + 2, y + 1);

    PopulateUI();
    connect(mLabel, &SuperTextArea::TextChanged, this, [this] {
        mKeycapStr->setLabelStr(mLabel->mText());
        // The receiver may hold this same object, so the signal tells it of a change rather than
        // bringing a new value.
        emit ChangeKeycapStr(mKeycapStr);
    });
    connect(mIcon, &QComboBox::activated, this, [this](int row) {
        const qint64 tag = mIcon->RowTag(row);
        // None stores -1, which removes the entry from the metadata; tag 6 stores icon 5, undoing
        // the shift in PopulateUI.
        mKeycapStr->setIcon(tag == 0 ? -1 : tag - 1);
        emit ChangeKeycapStr(mKeycapStr);
    });
    connect(mSize, &QComboBox::activated, this, [this](int row) {
        const qint64 tag = mSize->RowTag(row);
        mKeycapStr->setSize(tag == 0 ? -1 : tag);
        emit ChangeKeycapStr(mKeycapStr);
    });
    connect(mFont, &QComboBox::activated, this, [this](int row) {
        const qint64 tag = mFont->RowTag(row);
        mKeycapStr->setFont(tag == 0 ? -1 : tag);
        emit ChangeKeycapStr(mKeycapStr);
    });
    mLabel->setFocus();
    mLabel->selectAll();
}

void MVKeycapWindow::PopulateUI()
{
    mLabel->setMText(mKeycapStr->labelStr());
    // A value with no row leaves its menu without a selection.
    mSize->setItemIndex(RowTagFor(mKeycapStr->size(), 0));
    mIcon->setItemIndex(RowTagFor(mKeycapStr->icon(), 1));
    mFont->setItemIndex(RowTagFor(mKeycapStr->font(), 0));
}

void MVKeycapWindow::DidDeactivate()
{
    Close();
}

void MVKeycapWindow::Close()
{
    if (mClosing)
        return;
    // Set first, because closing can deactivate the window and changeEvent would otherwise enter
    // here again and repeat both signals.
    mClosing = true;
    emit ChangeKeycapStr(mKeycapStr);
    emit WillBeClosing();
    close();
}

void MVKeycapWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Gaining activation sends the same event, hence the test that the window is no longer active.
    if (event->type() == QEvent::ActivationChange && !mClosing && isVisible() && !isActiveWindow())
        DidDeactivate();
}

bool MVKeycapWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Enter closes; Return starts a new label line.
    if (watched == mLabel && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter) {
        Close();
        // Returning true ends the event here, so the text area adds no line break to a label
        // already reported.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
