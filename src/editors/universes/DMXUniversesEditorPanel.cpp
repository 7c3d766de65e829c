#include "editors/universes/DMXUniversesEditorPanel.h"

#include "common/SystemHooks.h"
#include "common/colors/ColorExtensions.h"
#include "common/text/StringExtensions.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/display/HeadingLabel.h"
#include "controls/display/ListControlFillerBar.h"
#include "controls/drawing/GraphicsExtensions.h"
#include "controls/drawing/MorvantisUIHelpers.h"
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

constexpr int kRowHeight = 48;
constexpr int kFootShift = 40;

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
    connect(mUniverseList, &SuperListBox::Opening, this, [this] {
        LayoutColumns();
        UpdateUIState();
    });
    connect(mUniverseList, &SuperListBox::UserChanged, this, &DMXUniversesEditorPanel::UpdateUIState);
    connect(mUniverseList, &SuperListBox::DoublePressed, this, &DMXUniversesEditorPanel::DoEditSelectedRow);
    connect(mUniverseList, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu(this);
        SettingsMenuBuild(&menu);
        if (QAction *chosen = menu.exec(mUniverseList->viewport()->mapToGlobal(at)))
            SettingsMenuAction(chosen->data().toInt());
    });

    mSettingsButton->BuildMenu = [this] {
        auto *menu = new QMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        SettingsMenuBuild(menu);
        return menu;
    };
    connect(mSettingsButton, &SuperSpriteButton::MenuAction, this,
            [this](QAction *item) { SettingsMenuAction(item ? item->data().toInt() : 0); });
    connect(mDeleteButton, &SuperSpriteButton::Action, this,
            &DMXUniversesEditorPanel::DeleteSelectedUniverse);
    connect(mNewButton, &SuperSpriteButton::Action, this, [this] { AddNewUniverse(999, false); });

    mListCaption->setObjectName(QStringLiteral("ListCaption"));
    mWarningLabel->setObjectName(QStringLiteral("WarningLabelYellow"));
    mWarningIcon->setObjectName(QStringLiteral("WarningIconYellow"));
    Pictures::SetPixmap(mWarningIcon, QStringLiteral("Bullet_Warning"));
    // The interface orange, the same in both appearances.
    QPalette warning = mWarningLabel->palette();
    warning.setColor(QPalette::WindowText, ColorExtensions::UIColor(39));
    mWarningLabel->setPalette(warning);
    mWarningLabel->setVisible(false);
    mWarningIcon->setVisible(false);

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
    LayOutFoot();
}

DMXUniversesEditorPanel::~DMXUniversesEditorPanel()
{
    // Leaving the page has applied an open popover already; it goes with the page.
    CloseDetails();
}

DMXUniverseDetailsWindow *DMXUniversesEditorPanel::detailsWindow() const
{
    return mDetails.data();
}

Popover *DMXUniversesEditorPanel::detailsPopover() const
{
    return mPopover.data();
}

MVConfigEditorPanel *DMXUniversesEditorPanel::shell() const
{
    return qobject_cast<MVConfigEditorPanel *>(parentPanel.data());
}

ShowConfig *DMXUniversesEditorPanel::tree() const
{
    MVConfigEditorPanel *panel = shell();
    return panel ? panel->config() : nullptr;
}

void DMXUniversesEditorPanel::MarkTouched()
{
    if (MVConfigEditorPanel *panel = shell())
        panel->setTouched(true);
}

// ---- Layout

void DMXUniversesEditorPanel::resizeEvent(QResizeEvent *event)
{
    MVEditorPanel::resizeEvent(event);
    LayOutFoot();
    LayoutColumns();
}

void DMXUniversesEditorPanel::LayOutFoot()
{
    // The foot row stands at the bottom edge, or 40 higher while the warning shows under it.
    const int shift = mFootRaised ? kFootShift : 0;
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
    const qint64 w = mUniverseList->width() - 36;
    Columns &c = mColumns;
    c.univWidth = Truncated(double(w) * 0.1);
    c.chanWidth = Truncated(double(w) * 0.24);
    c.rxWidth = Truncated(double(w) * 0.33);
    c.univX = Truncated(double(c.univWidth) / 2);
    c.chanX = Truncated(double(c.univWidth + 4) + double(c.chanWidth) / 2);
    c.rxX = c.univWidth + 4 + c.chanWidth + 4;
    c.txWidth = w - c.rxX - c.rxWidth + 4;
    c.txX = c.rxX + c.rxWidth + 4;
    const double base = mUniverseList->x() + 4;
    const auto place = [](HeadingLabel *label, double centre) {
        label->move(int(Truncated(centre - double(label->width()) / 2)), label->y());
    };
    place(mUnivLabel, base + double(c.univX));
    place(mChanLabel, base + double(c.chanX));
    place(mRxLabel, base + double(c.rxX) + double(c.rxWidth) / 2);
    place(mTxLabel, base + double(c.txX) + double(c.txWidth) / 2);
    mUniverseList->InvalidateAllCells();
}

// ---- The list

void DMXUniversesEditorPanel::CopyToFields(const QVariant &, bool)
{
    ShowConfig *config = tree();
    const qint64 count
        = config ? qMin(UniverseEntries::Count(*config), LibConfig::Config::kMaxListElements) : 0;
    mUniverseList->DeleteAllRows();
    for (qint64 i = 0; i < count; ++i)
        mUniverseList->AddRow(QStringLiteral("x"));
    if (mSelectRowAfterRebuild >= 0) {
        if (mSelectRowAfterRebuild >= mUniverseList->RowCount())
            mSelectRowAfterRebuild = mUniverseList->RowCount() - 1;
        mUniverseList->setSelectedRow(int(mSelectRowAfterRebuild));
        mUniverseList->MakeSureSelectionIsVisible();
    }
    UpdateUIState();
}

void DMXUniversesEditorPanel::CopyFromFields(const QVariant &)
{
    // Every edit is in the section's tree already.
}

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
    if (enabled && selected < mSurvey.count())
        output->setText(output->text() + QStringLiteral(" %1").arg(mSurvey.rows.at(selected).number));
}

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
    const QPointer<DMXUniversesEditorPanel> self = this;
    auto *details = new DMXUniverseDetailsWindow([self] { return self ? self->tree() : nullptr; },
                                                 UniverseEntries::EntryPath(row));
    auto *popover = new Popover(this);
    popover->setContent(details);
    // The window's size inside the popover's one-pixel border.
    popover->setContentSize(
        QSize(DMXUniverseDetailsWindow::kWidth + 2, DMXUniverseDetailsWindow::kHeight + 2));
    details->Attach(popover);
    connect(details, &DMXUniverseDetailsWindow::Closing, this,
            &DMXUniversesEditorPanel::DetailsClosedHandler);
    connect(details, &DMXUniverseDetailsWindow::Changed, this,
            &DMXUniversesEditorPanel::UniverseChangedHandler);
    connect(details, &DMXUniverseDetailsWindow::ApplyFailed, this,
            &DMXUniversesEditorPanel::DetailsFailedHandler);
    mDetails = details;
    mPopover = popover;
    // Pointing at the middle of the row's bottom edge; below it, or above when the screen has no room.
    QWidget *viewport = mUniverseList->viewport();
    const int top = (row - mUniverseList->scrollPosition()) * mUniverseList->defaultRowHeight();
    popover->ShowAt(
        viewport, Popover::Bottom,
        QRect(int(Truncated(double(viewport->width()) / 2)), top, 1, mUniverseList->defaultRowHeight()));
    details->setFocus();
}

void DMXUniversesEditorPanel::DetailsClosedHandler()
{
    if (DMXUniverseDetailsWindow *details = mDetails.data()) {
        mDetails = nullptr;
        details->DoApply();
    }
}

void DMXUniversesEditorPanel::UniverseChangedHandler()
{
    if (!isEnabled())
        return;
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

void DMXUniversesEditorPanel::CloseDetails()
{
    mDetails = nullptr;
    if (Popover *popover = mPopover.data()) {
        mPopover = nullptr;
        if (QWidget *content = popover->content())
            content->disconnect(this);
        popover->disconnect(this);
        popover->close();
    }
}

void DMXUniversesEditorPanel::PanelWillBecomeInactive()
{
    DetailsClosedHandler();
    CloseDetails();
    if (MVConfigEditorPanel *panel = shell(); panel && panel->touched())
        panel->ApplyChanges();
}

// ---- Painting

namespace {

// Odd universes on the control background, even ones on the alternating colour.
QColor RowBackground(qint64 number)
{
    return ColorExtensions::UIColor(number % 2 == 1 ? 2 : 1);
}

} // namespace

bool DMXUniversesEditorPanel::UniverseList_PaintCellBackground(QPainter *g, int row)
{
    const int width = mUniverseList->viewport()->width();
    if (row < 0 || row >= mSurvey.count())
        return false;
    g->fillRect(0, 0, width, kRowHeight, RowBackground(mSurvey.rows.at(row).number));
    if (row == mUniverseList->RowCount() - 1) {
        // The list closes with a line under its last row.
        g->setPen(ColorExtensions::UIColor(1));
        g->drawLine(0, kRowHeight - 1, width - 1, kRowHeight - 1);
    }
    return false;
}

void DMXUniversesEditorPanel::PaintSummary(QPainter *g, const UniverseEntries::PanelText &summary, qint64 x,
                                           qint64 width, int y0, int middle)
{
    const QColor label = ColorExtensions::UIColor(22);
    g->setPen(label);
    if (summary.off) {
        QFont plain = g->font();
        plain.setBold(false);
        g->setFont(plain);
        GraphicsExtensions::DrawFullyCenteredString(*g, QStringLiteral("Off"),
                                                    int(x + Truncated(double(width) / 2)), middle);
        return;
    }
    GraphicsExtensions::PrintOrigin(*g, int(x + 6), y0, int(width - 10));
    for (qsizetype i = 0; i < summary.runs.size(); ++i) {
        const SummaryRun &run = summary.runs.at(i);
        g->setPen(i == summary.alertRun ? ColorExtensions::UIColor(40) : label);
        if (run.bold)
            GraphicsExtensions::PrintBold(*g, run.text);
        else
            GraphicsExtensions::Print(*g, run.text);
    }
    g->setPen(label);
}

bool DMXUniversesEditorPanel::UniverseList_PaintCellText(QPainter *g, int row)
{
    ShowConfig *config = tree();
    if (!config)
        return true;
    const int h = kRowHeight;
    const int top = h / 2 - 12;
    const int middle = h / 2;
    const int bottom = h / 2 + 12;
    const UniverseEntries::Row entry = row < mSurvey.count() ? mSurvey.rows.at(row) : UniverseEntries::Row();
    const bool yellow = mSurvey.beyondAllocation(row);
    const Columns &c = mColumns;
    QFont font = mUniverseList->font();
    font.setBold(false);
    font.setItalic(false);
    const QColor cellColor = g->pen().color();
    if (!entry.extra()) {
        QFont big = PanelLabels::Sized(font, 18);
        big.setBold(true);
        g->setFont(big);
        // Large bold text: 3:1 is legible.
        g->setPen(yellow ? ColorExtensions::LegibleOn(ColorExtensions::UIColor(41), RowBackground(entry.number), 3.0)
                         : cellColor);
        GraphicsExtensions::DrawFullyCenteredString(*g, QString::number(entry.number), int(c.univX), middle);
    }
    const QFont small = PanelLabels::Sized(font, 10);
    g->setFont(small);
    if (!entry.extra()) {
        MorvantisUIHelpers::DrawPanelBackground(*g, int(c.chanX - Truncated(double(c.chanWidth) / 2)), 4,
                                                int(c.chanWidth), h - 8, false, -1);
        g->setPen(ColorExtensions::UIColor(22));
        QFont bold = small;
        bold.setBold(true);
        g->setFont(bold);
        const QFontMetricsF boldMetrics(bold);
        const QString name = StringExtensions::Truncate(
            config->GetStringValue(UniverseEntries::EntryPath(row) + QLatin1String("name"), QString()),
            [&boldMetrics](const QString &text) { return boldMetrics.horizontalAdvance(text); }, c.chanWidth);
        GraphicsExtensions::DrawFullyCenteredString(*g, name, int(c.chanX), top);
        g->setFont(small);
        GraphicsExtensions::DrawFullyCenteredString(
            *g,
            QStringLiteral("%1 channel%2")
                .arg(entry.channels)
                .arg(entry.channels == 1 ? QString() : QStringLiteral("s")),
            int(c.chanX), middle);
        QString range = QStringLiteral("(%1").arg(entry.offset + 1);
        if (entry.channels > 1)
            range += QStringLiteral("-%1").arg(entry.end());
        range += QLatin1Char(')');
        QFont italic = small;
        italic.setItalic(true);
        g->setFont(italic);
        // Yellow and grey as they are barely show on the light panel: each as
        // dark (or light) as small text needs there.
        g->setPen(ColorExtensions::LegibleOn(ColorExtensions::UIColor(yellow ? 41 : 37),
                                             MorvantisUIHelpers::PanelBackgroundFill()));
        GraphicsExtensions::DrawFullyCenteredString(*g, range, int(c.chanX), bottom);
        g->setFont(small);
    }
    const QFontMetrics metrics(small);
    const int y0 = int(Truncated(metrics.ascent() - double(metrics.height()) / 2)) + top;
    if (entry.extra()) {
        QFont big = PanelLabels::Sized(font, 18);
        big.setBold(true);
        g->setFont(big);
        g->setPen(cellColor);
        GraphicsExtensions::DrawFullyCenteredString(*g, QStringLiteral("+"), int(c.txX - 16), middle);
        g->setFont(small);
    } else {
        const qint64 protocol
            = config->GetIntValue(UniverseEntries::EntryPath(row) + QLatin1String("rx_protocol"), -1);
        MorvantisUIHelpers::DrawPanelBackground(*g, int(c.rxX), 4, int(c.rxWidth), h - 8, false,
                                                UniverseEntries::HueForProtocol(protocol));
        PaintSummary(g, UniverseEntries::InputSummary(*config, row), c.rxX, c.rxWidth, y0, middle);
    }
    const qint64 protocol
        = config->GetIntValue(UniverseEntries::EntryPath(row) + QLatin1String("tx_protocol"), -1);
    MorvantisUIHelpers::DrawPanelBackground(*g, int(c.txX), 4, int(c.txWidth), h - 8, false,
                                            UniverseEntries::HueForProtocol(protocol));
    PaintSummary(g, UniverseEntries::OutputSummary(*config, row), c.txX, c.txWidth, y0, middle);
    g->setFont(small);
    return true;
}
