/*
 * Lists the show's DMX universes as painted rows and lets the user add, insert, delete and edit
 * entries directly in the section's tree. The list box holds placeholder rows; UpdateUIState
 * surveys the tree into mSurvey, from which the painters, caption, warning and menu text are
 * drawn, so it has to run again after an edit. Adding and deleting change the tree first, then
 * rebuild the rows with CopyToFields, then call MarkTouched. Details are edited in a popover:
 * DetailsClosedHandler applies its window and CloseDetails takes it down, in that order, because
 * CloseDetails alone drops whatever was not applied.
 */
#include "editors/universes/DMXUniversesEditorPanel.h"

#include "common/SystemHooks.h"
#include "common/colors/ColorExtensions.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/display/HeadingLabel.h"
#include "controls/display/LabelTones.h"
#include "controls/display/ListControlFillerBar.h"
#include "controls/drawing/Pictures.h"
#include "controls/drawing/Popover.h"
#include "controls/help/HelpRegionControl.h"
#include "controls/lists/SuperListBox.h"
#include "editor/panels/ListPanelFrame.h"
#include "editor/panels/MVConfigEditorPanel.h"
#include "editor/panels/PanelLabels.h"
#include "editors/universes/DMXUniverseDetailsWindow.h"
#include "show/config/ShowConfig.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <cmath>

namespace {

// The list and the row painter share one height, so the background fill and the closing line end
// exactly at the row's edge.
constexpr int kRowHeight = UniverseRowPainter::kRowHeight;
constexpr int kFootShift = 40;

// Cuts toward zero instead of rounding: 34.8 gives 34 and -0.5 gives 0.
qint64 Truncated(double value)
{
    return qint64(std::trunc(value));
}

} // namespace

DMXUniversesEditorPanel::DMXUniversesEditorPanel(QWidget *parent)
    : MVEditorPanel(parent)
    , mTitleHelpRegion(new HelpRegionControl(this))
    , mTitleLabel(PanelLabels::Bold(QStringLiteral("Universe Patch"), this))
    , mUniverseList(new SuperListBox(this))
    , mSettingsButton(ListPanelFrame::Button(QStringLiteral("List_Settings_Sprite"),
                                             QStringLiteral("SettingsButton"), this,
                                             QStringLiteral("Universe Commands")))
    , mDeleteButton(ListPanelFrame::Button(QStringLiteral("List_Remove_Sprite"),
                                           QStringLiteral("DeleteButton"), this,
                                           QStringLiteral("Delete Universe")))
    , mNewButton(ListPanelFrame::Button(QStringLiteral("List_Add_Sprite"), QStringLiteral("NewButton"), this,
                                        QStringLiteral("New Universe")))
    , mListCaption(new ListControlFillerBar(this))
    , mWarningLabel(new QLabel(QStringLiteral("More channels patched than allocated"), this))
    , mWarningIcon(new QLabel(this))
    , mRxLabel(new HeadingLabel(this))
    , mChanLabel(new HeadingLabel(this))
    , mUnivLabel(new HeadingLabel(this))
    , mTxLabel(new HeadingLabel(this))
{
    setObjectName(QStringLiteral("DMXUniversesEditorPanel"));
    resize(408, 370);

    mTitleLabel->setGeometry(12, 8, 102, 20);
    mTitleHelpRegion->setGeometry(12, 8, 116, 20);
    mTitleHelpRegion->setControl(mTitleLabel);
    mTitleHelpRegion->setUri(QStringLiteral("dmx-universes"));
    mTitleHelpRegion->setHelpIcon(true);

    mUniverseList->setObjectName(QStringLiteral("UniverseList"));
    // The title names the list.
    mUniverseList->setAccessibleName(QStringLiteral("Universe Patch"));
    mUniverseList->setDefaultRowHeight(kRowHeight);
    mUniverseList->setHeaderHidden(true);
    mUniverseList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mUniverseList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mUniverseList->setMultipleSelection(false);
    // Without this policy the list would not emit customContextMenuRequested, and the menu
    // connected below would never open.
    mUniverseList->setContextMenuPolicy(Qt::CustomContextMenu);
    // A reader hears the row as painted, not its placeholder.
    mUniverseList->listModel()->SetAccessibleTextMaker([this](int row, int) -> std::optional<QString> {
        ShowConfig *config = tree();
        if (!config)
            return std::nullopt;
        return UniverseEntries::SpokenRow(*config, mSurvey, row);
    });
    mUniverseList->handlers.PaintCellText = [this](QPainter *g, int row, int, int, int, bool) {
        return UniverseList_PaintCellText(g, row);
    };
    mUniverseList->handlers.PaintCellBackground = [this](QPainter *g, int row, int) {
        return UniverseList_PaintCellBackground(g, row);
    };
    // The painters read mColumns and mSurvey, so both are brought up to date when the list opens.
    connect(mUniverseList, &SuperListBox::Opening, this, [this] {
        LayoutColumns();
        UpdateUIState();
    });
    connect(mUniverseList, &SuperListBox::UserChanged, this, &DMXUniversesEditorPanel::UpdateUIState);
    connect(mUniverseList, &SuperListBox::DoublePressed, this, &DMXUniversesEditorPanel::DoEditSelectedRow);
    connect(mUniverseList, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu(this);
        SettingsMenuBuild(&menu);
        // A scroll area reports the point in viewport coordinates, hence the viewport's mapping.
        // exec blocks until the menu closes and gives null when nothing was chosen; the action
        // belongs to the menu on the stack, so its tag is read before the block ends.
        if (QAction *chosen = menu.exec(mUniverseList->viewport()->mapToGlobal(at)))
            SettingsMenuAction(chosen->data().toInt());
    });

    mSettingsButton->BuildMenu = [this] {
        auto *menu = new QMenu(this);
        // The menu outlives this call, so it is on the heap; it deletes itself on closing instead
        // of piling up under the page with each press.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        SettingsMenuBuild(menu);
        return menu;
    };
    connect(mSettingsButton, &SuperSpriteButton::MenuAction, this,
            [this](QAction *item) { SettingsMenuAction(item ? item->data().toInt() : 0); });
    connect(mDeleteButton, &SuperSpriteButton::Action, this,
            &DMXUniversesEditorPanel::DeleteSelectedUniverse);
    connect(mNewButton, &SuperSpriteButton::Action, this, [this] { AddNewUniverse(999, false); });
    ListPanelFrame::ChainAfter(mUniverseList, { mNewButton, mDeleteButton, mSettingsButton });

    mListCaption->setObjectName(QStringLiteral("ListCaption"));
    mWarningLabel->setObjectName(QStringLiteral("WarningLabelYellow"));
    mWarningIcon->setObjectName(QStringLiteral("WarningIconYellow"));
    Pictures::SetPixmap(mWarningIcon, QStringLiteral("Bullet_Warning"));
    LabelTones::Set(mWarningLabel, ColorExtensions::Tone::Warning);
    mWarningLabel->setVisible(false);
    mWarningIcon->setVisible(false);

    // The x values hold only until LayoutColumns centres each heading over its column; the y
    // position and the width given here stay.
    const struct
    {
        HeadingLabel *label;
        const char *text;
        int x, width;
    } headings[] = { { mRxLabel, "Input", 187, 60 },
                     { mChanLabel, "Name/\\nChannels", 83, 60 },
                     { mUnivLabel, "Univ.", 20, 40 },
                     { mTxLabel, "Output", 299, 60 } };
    for (const auto &heading : headings) {
        heading.label->setLabel(QString::fromLatin1(heading.text));
        heading.label->setGeometry(heading.x, 32, heading.width, 27);
    }
    // A resize of a hidden widget sends no resize event until it is shown, so the foot is placed
    // here directly.
    LayOutFoot();
}

DMXUniversesEditorPanel::~DMXUniversesEditorPanel()
{
    // Leaving the page has applied an open popover already; it goes with the page.
    CloseDetails();
}

// Null when no window is open, and also as soon as DetailsClosedHandler has taken the window to
// apply it, even if its popover is still there.
DMXUniverseDetailsWindow *DMXUniversesEditorPanel::detailsWindow() const
{
    return mDetails.data();
}

Popover *DMXUniversesEditorPanel::detailsPopover() const
{
    return mPopover.data();
}

// Null when the page has no parent panel or the parent is of another type; callers test for it.
MVConfigEditorPanel *DMXUniversesEditorPanel::shell() const
{
    return qobject_cast<MVConfigEditorPanel *>(parentPanel.data());
}

// Asked for at each use and not kept in a member, because the tree can be replaced while the page
// lives. Null without a shell.
ShowConfig *DMXUniversesEditorPanel::tree() const
{
    MVConfigEditorPanel *panel = shell();
    return panel ? panel->config() : nullptr;
}

void DMXUniversesEditorPanel::MarkTouched()
{
    // The tree against the stored copy: an entry added and deleted again is no change to store.
    if (MVConfigEditorPanel *panel = shell())
        panel->CheckTouched();
}

// ---- Layout

void DMXUniversesEditorPanel::resizeEvent(QResizeEvent *event)
{
    MVEditorPanel::resizeEvent(event);
    // The foot goes first: it sets the list's position and width, which LayoutColumns then reads.
    LayOutFoot();
    LayoutColumns();
}

void DMXUniversesEditorPanel::LayOutFoot()
{
    // The foot row stands at the bottom edge, or 40 higher while the warning shows under it.
    const int shift = mFootRaised ? kFootShift : 0;
    // At a height of 370 the foot stands at 349 and the list is 285 high, from 65 through 349,
    // sharing one pixel line with the foot. With the warning up the foot moves to 309 and ends
    // above the warning text at 343. The foot's controls overlap by one pixel in the same way: the
    // first ends at 38, the next starts at 37.
    const int foot = height() - 21 - shift;
    mUniverseList->setGeometry(12, 65, qMax(0, width() - 24), qMax(0, foot + 1 - 65));
    mNewButton->setGeometry(12, foot, 26, 21);
    mDeleteButton->setGeometry(37, foot, 26, 21);
    mSettingsButton->setGeometry(62, foot, 26, 21);
    mListCaption->setGeometry(87, foot, qMax(0, width() - 12 - 87), 21);
    mWarningLabel->setGeometry(33, height() - 27, qMax(0, width() - 45), 20);
    mWarningIcon->setGeometry(12, height() - 24, 16, 16);
}

void DMXUniversesEditorPanel::LayoutColumns()
{
    // For a page 408 wide the list is 384 and w is 348, which gives 34, 83 and 114 for the first
    // three columns and leaves 113 for the output.
    const qint64 w = mUniverseList->width() - 36;
    Columns &c = mColumns;
    c.univWidth = Truncated(double(w) * 0.1);
    c.chanWidth = Truncated(double(w) * 0.24);
    c.rxWidth = Truncated(double(w) * 0.33);
    // A narrow list keeps every heading whole over its column: a column short of
    // its heading takes the room from those wider than theirs, where the list has it.
    HeadingLabel *const labels[] = { mUnivLabel, mChanLabel, mRxLabel, mTxLabel };
    // The last width is the same sum as txWidth below, written out before rxX is known; the two
    // must change together or the deficit is reckoned against a wrong output column.
    qint64 widths[] = { c.univWidth, c.chanWidth, c.rxWidth, w - c.univWidth - c.chanWidth - c.rxWidth - 4 };
    qint64 deficit = 0, spare = 0;
    qint64 needs[4];
    for (int i = 0; i < 4; ++i) {
        // A column counts toward either the deficit or the spare, never both. If the spare cannot
        // cover the deficit, the proportional widths stand as they are.
        needs[i] = labels[i]->TextWidth() + 4;
        deficit += qMax<qint64>(0, needs[i] - widths[i]);
        spare += qMax<qint64>(0, widths[i] - needs[i]);
    }
    if (deficit > 0 && spare >= deficit) {
        // Rounded up, so that the output column, the remainder, never gives more than its spare.
        for (int i = 0; i < 3; ++i) {
            // What this column has beyond its heading. Widths 34, 83, 114, 113 with needs 40, 60,
            // 60, 60 give a deficit of 6 and a spare of 130: the first grows to 40, the second
            // gives 2 of its 23, the third 3 of its 54, and the output is left giving 1. The spare
            // is at least the deficit here, so the division is never by zero.
            const qint64 own = qMax<qint64>(0, widths[i] - needs[i]);
            widths[i] = qMax(widths[i], needs[i]) - qMin(own, (own * deficit + spare - 1) / spare);
        }
        c.univWidth = widths[0];
        c.chanWidth = widths[1];
        c.rxWidth = widths[2];
    }
    // univX and chanX are the centres of their columns, while rxX and txX are left edges; that is
    // why half the width is added for the last two headings below. With w at 348 they are 17, 79,
    // 125 and 243.
    c.univX = Truncated(double(c.univWidth) / 2);
    c.chanX = Truncated(double(c.univWidth + 4) + double(c.chanWidth) / 2);
    c.rxX = c.univWidth + 4 + c.chanWidth + 4;
    c.txWidth = w - c.rxX - c.rxWidth + 4;
    c.txX = c.rxX + c.rxWidth + 4;
    // Columns are measured inside the list but the headings are children of the page, so the
    // list's own x is added.
    const double base = mUniverseList->x() + 4;
    const auto place = [](HeadingLabel *label, double centre) {
        label->move(int(Truncated(centre - double(label->width()) / 2)), label->y());
    };
    place(mUnivLabel, base + double(c.univX));
    place(mChanLabel, base + double(c.chanX));
    place(mRxLabel, base + double(c.rxX) + double(c.rxWidth) / 2);
    place(mTxLabel, base + double(c.txX) + double(c.txWidth) / 2);
    // The rows are painted from mColumns, so they must be drawn again or their text would stay
    // under the old headings.
    mUniverseList->InvalidateAllCells();
}

// ---- The list

void DMXUniversesEditorPanel::CopyToFields(const QVariant &, bool)
{
    ShowConfig *config = tree();
    const qint64 count
        = config ? qMin(UniverseEntries::Count(*config), LibConfig::Config::kMaxListElements) : 0;
    // Only the number of rows matters, since the painters take their content from the survey and
    // the tree.
    mUniverseList->DeleteAllRows();
    for (qint64 i = 0; i < count; ++i)
        mUniverseList->AddRow(QStringLiteral("x"));
    // Negative means that no row is to be selected. A row past the end becomes the last one: 7 in
    // a list of five rows gives 4, and in an empty list the result is -1.
    if (mSelectRowAfterRebuild >= 0) {
        if (mSelectRowAfterRebuild >= mUniverseList->RowCount())
            mSelectRowAfterRebuild = mUniverseList->RowCount() - 1;
        mUniverseList->setSelectedRow(int(mSelectRowAfterRebuild));
        mUniverseList->MakeSureSelectionIsVisible();
    }
    // Comes last because the delete button depends on the selection just made.
    UpdateUIState();
}

void DMXUniversesEditorPanel::CopyFromFields(const QVariant &)
{
    // Every edit is in the section's tree already.
}

// Also runs when the selection changes, for the delete button. Without a tree the survey is an
// empty one, so the caption and warning are still set from something valid.
void DMXUniversesEditorPanel::UpdateUIState()
{
    ShowConfig *config = tree();
    mSurvey = config ? UniverseEntries::Take(*config) : UniverseEntries::Survey();
    mListCaption->setText(UniverseEntries::CaptionText(mSurvey));
    mListCaption->setAltText(QString());
    mDeleteButton->setEnabled(mUniverseList->selectedRow() >= 0);
    const bool over = mSurvey.over();
    if (over)
        mWarningLabel->setText(UniverseEntries::WarningText(mSurvey.allocated));
    if (over != mFootRaised) {
        // Set before the call, since LayOutFoot reads it. Only the list's height changes with it,
        // so the columns need no new layout.
        mFootRaised = over;
        LayOutFoot();
    }
    mWarningIcon->setVisible(over);
    mWarningLabel->setVisible(over);
    mUniverseList->InvalidateAllCells();
}

void DMXUniversesEditorPanel::AddNewUniverse(qint64 index, bool extraOutput)
{
    ShowConfig *config = tree();
    if (!config)
        return;
    qint64 at = -1;
    // Insert reports in at where the entry went, which may be used as the row to select. When the
    // project is full the method returns before the rebuild and the touched check.
    if (UniverseEntries::Insert(*config, index, extraOutput, &at) == UniverseEntries::AddResult::Full) {
        SystemHooks::Beep();
        SystemHooks::ShowWindowMessage(
            { SystemHooks::MessageIcon::Note,
              QStringLiteral("No more than 128 Universes can be added to a project."),
              QString(),
              {},
              -1 },
            window(), [](int) {});
        return;
    }
    // Carries the new row through the rebuild and is cleared straight after, so that a later
    // rebuild does not select the same row again.
    mSelectRowAfterRebuild = at;
    CopyToFields(QVariant(), false);
    mSelectRowAfterRebuild = -1;
    MarkTouched();
    UpdateUIState();
}

void DMXUniversesEditorPanel::DeleteSelectedUniverse()
{
    ShowConfig *config = tree();
    const int selected = mUniverseList->selectedRow();
    if (!config || selected < 0)
        return;
    // A refusal leaves before the rebuild, so the rows, the selection and the touched state stay
    // as they were.
    if (UniverseEntries::Delete(*config, selected) == UniverseEntries::DeleteResult::Refused) {
        SystemHooks::Beep();
        return;
    }
    CopyToFields(QVariant(), false);
    MarkTouched();
}

void DMXUniversesEditorPanel::SettingsMenuBuild(QMenu *menu)
{
    ShowConfig *config = tree();
    const qint64 count = config ? UniverseEntries::Count(*config) : -1;
    const int selected = mUniverseList->selectedRow();
    const bool enabled = selected >= 0 && count < UniverseEntries::kMaxEntries;
    const auto add = [&](const QString &text, int tag) {
        QAction *item = menu->addAction(text);
        item->setData(tag);
        item->setEnabled(enabled);
        return item;
    };
    add(QStringLiteral("Edit\u2026"), kEdit);
    menu->addSeparator();
    add(QStringLiteral("Insert Universe Above Selection"), kInsertAbove);
    add(QStringLiteral("Insert Universe Below Selection"), kInsertBelow);
    menu->addSeparator();
    QAction *output = add(QStringLiteral("Add Output to Universe"), kAddOutput);
    // Uses the number the survey gives the row, not its place in the list: a row numbered 3 reads
    // "Add Output to Universe 3". The bound keeps the lookup inside the survey.
    if (enabled && selected < mSurvey.count())
        output->setText(output->text() + QStringLiteral(" %1").arg(mSurvey.rows.at(selected).number));
}

// Serves both the button's menu and the context menu, through the tag stored in each action. With
// row 2 selected, inserting above asks for index 2, while inserting below or adding an output asks
// for index 3.
void DMXUniversesEditorPanel::SettingsMenuAction(int tag)
{
    const int selected = mUniverseList->selectedRow();
    switch (tag) {
    case kEdit:
        DoEditSelectedRow();
        break;
    case kInsertAbove:
        AddNewUniverse(selected, false);
        break;
    case kInsertBelow:
        AddNewUniverse(selected + 1, false);
        break;
    case kAddOutput:
        AddNewUniverse(selected + 1, true);
        break;
    default:
        break;
    }
}

// ---- The details popover

void DMXUniversesEditorPanel::DoEditSelectedRow()
{
    ShowConfig *config = tree();
    const int row = mUniverseList->selectedRow();
    if (!config || row < 0)
        return;
    if (mPopover) {
        // One details window at a time: the one open applies first.
        DetailsClosedHandler();
        CloseDetails();
    }
    // The details window keeps the callback, so it holds a guarded pointer: once the page is gone
    // it yields no tree instead of reaching a deleted object.
    const QPointer<DMXUniversesEditorPanel> self = this;
    auto *details = new DMXUniverseDetailsWindow([self] { return self ? self->tree() : nullptr; },
                                                 UniverseEntries::EntryPath(row));
    auto *popover = new Popover(this);
    popover->setContent(details);
    // The window's size inside the popover's one-pixel border.
    popover->setContentSize(
        QSize(DMXUniverseDetailsWindow::kWidth + 2, DMXUniverseDetailsWindow::kHeight + 2));
    details->Attach(popover);
    // The three signals form one path: Closing runs DetailsClosedHandler, which calls DoApply,
    // which in turn may raise Changed or ApplyFailed. All are connected before the popover is
    // shown.
    connect(details, &DMXUniverseDetailsWindow::Closing, this,
            &DMXUniversesEditorPanel::DetailsClosedHandler);
    connect(details, &DMXUniverseDetailsWindow::Changed, this,
            &DMXUniversesEditorPanel::UniverseChangedHandler);
    connect(details, &DMXUniverseDetailsWindow::ApplyFailed, this,
            &DMXUniversesEditorPanel::DetailsFailedHandler);
    // mDetails stands for a window still to be applied and mPopover for one still to be taken
    // down; they are cleared at different moments.
    mDetails = details;
    mPopover = popover;
    // Pointing at the middle of the row's bottom edge; below it, or above when the screen has no room.
    QWidget *viewport = mUniverseList->viewport();
    // The scroll position counts rows: row 7 with the list scrolled to 5 lies two row heights
    // below the viewport's top.
    const int top = (row - mUniverseList->scrollPosition()) * mUniverseList->defaultRowHeight();
    popover->ShowAt(
        viewport, Popover::Bottom,
        QRect(int(Truncated(double(viewport->width()) / 2)), top, 1, mUniverseList->defaultRowHeight()));
    details->setFocus();
}

// Applies the open window at most once, whether called by its Closing signal, by opening another
// entry or by leaving the page.
void DMXUniversesEditorPanel::DetailsClosedHandler()
{
    if (DMXUniverseDetailsWindow *details = mDetails.data()) {
        // Cleared before DoApply, so a second call, even one made while applying, finds nothing to
        // do.
        mDetails = nullptr;
        details->DoApply();
    }
}

void DMXUniversesEditorPanel::UniverseChangedHandler()
{
    if (!isEnabled())
        return;
    // The edit changes an entry and not the number of rows, so a new survey and a repaint are
    // enough; the rows are not rebuilt and the selection stays.
    UpdateUIState();
    MarkTouched();
}

void DMXUniversesEditorPanel::DetailsFailedHandler()
{
    SystemHooks::Beep();
    SystemHooks::ShowWindowMessage(
        { SystemHooks::MessageIcon::Caution,
          QStringLiteral("The universe's settings could not be changed."),
          QStringLiteral("Its entry in the show's configuration is not a group of settings, "
                         "so it was left as it was."),
          {},
          -1 },
        window(), [](int) {});
}

// Takes the popover down without applying. A caller that wants the edits kept must run
// DetailsClosedHandler first.
void DMXUniversesEditorPanel::CloseDetails()
{
    mDetails = nullptr;
    if (Popover *popover = mPopover.data()) {
        mPopover = nullptr;
        // Both pointers are already null and the signals are cut before close, so closing cannot
        // call back into the page. The destructor relies on this.
        if (QWidget *content = popover->content())
            content->disconnect(this);
        popover->disconnect(this);
        popover->close();
    }
}

// The order matters: applying the window can raise Changed, whose handler updates the touched
// state, and only then is that state tested to decide whether to store. Tested earlier, an edit
// made in the open popover would be missed.
void DMXUniversesEditorPanel::PanelWillBecomeInactive()
{
    DetailsClosedHandler();
    CloseDetails();
    if (MVConfigEditorPanel *panel = shell(); panel && panel->touched())
        panel->ApplyChanges();
}

// ---- Painting

bool DMXUniversesEditorPanel::UniverseList_PaintCellBackground(QPainter *g, int row)
{
    const int width = mUniverseList->viewport()->width();
    // A row the survey does not hold has no number to take a colour from, so nothing is filled.
    if (row < 0 || row >= mSurvey.count())
        return false;
    g->fillRect(0, 0, width, kRowHeight, UniverseRowPainter::RowBackground(mSurvey.rows.at(row).number));
    if (row == mUniverseList->RowCount() - 1) {
        // The list closes with a line under its last row.
        g->setPen(ColorExtensions::UIColor(1));
        g->drawLine(0, kRowHeight - 1, width - 1, kRowHeight - 1);
    }
    return false;
}

// Gathers one row's values from the survey and the tree and hands them to the row painter in a
// single call. Without a tree nothing is drawn.
bool DMXUniversesEditorPanel::UniverseList_PaintCellText(QPainter *g, int row)
{
    ShowConfig *config = tree();
    if (!config)
        return true;
    UniverseRowPainter::Source source;
    // A row past the survey's end gets a blank entry instead of an out-of-range read.
    source.entry = row < mSurvey.count() ? mSurvey.rows.at(row) : UniverseEntries::Row();
    source.yellow = mSurvey.beyondAllocation(row);
    // Only a yellow number takes its colour from what it stands on: other
    // rows are not laid out again when the selection moves.
    if (source.yellow && mUniverseList->RowSelected(row)) {
        QColor text;
        mUniverseList->GetRowColors(true, text, source.ground);
    }
    const QString path = UniverseEntries::EntryPath(row);
    // A row that is an extra output shows no name and no input, so those parts of the source keep
    // their defaults.
    if (!source.entry.extra()) {
        source.name = config->GetStringValue(path + QLatin1String("name"), QString());
        source.rxHue
            = UniverseEntries::HueForProtocol(config->GetIntValue(path + QLatin1String("rx_protocol"), -1));
        source.input = UniverseEntries::InputSummary(*config, row);
    }
    // Read for extra rows too, since the output side is what they are there to show; a missing
    // protocol is passed on as -1.
    source.txHue
        = UniverseEntries::HueForProtocol(config->GetIntValue(path + QLatin1String("tx_protocol"), -1));
    source.output = UniverseEntries::OutputSummary(*config, row);
    // The columns are those LayoutColumns left, which keeps the text in line with the headings.
    mRowPainter.Paint(*g, row,
                      UniverseRowPainter::Look::Current(mUniverseList->font(), mColumns, g->pen().color()),
                      source);
    return true;
}
