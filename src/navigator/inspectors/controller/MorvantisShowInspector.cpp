/*
 * Shows one controller's shows in a list and turns clicks, keys, menu choices and drops into
 * commands on that controller. InitializeInspector binds the controller, subscribes to its
 * messages and requests a listing. Entries come back one at a time through
 * FILE_ReceiveDirectoryItem into the model, and ListingCompleted then picks the row to select.
 * Commands run in ShowCommands, whose signals come back here and mostly lead to a fresh listing.
 * Two pending wishes, mSelectActiveShow and mSelectShowName, carry the intended selection from a
 * command or a binding to the end of the next listing.
 */
#include "navigator/inspectors/controller/MorvantisShowInspector.h"

#include "common/SystemHooks.h"
#include "common/colors/ColorExtensions.h"
#include "common/files/FileExtensions.h"
#include "common/text/StringExtensions.h"
#include "controls/drawing/GraphicsExtensions.h"
#include "controls/drawing/MorvantisUIHelpers.h"
#include "controls/containers/FittingRow.h"
#include "controls/drawing/Pictures.h"
#include "controls/lists/SuperListBox.h"
#include "device/DeviceServices.h"
#include "device/controller/Morvantis.h"
#include "navigator/devicelist/MVDeviceListBox.h"
#include "navigator/devicelist/NewOrRenameShowWindow.h"
#include "navigator/shows/ShowCommands.h"
#include "navigator/shows/ShowListModel.h"
#include "navigator/shows/ShowTransfers.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Ends in a slash so that a name can be appended directly: "shows/" + "Foo" + "/" gives the folder
// path "shows/Foo/".
const QString kShowsFolder = QStringLiteral("shows/");
const QString kProjectKind = QStringLiteral("mv2.project");
const QString kShowKind = QStringLiteral("mv2.show");
// The four bytes are the ASCII codes of the letters, highest byte first: 53 S, 48 H, 4F O, 57 W.
// Subscribing and unsubscribing must name the same identifier.
constexpr quint32 kShowMessage = 0x53484F57; // "SHOW"

// Tags start at 1, so 0, which is what an action without data converts to, matches no command and
// falls to the default case of the switch.
enum MenuTag {
    kEditShow = 1,
    kSetActiveShow,
    kNewShow,
    kRenameShow,
    kDeleteShow,
    kDownloadShow,
    kUploadShow,
    kUploadFolder
};

// The show list as a drop target: the pane decides what it takes.
class ShowListBox : public SuperListBox
{
public:
    ShowListBox(ShowListModel *model, MorvantisShowInspector *pane)
        : SuperListBox(model, pane)
        , mPane(pane)
    {
        // Set on the viewport as well, because in a scroll area the viewport is the widget under
        // the pointer.
        setAcceptDrops(true);
        viewport()->setAcceptDrops(true);
        setDragEnabled(true);
        setDragDropMode(QAbstractItemView::DragDrop);
    }

protected:
    bool event(QEvent *event) override
    {
        // Return and Enter open the chosen show: the list keeps them from the
        // inspector area's Apply shortcut, which would take them first.
        if (event->type() == QEvent::ShortcutOverride) {
            // The cast holds because Qt delivers ShortcutOverride as a QKeyEvent.
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Accepting the override makes Qt send the key on as an ordinary key press, which the
            // KeyDown handler then turns into DoEditShow. With no editable show selected the key
            // is left alone, so the Apply shortcut can still have it. Keep this condition equal to
            // the one in KeyDown, or the list would hold back a key it does nothing with.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && mPane->MenuEditEnabled()) {
                event->accept();
                return true;
            }
        }
        return SuperListBox::event(event);
    }
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        // Qt gives a drag a source object only when it began in this application, so a null source
        // means that it came from another program.
        if (mPane->ShowList_DragEnter(event->mimeData(), event->source() != nullptr))
            event->acceptProposedAction();
        else
            event->ignore();
    }
    void dragMoveEvent(QDragMoveEvent *event) override
    {
        // The same test as on entry, run again for each move event, so the checks behind
        // ShowList_DragEnter should stay cheap.
        if (mPane->ShowList_DragEnter(event->mimeData(), event->source() != nullptr))
            event->acceptProposedAction();
        else
            event->ignore();
    }
    void dropEvent(QDropEvent *event) override
    {
        mPane->ShowList_DropObject(event->mimeData(), event->source() != nullptr);
        event->acceptProposedAction();
    }

private:
    MorvantisShowInspector *mPane;
};

// The items of a drop in order: the project path of this process's drag, then the local files.
QStringList DroppedItems(const QMimeData *data, bool fromThisProcess)
{
    QStringList items;
    if (!data || !MVDeviceListBox::DragIsAcceptable(data, fromThisProcess))
        return items;
    // The project path travels as UTF-8 text. It is trimmed and then made canonical, which
    // resolves symbolic links and relative parts. It goes in before the URLs, so it is the first
    // item when both are present.
    if (data->hasFormat(kProjectKind))
        items.append(QFileInfo(QString::fromUtf8(data->data(kProjectKind)).trimmed()).canonicalFilePath());
    for (const QUrl &url : data->urls())
        items.append(url.toLocalFile());
    return items;
}

} // namespace

MorvantisShowInspector::MorvantisShowInspector(QWidget *parent)
    : InspectorPane(parent)
    , mCommands(new ShowCommands(this))
    , mModel(new ShowListModel)
{
    setObjectName(QStringLiteral("MorvantisShowInspector"));
    resize(536, 468);
    mCommands->setWindow(this);

    mEditButton = PictureButton(QStringLiteral("Edit"), QStringLiteral("Show_Edit"), QString(), this);
    mActivateButton = PictureButton(QStringLiteral("Activate"), QStringLiteral("Show_Activate"), QString(), this);
    mNewButton = PictureButton(QStringLiteral("New"), QStringLiteral("Show_New"), QString(), this);
    mDeleteButton = PictureButton(QStringLiteral("Delete"), QStringLiteral("Show_Delete"), QString(), this);
    mDownloadButton = PictureButton(QStringLiteral("Download"), QStringLiteral("Show_Download"),
                                    QStringLiteral("Download a Show File from this Morvantis"), this);
    mUploadButton = PictureButton(QStringLiteral("Upload"), QStringLiteral("Show_Upload"),
                                  QStringLiteral("Upload a Show File to this Morvantis"), this);

    mShowList = new ShowListBox(mModel, this);
    mShowList->setObjectName(QStringLiteral("ShowList"));
    mShowList->setAccessibleName(QStringLiteral("Shows"));
    mShowList->setDefaultRowHeight(18);
    mShowList->setColumnWidths(QStringLiteral("*"));
    mShowList->header()->setSectionResizeMode(QHeaderView::Fixed);
    mShowList->dragRealImage = true;
    mShowList->setContextMenuPolicy(Qt::CustomContextMenu);

    mNoticeLabel = new QLabel(this);
    mNoticeLabel->setObjectName(QStringLiteral("NoticeLabel"));
    mNoticeLabel->setAccessibleDescription(QStringLiteral("Listing notice"));
    mNoticeLabel->hide();

    // Too narrow for its six buttons in a row (800 x 600), the toolbar puts
    // them in two rows of three rather than run past the pane.
    auto *toolbar = new FittingRow(this);
    toolbar->setObjectName(QStringLiteral("ShowToolbar"));
    toolbar->setLeastWidthStacked(true);
    toolbar->row()->setContentsMargins(0, 0, 0, 0);
    toolbar->row()->setSpacing(12);
    // Two groups of three, so that the row has two units to place side by side or stacked. Adding
    // a button to a group's layout also makes that group its parent instead of the pane.
    const std::initializer_list<QToolButton *> halves[] = { { mEditButton, mActivateButton, mNewButton },
                                                            { mDeleteButton, mDownloadButton, mUploadButton } };
    for (const auto &half : halves) {
        auto *group = new QWidget(toolbar);
        auto *buttons = new QHBoxLayout(group);
        buttons->setContentsMargins(0, 0, 0, 0);
        buttons->setSpacing(12);
        for (QToolButton *button : half)
            buttons->addWidget(button);
        // The stretch takes the spare width, which keeps the buttons at the left of their group
        // and lined up when the groups are stacked.
        buttons->addStretch(1);
        toolbar->row()->addWidget(group);
    }
    toolbar->row()->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 20);
    layout->setSpacing(12);
    layout->addWidget(toolbar);
    layout->addWidget(mNoticeLabel);
    layout->addWidget(mShowList, 1);

    SuperListBox::Handlers &handlers = mShowList->handlers;
    handlers.PaintCellText = [this](QPainter *g, int row, int column, int, int, bool) {
        if (column != 0)
            return true;
        const QString text = mShowList->CellText(row, 0);
        const bool active = mModel->data(mModel->index(row, 0), ShowListModel::ActiveRole).toBool();
        const bool selected = mShowList->RowSelected(row);
        g->drawPixmap(12, 1,
                      Pictures::Get(active ? QStringLiteral("File_Show_Active") : QStringLiteral("File_Show"),
                                    mShowList));
        QFont font = g->font();
        // The font is made bold before the text is drawn and measured, so the badge position below
        // follows the width as painted.
        font.setBold(active);
        g->setFont(font);
        g->drawText(34, 14, text);
        if (!active)
            return true;
        // The text starts at 34, so adding 46 leaves 12 pixels between its end and the badge. A
        // name 80 pixels wide ends at 114, and the badge runs from 126 to 182.
        const int x = int(QFontMetricsF(font).horizontalAdvance(text)) + 46;
        // In a cell 18 high the badge is 14 high, from 2 to 16, with a corner radius of 7 that
        // makes its ends half circles. Its middle is at 9, the height at which the caption is
        // centred below. Another row height would need that 9 changed too.
        const int h = mShowList->CellRect(row, 0).height() - 4;
        QColor fill = ColorExtensions::UIColor(35);
        if (selected)
            fill = ColorExtensions::Mix(fill, QColor(0xFF, 0xFF, 0xFF), 0.25);
        // Saving and restoring keeps antialiasing and the fill brush away from whatever is painted
        // next. The caption's pen is set after the restore, which would otherwise undo it.
        g->save();
        g->setRenderHint(QPainter::Antialiasing);
        g->setPen(Qt::NoPen);
        g->setBrush(fill);
        g->drawRoundedRect(QRectF(x, 2, 56, h), h / 2.0, h / 2.0);
        g->restore();
        g->setPen(QColor(0xEE, 0xEE, 0xEE));
        // The badge's size is in pixels: a point size grows past the pill at 96 dpi.
        font.setPixelSize(10);
        g->setFont(font);
        // The badge is 56 wide, so x + 28 is its centre.
        GraphicsExtensions::DrawFullyCenteredString(*g, QStringLiteral("ACTIVE"), x + 28, 9);
        return true;
    };
    // Keys arrive as characters: 8 and 127 are Backspace and Delete, 13 is Return and 3 is Enter.
    handlers.KeyDown = [this](const QString &key) {
        if (key == QString(QChar(8)) || key == QString(QChar(127)))
            DoDeleteShow(SelectedShow());
        // Return and Enter open the show, as a double press does.
        if ((key == QString(QChar(13)) || key == QString(QChar(3))) && MenuEditEnabled()) {
            DoEditShow(SelectedShow());
            return true;
        }
        return false;
    };
    handlers.DragRow = [this](QDrag *drag, int row) {
        auto *data = new QMimeData;
        const QString serial = mMorvantis ? mMorvantis->serial : QString();
        // Without a bound controller the serial part is empty and the data begins with the
        // separator.
        data->setData(kShowKind, ShowDragData(serial, mShowList->CellText(row, 0)));
        // The drag takes ownership of the mime data, so nothing here deletes it.
        drag->setMimeData(data);
        return true;
    };
    connect(mShowList, &SuperListBox::UserChanged, this, &MorvantisShowInspector::UpdateToolbarButtons);
    connect(mShowList, &SuperListBox::DoublePressed, this, [this] { DoEditShow(SelectedShow()); });
    connect(mShowList, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        QMenu *menu = ShowList_ConstructContextualMenu();
        // popup() returns at once while the menu is still open, so the menu has to delete itself
        // when it closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // For a scroll area the requested position is in viewport coordinates, so it is mapped
        // from the viewport and not from the list, whose header would shift it.
        menu->popup(mShowList->viewport()->mapToGlobal(pos));
    });
    connect(mModel, &ShowListModel::NoticeChanged, this, &MorvantisShowInspector::ShowNotice);

    connect(mEditButton, &QToolButton::clicked, this, [this] { DoEditShow(SelectedShow()); });
    connect(mActivateButton, &QToolButton::clicked, this, [this] { DoActivateShow(SelectedShow()); });
    connect(mNewButton, &QToolButton::clicked, this, &MorvantisShowInspector::DoCreateNewShow);
    connect(mDeleteButton, &QToolButton::clicked, this, [this] { DoDeleteShow(SelectedShow()); });
    connect(mDownloadButton, &QToolButton::clicked, this, [this] { DoDownloadShow(SelectedShow()); });
    connect(mUploadButton, &QToolButton::clicked, this, [this] { DoUploadShow(false); });

    connect(mCommands, &ShowCommands::ShowActivated, this, &MorvantisShowInspector::ShowActivated);
    connect(mCommands, &ShowCommands::ShowDeleted, this,
            [this](Morvantis *controller) { ShowChanged(controller); });
    connect(mCommands, &ShowCommands::ShowRenamed, this,
            [this](Morvantis *controller, const QString &, const QString &newName) {
                ShowRenamed(controller, newName);
            });
    // The notices object is shared, so uploads started outside this pane report here too;
    // ShowChanged drops those for other controllers. Passing this as context ends the connection
    // when the pane is destroyed.
    connect(&ShowNotices::Shared(), &ShowNotices::UploadFinished, this,
            [this](Morvantis *controller) { ShowChanged(controller); });

    // Has to come after the buttons and the list exist, since it reads the selected row. It sets
    // the state for a pane with no selection.
    UpdateToolbarButtons();
}

MorvantisShowInspector::~MorvantisShowInspector()
{
    // The controller can outlive the pane and must not keep it as an observer. If the controller
    // went first, the QPointer is null and the call does nothing.
    UnsubscribeWebSocket(mSubscribedMorvantis);
}

// ---- Binding and listing

void MorvantisShowInspector::InitializeInspector(Device *device)
{
    // Any other kind of device gives null. The pane is then unbound: its commands return early,
    // and late listing answers fail IsBound. The rows and the subscription stay, so coming back to
    // the same controller needs no new listing.
    mMorvantis = qobject_cast<Morvantis *>(device);
    if (!mMorvantis)
        return;
    // An Apply's refusal may come while this page shows: Apply and Cancel
    // follow the controller's pending edits here too.
    mMorvantis->setTouchedDelegate(this);
    // Runs after the delegate is set, so that a state reported during the check can reach
    // ValueTouched.
    mMorvantis->ValueCheckTouched();
    if (mModel->setActiveShowPath(mMorvantis->activeShowPath()))
        UpdateToolbarButtons();
    // Binding the same controller again keeps its rows, its selection and the one existing
    // subscription.
    if (mMorvantis == mSubscribedMorvantis)
        return;
    // The old controller has to be released before mSubscribedMorvantis is overwritten, since
    // nothing else remembers it.
    UnsubscribeWebSocket(mSubscribedMorvantis);
    mMorvantis->WebSocketObserverAdd(this, window(), { kShowMessage });
    mSubscribedMorvantis = mMorvantis;
    // Another controller's rows never stand for this one's.
    mModel->UpdateShowList({});
    // A rename still waiting for its listing belonged to the previous controller; its name must
    // not choose a row here.
    mSelectShowName.clear();
    RequestShowListing();
    // Read by ListingCompleted when the last entry arrives. Setting it after the request relies on
    // the answers coming later and not from inside the call.
    mSelectActiveShow = true;
    UpdateToolbarButtons();
}

void MorvantisShowInspector::UnsubscribeWebSocket(Morvantis *device)
{
    if (device)
        device->WebSocketObserverRemove(this, { kShowMessage });
}

void MorvantisShowInspector::RequestShowListing()
{
    // The controller travels with the request as user data and comes back with each answer, which
    // lets the receivers tell whose listing it is. Held in a QPointer, it reads as null if the
    // controller is destroyed in the meantime.
    if (mMorvantis)
        mMorvantis->GetDirectoryListingFromPath(QString(), kShowsFolder, this,
                                                QVariant::fromValue(QPointer<Morvantis>(mMorvantis)));
}

bool MorvantisShowInspector::IsBound(Morvantis *controller) const
{
    // The null test matters: with no controller bound, a null argument would otherwise equal
    // mMorvantis and count as bound.
    return controller && controller == mMorvantis;
}

void MorvantisShowInspector::FILE_ReceiveDirectoryItem(const QString &name, const QDateTime &, qint64, bool,
                                                       const QVariant &userData)
{
    // A listing asked of a controller the pane has left is not this list's.
    if (!IsBound(userData.value<QPointer<Morvantis>>()))
        return;
    // The name is taken before the model sees the entry, because the entry that completes the
    // listing may change the rows and with them what the selected row means.
    const QString selected = SelectedShow();
    if (mModel->ReceiveListingEntry(name))
        ListingCompleted(selected);
}

// Chooses the row by name, as row numbers may shift between listings. A pending new name wins over
// the active show, which wins over the earlier selection: with "A" selected, "B" active and "C"
// pending, "C" is chosen. Both wishes are used up here, so the next plain listing keeps the user's
// selection.
void MorvantisShowInspector::ListingCompleted(const QString &selected)
{
    QString target = selected;
    if (mSelectActiveShow) {
        target = mModel->activeShowName();
        mSelectActiveShow = false;
    }
    if (!mSelectShowName.isEmpty()) {
        target = mSelectShowName;
        mSelectShowName.clear();
    }
    mShowList->setSelectedRow(mModel->RowOfName(target));
    UpdateToolbarButtons();
}

void MorvantisShowInspector::FILE_ReceiveError(qint64 code, const QString &, const QVariant &userData)
{
    if (!IsBound(userData.value<QPointer<Morvantis>>()))
        return;
    // The pending selection wishes are left standing, so the next listing that completes still
    // honours them.
    mModel->ListingFailed(code);
    UpdateToolbarButtons();
}

void MorvantisShowInspector::ShowNotice(const QString &notice)
{
    mNoticeLabel->setText(notice);
    // A hidden label takes no room in the layout, so the list gets the space back while there is
    // no notice.
    mNoticeLabel->setVisible(!notice.isEmpty());
}

void MorvantisShowInspector::WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &)
{
    // The subscription can outlast the binding when the pane has been given another kind of
    // device, hence the null test.
    if (identifier != kShowMessage || !mMorvantis)
        return;
    // The device has stored the message's path already; only the badge moves.
    if (!mModel->setActiveShowPath(mMorvantis->activeShowPath()))
        return;
    mShowList->viewport()->update();
    UpdateToolbarButtons();
}

void MorvantisShowInspector::ValueTouched(qint64 state)
{
    PassEditState(state);
}

// ---- Enabling rules

QString MorvantisShowInspector::SelectedShow() const
{
    const int row = mShowList->selectedRow();
    return row >= 0 ? mShowList->CellText(row, 0) : QString();
}

bool MorvantisShowInspector::MenuActivateChecked() const
{
    return mModel->MenuActivateChecked(SelectedShow());
}
bool MorvantisShowInspector::MenuActivateEnabled() const
{
    return mModel->MenuActivateEnabled(SelectedShow());
}
bool MorvantisShowInspector::MenuDeleteEnabled() const
{
    return mModel->MenuDeleteEnabled(SelectedShow());
}
bool MorvantisShowInspector::MenuRenameEnabled() const
{
    return mModel->MenuRenameEnabled(SelectedShow());
}
bool MorvantisShowInspector::MenuDownloadEnabled() const
{
    return ShowListModel::MenuDownloadEnabled(SelectedShow());
}
bool MorvantisShowInspector::MenuEditEnabled() const
{
    return ShowListModel::MenuEditEnabled(SelectedShow());
}

// Must be called after each change of selection, rows or active show, since the buttons do not
// watch the model. New and Upload are left out because they need no selected show.
void MorvantisShowInspector::UpdateToolbarButtons()
{
    mActivateButton->setText(MenuActivateChecked() ? QStringLiteral("Active") : QStringLiteral("Activate"));
    mActivateButton->setEnabled(MenuActivateEnabled());
    mDeleteButton->setEnabled(MenuDeleteEnabled());
    mDownloadButton->setEnabled(MenuDownloadEnabled());
    mEditButton->setEnabled(MenuEditEnabled());
}

// ---- Commands

QMenu *MorvantisShowInspector::ShowList_ConstructContextualMenu()
{
    // A right press into a window without focus brings the program forward first.
    if (!window()->focusWidget())
        MorvantisUIHelpers::BringAppFrontmost();
    auto *menu = new QMenu(this);
    // The tag is captured by value because the connection is used long after this function has
    // returned.
    auto add = [this, menu](int tag, const QString &caption, bool enabled) {
        QAction *item = menu->addAction(caption);
        item->setData(tag);
        item->setEnabled(enabled);
        connect(item, &QAction::triggered, this, [this, tag] { ShowList_ContextualMenuItemSelected(tag); });
        return item;
    };
    add(kEditShow, QStringLiteral("Edit Show"), MenuEditEnabled());
    QAction *activate = add(kSetActiveShow, QStringLiteral("Set Active Show"), MenuActivateEnabled());
    activate->setCheckable(true);
    // Setting the check mark emits toggled, not triggered, so building the menu does not activate
    // a show.
    activate->setChecked(MenuActivateChecked());
    menu->addSeparator();
    add(kNewShow, QStringLiteral("New Show…"), true);
    add(kRenameShow, QStringLiteral("Rename Show…"), MenuRenameEnabled());
    add(kDeleteShow, QStringLiteral("Delete Show…"), MenuDeleteEnabled());
    menu->addSeparator();
    add(kDownloadShow, QStringLiteral("Download Show…"), MenuDownloadEnabled());
    add(kUploadShow, QStringLiteral("Upload Show…"), true);
    add(kUploadFolder, QStringLiteral("Upload Show Folder…"), true);
    return menu;
}

void MorvantisShowInspector::ShowList_ContextualMenuItemSelected(int tag)
{
    // The selection is read when the item is chosen, not when the menu was built.
    const QString name = SelectedShow();
    switch (tag) {
    case kEditShow:
        DoEditShow(name);
        break;
    case kSetActiveShow:
        DoActivateShow(name);
        break;
    case kNewShow:
        DoCreateNewShow();
        break;
    case kRenameShow:
        DoRenameShow(name);
        break;
    case kDeleteShow:
        DoDeleteShow(name);
        break;
    case kDownloadShow:
        DoDownloadShow(name);
        break;
    case kUploadShow:
        DoUploadShow(false);
        break;
    case kUploadFolder:
        DoUploadShow(true);
        break;
    default:
        break;
    }
}

// Counts up until a name is free. With "Untitled Show" and "Untitled Show 2" in the list, the
// first two tests find a row and "Untitled Show 3" is returned. Only the rows now shown are
// checked.
QString MorvantisShowInspector::ProposedNewShowName() const
{
    QString name = QStringLiteral("Untitled Show");
    for (int number = 2; mShowList->FindRowByName(name, 0) >= 0; ++number)
        name = QStringLiteral("Untitled Show %1").arg(number);
    return name;
}

void MorvantisShowInspector::DoCreateNewShow()
{
    if (!mMorvantis)
        return;
    auto *dialog = new NewOrRenameShowWindow(mMorvantis, ProposedNewShowName(), false, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &NewOrRenameShowWindow::CreateOrRenameShow, this,
            &MorvantisShowInspector::CreateNewShowCallback);
    // open() does not wait for an answer: the entered name comes back through the signal, and the
    // dialog deletes itself on closing.
    dialog->open();
}

void MorvantisShowInspector::CreateNewShowCallback(NewOrRenameShowWindow *, Morvantis *device,
                                                   const QString &, const QString &enteredName)
{
    // Uses the device named by the dialog and not mMorvantis, so the show is created where it was
    // asked for even if the pane has since been bound to another controller.
    if (device && FileExtensions::IsAcceptableName(enteredName))
        mCommands->CreateShow(device, enteredName);
}

void MorvantisShowInspector::DoActivateShow(const QString &name)
{
    if (mMorvantis && !name.isEmpty())
        mCommands->ActivateShow(mMorvantis, name);
}

void MorvantisShowInspector::DoDeleteShow(const QString &name)
{
    if (name.isEmpty() || !mMorvantis)
        return;
    const QPointer<Morvantis> controller(mMorvantis);
    // Holding the Option key skips the question and deletes at once.
    if (DeviceServices::OptionKeyDown()) {
        mCommands->DeleteShow(controller, name);
        return;
    }
    SystemHooks::Message question;
    question.icon = SystemHooks::MessageIcon::Stop;
    question.title = QStringLiteral("Confirm Delete");
    question.text = QStringLiteral("Are you sure you want to delete the show \"%1\"?").arg(name);
    question.explanation = QStringLiteral("This operation cannot be undone.");
    // Cancel first: a question nobody answers deletes nothing.
    question.buttons = QStringList { QStringLiteral("Cancel"), QStringLiteral("Delete") };
    question.cancelButton = 0;
    // The answer may come after the pane or the controller is gone. Both are held weakly and
    // tested again, and the callback does not capture the pane itself. Answer 1 is the index of
    // "Delete" in the button list.
    QPointer<ShowCommands> commands(mCommands);
    SystemHooks::ShowWindowMessage(question, this, [commands, controller, name](int answer) {
        if (commands && controller && answer == 1)
            commands->DeleteShow(controller, name);
    });
}

void MorvantisShowInspector::DoRenameShow(const QString &name)
{
    if (!mMorvantis || name.isEmpty())
        return;
    auto *dialog = new NewOrRenameShowWindow(mMorvantis, name, true, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &NewOrRenameShowWindow::CreateOrRenameShow, this,
            &MorvantisShowInspector::RenameShowCallback);
    dialog->open();
}

void MorvantisShowInspector::RenameShowCallback(NewOrRenameShowWindow *, Morvantis *device,
                                                const QString &oldName, const QString &newName)
{
    if (device && FileExtensions::IsAcceptableName(newName))
        mCommands->RenameShow(device, oldName, newName);
}

void MorvantisShowInspector::DoEditShow(const QString &name)
{
    // No selected row opens nothing: "shows//" is no show.
    if (!mMorvantis || name.isEmpty())
        return;
    mMorvantis->setAuthFailCount(0);
    // The editor is given the folder path with its closing slash, such as "shows/Foo/".
    DeviceServices::InvokeEditorWindow(mMorvantis, kShowsFolder + name + u'/');
}

void MorvantisShowInspector::ShowActivated(Morvantis *controller, const QString &name, bool created)
{
    // A plain activation waits for the device's "SHOW" message.
    if (!created || !IsBound(controller))
        return;
    // A created show is not in the list yet, so the rows are fetched again; the flag set below
    // then selects the new show, by now the active one, when the listing completes.
    RequestShowListing();
    if (mModel->setActiveShowPath(kShowsFolder + name))
        mShowList->viewport()->update();
    mSelectActiveShow = true;
    UpdateToolbarButtons();
}

// Serves both deletions and finished uploads. It leaves no selection wish, so the listing tries to
// keep the name that is selected when it completes.
void MorvantisShowInspector::ShowChanged(Morvantis *controller)
{
    if (IsBound(controller))
        RequestShowListing();
}

void MorvantisShowInspector::ShowRenamed(Morvantis *controller, const QString &newName)
{
    if (!IsBound(controller))
        return;
    RequestShowListing();
    // The old name will be missing from the new listing, so the new one is remembered to keep the
    // renamed show selected.
    mSelectShowName = newName;
}

// ---- Uploads and downloads

void MorvantisShowInspector::DoUploadShow(bool chooseFolder)
{
    if (!mMorvantis)
        return;
    // Events may be handled while the chooser is open, so the pane can be rebound or the
    // controller destroyed. The upload goes to the controller that was bound when the command
    // began, and is dropped if that one is gone.
    const QPointer<Morvantis> controller(mMorvantis);
    if (!chooseFolder) {
        const QString file = SystemHooks::ChooseFile(SystemHooks::OpenFileRequest(
            QStringLiteral("Upload Show"), QStringLiteral("Choose a Show File to upload"),
            QStringLiteral("Upload"), QStringLiteral("Morvantis 2 Data File (*.mv2)")));
        if (file.isEmpty() || !controller)
            return;
        // This branch takes single files only; folders have their own request below.
        if (QFileInfo(file).isDir() || !FileExtensions::IsValidMorvantisProject(file))
            SystemHooks::Beep();
        else
            UploadShow(controller, file);
        return;
    }
    const QString folder = SystemHooks::ChooseFile(SystemHooks::FolderRequest(
        QStringLiteral("Upload Show"), QStringLiteral("Choose a Show Folder to upload"),
        QStringLiteral("Upload")));
    if (folder.isEmpty() || !controller)
        return;
    // The test looks at the item that ShowCommands derives from the folder, but the folder itself
    // is what gets passed on for upload.
    if (!FileExtensions::IsValidMorvantisProject(ShowCommands::UploadItem(folder))) {
        SystemHooks::Message message;
        message.icon = SystemHooks::MessageIcon::Stop;
        message.text = QStringLiteral("The chosen directory is not a valid Morvantis Show Folder.");
        SystemHooks::ShowWindowMessage(message, this, nullptr);
        return;
    }
    UploadShow(controller, folder);
}

void MorvantisShowInspector::UploadShow(Morvantis *controller, const QString &item)
{
    mCommands->UploadShow(controller, item);
}

void MorvantisShowInspector::DoDownloadShow(const QString &name)
{
    if (!mMorvantis || name.isEmpty())
        return;
    const QPointer<Morvantis> controller(mMorvantis);
    const QString folder = SystemHooks::ChooseFile(SystemHooks::FolderRequest(
        QStringLiteral("Download Show"), QStringLiteral("Choose a location to download the show file"),
        QStringLiteral("Download")));
    // An empty result means that the chooser was cancelled. As with uploads, the controller is the
    // one bound before the chooser opened.
    if (!folder.isEmpty() && controller)
        mCommands->DownloadShow(controller, kShowsFolder + name + u'/', folder);
}

bool MorvantisShowInspector::ShowList_DragEnter(const QMimeData *data, bool fromThisProcess) const
{
    const QStringList items = DroppedItems(data, fromThisProcess);
    // Also covers null data, for which DroppedItems returns nothing, so the format test below can
    // use the pointer.
    if (items.isEmpty())
        return false;
    // Only the first item is looked at; a project path of this process counts as a show.
    if (data->hasFormat(kProjectKind))
        return true;
    // Goes through the same UploadItem step as the folder upload, so files and folders are judged
    // alike.
    return FileExtensions::IsValidMorvantisProject(ShowCommands::UploadItem(items.first()));
}

void MorvantisShowInspector::ShowList_DropObject(const QMimeData *data, bool fromThisProcess)
{
    if (!mMorvantis)
        return;
    // Each show of the drop starts an upload of its own; the others are skipped.
    for (const QString &item : DroppedItems(data, fromThisProcess))
        mCommands->UploadShow(mMorvantis, item);
}

QByteArray MorvantisShowInspector::ShowDragData(const QString &serial, const QString &name)
{
    // Serial "123" and show "Foo" give "123", the separator character and "shows/Foo/". Character
    // 30 is the ASCII record separator, a control character that is unlikely in a serial or a
    // name, so a reader can split on it.
    return (serial + QChar(30) + kShowsFolder + name + u'/').toUtf8();
}

// Defined here and not in the header because reading the pointer out of a QPointer needs the full
// Morvantis type, which the header only declares. Returns null when nothing is bound or the
// controller has been destroyed.
Morvantis *MorvantisShowInspector::morvantis() const
{
    return mMorvantis;
}
