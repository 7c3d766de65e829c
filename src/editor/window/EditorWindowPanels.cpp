// Navigation by path and name, and the panel of each sidebar item: the list
// editors, the stack, zone and station editors and the live view are kept per
// window; the others are made anew for every selection.
#include "editor/window/EditorWindow.h"

#include "controls/sourcelist/SourceList.h"
#include "controls/sourcelist/SourceListItem.h"
#include "editor/panels/EditorPanelTable.h"
#include "editor/panels/EditorPanelView.h"
#include "editor/panels/LiveWebPage.h"
#include "editor/panels/MVEditorPanel.h"

namespace {

// Turns a path or a sidebar selection into the panel on show. NavigateTo splits the path, stores
// the wanted page in mPages and selects the item; DisplayPanelForSourceListItem then finds or
// makes the panel, follows its edits and shows it. Panels kept in mPanelCache hold their edits
// while another is shown, so UpdateModified looks at them as well as at the current panel when it
// sets the window's modified mark.
bool Same(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Gives an empty string when there is no parent, so callers can compare without a null test.
QString ParentName(const SourceListItem::Ptr &item)
{
    const SourceListItem::Ptr parent = item->Parent.lock();
    return parent ? parent->Name : QString();
}

} // namespace

// "A//B/C" gives "A/B" and "C", and "A///B" gives "A/" and "B". A slash at the end leaves an empty
// last field, while an empty path gives no fields at all.
QStringList EditorWindow::SplitNavigationPath(const QString &path)
{
    // "//" is one literal slash, paired from the left before splitting.
    QStringList fields;
    if (path.isEmpty())
        return fields;
    QString field;
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (path.at(i) != QLatin1Char('/')) {
            field += path.at(i);
        } else if (i + 1 < path.size() && path.at(i + 1) == QLatin1Char('/')) {
            field += QLatin1Char('/');
            // Steps over the second slash of the pair, which would otherwise be read as a
            // separator.
            ++i;
        } else {
            fields << field;
            field.clear();
        }
    }
    fields << field;
    return fields;
}

// The fields are section, item, page and detail, but a single field is an item name.
// "Settings/Hardware/X/Y" stores page X and detail Y and then selects Hardware under Settings.
// Fields after the fourth are ignored.
void EditorWindow::NavigateTo(const QString &path)
{
    const QStringList fields = SplitNavigationPath(Same(path, "Layouts") ? QStringLiteral("Stage Layouts") : path);
    switch (fields.size()) {
    case 0:
        return;
    case 1:
        SelectItemByName(fields.at(0), QString());
        return;
    case 2:
        SelectItemByName(fields.at(1), fields.at(0));
        return;
    default:
        break;
    }
    // The page goes where the panel made by the selection reads it.
    const QString &item = fields.at(1);
    const QString &page = fields.at(2);
    // Empty when the path has no fourth field, so for Hardware and Status a subpanel name left
    // from an earlier path is cleared.
    const QString detail = fields.value(3);
    if (Same(item, "DMX")) {
        const bool resources = Same(page, "Resources");
        const bool universes = Same(page, "Universe Patch");
        const bool fixtures = Same(page, "Fixture Patch");
        // "Universe Patch" gives section 0, item 1; "Fixture Patch" section 0, item 2; "Resources"
        // section 0, item 0. Another page name gives section 1, item 0.
        mPages.lastDMXSection = resources || universes || fixtures ? 0 : 1;
        mPages.lastDMXItem = universes ? 1 : fixtures ? 2 : 0;
    } else if (Same(item, "General")) {
        mPages.lastGeneralPanelName = page;
    } else if (Same(item, "Hardware")) {
        mPages.lastHardwarePanelName = page;
        mPages.lastHardwareSubpanelName = detail;
    } else if (Same(item, "Status")) {
        mPages.lastStatusPanelName = page;
        mPages.lastStatusSubpanelName = detail;
    }
    SelectItemByName(item, fields.at(0));
}

// A name that is not in the list leaves the selection as it is.
void EditorWindow::SelectItemByName(const QString &name, const QString &parentName)
{
    const SourceListItem::Ptr item = mSourceList->ChildWithParent(name, parentName);
    if (item)
        mSourceList->SelectItem(item);
}

MVEditorPanel *EditorWindow::MakePanel(const QString &panelClass, const QVariant &argument) const
{
    return EditorPanelTable::Shared().Make(panelClass, argument);
}

// The maker runs only for a key not yet stored, so a later selection gets the same panel back with
// its edits.
MVEditorPanel *EditorWindow::CachedPanel(const QString &key, const std::function<MVEditorPanel *()> &make)
{
    // A key that made nothing keeps its empty entry; a maker that throws stores nothing.
    if (!mPanelCache.contains(key))
        mPanelCache.insert(key, make());
    return mPanelCache.value(key).data();
}

// The order of the tests matters, because some names occur in two sections. Settings/DMX comes
// first, then the panels made anew, Presets, the live pages and last the cached panels. A null
// result means that the item has no panel to show.
MVEditorPanel *EditorWindow::EditorPanelLookup(const SourceListItem::Ptr &item)
{
    mIsLiveViewShowing = false;
    const QString &name = item->Name;
    const QString parent = ParentName(item);
    QString page;
    if (Same(name, "DMX") && Same(parent, "SETTINGS"))
        return MakePanel(QStringLiteral("DMXEditorPanel"));
    static const struct
    {
        const char *item;
        const char *panelClass;
        QVariant argument;
    } fresh[] = {
        { "Event Handlers", "FunctionsEditorPanel", true }, { "Functions", "FunctionsEditorPanel", false },
        { "General", "GeneralEditorPanel", {} },           { "Hardware", "HardwareEditorPanel", {} },
        { "Notes", "DescriptionEditorPanel", {} },         { "Plugins", "PluginsEditorPanel", {} },
        { "Status", "StatusEditorPanel", {} },             { "Variables", "VariablesEditorPanel", {} },
    };
    for (const auto &row : fresh) {
        if (Same(name, row.item)) {
            // Status is made anew like the others in this table, yet it counts as a live view.
            mIsLiveViewShowing = Same(name, "Status");
            return MakePanel(QString::fromLatin1(row.panelClass), row.argument);
        }
    }
    if (Same(name, "Presets")) {
        // With zones present, Presets has no panel of its own: the timer is started and null
        // returned. SourceList_SelectedItem stops that timer when another choice comes first.
        if (mZoneList.isEmpty())
            return MakePanel(QStringLiteral("PresetsListPanel"));
        mRecentZoneTimer.start();
        return nullptr;
    }
    // Zones is a live page only under LIVE. The Zones of RESOURCES leaves page empty and reaches
    // ZoneListPanel in the table below.
    if (Same(name, "Stage") || Same(name, "Playbacks") || (Same(name, "Zones") && Same(parent, "LIVE")))
        page = name.toLower();
    else if (Same(name, "Stage Layouts"))
        page = QStringLiteral("layouts");
    mIsLiveViewShowing = !page.isEmpty();

    static const struct
    {
        const char *key;
        const char *panelClass;
    } cached[] = {
        { "Cues", "CuesEditorPanel" },           { "Global Rules", "RulesEditorPanel" },
        { "Groups", "GroupsEditorPanel" },       { "Macros", "MacrosEditorPanel" },
        { "MIDI", "MIDIEditorPanel" },           { "Serial", "SerialEditorPanel" },
        { "Shared Controls", "ControlsEditorPanel" }, { "Sounds", "SoundsEditorPanel" },
        { "Stations", "StationsEditorPanel" },   { "Timecode", "TimecodeEditorPanel" },
        { "Timers", "TimersEditorPanel" },       { "Web Pages", "WebEditorPanel" },
        { "Zones", "ZoneListPanel" },
    };
    // Stage, Playbacks, the live Zones and Stage Layouts share the key "Live", and with it one web
    // view that changes its page.
    const QString key = page.isEmpty() ? name : QStringLiteral("Live");
    MVEditorPanel *panel = CachedPanel(key, [&]() -> MVEditorPanel * {
        if (!page.isEmpty())
            return MakePanel(QStringLiteral("LiveWebViewPanel"), page);
        if (Same(key, "Cues"))
            return MakePanel(QStringLiteral("CuesEditorPanel"), true);
        // Settings/DMX has returned above, so the cached "DMX" entry belongs to the triggers.
        if (Same(key, "DMX"))
            return Same(parent, "TRIGGERS") ? MakePanel(QStringLiteral("DMXTriggersEditorPanel")) : nullptr;
        for (const auto &row : cached)
            if (Same(key, row.key))
                return MakePanel(QString::fromLatin1(row.panelClass));
        return nullptr;
    });
    // The cast gives null for other panels and for a null panel, so both skip this block.
    if (auto *live = dynamic_cast<LiveWebPage *>(panel)) {
        live->setApplyRevertVisible(page == QLatin1String("layouts"));
        // A new live view opens on the page it was made with.
        if (panel->morvantis())
            live->LoadPath(page);
    }
    return panel;
}

// Level 1 items go through EditorPanelLookup. Level 2 items under Cues, Presets or Stations get a
// panel of their own and hand it their name as data; the other level 2 items use the lookup too.
// With no item, a null panel is passed on.
void EditorWindow::DisplayPanelForSourceListItem(const SourceListItem::Ptr &item)
{
    MVEditorPanel *panel = nullptr;
    QVariant data;
    if (item && item->Level == 1) {
        panel = EditorPanelLookup(item);
    } else if (item && item->Level == 2) {
        const QString parent = ParentName(item);
        static const struct
        {
            const char *parent;
            const char *panelClass;
            QVariant argument;
        } children[] = {
            { "Cues", "CuesEditorPanel", true },
            { "Presets", "CuesEditorPanel", false },
            { "Stations", "StationsEditorPanel", {} },
        };
        bool child = false;
        for (const auto &row : children) {
            if (!Same(parent, row.parent))
                continue;
            child = true;
            data = item->Name;
            // The parent is part of the key, so "Cues/Main" and "Presets/Main" stay two panels
            // although both are of class CuesEditorPanel.
            panel = CachedPanel(QString::fromLatin1(row.parent) + QLatin1Char('/') + item->Name, [&] {
                return MakePanel(QString::fromLatin1(row.panelClass), row.argument);
            });
            if (Same(parent, "Presets"))
                mLastZoneName = item->Name;
        }
        if (!child)
            panel = EditorPanelLookup(item);
    }
    FollowEdits(panel);
    mEditorPanel->ShowPanel(panel, data);
    // Reads currentPanel(), so it has to follow ShowPanel.
    UpdateModified();
}

// Records a change made to the show itself rather than in a panel; the Request methods that write
// call it.
void EditorWindow::MarkChanged()
{
    mShowChanged = true;
    UpdateModified();
}

void EditorWindow::FollowEdits(MVEditorPanel *panel)
{
    if (!panel)
        return;
    // A cached panel comes through here each time it is shown. Without UniqueConnection, every
    // showing would add another call of UpdateModified per signal.
    connect(panel, &MVEditorPanel::TouchedChanged, this, &EditorWindow::UpdateModified, Qt::UniqueConnection);
}

void EditorWindow::UpdateModified()
{
    // What the user's close would ask about or store: the shown panel's and
    // the kept ones' edits.
    bool edited = false;
    // Asked separately because a panel made anew is not in the cache.
    if (MVEditorPanel *shown = currentPanel())
        edited = shown->touched();
    // The null test is needed: a key whose maker gave nothing keeps an empty entry.
    for (const QPointer<MVEditorPanel> &kept : std::as_const(mPanelCache))
        edited = edited || (kept && kept->touched());
    setWindowModified(mShowChanged || edited);
}
