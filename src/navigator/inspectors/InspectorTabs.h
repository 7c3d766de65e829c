// The inspector's tab set and the "View" menu that mirrors it, per device
// category; the window shows what this holds (tab bar, View menu) and calls
// back into the host when the user picks a tab.
#pragma once

#include <QList>
#include <QString>

class InspectorTabs
{
public:
    struct Tab
    {
        QString caption;
        bool enabled = true;
    };
    // A "View" menu item: a tab item (tag = tab index, key = shortcut digit),
    // the plain "No Tabs Available" (tag -1) or a separator.
    struct ViewItem
    {
        QString text;
        int tag = -1;
        QString key;
        bool separator = false;
    };

    InspectorTabs();

    // Rebuilds tabs and View menu when the pair differs from the last call,
    // carrying the selection over by caption; true when it rebuilt.
    bool ShowInspectorCategory(int category, bool connected);

    const QList<Tab> &tabs() const { return mTabs; }
    const QList<ViewItem> &viewMenu() const { return mViewMenu; }
    bool visible() const { return mVisible; }
    int selectedIndex() const { return mSelected; }
    QString selectedCaption() const;
    // An index outside the tab set is ignored; false then.
    bool setSelectedIndex(int index);
    // The View menu's check rule: the item whose text is the selected tab's caption.
    bool IsViewItemChecked(const ViewItem &item) const;

private:
    int mCategory = -1;
    bool mConnected = false;
    QList<Tab> mTabs;
    QList<ViewItem> mViewMenu;
    bool mVisible = true;
    int mSelected = 0;
    // The tab the user last chose: one the device's connection took away
    // is shown again when it returns.
    QString mChosen;
};
