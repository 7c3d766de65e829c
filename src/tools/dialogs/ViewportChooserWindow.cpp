/*
 * Builds the viewport dialog and passes the chosen size on. The constructor loads the stored rows
 * into the list and then applies the remembered options. mRowData keeps the rows in landscape for
 * good, while the list's cells are rewritten in place for portrait, so each rebuild of the list
 * has to be followed by a swap if portrait is on. The aspect choice never touches the cells: it
 * only changes the text the model gives at paint time. DoChoose reads the size from the cell as it
 * stands, so the orientation is already in it.
 */
#include "tools/dialogs/ViewportChooserWindow.h"

#include "common/files/PreferencesModule.h"
#include "controls/SuperRadioButton.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/lists/SuperListBox.h"
#include "tools/dialogs/DialogParts.h"
#include "tools/dialogs/ViewportTable.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// A stored 1 means Portrait or As Fraction. A key that was never written reads as 0, which gives
// landscape and ratios, the same as the initial values of the two flags.
const QString kPortraitKey = QStringLiteral("ViewportChooserPortrait");
const QString kFractionKey = QStringLiteral("ViewportChooserFraction");

bool StoredFlag(const QString &key)
{
    return PreferencesModule::IntegerValue(key, 0) != 0;
}

// Adding the buttons to the group's layout makes the group box their parent in place of the
// window, so each pair sits in a box of its own.
QGroupBox *OptionGroup(const QString &title, SuperRadioButton *first, SuperRadioButton *second, QWidget *parent)
{
    auto *group = new QGroupBox(title, parent);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(first);
    layout->addWidget(second);
    return group;
}

} // namespace

ViewportChooserWindow::ViewportChooserWindow(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Viewport Chooser"));
    setModal(true);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(620, 520);

    mHeadingCaption = new QLabel(QStringLiteral("Use this tool to choose viewport dimensions for common devices.  "
                                                "Viewports automatically scale up and down to the native "
                                                "resolution of the target device."),
                                 this);
    mHeadingCaption->setWordWrap(true);
    mRows = new ViewportRowsModel;
    mList = new SuperListBox(mRows, this);
    mList->setAccessibleName(QStringLiteral("Devices"));
    mList->setColumnCount(ViewportTable::ColumnCount);
    mList->setHeaderHidden(true);
    // 48 points, or four lines of the list's font where they need more: the
    // longest list of resolutions wraps to four lines and is never cut.
    const QFontMetrics metrics = mList->fontMetrics();
    // The sum follows List_PaintCellText, which puts the first baseline at 14: the text starts at
    // 14 minus the ascent, then come four lines and 4 spare. With an ascent of 12 and a line
    // spacing of 16 that is 2 + 64 + 4 = 70; with 7 and 9 it is 47, so 48 holds.
    mList->setDefaultRowHeight(qMax(48, 14 - metrics.ascent() + 4 * metrics.lineSpacing() + 4));
    mList->setColumnWidths(QStringLiteral("10%,35%,15%,*"));
    mList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mList->handlers.PaintCellText = [this](QPainter *g, int row, int column, int x, int, bool) {
        return List_PaintCellText(g, row, column, x);
    };
    mLandscape = new SuperRadioButton(QStringLiteral("Landscape"), this);
    mPortrait = new SuperRadioButton(QStringLiteral("Portrait"), this);
    mRatio = new SuperRadioButton(QStringLiteral("As Ratio"), this);
    mFraction = new SuperRadioButton(QStringLiteral("As Fraction"), this);
    QGroupBox *orientation = OptionGroup(QStringLiteral("Orientation"), mLandscape, mPortrait, this);
    QGroupBox *aspect = OptionGroup(QStringLiteral("Aspect"), mRatio, mFraction, this);
    auto *filterLabel = new QLabel(QStringLiteral("Search:"), this);
    mFilterField = new QLineEdit(this);
    filterLabel->setBuddy(mFilterField);
    mCancelButton = new SuperPushButton(QStringLiteral("Cancel"), this);
    mChooseButton = new SuperPushButton(QStringLiteral("Choose"), this);
    auto *filter = new QHBoxLayout;
    filter->addWidget(filterLabel);
    filter->addWidget(mFilterField, 1);
    auto *side = new QVBoxLayout;
    side->addLayout(filter);
    side->addStretch(1);
    side->addLayout(DialogParts::ButtonRow({ mCancelButton, mChooseButton }));
    mChooseButton->setDefault(true);

    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(12);
    bottom->addWidget(orientation);
    bottom->addWidget(aspect);
    bottom->addLayout(side, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 11, 20, 13);
    layout->setSpacing(12);
    layout->addWidget(mHeadingCaption);
    layout->addWidget(mList, 1);
    layout->addLayout(bottom);
    // Each call places its second widget right after its first, so the chain has to be built from
    // front to back.
    setTabOrder(mList, mLandscape);
    setTabOrder(mLandscape, mPortrait);
    setTabOrder(mPortrait, mRatio);
    setTabOrder(mRatio, mFraction);
    setTabOrder(mFraction, mFilterField);
    setTabOrder(mFilterField, mCancelButton);
    setTabOrder(mCancelButton, mChooseButton);

    connect(mChooseButton, &QPushButton::clicked, this, &ViewportChooserWindow::DoChoose);
    connect(mCancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(mList, &SuperListBox::DoublePressed, this, &ViewportChooserWindow::DoChoose);
    connect(mList, &SuperListBox::UserChanged, this, &ViewportChooserWindow::EnableChooseButton);
    connect(mLandscape, &SuperRadioButton::UserSelected, this, [this] { SetOrientation(true); });
    connect(mPortrait, &SuperRadioButton::UserSelected, this, [this] { SetOrientation(false); });
    connect(mRatio, &SuperRadioButton::UserSelected, this, [this] { SetRatioShown(true); });
    connect(mFraction, &SuperRadioButton::UserSelected, this, [this] { SetRatioShown(false); });
    connect(mFilterField, &QLineEdit::textChanged, this, &ViewportChooserWindow::FilterRows);

    // The opening: the stored rows, then the remembered options.
    mRowData = ViewportTable::Rows();
    for (const QString &line : std::as_const(mRowData))
        mList->AddRow(line.split(u'\t'));
    if (StoredFlag(kPortraitKey)) {
        // The flag is set before the button is selected. Should the button report the selection,
        // SetOrientation finds nothing to change; a second swap would turn the rows back to
        // landscape.
        mLandscapeOrientation = false;
        mPortrait->setSelected(true);
        SwapOrientation();
    } else {
        mLandscape->setSelected(true);
    }
    if (StoredFlag(kFractionKey)) {
        mRatioOption = false;
        mFraction->setSelected(true);
    } else {
        mRatio->setSelected(true);
    }
    // Set once for both branches, before anything is painted, so the model and mRatioOption start
    // out equal.
    mRows->showRatios = mRatioOption;
    // A new push button is enabled, so its state has to be matched to the list's selection before
    // the dialog shows.
    EnableChooseButton();
}

// Rebuilds from mRowData and not from the rows in view, so shortening the search brings rows back.
// The search reads the stored text: 1.778 or 640x360 finds the HDTV row whichever way the list
// shows it.
void ViewportChooserWindow::FilterRows(const QString &search)
{
    mList->DeleteAllRows();
    for (const QString &line : ViewportTable::Filter(mRowData, search))
        mList->AddRow(line.split(u'\t'));
    // The rows just added are in landscape again, so portrait has to be applied anew; the flag
    // itself stays as it is.
    if (!mLandscapeOrientation)
        SwapOrientation();
    // The selection may be gone with the old rows, and the button has to follow it.
    EnableChooseButton();
}

// Turns the two size columns of the rows now in the list, so 1024x768 becomes 768x1024. It is a
// plain toggle that neither reads nor sets mLandscapeOrientation; callers keep the flag in step.
void ViewportChooserWindow::SwapOrientation()
{
    for (int row = 0; row < mList->RowCount(); ++row)
        for (const int column : { int(ViewportTable::Viewport), int(ViewportTable::NativeResolutions) })
            mList->setCellText(row, column, ViewportTable::SwapOrientationStr(mList->CellText(row, column)));
}

void ViewportChooserWindow::SetOrientation(bool landscape)
{
    // Needed because the swap is a toggle: choosing the current orientation again would otherwise
    // turn the sizes the wrong way.
    if (mLandscapeOrientation == landscape)
        return;
    SwapOrientation();
    mLandscapeOrientation = landscape;
}

void ViewportChooserWindow::SetRatioShown(bool ratio)
{
    if (mRatioOption == ratio)
        return;
    mRatioOption = ratio;
    mRows->showRatios = ratio;
    // No cell text has changed, only what DisplayText makes of it, so the repaint has to be asked
    // for.
    mList->InvalidateAllCells();
}

void ViewportChooserWindow::EnableChooseButton()
{
    mChooseButton->setEnabled(mList->selectedRow() >= 0);
}

// DoChoose calls this once a row is certain; Cancel does not, so a cancelled dialog leaves the
// stored options alone. Without a preferences object the options are not kept, but the choice
// still goes through.
void ViewportChooserWindow::RememberPreferences()
{
    PreferencesModule::Prefs *prefs = PreferencesModule::Preferences();
    if (!prefs)
        return;
    prefs->SetIntegerValue(kFractionKey, mFraction->isChecked() ? 1 : 0);
    prefs->SetIntegerValue(kPortraitKey, mPortrait->isChecked() ? 1 : 0);
}

void ViewportChooserWindow::DoChoose()
{
    const int row = mList->selectedRow();
    // A double-click beside the rows chooses nothing.
    if (row < 0)
        return;
    RememberPreferences();
    // In portrait the cell for 640x360 already reads 360x640, so the signal carries width 360 and
    // height 640 with no further swap. The signal goes out before accept, while the dialog is
    // still open.
    if (const auto size = ViewportTable::FirstSize(mList->CellText(row, ViewportTable::Viewport)))
        emit SetViewport(this, size->first, size->second);
    accept();
}

bool ViewportChooserWindow::List_PaintCellText(QPainter *g, int row, int column, int x)
{
    // Works on a copy of the painter's font and sets bold on or off for every cell, so a bold
    // column does not carry over into the next one.
    QFont font = g->font();
    font.setBold(column == ViewportTable::Aspect || column == ViewportTable::Viewport);
    g->setFont(font);
    // Measured after bold is set, since the ascent of the font in use fixes the top of the text:
    // an ascent of 11 starts it at 3 and puts the baseline at 14.
    const QFontMetrics metrics(font);
    // Long lists of resolutions wrap inside the row, never shortened.
    const QRect area(x, 14 - metrics.ascent(), qMax(1, mList->header()->sectionSize(column) - 16),
                     mList->defaultRowHeight());
    // The text comes from DisplayText and not from the cell, which is where 1.778 turns into 16:9.
    g->drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, mRows->DisplayText(row, column));
    return true;
}
