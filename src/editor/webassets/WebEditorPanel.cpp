/*
 * Lists one device folder and opens its selected files in the browser. The constructor wires New
 * and Delete straight to the list, whose caption signal comes back to UpdateListCaption, where
 * Delete is enabled or disabled. Activation and the Refresh item both reload the list from its
 * path. Opening runs from the contextual menu through AddressOf into mPendingAddresses, a queue
 * that OpenNextAddress empties one address at a time.
 */
#include "editor/webassets/WebEditorPanel.h"

#include "common/DebugExtensions.h"
#include "common/SystemHooks.h"
#include "common/values/Variant.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/display/ListControlFillerBar.h"
#include "controls/drawing/Pictures.h"
#include "controls/help/HelpRegionControl.h"
#include "device/controller/Morvantis.h"
#include "editor/lists/MVFileBrowserListBox.h"
#include "editor/panels/ListPanelFrame.h"
#include "editor/panels/PanelLabels.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QLabel>
#include <QMenu>
#include <QTimer>


WebEditorPanel::WebEditorPanel(QWidget *parent)
    : MVEditorPanel(parent)
    , mIconCanvas(new QLabel(this))
    , mTitleHelpRegion(new HelpRegionControl(this))
    , mTitleLabel(PanelLabels::Bold(QStringLiteral("Web Assets"), this))
    , mObjectList(new MVFileBrowserListBox(this))
    , mNewButton(ListPanelFrame::Button(QStringLiteral("List_Add_Sprite"), QStringLiteral("NewButton"), this))
    , mDeleteButton(ListPanelFrame::Button(QStringLiteral("List_Remove_Sprite"), QStringLiteral("DeleteButton"), this))
    , mSettingsButton(ListPanelFrame::Button(QStringLiteral("List_Settings_Sprite"), QStringLiteral("SettingsButton"), this))
    , mListCaption(new ListControlFillerBar(this))
{
    setObjectName(QStringLiteral("WebEditorPanel"));
    resize(620, 500);
    mIconCanvas->setFixedSize(16, 16);
    Pictures::SetPixmap(mIconCanvas, QStringLiteral("Nav_Resource_Web"));
    mTitleHelpRegion->setControl(mTitleLabel);
    mTitleHelpRegion->setUri(QStringLiteral("web"));
    mTitleHelpRegion->setHelpIcon(true);

    mObjectList->setObjectName(QStringLiteral("ObjectList"));
    mObjectList->setAccessibleName(QStringLiteral("Web assets"));
    mObjectList->path = QStringLiteral("web/");
    mObjectList->setColumnCount(4);
    mObjectList->setHeadings({ QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Kind"),
                               QStringLiteral("Date") });
    mObjectList->setColumnWidths(QStringLiteral("40%,10%,25%,25%"));
    mObjectList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mObjectList->setContextMenuPolicy(Qt::CustomContextMenu);
    mNewButton->setAccessibleName(QStringLiteral("Add a file"));
    mDeleteButton->setAccessibleName(QStringLiteral("Delete"));
    mSettingsButton->setAccessibleName(QStringLiteral("Extras"));
    mSettingsButton->BuildMenu = [this] { return SettingsButton_BuildMenu(); };
    mDeleteButton->setEnabled(false);

    ListPanelFrame::Lay(this, mIconCanvas, mTitleLabel, nullptr, mObjectList,
                        { mNewButton, mDeleteButton, mSettingsButton }, mListCaption);

    connect(mObjectList, &MVFileBrowserListBox::UpdateListCaption, this, &WebEditorPanel::UpdateListCaption);
    connect(mNewButton, &SuperSpriteButton::Action, mObjectList, &MVFileBrowserListBox::DoNew);
    connect(mDeleteButton, &SuperSpriteButton::Action, mObjectList, &MVFileBrowserListBox::DoDelete);
    // A null action becomes an empty tag, which SettingsButton_MenuAction ignores.
    connect(mSettingsButton, &SuperSpriteButton::MenuAction, this,
            [this](QAction *item) { SettingsButton_MenuAction(item ? item->data().toString() : QString()); });
    connect(mObjectList, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu(this);
        ObjectList_ConstructContextualMenu(&menu);
        // A scroll area reports this position in viewport coordinates, hence the mapping through
        // viewport(). exec returns null when the menu is dismissed, and the chosen action is read
        // while menu still exists.
        if (QAction *chosen = menu.exec(mObjectList->viewport()->mapToGlobal(at)))
            ObjectList_ContextualMenuItemSelected(chosen->data().toInt());
    });
    UpdateListCaption(QString());
}

void WebEditorPanel::PanelDidBecomeActive()
{
    // The panel is suspended on leaving, so the list can still hold rows of an earlier showing;
    // they go before the folder is listed again.
    mObjectList->DeleteAllRows();
    mObjectList->RefreshListing(mObjectList->path, -1);
    UpdateListCaption(QString());
}

bool WebEditorPanel::PanelWillBeSuspended()
{
    return true;
}

void WebEditorPanel::UpdateListCaption(const QString &text)
{
    mListCaption->setText(text.isEmpty() ? QStringLiteral("no selection") : text);
    // The list's selected row decides, not the text: an empty caption does not by itself disable
    // Delete.
    mDeleteButton->setEnabled(mObjectList->selectedRow() >= 0);
}

bool WebEditorPanel::MenuEnableOpenInBrowser() const
{
    return mObjectList->selectedRow() >= 0;
}

void WebEditorPanel::ObjectList_ConstructContextualMenu(QMenu *menu)
{
    QAction *open = menu->addAction(QStringLiteral("Open in Browser"));
    open->setData(kOpenInBrowser);
    open->setEnabled(MenuEnableOpenInBrowser());
}

bool WebEditorPanel::ObjectList_ContextualMenuItemSelected(int tag)
{
    if (tag != kOpenInBrowser)
        return false;
    OpenSelectionInBrowser();
    return true;
}

QMenu *WebEditorPanel::SettingsButton_BuildMenu()
{
    auto *menu = new QMenu(QStringLiteral("Extras"), this);
    // The menu deletes itself once closed, so the returned pointer must not be kept beyond that.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(QStringLiteral("Refresh"))->setData(QStringLiteral("REFRESH"));
    return menu;
}

void WebEditorPanel::SettingsButton_MenuAction(const QString &tag)
{
    if (tag == u"REFRESH")
        mObjectList->RefreshListing(mObjectList->path, -1);
}

QUrl WebEditorPanel::AddressOf(const QString &rowPath) const
{
    Morvantis *device = morvantis();
    const QString address = device && device->ipAddress ? Variant::ToString(device->ipAddress->value()) : QString();
    // A host name does not parse as an address and, like IPv6, fails the protocol test below. A
    // missing device or address leaves the text empty and ends there too.
    const QHostAddress host(address);
    if (address.isEmpty() || host.protocol() != QAbstractSocket::IPv4Protocol)
        return QUrl();
    // Built, not concatenated: "#" or "?" in a file name stays part of the path.
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host.toString());
    // The path starts one character before the end of the list's own path, to keep the slash: with
    // "web/", "web/img/a.png" becomes "/img/a.png". DecodedMode takes a percent sign in a file
    // name literally.
    url.setPath(rowPath.mid(mObjectList->path.size() - 1), QUrl::DecodedMode);
    return url;
}

void WebEditorPanel::OpenSelectionInBrowser()
{
    // The folder's own address stands in for those of the rows: without a usable IPv4 address it
    // is empty, and the request is refused once, before anything is queued.
    if (AddressOf(mObjectList->path).isEmpty()) {
        DebugExtensions::Log(QStringLiteral("Trying to open web file of offline show"));
        SystemHooks::Beep();
        return;
    }
    // Read before the loop appends: addresses still waiting mean a timer is already due to take
    // the next one. Starting again would run a second chain beside it, so new addresses just join
    // the end.
    const bool idle = mPendingAddresses.isEmpty();
    for (int row : mObjectList->SelectedRows()) {
        const MVFileBrowserRowDataRef data = mObjectList->rowData(row);
        if (data)
            mPendingAddresses.append(AddressOf(data->path));
    }
    if (idle)
        OpenNextAddress();
}

// One address per turn of the event loop, so that the window stays live while
// the desktop starts a browser for each.
void WebEditorPanel::OpenNextAddress()
{
    if (mPendingAddresses.isEmpty())
        return;
    SystemHooks::OpenUrl(mPendingAddresses.takeFirst());
    // With three addresses, the first opens at once and two timer turns follow; the last schedules
    // nothing. A pending timer is dropped if the panel is destroyed.
    if (!mPendingAddresses.isEmpty())
        QTimer::singleShot(0, this, &WebEditorPanel::OpenNextAddress);
}
