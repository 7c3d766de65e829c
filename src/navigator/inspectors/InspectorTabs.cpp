/*
 * Holds the inspector's tabs, the selected index and the matching View menu as plain data.
 * ShowInspectorCategory rebuilds them from the fixed lists in TabsOf when the category or the
 * connection changes, and finds the old selection again by caption, since the same tab can have
 * another index elsewhere. setSelectedIndex records the user's choice in mChosen, which outlives a
 * lost connection but not a change of category.
 */
#include "navigator/inspectors/InspectorTabs.h"

namespace {

struct TabSpec
{
    const char *caption;
    bool followsConnected;
    const char *key;
};

// An unlisted category, 0 or 100 for instance, gives an empty list, and ShowInspectorCategory then
// hides the tabs.
QList<TabSpec> TabsOf(int category)
{
    switch (category) {
    case 1:
        return { { "Overview", false, "1" }, { "Display", true, "2" }, { "Shows", true, "3" },
                 { "Settings", false, "0" } };
    case 2:
        return { { "Overview", false, "1" }, { "Modules", true, "2" }, { "File", true, "3" },
                 { "Settings", false, "0" } };
    case 3:
        return { { "Overview", false, "1" }, { "Settings", false, "0" } };
    case -1:
        return { { "Overview", false, "" } };
    default:
        return {};
    }
}

} // namespace

InspectorTabs::InspectorTabs()
    : mTabs { { QStringLiteral("Overview"), true } }
{ }

QString InspectorTabs::selectedCaption() const
{
    return mSelected >= 0 && mSelected < mTabs.size() ? mTabs.at(mSelected).caption : QString();
}

bool InspectorTabs::setSelectedIndex(int index)
{
    if (index < 0 || index >= mTabs.size())
        return false;
    mSelected = index;
    mChosen = mTabs.at(index).caption;
    return true;
}

bool InspectorTabs::IsViewItemChecked(const ViewItem &item) const
{
    // The tag test keeps "No Tabs Available" and the separators unchecked, as they carry -1.
    return !item.separator && item.tag >= 0 && item.text == selectedCaption();
}

bool InspectorTabs::ShowInspectorCategory(int category, bool connected)
{
    if (category == mCategory && connected == mConnected)
        return false;
    // A tab left only because the device lost its connection comes back with it.
    const bool sameKind = category == mCategory;
    mCategory = category;
    mConnected = connected;
    mViewMenu.clear();
    // Must be read before mTabs is cleared, because the caption is looked up there.
    const QString remembered = selectedCaption();
    // With Display chosen in category 1, losing the connection disables it and index 0 is
    // selected, but mChosen stays "Display"; on reconnecting, this picks index 1 again. Going from
    // category 1 to 3 with Settings selected carries the caption over, from index 3 to index 1.
    const QString wanted = sameKind && !mChosen.isEmpty() ? mChosen : remembered;
    int select = -1;
    int kept = -1;
    const QList<TabSpec> specs = TabsOf(category);
    if (!specs.isEmpty()) {
        mTabs.clear();
        for (const TabSpec &spec : specs) {
            Tab tab { QString::fromLatin1(spec.caption), spec.followsConnected ? connected : true };
            if (select < 0 && tab.enabled && tab.caption.compare(wanted, Qt::CaseInsensitive) == 0)
                select = int(mTabs.size());
            if (kept < 0 && tab.enabled && tab.caption.compare(remembered, Qt::CaseInsensitive) == 0)
                kept = int(mTabs.size());
            mTabs.append(tab);
        }
        if (select < 0)
            select = kept;
        mVisible = true;
        // An unknown device has one tab but no View items of its own.
        if (category != -1) {
            for (int i = 0; i < specs.size(); ++i)
                mViewMenu.append(
                    { QString::fromLatin1(specs[i].caption), i, QString::fromLatin1(specs[i].key), false });
        }
    } else {
        mVisible = false;
    }
    if (mViewMenu.isEmpty())
        mViewMenu.append({ QStringLiteral("No Tabs Available"), -1, QString(), false });
    mViewMenu.append({ QStringLiteral("-"), -1, QString(), true });
    mViewMenu.append({ QStringLiteral("-"), -1, QString(), true });
    mSelected = select < 0 ? 0 : select;
    // A new category starts from the tab it really shows, so a choice made in the previous one
    // cannot come back later.
    if (!sameKind)
        mChosen = selectedCaption();
    return true;
}
