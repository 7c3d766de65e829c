/*
 * Edits the owner's colour list in place through a list of properties, a colour palette and a
 * flash-pattern menu. Selecting a row sets mSelectedIndex, and DisplayColor shows that colour in
 * the palette and on the pattern button. Palette picks, menu choices and colour keys end in a
 * write to mColors followed by ChangeColors, so closing has nothing left to apply. Rows and
 * property indices are different numbers, linked by mIndices; mColors and mBlink go by property
 * index. IndicatorUpdate sets the blink phases from outside.
 */
#include "pickers/colors/ColorPropertyWindow.h"

#include "common/colors/ColorExtensions.h"
#include "controls/PopupPresses.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/drawing/FlashPatterns.h"
#include "controls/drawing/MorvantisUIHelpers.h"
#include "controls/drawing/Pictures.h"
#include "controls/lists/SuperListBox.h"
#include "pickers/colors/ColorPropertyPalette.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Keys are stored in upper case because HandleKeyDown upper-cases what is typed. Each colour has
// to equal a grid cell byte for byte, or the palette would file it under "Other…"; '5' is 0x73 =
// 115, the grey of column 6.
struct KeyColor
{
    char key;
    QRgb rgb;
};
// Cells of the grid's full-strength hue row and its grey row.
constexpr KeyColor kKeyColors[] = {
    { ' ', 0x000000 }, { '0', 0x000000 }, { '1', 0x171717 }, { '2', 0x2E2E2E }, { '3', 0x454545 },
    { '4', 0x5C5C5C }, { '5', 0x737373 }, { '6', 0x8B8B8B }, { '7', 0xA2A2A2 }, { '8', 0xB9B9B9 },
    { '9', 0xD0D0D0 }, { 'W', 0xFFFFFF }, { 'R', 0xFF0000 }, { 'O', 0xFF7F00 }, { 'Y', 0xFFFF00 },
    { 'H', 0x7FFF00 }, { 'G', 0x00FF00 }, { 'T', 0x00FF7F }, { 'C', 0x00FFFF }, { 'S', 0x007FFF },
    { 'B', 0x0000FF }, { 'P', 0x7F00FF }, { 'M', 0xFF00FF }, { 'E', 0xFF007F },
};

QColor Halved(const QColor &fill)
{
    return QColor(fill.red() / 2, fill.green() / 2, fill.blue() / 2);
}

// The picture of a pattern id, a null picture for a byte that is no pattern.
QPixmap FlashPatternImage(quint8 pattern, const QWidget *widget)
{
    const QString name = FlashPatterns::PictureName(pattern);
    return name.isEmpty() ? QPixmap() : Pictures::Get(name, widget);
}

} // namespace

ColorPropertyWindow::ColorPropertyWindow(QWidget *anchor, const QStringList &names, QList<QColor> &colors,
                                         const QList<qint64> &indices, bool allowsDefault, bool disableFlash)
    : QDialog(anchor, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), mNames(names),
      mIndices(indices), mColors(colors), mDisableFlash(disableFlash)
{
    setWindowTitle(QStringLiteral("Indicator Colors"));
    setWindowModality(Qt::WindowModal);

    mSource = new SuperListBox(this);
    mSource->setAccessibleName(QStringLiteral("Properties"));
    mSource->setFixedSize(119, 164);
    mSource->setDefaultRowHeight(18);
    mSource->setHeaderHidden(true);
    mSource->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mSource->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mSource->setAttribute(Qt::WA_MacShowFocusRect, false);
    mSource->setFocusPolicy(Qt::StrongFocus);
    mSource->installEventFilter(this);
    // A proposed row of -1 is refused, because the editing methods need a property to write to.
    mSource->handlers.SelectionWillChange = [](int, int proposed) { return proposed < 0; };
    mSource->handlers.KeyDown = [this](const QString &key) {
        HandleKeyDown(key, QGuiApplication::keyboardModifiers() & Qt::ShiftModifier);
        return true;
    };
    mSource->handlers.PaintCellBackground = [this](QPainter *g, int row, int) {
        return Source_PaintCellBackground(g, row);
    };
    mSource->handlers.PaintCellText = [this](QPainter *g, int row, int, int x, int y, bool) {
        return Source_PaintCellText(g, row, x, y);
    };

    mPalette = new ColorPropertyPalette(this);
    mPalette->setFixedSize(135, 110);
    // The palette and the buttons take no focus, so typing stays with the list and reaches
    // HandleKeyDown.
    mPalette->setFocusPolicy(Qt::NoFocus);
    mPalette->allowsDefault = allowsDefault;

    mFlashLabel = new QLabel(QStringLiteral("Flash Pattern:"), this);
    QFont small = mFlashLabel->font();
    small.setPointSizeF(small.pointSizeF() * 11.0 / 13.0);
    mFlashLabel->setFont(small);

    mFlashButton = new QToolButton(this);
    mFlashButton->setAccessibleName(QStringLiteral("Flash Pattern"));
    mFlashButton->setFixedSize(133, 20);
    mFlashButton->setFocusPolicy(Qt::NoFocus);
    mFlashButton->setIconSize(QSize(125, 14));

    mDone = new SuperPushButton(QStringLiteral("Done"), this);
    // Return steps to the next property, so Done must not act as the dialog's default button.
    mDone->setAutoDefault(false);
    mDone->setDefault(false);
    mDone->setFocusPolicy(Qt::NoFocus);
    mDone->setMinimumWidth(80);

    auto *right = new QVBoxLayout;
    right->setSpacing(2);
    right->addWidget(mPalette);
    right->addWidget(mFlashLabel);
    right->addWidget(mFlashButton);
    right->addStretch(1);
    right->addWidget(mDone, 0, Qt::AlignRight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(12);
    row->addWidget(mSource, 0, Qt::AlignTop);
    row->addLayout(right);
    row->setSizeConstraint(QLayout::SetFixedSize);

    for (int i = 0; i < mColors.size(); ++i)
        mBlink << false;
    for (const QString &name : mNames)
        mSource->AddRow(name);
    // One colour needs no list.
    if (mColors.size() == 1)
        mSource->hide();

    connect(mSource, &SuperListBox::SelectionChanged, this, &ColorPropertyWindow::Source_SelectionChanged);
    connect(mPalette, &ColorPropertyPalette::ChangeColor, this, &ColorPropertyWindow::Palette_ChangeColor);
    connect(mFlashButton, &QToolButton::pressed, this, [this] { FlashButton_MouseDown(); });
    connect(mDone, &SuperPushButton::Pressed, this, &ColorPropertyWindow::DoneButton_Pressed);
    Pictures::Bind(this, [this] {
        if (mSelectedIndex >= 0 && mSelectedIndex < mColors.size())
            DisplayColor(mColors[mSelectedIndex]);
    });

    // Places the window's top left corner at the anchor's bottom left: an anchor at (200, 100)
    // that is 24 high gives (200, 124).
    int x = 0;
    int y = 0;
    MorvantisUIHelpers::ConvertToGlobalCoordinates(anchor, x, y);
    move(x, y + (anchor ? anchor->height() : 0));
    mSource->setFocus();
}

void ColorPropertyWindow::SelectProperty(qint64 row)
{
    mSource->setSelectedRow(int(row));
}

// With mIndices {3, 0, 5}, property 0 is in row 1, and property 1 gives -1 because it has no row.
int ColorPropertyWindow::RowOfIndex(qint64 index) const
{
    return int(mIndices.indexOf(index));
}

void ColorPropertyWindow::Source_SelectionChanged()
{
    const int row = mSource->selectedRow();
    // The list never lets the user empty its selection; a cleared one keeps
    // the last property.
    if (row < 0 || row >= mIndices.size())
        return;
    // The row is translated here, and the editing methods then use the property index. Names and
    // indices must run in parallel, and each index must be valid in mColors, since it is used as
    // it stands.
    mSelectedIndex = mIndices[row];
    // Worked out anew for each selection: a row named "Off" or "OFF" gets no flash pattern.
    mDisableFlash = mNames[row].compare(QStringLiteral("Off"), Qt::CaseInsensitive) == 0;
    DisplayColor(mColors[mSelectedIndex]);
}

// setValue raises no signal, so showing a colour cannot start another edit. The pattern button is
// disabled and loses its icon for "Default", which has no pattern to change.
void ColorPropertyWindow::DisplayColor(const QColor &value)
{
    mPalette->setValue(value);
    const quint8 pattern = FlashPatterns::PatternOf(value);
    const bool enabled = !mDisableFlash && pattern != FlashPatterns::kDefaultByte;
    mFlashButton->setEnabled(enabled);
    const QPixmap picture = enabled ? FlashPatternImage(pattern, this) : QPixmap();
    mFlashButton->setIcon(picture.isNull() ? QIcon() : QIcon(picture));
}

bool ColorPropertyWindow::Source_PaintCellBackground(QPainter *g, int row)
{
    // A selected row is left to the list, so its highlight is not painted over.
    if (mSource->RowSelected(row))
        return false;
    g->fillRect(g->clipBoundingRect(), ColorExtensions::UIColor(2));
    return true;
}

bool ColorPropertyWindow::Source_PaintCellText(QPainter *g, int row, int x, int y)
{
    if (row < 0 || row >= mIndices.size())
        return false;
    const int w = mSource->viewport()->width();
    const int left = w - 20;
    const qint64 i = mIndices[row];
    const QColor c = mColors.value(i);
    QColor text = ColorExtensions::UIColor(22);
    g->setRenderHint(QPainter::Antialiasing, true);
    if (FlashPatterns::PatternOf(c) == FlashPatterns::kDefaultByte) {
        g->drawPixmap(left, 2, Pictures::Get(QStringLiteral("Default"), mSource));
        // The name dimmed: no colour of its own.
        text = text.red() > 127 ? QColor(255, 255, 255, 255 - 0x22) : QColor(0x44, 0x44, 0x44);
    } else {
        const QColor fill = mBlink.value(i) ? offColor : QColor(c.red(), c.green(), c.blue());
        g->setBrush(fill);
        g->setPen(Halved(fill));
        g->drawEllipse(QRectF(left + 0.5, 2.5, 13, 13));
    }
    g->setPen(text);
    g->drawText(x, y, mNames[row]);
    return true;
}

void ColorPropertyWindow::Palette_ChangeColor(const QColor &value)
{
    // The colour is stored before the signal, so receivers find it in the list. DisplayColor hands
    // the palette the value it already holds, which ends there, but it also updates the pattern
    // button: picking "Default" disables it.
    mColors[mSelectedIndex] = value;
    mSource->viewport()->update();
    DisplayColor(value);
    emit ChangeColors(mColors);
}

QMenu *ColorPropertyWindow::FlashButton_MouseDown()
{
    const quint8 current = FlashPatterns::PatternOf(mColors.value(mSelectedIndex));
    auto *menu = new QMenu(QStringLiteral("Flash Patterns"), this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (quint8 id = 0; id < FlashPatterns::kCount; ++id) {
        QAction *item = menu->addAction(QIcon(FlashPatternImage(id, this)), FlashPatterns::Label(id));
        item->setData(int(id));
        item->setCheckable(true);
        item->setChecked(id == current);
        item->setIconVisibleInMenu(true);
        connect(item, &QAction::triggered, this, [this, id] { ChoosePattern(id); });
    }
    // The menu hides before the chosen item's triggered signal is sent, so it must outlive
    // aboutToHide; deleteLater waits for the event loop, where a direct delete would lose the
    // choice.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    PopupPresses::OpenedBy(menu, mFlashButton);
    menu->popup(QCursor::pos());
    return menu;
}

// Replaces just the pattern, so the palette finds the same grid cell again. The palette stays
// silent for values set from code, which is why ChangeColors is emitted here.
void ColorPropertyWindow::ChoosePattern(quint8 pattern)
{
    if (mSelectedIndex < 0 || mSelectedIndex >= mColors.size())
        return;
    mColors[mSelectedIndex] = FlashPatterns::WithPattern(mColors[mSelectedIndex], pattern);
    mSource->viewport()->update();
    DisplayColor(mColors[mSelectedIndex]);
    emit ChangeColors(mColors);
}

void ColorPropertyWindow::HandleKeyDown(const QString &key, bool shift)
{
    const ushort code = key.isEmpty() ? 0 : key.at(0).unicode();
    if (code == 27 || code == 3) {
        CloseWindow();
        return;
    }
    if ((code >= 28 && code <= 31) || code == 127 || code == 8) {
        mPalette->MoveSelection(code);
        return;
    }
    if (code == 9 || code == 13) {
        // Wraps at both ends: with three rows, Tab on row 2 goes to row 0 and Shift-Tab on row 0
        // goes to row 2. A property without a row gives r = -1, which leads to the first row, or
        // to the last with Shift.
        const int r = RowOfIndex(mSelectedIndex);
        const int count = int(mIndices.size());
        int next;
        if (shift)
            next = r <= 0 ? count - 1 : r - 1;
        else
            next = r + 1 >= count ? 0 : r + 1;
        SelectProperty(next);
        return;
    }
    const QString upper = key.toUpper();
    if (upper.size() != 1)
        return;
    for (const KeyColor &entry : kKeyColors) {
        if (upper.at(0) == QLatin1Char(entry.key)) {
            mPalette->SelectCellByColor(QColor(entry.rgb));
            return;
        }
    }
}

// Takes a property index, stores its phase and repaints that one row, so a blink does not redraw
// the whole list. A property without a row keeps the flag with nothing to repaint.
void ColorPropertyWindow::IndicatorUpdate(qint64 index, bool off)
{
    if (index < 0 || index >= mBlink.size())
        return;
    mBlink[index] = off;
    const int row = RowOfIndex(index);
    if (row >= 0)
        mSource->update(mSource->model()->index(row, 0));
}

void ColorPropertyWindow::DoneButton_Pressed()
{
    CloseWindow();
}

// Escape, key code 3 and Done all pass through here. WillBeClosing goes out before accept(), so
// receivers run while the window is still open.
void ColorPropertyWindow::CloseWindow()
{
    emit WillBeClosing();
    accept();
}

bool ColorPropertyWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Tab and Shift-Tab step through the properties instead of moving the focus.
    if (watched == mSource && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            // Qt reports Shift-Tab as Key_Backtab, so either that key or the modifier sets the
            // shift flag, and HandleKeyDown sees character 9 in both cases.
            HandleKeyDown(QString(QChar(9)), key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ColorPropertyWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape closes through the window's own path, never as a reject.
    if (event->key() == Qt::Key_Escape) {
        // QDialog would answer Escape with reject(), and WillBeClosing would not be sent.
        CloseWindow();
        return;
    }
    QDialog::keyPressEvent(event);
}
