// The navigation list: its sections and rows for a station, the lazy loading
// of the station menu, the page menu and the list, the rows' texts, icons and
// selection, and the page controls.
#include "editors/stations/StationsEditorPanel.h"

#include "common/SystemHooks.h"
#include "common/colors/ColorExtensions.h"
#include "common/text/StringExtensions.h"
#include "controls/actions/ActionRegistry.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/containers/ScrollContainer.h"
#include "controls/display/ListControlFillerBar.h"
#include "controls/drawing/Pictures.h"
#include "controls/web/WebLibPage.h"
#include "device/controller/Morvantis.h"
#include "editor/EditorHost.h"
#include "editor/filequeue/FileQueue.h"
#include "editor/lists/MVPageMenu.h"
#include "editor/lists/MVResourceListBox.h"
#include "editor/lists/MVStationMenu.h"
#include "editor/lists/ResourceBundle.h"
#include "editors/RecordNumberRange.h"
#include "editors/definitions/OutputPropertiesPanel.h"
#include "editors/definitions/PortPropertiesPanel.h"
#include "editors/definitions/TriggerPropertiesPanel.h"
#include "editors/stations/LayoutEditorPanel.h"
#include "editors/stations/PagePropertiesPanel.h"
#include "editors/stations/StationPropertiesPanel.h"
#include "show/records/OutputResource.h"
#include "show/records/PageResource.h"
#include "show/records/PortResource.h"
#include "show/records/StationResource.h"
#include "show/records/TriggerResource.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>

namespace {

// A leading "-" marks a heading in the text the list gives back. AddSection and the title rows
// take the title without it, hence the mid(1) where a section is made, while lookups by text
// include it.
const QString kStationHeader = QStringLiteral("-Station");
// Compared whole, this finds a spacer row, which is where a section ends. Used as a prefix, it
// matches spacers and headings alike.
const QString kSeparator = QStringLiteral("-");
// The fixed rows are found, selected and given their icon by these texts alone, so adding and
// looking up must use the same constant.
const QString kStationSettings = QStringLiteral("Station Settings");
const QString kPageSettings = QStringLiteral("Page Settings");
const QString kLayout = QStringLiteral("Layout");
const QString kButtonHeader = QStringLiteral("-Button Definitions");
const QString kContactHeader = QStringLiteral("-Contact Definitions");
const QString kOutputHeader = QStringLiteral("-Output Definitions");
const QString kPortHeader = QStringLiteral("-Port Definitions");

// Buttons and contacts share the TriggerResource class and differ only in resType, so the cast
// alone does not tell them apart. A null record gives false.
bool IsButton(const ResourcePtr &res)
{
    const auto *trigger = dynamic_cast<const TriggerResource *>(res.get());
    return trigger && trigger->resType == TriggerPropertiesPanel::Button;
}

// True for the records listed in numbered sections: buttons, contacts, outputs and ports. Station
// and page records, and null, give false.
bool IsDefinition(const ResourcePtr &res)
{
    return dynamic_cast<const TriggerResource *>(res.get()) || dynamic_cast<const OutputResource *>(res.get())
        || dynamic_cast<const PortResource *>(res.get());
}

QString DefinitionName(const Resource *res)
{
    if (const auto *trigger = dynamic_cast<const TriggerResource *>(res))
        return trigger->name;
    if (const auto *output = dynamic_cast<const OutputResource *>(res))
        return output->name;
    if (const auto *port = dynamic_cast<const PortResource *>(res))
        return port->name;
    return {};
}

} // namespace

// Builds the stored form of a row's text, which ShownText takes apart again when the row is
// painted. Record 7 with newResID -1 and the name Go becomes "0007/-1: Go". Either side must
// change together with the other.
QString StationsEditorPanel::CellText(const ResourcePtr &res)
{
    if (!res || !IsDefinition(res))
        return {};
    QString tail;
    // Validity comes first: a record that is not valid reads as loading, whatever IsEmpty would
    // say of it.
    if (!res->valid)
        tail = QStringLiteral("#LOADING");
    else if (res->IsEmpty())
        tail = QStringLiteral("#EMPTY");
    else
        tail = DefinitionName(res.get());
    // The tail is appended after both arg calls, so a "%1" inside a record's name stays as typed
    // instead of being taken for a placeholder.
    return QStringLiteral("%1/%2: ").arg(res->resID, 4, 10, QLatin1Char('0')).arg(res->newResID) + tail;
}

// Matches by prefix, so "-Button Definitions (Page 3)" is found as well as the plain heading.
// Callers take a negative row to mean that the section is absent.
int StationsEditorPanel::SectionHeaderRow(const QString &kind) const
{
    return mNavigationList->FindRowByNameStartsWith(
        QStringLiteral("-") + kind + QStringLiteral(" Definitions"), 0);
}

// ---- Showing a station

void StationsEditorPanel::ShowStation(qint64 number)
{
    // The station menu must already stand on this number: the list built below takes the station's
    // ID and folder from the menu, not from the argument.
    const auto station = std::dynamic_pointer_cast<StationResource>(mStationMenu->GetResourceByID(number));
    // A number no station carries changes nothing.
    if (!station)
        return;
    mPageMenu->path = StationFolder::StationPath(number);
    mPageMenu->RemoveAllRows();
    // Were this left set from the previous station, BuildNavigationList would not start a check
    // for the new rows. A load still on its way is counted separately in mChainLoads, and
    // CheckForDirtyRows waits for that.
    mCheckingRows = false;
    mLastRowData = nullptr;
    // Built from nothing, because contact, output and port rows are matched by number alone and
    // the previous station's records would otherwise be kept.
    BuildNavigationList(station, true);
    DisplayPagesUI(station->hasPages());
    if (station->hasPages() && mNewResource < 0)
        mPageMenu->RefreshListing(-1);
    const int settings = mNavigationList->FindRowByName(kStationSettings, 0);
    if (settings >= 0)
        mNavigationList->setSelectedRow(settings);
    CopyToFields(QVariant::fromValue(ResourcePtr(station)), false);
    // Taken after the settings row is selected, so the next apply is aimed at the row now shown
    // and not at one just deleted.
    mLastRowData = currentRowData();
    // ChooseInMenu compares against this row data to find its way back to the edited station when
    // another one is chosen.
    mShownStation = mStationMenu->SelectedRowData();
    mShownPage = nullptr;
    mStationDeleteButton->setEnabled(number != 0);
    // The layout editor hears of the station whether or not it is shown.
    if (mLayoutEditorInitialized) {
        // A station without pages is page -1: its reload reads "Load Page n.-1".
        mLayoutEditor->ShowPage(number, station->hasPages() ? 1 : -1);
        // The page is passed outright: the page menu has just been emptied, so asking for the
        // current page could find none and send 0.
        SendEditLayout(station->hasPages() ? 1 : -1);
    }
}

void StationsEditorPanel::ChooseStation(qint64 number)
{
    // Shown another station, the edit would stay in its row unseen, and the
    // close, which applies what the page shows, dropped it unasked.
    ChooseInMenu(mStationMenu, mShownStation, number, &StationsEditorPanel::ShowStation);
}

void StationsEditorPanel::ChoosePage(qint64 number)
{
    // As the station menu: another page shown dropped the edit unseen, a
    // refused one too (the menu moved on, the close applied the page shown).
    MVResourceListRowDataRef shown = mShownPage;
    // While page settings are open, the panel's own record says which page is being edited.
    // mShownPage can be null then, since ShowStation resets it and only a page change fills it
    // here.
    if (mPagePanel && mPagePanel->page()) {
        const int row = mPageMenu->RowWithResource(mPagePanel->page());
        shown = row >= 0 ? mPageMenu->rowData(row) : nullptr;
    }
    ChooseInMenu(mPageMenu, shown, number, &StationsEditorPanel::ChangeNavigationToPage);
}

// Shows the chosen record at once when there is no edit to lose. Otherwise the menu goes back to
// the edited record and the edit is applied first. With 3 edited and 5 chosen, the menu returns to
// 3, and only a positive answer moves it to 5; a refusal leaves 3 in place.
void StationsEditorPanel::ChooseInMenu(MVResourceMenu *menu, const MVResourceListRowDataRef &shown,
                                       qint64 number, void (StationsEditorPanel::*show)(qint64))
{
    // The row is compared by identity as well as by number: a row that has since been replaced
    // under the same number is no longer the edited one. Choosing the record already shown also
    // goes straight through.
    const int shownRow = shown ? menu->RowWithID(shown->resID) : -1;
    if (!touched() || shownRow < 0 || menu->rowData(shownRow) != shown || shown->resID == number) {
        (this->*show)(number);
        return;
    }
    // The edited row stays chosen while its edit is applied.
    menu->setItemIndex(shown->resID);
    // The answer may come after the panel or the menu is gone, so both are held weakly and tested
    // before use.
    const QPointer<StationsEditorPanel> self(this);
    const QPointer<MVResourceMenu> chooser(menu);
    ApplyThenShow([self, chooser, number, show] {
        if (!self || !chooser || chooser->RowWithID(number) < 0)
            return;
        // The menu moves before the show method runs, because that method builds the list from the
        // menu's current record.
        chooser->setItemIndex(number);
        (self.data()->*show)(number);
    });
}

void StationsEditorPanel::ApplyThenShow(std::function<void()> show)
{
    // An answer still waiting from an earlier choice is given now, before its callback is
    // overwritten below.
    AnswerClose(true);
    // Choosing another record borrows the close's own answer: the same apply runs, but a positive
    // answer shows the record instead of closing.
    mCloseAnswer = [show = std::move(show)](bool go) {
        if (go)
            show();
    };
    ApplyBeforeClose();
    // Nothing to store: the record chosen is shown at once.
    AnswerClose(true);
}

void StationsEditorPanel::ShowStationOrAnother(qint64 number)
{
    // Falls back to station 0 if there is one, then to the first in the menu. A negative number
    // after that means the menu is empty.
    if (mStationMenu->RowWithID(number) < 0)
        number = mStationMenu->RowWithID(0) >= 0 ? 0 : mStationMenu->FirstID();
    // Set even for a negative number, and before ShowStation, which relies on the menu's
    // selection.
    mStationMenu->setItemIndex(number);
    if (number >= 0) {
        ShowStation(number);
        return;
    }
    // No station left to show, none to delete.
    mStationDeleteButton->setEnabled(false);
    // The same resets as in ShowStation, but followed by emptying the fields and the list, so
    // nothing of the last station stays editable.
    mPageMenu->RemoveAllRows();
    mCheckingRows = false;
    mLastRowData = nullptr;
    ClearFields();
    mNavigationList->DeleteAllRows();
    DisplayPagesUI(false);
}

// Brings the list in line with the station's counts and the page chosen. With clear the list
// starts empty; without it, rows that still fit keep their loaded records and only the differences
// are inserted or removed, so it can be called again after any change.
void StationsEditorPanel::BuildNavigationList(const std::shared_ptr<StationResource> &station, bool clear)
{
    if (!station)
        return;
    MVResourceListBox *list = mNavigationList;
    if (clear)
        list->DeleteAllRows();
    // Index of the last fixed row. Row 0 is the station heading and row 1 its settings, so a
    // station with both page settings and layout ends at 3, and one with layout but no pages at 2.
    int last = 1;
    Morvantis *device = morvantis();
    // Stations numbered 1 and up have a layout row. Station 0 gets one only while a real device is
    // attached and its active editor window is the one holding this panel.
    const bool layoutAllowed = currentStationID() >= 1
        || (device && device->isRealDevice && EditorHostOf(device->activeEditorWindow) == editorWindow());
    if (list->FindRowByName(kStationHeader, 0) < 0) {
        list->AddSection(kStationHeader.mid(1));
        list->AddRow(kStationSettings);
        if (station->hasPages()) {
            list->AddRow(kPageSettings);
            last = 2;
        }
        if (mNewResource < 0 && layoutAllowed) {
            list->AddRow(kLayout);
            ++last;
        }
    } else {
        // The heading exists, so the fixed rows are adjusted in place. Page Settings belongs at
        // row 2, directly under Station Settings, and comes or goes as the station gains or loses
        // its pages.
        const int pageRow = list->FindRowByName(kPageSettings, 0);
        if (station->hasPages()) {
            if (pageRow < 0)
                list->InsertRow(2, { kPageSettings });
            last = 2;
        } else if (pageRow >= 0) {
            list->RemoveRow(pageRow);
        }
        if (layoutAllowed) {
            // At this point last is still the row above the layout row, hence the insertion at
            // last + 1 before it is counted.
            if (list->FindRowByName(kLayout, 0) < 0)
                list->InsertRow(last + 1, { kLayout });
            ++last;
        }
    }
    // While a record is being created, the list holds only the fixed rows: no definition sections
    // are added and no loads are started.
    if (mNewResource >= 0) {
        EnableResourceButtons();
        return;
    }

    // The last row of what has been built so far; a new section goes below it. With anchor 3, the
    // spacer lands on 4, the title on 5 and eight buttons on 6 to 13, and anchor becomes 13 for
    // the next section.
    int anchor = last;
    const QString category = QString::number(station->resID);
    const QString stationFolder = mStationMenu->path + category + QLatin1Char('/');
    // With a page chosen, the buttons belong to that page: their heading names it and their
    // records live in its folder. Contacts, outputs and ports stay in the station's folder on
    // every page.
    const bool pageHeader = station->hasPages() && currentPageID() >= 1;
    const QString buttonFolder = pageHeader ? pagePath() : stationPath();

    // Buttons
    const qint64 buttons = station->buttons();
    int header = SectionHeaderRow(QStringLiteral("Button"));
    // A positive count gives rows 1 to count. A count of -1 means the number is not fixed, and the
    // rows come from a directory listing. Any other value removes the section.
    if (buttons > 0 || buttons == -1) {
        const QString text
            = pageHeader ? kButtonHeader + QStringLiteral(" (Page %1)").arg(currentPageID()) : kButtonHeader;
        header = EnsureHeader(QStringLiteral("Button"), text, anchor);
        if (buttons > 0) {
            // The folder is checked too, because each page numbers its buttons from 1: by number
            // alone, button 5 of the previous page would pass for button 5 of this one.
            FillSection(
                header, buttons,
                [](qint64 number) {
                    auto button = std::make_shared<TriggerResource>(-1);
                    button->resID = number;
                    button->resType = TriggerPropertiesPanel::Button;
                    return ResourcePtr(button);
                },
                buttonFolder, true);
            // FillSection inserts above rows that do not fit, which pushes them below the last
            // number. This removes them, along with rows beyond a count that has shrunk.
            TrimAfter(int(header + buttons));
            anchor = int(header + buttons);
        } else {
            // Only starts the listing. The section holds the buttons known so far, so its end has
            // to be found by walking the rows and not from a count.
            EnumerateButtonResources();
            // Below the listed buttons, so a new section does not split them.
            anchor = header;
            while (anchor + 1 < list->RowCount() && IsButton(list->rowData(anchor + 1)->res))
                ++anchor;
        }
    } else if (header >= 0) {
        RemoveSection(header);
    }

    struct Kind
    {
        // Must be the word the heading starts with, because SectionHeaderRow builds its search
        // text from it.
        QString word;
        QString headerText;
        qint64 count;
        std::function<ResourcePtr(qint64)> make;
    };
    // The order here is the order of the sections in the list, since each one is placed below the
    // anchor left by the one before.
    const QList<Kind> kinds {
        { QStringLiteral("Contact"), kContactHeader, station->contacts(),
          [](qint64 number) {
              auto contact = std::make_shared<TriggerResource>(-1);
              contact->resID = number;
              contact->resType = TriggerPropertiesPanel::Contact;
              return ResourcePtr(contact);
          } },
        { QStringLiteral("Output"), kOutputHeader, station->outputs(),
          [](qint64 number) {
              auto output = std::make_shared<OutputResource>(-1);
              output->resID = number;
              return ResourcePtr(output);
          } },
        { QStringLiteral("Port"), kPortHeader, station->ports(),
          [](qint64 number) {
              auto port = std::make_shared<PortResource>(-1);
              port->resID = number;
              return ResourcePtr(port);
          } },
    };
    for (const Kind &kind : kinds) {
        const int found = SectionHeaderRow(kind.word);
        if (kind.count > 0) {
            const int at = EnsureHeader(kind.word, kind.headerText, anchor);
            FillSection(at, kind.count, kind.make, stationFolder, false);
            TrimAfter(int(at + kind.count));
            anchor = int(at + kind.count);
        } else if (found >= 0) {
            RemoveSection(found);
        }
    }
    // A check already running reaches the rows inserted here by itself, as they are marked dirty;
    // otherwise one is started.
    if (!mCheckingRows)
        CheckForDirtyRows();
    EnableResourceButtons();
}

// Returns the row of the section's title and creates spacer and title if the section is missing.
// The anchor counts only in that case: an existing section stays where it is.
int StationsEditorPanel::EnsureHeader(const QString &kind, const QString &text, int anchor)
{
    const int header = SectionHeaderRow(kind);
    // The title is rewritten even when found, since the button heading names the page: "(Page 1)"
    // must become "(Page 2)" after a page change.
    if (header >= 0) {
        // A section row holds its title; its text reads "-" + title.
        mNavigationList->setCellText(header, 0, text.mid(1));
        return header;
    }
    // Spacer and title are built as model rows because they need a row kind besides their text.
    SuperListModel::Row separator;
    separator.kind = ListRoles::RowKind::Spacer;
    separator.cells = QStringList { QString() };
    mNavigationList->listModel()->InsertRow(anchor + 1, separator);
    SuperListModel::Row title;
    title.kind = ListRoles::RowKind::Section;
    title.cells = QStringList { text.mid(1) };
    mNavigationList->listModel()->InsertRow(anchor + 2, title);
    return anchor + 2;
}

// Makes the rows below the header carry the numbers 1 to count in order. Rows that already fit are
// left alone with their records and edits: when a count grows from 3 to 5, only 4 and 5 are
// inserted. What no longer fits is pushed down, and the caller must trim it.
void StationsEditorPanel::FillSection(int header, qint64 count,
                                      const std::function<ResourcePtr(qint64)> &make, const QString &folder,
                                      bool checkFolder)
{
    MVResourceListBox *list = mNavigationList;
    const QString category = QString::number(currentStationID());
    for (qint64 number = 1; number <= count; ++number) {
        const int row = int(header + number);
        // At the end of the list or at the next section's spacer there is no row to compare, and
        // the new one is inserted there, which keeps it inside this section.
        if (row < list->RowCount() && list->CellText(row, 0) != kSeparator) {
            const MVResourceListRowDataRef data = list->rowData(row);
            if (data && data->res && data->resID == number
                && (!checkFolder || data->res->directory == folder))
                continue;
        }
        ResourcePtr res = make(number);
        // Set before the clone below, so the blank copy names the same folder as the record.
        res->directory = folder;
        list->InsertRow(row, { CellText(res) });
        const MVResourceListRowDataRef data = list->rowData(row);
        data->res = res;
        // Nothing has been read yet, so there is no saved copy. The blank beside it keeps the
        // record as it was made, before any load changes it.
        data->resCopy = nullptr;
        data->blank = res->Clone();
        data->category = category;
        data->resID = number;
        // This is what makes the loading lazy: the row appears at once, and CheckForDirtyRows asks
        // for its file when the chain reaches it.
        data->dirty = true;
        data->loading = false;
        data->loadFailed = false;
    }
}

// Removes the rows below this one up to the next spacer or the end of the list, so the following
// sections are not touched.
void StationsEditorPanel::TrimAfter(int row)
{
    while (row + 1 < mNavigationList->RowCount() && mNavigationList->CellText(row + 1, 0) != kSeparator)
        mNavigationList->RemoveRow(row + 1);
}

// Takes the title, its rows and one spacer. When the next section's spacer moves up against this
// section's own, one of the two goes, which leaves a single spacer between neighbours.
void StationsEditorPanel::RemoveSection(int header)
{
    // Rows move up as they are removed, so the index stays put: a title at 5 with three rows is
    // four removals at 5.
    while (header < mNavigationList->RowCount() && mNavigationList->CellText(header, 0) != kSeparator)
        mNavigationList->RemoveRow(header);
    // The separator that opened the section goes with it, unless another section follows it.
    if (header > 0 && mNavigationList->CellText(header - 1, 0) == kSeparator
        && (header >= mNavigationList->RowCount() || mNavigationList->CellText(header, 0) == kSeparator))
        mNavigationList->RemoveRow(header - 1);
}

void StationsEditorPanel::ChangeNavigationToPage(qint64 page)
{
    const auto record = std::dynamic_pointer_cast<PageResource>(mPageMenu->GetResourceByID(page));
    if (!record)
        return;
    // Selection and kind of row are read before the rebuild, which replaces the button rows.
    // Section and item survive that, while a plain row number may point elsewhere afterwards.
    int section = -1;
    int item = -1;
    mNavigationList->GetSectionedSelection(section, item);
    const QString selectedText = mNavigationList->selectedRow() >= 0
        ? mNavigationList->CellText(mNavigationList->selectedRow(), 0)
        : QString();
    const bool wasButton = mTriggerPanel && mNavigationList->selectedRow() >= 0
        && IsButton(mNavigationList->rowData(mNavigationList->selectedRow())->res);
    // The menu has to stand on the page before the rebuild, which reads the page number and the
    // button folder from it.
    if (mPageMenu->itemIndex() != page)
        mPageMenu->setItemIndex(page);
    // Not cleared: the button rows change because their folder differs, while contacts, outputs
    // and ports keep what they have loaded.
    BuildNavigationList(currentStation(), false);
    if (mLayoutEditorInitialized)
        mLayoutEditor->ShowPage(currentStationID(), page);
    // The same kind of editor stays shown.
    if (selectedText == kPageSettings || mPagePanel) {
        const int row = mNavigationList->FindRowByName(kPageSettings, 0);
        mNavigationList->setSelectedRow(row);
        CopyToFields(QVariant::fromValue(ResourcePtr(record)), false);
    } else if (wasButton && section >= 0 && item >= 0) {
        // The same position is chosen on the new page, so someone on the third button of page 1
        // lands on the third button of page 2.
        mNavigationList->SetSectionedSelection(section, item);
        const int row = mNavigationList->selectedRow();
        // The record now behind the row is a different one, so the fields are filled again, or
        // cleared while its load is under way.
        const MVResourceListRowDataRef data = row >= 0 ? mNavigationList->rowData(row) : nullptr;
        if (data && data->res && !data->loading)
            CopyToFields(QVariant::fromValue(data->res), false);
        else
            ClearFields();
    } else if (section >= 0 && item >= 0) {
        mNavigationList->SetSectionedSelection(section, item);
    }
    mLastRowData = currentRowData();
    mShownPage = mPageMenu->SelectedRowData();
}

void StationsEditorPanel::DisplayPagesUI(bool show)
{
    // More than a note on visibility: CheckForDirtyRows goes through the page menu only while this
    // is set.
    mPagesShown = show;
    mPageLabel->setVisible(show);
    mPageMenu->setVisible(show);
    mPageAddButton->setVisible(show);
    mPageDeleteButton->setVisible(show);
    if (show) {
        mFirstPagesRefresh = true;
        UpdatePageDeleteEnable();
    }
}

void StationsEditorPanel::UpdatePageDeleteEnable()
{
    const auto station = currentStation();
    // A station with driverID 4 has to keep one page, so the button goes off when fewer than two
    // are left. For other drivers the page count does not matter.
    mPageDeleteButton->setEnabled(!(mPageMenu->PageCount() < 2 && station && station->driverID() == 4));
}

// ---- Lazy loading

bool StationsEditorPanel::CheckForDirtyRows()
{
    // Asks for one record at a time and returns true as soon as a request is under way; false
    // means that nothing is left to ask for, or that there is no window to ask. Keeping to one
    // load leaves the panel usable while a long list fills.
    EditorHost *window = editorWindow();
    if (!mNavigationList || !window)
        return false;
    // A chain is running: its next answer goes on with the rows.
    if (mChainLoads > 0)
        return true;
    mCheckingRows = true;
    // The user's record stays: its fresh copy waits until the edit ends or its store lands.
    auto request = [this, window](const MVResourceListRowDataRef &data) {
        // False here makes the scan go on to the next row. This one stays dirty, so a later check
        // asks for it again.
        if (rowKeepsItsRecord(data))
            return false;
        data->loading = true;
        if (!window->RequestLoadResource(data->res, this, QLatin1String(kChainLoad)))
            return false;
        // Counts loads without an answer yet. While it is above zero, the test at the top keeps a
        // second chain from starting beside this one.
        ++mChainLoads;
        return true;
    };
    // Stations come first, then pages, then the rows of the list. The record being created is
    // passed over.
    for (int row = 0; row < mStationMenu->count(); ++row) {
        const MVResourceListRowDataRef data = mStationMenu->rowData(row);
        if (data && data->dirty && data->res && !(mNewResource >= 0 && data->res->resID == mNewResource)
            && request(data))
            return true;
    }
    if (mPagesShown) {
        for (int row = 0; row < mPageMenu->count(); ++row) {
            const MVResourceListRowDataRef data = mPageMenu->rowData(row);
            if (data && data->dirty && data->res && request(data))
                return true;
        }
    }
    // From the row loaded last down, then from the top: a chain of thousands
    // of rows does not search its loaded rows again at every step.
    const int count = mNavigationList->RowCount();
    // With ten rows and a start at 7, the order is 7, 8, 9, 0 and so on to 6, so each row is seen
    // once. If the list has shrunk below the remembered row, the scan starts at the top.
    const int start = mNextScanRow < count ? mNextScanRow : 0;
    for (int step = 0; step < count; ++step) {
        const int row = (start + step) % count;
        // A row whose data holds no such reference yields null here and is passed over.
        const MVResourceListRowDataRef data = mNavigationList->RowData(row).value<MVResourceListRowDataRef>();
        if (data && data->dirty && data->res && request(data)) {
            mNextScanRow = row;
            return true;
        }
    }
    // Everything asked for has been dealt with: the next scan starts at the top, new rows may
    // start a check again, and the repaint brings the rows' texts up to date.
    mNextScanRow = 0;
    mCheckingRows = false;
    mNavigationList->InvalidateAllCells();
    return false;
}

void StationsEditorPanel::DirtyAllTriggers()
{
    for (int row = 0; row < mNavigationList->RowCount(); ++row) {
        const MVResourceListRowDataRef data = mNavigationList->rowData(row);
        // Matches buttons and contacts, which share the class. Outputs and ports keep their state.
        if (data && dynamic_cast<const TriggerResource *>(data->res.get()))
            data->dirty = true;
    }
    if (!mCheckingRows)
        CheckForDirtyRows();
}

void StationsEditorPanel::CheckForDirtyRowsCallback(const QVariant &value)
{
    // The value may carry one row to be read again; without one, the check merely resumes. Next
    // must follow in both cases so the file queue can go on.
    if (const MVResourceListRowDataRef stored = value.value<MVResourceListRowDataRef>())
        stored->dirty = true;
    CheckForDirtyRows();
    mFileQueue->Next();
}

void StationsEditorPanel::BuildNavigationListCallback(const QVariant &value)
{
    // A renumbered station's records all name its old folder: the list is made
    // anew, and the row shown stays selected.
    const bool renumbered = value.toBool();
    const int selected = mNavigationList->selectedRow();
    const QString shown = renumbered && selected >= 0 ? mNavigationList->CellText(selected, 0) : QString();
    BuildNavigationList(currentStation(), renumbered);
    if (!shown.isEmpty())
        mNavigationList->setSelectedRow(mNavigationList->FindRowByName(shown, 0));
    if (renumbered)
        mLastRowData = currentRowData();
    mFileQueue->Next();
}

// ---- Button files of a variable-button station

void StationsEditorPanel::EnumerateButtonResources()
{
    // Starts a fresh listing of the button files. The marks are cleared first and AddResourceItem
    // sets them again, so afterwards they tell the buttons that were found from those that were
    // not.
    mHighestButtonID = 0;
    const int header = SectionHeaderRow(QStringLiteral("Button"));
    if (header >= 0) {
        for (int row = header + 1; row < mNavigationList->RowCount(); ++row) {
            const MVResourceListRowDataRef data = mNavigationList->rowData(row);
            // The first row that is not a button ends the section, be it a spacer or another kind
            // of record.
            if (!IsButton(data->res))
                break;
            data->visited = false;
        }
    }
    // Station and page are noted as they were when the listing was asked for, because the user may
    // have moved on before it arrives.
    mListingStation = currentStationID();
    mListingPage = currentPageID();
    EditorHost *window = editorWindow();
    // Each listing gets its own number, which travels in the tag, so an answer to an earlier
    // listing can be told from the latest one.
    mListingTurn = ++mListingTurns;
    const QStringList tag { QLatin1String(kFetchButtons), QString::number(mListingStation),
                            QString::number(mListingPage), QString::number(mListingTurn) };
    // Zero stands for no listing awaited, set here when there is no window or the request is
    // refused.
    if (!window || !window->GetDirectoryListingFromPath(pagePath(), this, tag))
        mListingTurn = 0;
}

void StationsEditorPanel::EnumerateButtonResourcesCallback(const QVariant &)
{
    EnumerateButtonResources();
    mFileQueue->Next();
}

// Keeps a section in ascending order of number. With the header at 10 and buttons 1, 2 and 5 on
// rows 11 to 13, button 4 gets row 13 and pushes 5 down. Returns -1 for other kinds of record or
// when the section is not in the list.
int StationsEditorPanel::FindInsertRowForResource(const ResourcePtr &res) const
{
    QString word;
    if (const auto *trigger = dynamic_cast<const TriggerResource *>(res.get()))
        word = trigger->resType == TriggerPropertiesPanel::Button ? QStringLiteral("Button")
                                                                  : QStringLiteral("Contact");
    else if (dynamic_cast<const OutputResource *>(res.get()))
        word = QStringLiteral("Output");
    else if (dynamic_cast<const PortResource *>(res.get()))
        word = QStringLiteral("Port");
    else
        return -1;
    const int header = SectionHeaderRow(word);
    if (header < 0)
        return -1;
    int row = header + 1;
    while (row < mNavigationList->RowCount()) {
        const MVResourceListRowDataRef data = mNavigationList->rowData(row);
        // A row without a record, such as the next spacer, also ends the search, so the highest
        // number goes to the end of its own section.
        if (!data || !data->res || data->resID >= res->resID)
            break;
        ++row;
    }
    return row;
}

QString StationsEditorPanel::GetResourcePath(const ResourcePtr &res) const
{
    // Only buttons belong to a page; the other definitions are filed with the station, whichever
    // page is shown.
    return IsButton(res) ? pagePath() : stationPath();
}

void StationsEditorPanel::AddResourceItem(const ResourcePtr &res, const QString &category)
{
    // A record already listed keeps its row and is replaced in it; a new one is inserted in order
    // of number. If its section is missing, the record is dropped without a row.
    int row = mNavigationList->RowWithResourceItem(res, category);
    MVResourceListRowDataRef data;
    if (row >= 0) {
        data = mNavigationList->rowData(row);
    } else {
        row = FindInsertRowForResource(res);
        if (row < 0)
            return;
        mNavigationList->InsertRow(row, { CellText(res) });
        data = mNavigationList->rowData(row);
        data->resID = res->resID;
        data->category = category;
    }
    data->res = res;
    // The saved copy names the same file, so a Revert keeps the record in this station.
    res->directory = GetResourcePath(res);
    data->resCopy = res->Clone();
    // Marks the row as found by the listing. Clearing dirty below keeps the chain from asking for
    // a record that has just been handed over.
    data->visited = true;
    data->dirty = false;
    data->loading = false;
    data->loadFailed = false;
}

void StationsEditorPanel::EnableResourceButtons()
{
    const MVResourceListRowDataRef row = currentRowData();
    const bool buttonShown = row && IsButton(row->res);
    // Adding and deleting single buttons is offered only where their number is not fixed, and
    // deleting only while a button row is selected.
    const bool variable = isVariableButtonStation();
    mResourceAddButton->setVisible(variable);
    mResourceDeleteButton->setVisible(variable);
    mResourceListCaption->setVisible(variable);
    mResourceDeleteButton->setEnabled(buttonShown);
}

int StationsEditorPanel::ButtonRow(qint64 button) const
{
    const int header = SectionHeaderRow(QStringLiteral("Button"));
    if (header < 0)
        return -1;
    // Searched by number and not computed as header + button, because a station with a variable
    // number of buttons can have gaps: with buttons 1 and 4, button 4 is on the second row.
    for (int row = header + 1; row < mNavigationList->RowCount(); ++row) {
        const MVResourceListRowDataRef data = mNavigationList->rowData(row);
        if (!IsButton(data->res))
            break;
        if (data->resID == button)
            return row;
    }
    return -1;
}

void StationsEditorPanel::SelectButtonWithID(qint64 button)
{
    const int found = ButtonRow(button);
    if (found < 0)
        return;
    if (touched()) {
        // The layout editor stores its own edit. The row is selected now, but filling the fields
        // is put off until that save is done, which the flag notes.
        if (mLayoutEditor->isVisible()) {
            mLayoutEditor->DoApply();
            mNavigationList->setSelectedRow(found);
            mReselectRowAfterLayoutSave = true;
            return;
        }
        // The edit belongs to the row shown so far, which mLastRowData still names, so it is
        // applied before the selection moves.
        DoApply(mLastRowData, false);
    }
    mNavigationList->setSelectedRow(found);
    CopyToFields(QVariant::fromValue(mNavigationList->rowData(found)->res), false);
    // Filling the fields does not count as an edit; left set, the next selection would store a
    // record nobody changed.
    setTouched(false);
    mLastRowData = currentRowData();
    EnableResourceButtons();
}

// ---- Rows: selection, icons, texts, the Edit menu

void StationsEditorPanel::NavigationList_UserChanged()
{
    if (touched()) {
        if (mLayoutEditor->isVisible()) {
            mLayoutEditor->DoApply();
            mReselectRowAfterLayoutSave = true;
            return;
        }
        // As the menus: the edit is applied as the close applies it, and a
        // refusal or a Cancel keeps the list and the page on the edit.
        const int chosen = mNavigationList->selectedRow();
        // The list already stands on the new row. Both its data and its text are kept, since a
        // definition is found again by its record and a fixed row only by its text.
        const MVResourceListRowDataRef chosenData = chosen >= 0 ? mNavigationList->rowData(chosen) : nullptr;
        const QString chosenText = chosen >= 0 ? mNavigationList->CellText(chosen, 0) : QString();
        // The open panel decides which row the edit belongs to. Station and page settings are
        // found by their fixed texts, a definition through the record of the row shown last.
        int shownRow = -1;
        if (mStationPanel)
            shownRow = mNavigationList->FindRowByName(kStationSettings, 0);
        else if (mPagePanel)
            shownRow = mNavigationList->FindRowByName(kPageSettings, 0);
        else if (mLastRowData && mLastRowData->res)
            shownRow = mNavigationList->RowWithResource(mLastRowData->res);
        if (shownRow >= 0 && shownRow != chosen) {
            {
                // Inside the user's press: unblocked, the list would count this as the user's choice too.
                const QSignalBlocker quiet(mNavigationList);
                mNavigationList->setSelectedRow(shownRow);
            }
            const QPointer<StationsEditorPanel> self(this);
            ApplyThenShow([self, chosenData, chosenText] {
                if (!self)
                    return;
                MVResourceListBox *list = self->mNavigationList;
                // Looked up again instead of reusing the row number, because applying the edit may
                // have inserted, removed or moved rows.
                int row = chosenData && chosenData->res ? list->RowWithResource(chosenData->res) : -1;
                if (row < 0)
                    row = list->FindRowByName(chosenText, 0);
                if (row < 0)
                    return;
                {
                    const QSignalBlocker quiet(list);
                    list->setSelectedRow(row);
                }
                self->ShowNavigationRow();
            });
            return;
        }
        // Reached when the edited row is not in the list or is the one just chosen, so there is no
        // other row to go back to.
        DoApply(mLastRowData, false);
    }
    ShowNavigationRow();
}

void StationsEditorPanel::ShowNavigationRow()
{
    const int row = mNavigationList->selectedRow();
    // Spacers and headings start with the dash and have nothing to edit. Clearing mLastRowData as
    // well keeps a later apply from reaching the row shown before.
    if (row < 0 || mNavigationList->CellText(row, 0).startsWith(kSeparator)) {
        ClearFields();
        mLastRowData = nullptr;
        return;
    }
    const QString text = mNavigationList->CellText(row, 0);
    const MVResourceListRowDataRef data = mNavigationList->rowData(row);
    if (text == kStationSettings) {
        CopyToFields(QVariant::fromValue(ResourcePtr(currentStation())), false);
    } else if (text == kPageSettings) {
        CopyToFields(QVariant::fromValue(ResourcePtr(currentPage())), false);
    } else if (text == kLayout) {
        // The layout has no record, so its name is passed in place of one.
        CopyToFields(QVariant(kLayout), false);
    } else if (data && IsDefinition(data->res)) {
        if (data->loading)
            ClearFields();
        else
            CopyToFields(QVariant::fromValue(data->res), false);
        setTouched(false);
        // Read-only until the fresh copy has come, so it replaces nothing typed meanwhile.
        const quint64 turn = ++mFreshTurns;
        EditorHost *window = editorWindow();
        // The fields are held only if the request was accepted; otherwise no answer would come to
        // release them.
        if (window
            && window->RequestLoadResource(
                data->res, this, QLatin1String(kFreshLoad) + QLatin1Char(':') + QString::number(turn)))
            HoldFields(data->res, turn);
    }
    mLastRowData = currentRowData();
    EnableResourceButtons();
}

void StationsEditorPanel::NavigationList_CellIconPaint(QPainter *g, int row, int, int &x, int)
{
    // Headings and spacers return before x is changed, so their text keeps its place; rows with a
    // picture move it to the right.
    const QString text = mNavigationList->CellText(row, 0);
    if (text.startsWith(kSeparator))
        return;
    QString picture;
    const MVResourceListRowDataRef data = mNavigationList->rowData(row);
    const ResourcePtr res = data ? data->res : nullptr;
    // Buttons have to be tested before the plain trigger cast, which matches them too and would
    // give them the contact's picture.
    if (IsButton(res))
        picture = QStringLiteral("Nav_Trigger_Button");
    else if (dynamic_cast<const TriggerResource *>(res.get()))
        picture = QStringLiteral("Nav_Trigger_Contact");
    else if (dynamic_cast<const OutputResource *>(res.get()))
        picture = QStringLiteral("Nav_Trigger_Output");
    else if (dynamic_cast<const PortResource *>(res.get()))
        picture = QStringLiteral("Nav_Trigger_Port");
    else if (text == kStationSettings)
        picture = QStringLiteral("Nav_Station_Settings");
    else if (text == kPageSettings)
        picture = QStringLiteral("Nav_Station_Page");
    else if (text == kLayout)
        picture = QStringLiteral("Nav_Station_Layout");
    else
        return;
    // Cell coordinates: the picture at (4, 2), the text 26 further right.
    Pictures::Draw(g, QRectF(4, 2, 16, 16), picture);
    x += 26;
}

// Turns the stored text into what is painted: "0012/-1: Go" reads "12: Go", and "0012/15: Go"
// reads "(15): Go", the brackets marking a new number. Text without a colon, such as the fixed
// rows, gives nullopt.
std::optional<StationsEditorPanel::ShownRow> StationsEditorPanel::ShownText(const QString &stored, bool loadFailed)
{
    const int colon = stored.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return std::nullopt;
    const QString prefix = stored.left(colon);
    // Starts with the colon itself, so label and rest join without a separator. As the split is at
    // the first colon, further colons in the name are kept.
    const QString rest = stored.mid(colon);
    // toLongLong reads base 10 by default, so the padding zeros simply fall away: "0012" is 12.
    const qint64 number = prefix.section(QLatin1Char('/'), 0, 0).toLongLong();
    const qint64 renumber = prefix.section(QLatin1Char('/'), 1, 1).toLongLong();
    // A Number: that names none (emptied) leaves the stored number shown.
    const QString label = renumber == -1 || renumber == RecordNumberRange::kNoNumber
        ? QString::number(number)
        : QStringLiteral("(%1)").arg(renumber);
    if (rest.contains(QLatin1String("#EMPTY")))
        return ShownRow { label + QStringLiteral(": "), QStringLiteral("Empty") };
    // A file that could not be read is not loading any more: the row says so.
    if (rest.contains(QLatin1String("#LOADING")) && loadFailed)
        return ShownRow { label + QStringLiteral(": "), QStringLiteral("Not loaded"), true };
    if (rest.contains(QLatin1String("#LOADING")))
        return ShownRow { label + QStringLiteral(": "), QStringLiteral("Loading") };
    // An ordinary name goes wholly into the lead; the empty marker tells the painter that nothing
    // is left to draw in italics.
    return ShownRow { label + rest, {} };
}

std::optional<StationsEditorPanel::ShownRow> StationsEditorPanel::ShownRowText(int row) const
{
    const MVResourceListRowDataRef data = mNavigationList->rowData(row);
    // Its file could not be read, or what it read is no record: it has arrived.
    const bool unread = data
        && (data->loadFailed || (!data->loading && !data->dirty && data->res && !data->res->valid));
    return ShownText(mNavigationList->CellText(row, 0), unread);
}

bool StationsEditorPanel::NavigationList_PaintCellText(QPainter *g, int row, int, int x, int y)
{
    // False means that nothing was drawn, because the row has no numbered text; true means that
    // the whole text has been painted here.
    const std::optional<ShownRow> shown = ShownRowText(row);
    if (!shown)
        return false;
    g->drawText(x, y, shown->lead);
    if (shown->marker.isEmpty())
        return true;
    // Measured with the upright font before the italic is set, because the lead was drawn upright
    // and its width decides where the marker begins.
    const QFontMetrics metrics(g->font());
    // The marker reads at 4.5:1 on the row's ground: the secondary label, a
    // failed load in the warning's tone, a chosen row in its own text colour.
    const bool selected = mNavigationList->RowSelected(row);
    QColor text, ground;
    mNavigationList->GetRowColors(selected, text, ground);
    const QColor marker = shown->failed ? ColorExtensions::ToneColor(ColorExtensions::Tone::Warning)
                                        : ColorExtensions::UIColor(28);
    // Saved and restored so that the italic font and the marker's colour do not carry over into
    // whatever is painted next.
    g->save();
    QFont italic = g->font();
    italic.setItalic(true);
    g->setFont(italic);
    g->setPen(selected ? text
                       : ColorExtensions::LegibleOn(marker, { ground, ColorExtensions::UIColor(1) }));
    g->drawText(x + metrics.horizontalAdvance(shown->lead), y, shown->marker);
    g->restore();
    return true;
}

bool StationsEditorPanel::NavigationList_EnableMenuItems()
{
    const int row = mNavigationList->selectedRow();
    const MVResourceListRowDataRef data = row >= 0 ? mNavigationList->rowData(row) : nullptr;
    // Any definition can be copied, but only a button of a station with a variable number of them
    // can be cut, since elsewhere the count fixes which rows exist.
    const bool definition = data && IsDefinition(data->res);
    if (QAction *copy = ActionRegistry::Action(QStringLiteral("EditCopy")))
        copy->setEnabled(definition);
    if (QAction *cut = ActionRegistry::Action(QStringLiteral("EditCut")))
        cut->setEnabled(definition && IsButton(data->res) && isVariableButtonStation());
    // Any bundle: the paste itself tells which of its records a station takes.
    if (QAction *paste = ActionRegistry::Action(QStringLiteral("EditPaste")))
        paste->setEnabled(currentStation() && ResourceBundle::IsBundleAvailable());
    return true;
}

// ---- The layout editor's page

void StationsEditorPanel::SendEditLayout(qint64 pageID)
{
    const auto station = currentStation();
    if (!station)
        return;
    // The page is looked up only to resolve kCurrentPage, with 0 sent if none is chosen. Any other
    // number, -1 for a station without pages included, goes out as given.
    const auto page = currentPage();
    if (pageID == kCurrentPage)
        pageID = page ? page->resID : 0;
    mLayoutEditor->StationView()->SendMessage(
        QStringLiteral("editLayout"),
        LayoutEditorPanel::EditLayoutMessage(currentStationID(), pageID, station->viewportWidth(),
                                             station->viewportHeight(), station->viewportScaleMode()));
}

void StationsEditorPanel::RequestLoadLayoutFile()
{
    // A hidden layout editor is not sent the message from here.
    if (mLayoutEditor->isVisible())
        SendEditLayout();
}
