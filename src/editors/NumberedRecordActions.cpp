/*
 * Gives a panel of numbered records its form layout, its delete and duplicate commands, and the
 * painting of the list's live column. Deletions and copies go out through the panel's EditorHost
 * with a tag as user data; the panel passes the answers back to StoredCopy and ReceiveOwnError,
 * which recognise their own by that tag. Duplicating runs in steps, from a proposed number through
 * the dialog and a range check to the list's verification and finally the store. Callbacks that
 * may run late hold guarded pointers, since the panel can close before an answer arrives.
 */
#include "editors/NumberedRecordActions.h"

#include "common/SystemHooks.h"
#include "common/files/PreferencesModule.h"
#include "controls/buttons/ModifierKeyDetector.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/containers/ScrollContainer.h"
#include "controls/deviceviews/StatusWheel.h"
#include "controls/display/ListControlFillerBar.h"
#include "controls/drawing/GraphicsExtensions.h"
#include "controls/drawing/Pictures.h"
#include "controls/drawing/Polygons.h"
#include "controls/help/HelpRegionControl.h"
#include "controls/splitter/SmartSplitter.h"
#include "device/controller/Morvantis.h"
#include "editor/EditorHost.h"
#include "editor/dialogs/DuplicateWindow.h"
#include "editor/lists/MVResourceListBox.h"
#include "editor/panels/ListPanelFrame.h"
#include "editor/panels/MVEditorPanel.h"
#include "editors/ResourceListEditorRules.h"
#include "show/async/AsyncItem.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <utility>

namespace {

// Tags of the panel's own deletions and copies, whose failures the user hears of.
const QVariant kDeleteTag(QStringLiteral("delete"));
// Sent with the store request and compared by value on return, so it must differ from the delete
// tag and from the tags the panel uses itself.
const QVariant kCopyTag(QStringLiteral("copy"));

// The live column is drawn in fixed colours, the same in the light and the
// dark appearance.
constexpr int kLiveColumn = 0;
const QColor kLiveBackground(0x33, 0x33, 0x33);
const QColor kLiveDot(0x44, 0x44, 0x44);
const QColor kPlayTriangle(0xDD, 0xDD, 0xDD);

QString DeleteFailureText(const QString &path)
{
    return QStringLiteral("%1 could not be deleted.").arg(path);
}

} // namespace

// Names, sizes and arranges the widgets the caller made; the layouts and the splitter take them
// over as children. The stored bar position is not read here but in ApplySplitterPreference.
void NumberedRecordActions::LayOut(MVEditorPanel *panel, const Form &form)
{
    form.icon->setObjectName(QStringLiteral("IconCanvas"));
    form.icon->setFixedSize(16, 16);
    Pictures::SetPixmap(form.icon, form.picture);
    form.title->setObjectName(QStringLiteral("TitleLabel"));
    form.helpRegion->setObjectName(QStringLiteral("TitleHelpRegion"));
    form.helpRegion->setControl(form.title);
    form.helpRegion->setUri(form.helpUri);
    form.helpRegion->setHelpIcon(true);
    form.loadIndicator->setObjectName(QStringLiteral("LoadIndicator"));
    form.loadIndicator->setFixedSize(16, 16);
    form.loadIndicator->hide();
    form.caption->setObjectName(QStringLiteral("ListCaption"));
    form.caption->setFixedHeight(21);
    form.scrollView->setObjectName(QStringLiteral("ScrollView"));
    form.scrollView->setBorderVisible(false);
    form.scrollView->setScrollBarVisible(false);
    // No empty bar beside properties that fit.
    form.scrollView->setScrollBarAsNeeded(true);
    form.apply->setObjectName(QStringLiteral("ApplyButton"));
    form.revert->setObjectName(QStringLiteral("RevertButton"));
    // Both buttons start disabled until ShowFormButtons reports a change. Without auto-default
    // off, a focused button in a dialog would become the default, and PressFormKey relies on that
    // state.
    for (SuperPushButton *button : { form.apply, form.revert }) {
        button->setMinimumWidth(80);
        button->setEnabled(false);
        button->setAutoDefault(false);
    }

    // The bar divides the list with its button row (above, growing and moving
    // with the bar) from the lower part (below, keeping its bottom edge).
    auto *listPane = new QWidget;
    auto *listLayout = new QVBoxLayout(listPane);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(0);
    listLayout->addWidget(form.list, 1);
    auto *bar = new QHBoxLayout;
    // The sprite buttons overlap by one pixel, the caption bar starts inside the last.
    bar->setContentsMargins(0, 0, 0, 0);
    // Minus one makes neighbours share a border pixel.
    bar->setSpacing(-1);
    bar->addWidget(form.newButton);
    bar->addWidget(form.deleteButton);
    bar->addWidget(form.settingsButton);
    bar->addWidget(form.caption, 1);
    listLayout->addLayout(bar);
    SmartSplitter *splitter = form.splitter;
    splitter->setObjectName(QStringLiteral("Splitter"));
    splitter->addWidget(listPane);
    splitter->addWidget(form.lower);
    splitter->setHandleWidth(10);
    // Index 1 is the lower part: extra window height goes there and the list keeps its own.
    splitter->setStretchFactor(1, 1);
    splitter->MinLimit = 100;
    splitter->MaxLimit = 300;
    splitter->StopAtMinOffset = true;
    splitter->StopAtMaxOffset = true;
    // The list's initial 222 lies within the limits of 100 and 300 set above.
    splitter->setSizes({ 222, 187 });
    const char *key = form.splitterKey;
    // Only the pointer to the key is captured, so the key text must outlive the connection, as a
    // string literal does. With the panel as context, the connection ends when the panel is
    // destroyed.
    QObject::connect(splitter, &SmartSplitter::UserMoved, panel, [splitter, key](qint64) {
        PreferencesModule::SetIntegerValue(QLatin1String(key), splitter->position());
    });

    auto *layout = new QGridLayout(panel);
    layout->setContentsMargins(12, 8, 12, 12);
    layout->setVerticalSpacing(8);
    layout->addLayout(ListPanelFrame::TitleRow(form.icon, form.title, { form.loadIndicator }), 0, 0);
    layout->addWidget(splitter, 1, 0);
    layout->addLayout(ListPanelFrame::ApplyRevertRow(form.revert, form.apply), 2, 0);
    layout->setRowStretch(1, 1);
    QWidget::setTabOrder(form.list, form.revert);
    QWidget::setTabOrder(form.revert, form.apply);
}

// A missing preference reads as -1. That and 0 leave the bar where the layout put it.
void NumberedRecordActions::ApplySplitterPreference(SmartSplitter *splitter, const char *key)
{
    const qint64 position = PreferencesModule::IntegerValue(QLatin1String(key), -1);
    if (position >= 1)
        splitter->setPosition(position);
}

// Returns true only when a button was clicked, so the caller can pass other keys on. Return and
// Enter need Apply to be both default and enabled; Escape needs only an enabled Revert.
bool NumberedRecordActions::PressFormKey(QKeyEvent *event, QPushButton *apply, QPushButton *revert)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && apply->isDefault() && apply->isEnabled()) {
        apply->click();
        return true;
    }
    if (key == Qt::Key_Escape && revert->isEnabled()) {
        revert->click();
        return true;
    }
    return false;
}

NumberedRecordActions::NumberedRecordActions(MVEditorPanel *panel, MVWebDAVListener *listener,
                                             MVResourceListBox *list, const QString &word)
    : QObject(panel)
    , mPanel(panel)
    , mListener(listener)
    , mList(list)
    , mWord(word)
{ }

QString NumberedRecordActions::Label(qint64 id) const
{
    return Labeller()(id);
}

// The returned function holds copies of the word and the number formatter, not this object, so it
// can outlive it. Without a formatter, the word "Macro" and id 12 give "Macro 12".
std::function<QString(qint64)> NumberedRecordActions::Labeller() const
{
    return [word = mWord, text = numberText](qint64 id) {
        return QStringLiteral("%1 %2").arg(word, text ? text(id) : QString::number(id));
    };
}

// Gathers the numbers of the listed rows, leaving out folders and rows without data, and lets the
// number rules propose from them. An empty result is what ShowDuplicateDialog reports as full.
std::optional<qint64> NumberedRecordActions::NextNumber() const
{
    QList<qint64> taken;
    for (int row = 0; row < mList->RowCount(); ++row)
        if (const MVResourceListRowDataRef data = mList->rowData(row); data && !data->folder)
            taken << data->resID;
    return numbers.Proposal(taken);
}

void NumberedRecordActions::TellFull() const
{
    SystemHooks::Message message;
    message.icon = SystemHooks::MessageIcon::Note;
    message.text = numbers.FullText();
    SystemHooks::ShowMessage(message);
}

// Deletes at once while Option is held, otherwise after a question. One closure serves both ways,
// so the request and its failure message are the same.
void NumberedRecordActions::AskDelete(const QString &path, const QString &name)
{
    QPointer<NumberedRecordActions> self(this);
    const auto remove = [self, path] {
        if (!self || !self->mPanel)
            return;
        EditorHost *window = self->mPanel->editorWindow();
        // This reports only a request that could not be started; a refusal by the device comes
        // back later through ReceiveOwnError.
        if (!window || !window->RequestDeletePath(path, self->mListener, kDeleteTag))
            self->TellFailure(DeleteFailureText(path), AsyncItem::kNotStarted);
    };
    if (ModifierKeyDetector::OptionKeyDown()) {
        remove();
        return;
    }
    SystemHooks::Message question;
    question.icon = SystemHooks::MessageIcon::Stop;
    question.text = QStringLiteral("Do you want to delete the %1 \"%2\"?").arg(mWord, name);
    question.explanation = QStringLiteral("This operation cannot be undone.");
    question.buttons = { QStringLiteral("Delete"), QStringLiteral("Cancel") };
    // Index 1 is Cancel; only answer 0 deletes.
    question.cancelButton = 1;
    SystemHooks::ShowWindowMessage(question, mPanel->window(), [remove](int answer) {
        if (answer == 0)
            remove();
    });
}

void NumberedRecordActions::ShowDuplicateDialog(qint64 source)
{
    // Asked for before the dialog is touched, so a full range ends in a message and no dialog
    // opens.
    const std::optional<qint64> proposal = NextNumber();
    if (!proposal) {
        TellFull();
        return;
    }
    DuplicateWindow *dialog = DuplicateWindow::Instance(mPanel->window());
    dialog->objectName = mWord;
    dialog->idMultiplier = 1.0;
    dialog->srcID = source;
    dialog->dstID = *proposal;
    dialog->numberText = numberText;
    dialog->numberOfText = numberOfText;
    // Instance may hand back a dialog used before, so names from an earlier duplicate are wiped.
    dialog->oldName.clear();
    dialog->newName.clear();
    // Drops this object's earlier connection to the signal. Otherwise a second use of the same
    // dialog would run VerifyCopy twice for one click.
    disconnect(dialog, &DuplicateWindow::Duplicate, this, nullptr);
    connect(dialog, &DuplicateWindow::Duplicate, this,
            [this](DuplicateWindow *, qint64 from, qint64 to) { VerifyCopy(from, to); });
    dialog->open();
}

void NumberedRecordActions::VerifyCopy(qint64 source, qint64 destination)
{
    // The user can change the proposed number, so it is checked against the range before the list
    // is asked about that destination.
    if (!numbers.Holds(destination)) {
        SystemHooks::Message message;
        message.icon = SystemHooks::MessageIcon::Note;
        message.text = numbers.Refusal();
        SystemHooks::ShowMessage(message);
        return;
    }
    QPointer<NumberedRecordActions> self(this);
    mList->VerifyResourceCopy(destination, Label(source), Label(destination), QString(),
                              [self, source, destination](bool ok) {
                                  if (self && ok)
                                      self->StoreCopy(source, destination);
                              });
}

void NumberedRecordActions::StoreCopy(qint64 source, qint64 destination)
{
    // The verification may answer later, so the list and panel are tested again, and the source
    // row is looked up afresh because the listing may have changed.
    if (!mList || !mPanel)
        return;
    const int row = mList->RowWithID(source, QString(), mList->resourceType);
    const MVResourceListRowDataRef data = row >= 0 ? mList->rowData(row) : nullptr;
    if (!data || !data->res)
        return;
    // The new number goes into a clone; set on the row's own resource, it would renumber the
    // source.
    const ResourcePtr copy = data->res->Clone();
    copy->resID = destination;
    // Noted before the request goes out and taken back if it does not start, so a number left here
    // belongs to a store that did start.
    mCopyUnderWay = destination;
    EditorHost *window = mPanel->editorWindow();
    if (!window || !window->RequestStoreResource(copy, mListener, kCopyTag)) {
        mCopyUnderWay = -1;
        TellFailure(ResourceListEditorRules::StoreFailureText(Label(destination)), AsyncItem::kNotStarted);
    }
}

// Gives the number of the stored copy once: after a copy to 42, the first matching answer returns
// 42 and the next -1. An answer with another tag returns -1 and leaves the number in place.
qint64 NumberedRecordActions::StoredCopy(const QVariant &userData)
{
    if (userData != kCopyTag)
        return -1;
    return std::exchange(mCopyUnderWay, -1);
}

// Asks for the record again without touching the row. The data must not be null; false means there
// was no window, no resource, or the request did not start.
bool NumberedRecordActions::RequestFreshCopy(const MVResourceListRowDataRef &data) const
{
    // Read into a copy of its own: a working copy filled in place would lose
    // what the user types before the answer arrives.
    EditorHost *window = mPanel ? mPanel->editorWindow() : nullptr;
    const ResourcePtr fresh = data->res ? data->res->Clone() : nullptr;
    // Both the row's resource and its working copy travel with the request, so the receiver can
    // tell which pair the answer was asked for.
    return window && fresh
        && window->RequestLoadResource(
            fresh, mListener, QVariant::fromValue(NumberedRecordFreshCopy { data->res, data->resCopy }));
}

// Returns true when the failure belonged to a deletion or copy and has been told to the user. On
// false, the panel has to deal with the error itself.
bool NumberedRecordActions::ReceiveOwnError(qint64 code, const QString &path, const QVariant &userData) const
{
    if (userData == kDeleteTag)
        TellFailure(DeleteFailureText(path), code);
    else if (userData == kCopyTag)
        TellFailure(QStringLiteral("The copy %1 could not be stored.").arg(path), code);
    else
        return false;
    return true;
}

// Serves both for refusals by the device and for requests that never started, which pass
// AsyncItem::kNotStarted as the code. With the panel gone, the message has no window to attach to.
void NumberedRecordActions::TellFailure(const QString &text, qint64 code) const
{
    SystemHooks::ShowWindowMessage({ SystemHooks::MessageIcon::Caution,
                                     text,
                                     QStringLiteral("The device answered with code %1.").arg(code),
                                     {},
                                     -1 },
                                   mPanel ? mPanel->window() : nullptr, {});
}

bool NumberedRecordActions::PaintLiveBackground(QPainter *g, int row, int column) const
{
    // The empty area below the last row is left to the list's own painting, as are the other
    // columns.
    if (column != kLiveColumn || row >= mList->RowCount())
        return false;
    g->fillRect(g->clipBoundingRect(), kLiveBackground);
    return true;
}

bool NumberedRecordActions::PaintLiveCell(QPainter *g, int row, int column) const
{
    if (column != kLiveColumn)
        return false;
    g->setPen(Qt::NoPen);
    // The row under the pointer shows a play triangle; the others show a small dot at the same
    // centre.
    if (row == mList->hoverRow) {
        QColor color = kPlayTriangle;
        // Halving the HSV value darkens the grey 0xDD, 221, to 110 while the pointer is on the
        // button.
        if (mList->hoverInButton)
            color = QColor::fromHsv(color.hsvHue(), color.hsvSaturation(), color.value() / 2);
        g->fillPath(Polygons::PlaybackTriangle(11, 8), color);
    } else {
        g->setBrush(kLiveDot);
        GraphicsExtensions::FillCenteredCircle(*g, 11, 8, 2);
    }
    return true;
}

// The first character decides: "0,60" counts as hidden and "24,60" as visible, so a visible width
// must not be written with a leading zero.
bool NumberedRecordActions::LiveColumnVisible() const
{
    return !mList->columnWidths().startsWith(QLatin1Char('0'));
}

void NumberedRecordActions::ShowLiveColumn(bool show)
{
    // Hiding a second time would save "0" as the width to restore, and the column could not come
    // back.
    if (show == LiveColumnVisible())
        return;
    QStringList widths = mList->columnWidths().split(QLatin1Char(','));
    if (show) {
        widths[0] = mLiveColumnWidth;
    } else {
        // Hiding turns "24,60" into "0,60" and keeps "24"; showing puts it back and leaves the
        // other widths alone.
        mLiveColumnWidth = widths[0];
        widths[0] = QStringLiteral("0");
    }
    mList->setColumnWidths(widths.join(QLatin1Char(',')));
}

// The returned action holds guarded pointers to the list and device instead of this object, so it
// can still be called after the panel has closed and then skips whatever is gone.
std::function<void()> NumberedRecordActions::ReloadAction(const QString &command) const
{
    QPointer<MVResourceListBox> list(mList);
    QPointer<QObject> device(mPanel ? mPanel->morvantis() : nullptr);
    return [list, device, command] {
        // The command is sent before the listing is requested, so the device is told to reload
        // first.
        if (auto *controller = qobject_cast<Morvantis *>(device.data()))
            controller->SendDravish(command, nullptr, QVariant(), -1);
        if (list)
            list->RefreshListing(-1);
    };
}

// Sets the form's two buttons from whether it was touched and whether the record is new. Making
// Apply the default here is what lets PressFormKey accept Return.
void NumberedRecordActions::ShowFormButtons(SuperPushButton *apply, SuperPushButton *revert, bool touched,
                                            bool isNew) const
{
    const int row = mList ? mList->selectedRow() : -1;
    const MVResourceListRowDataRef data = row >= 0 ? mList->rowData(row) : nullptr;
    const bool stored = data && data->resCopy;
    apply->setText(isNew ? QStringLiteral("Save") : QStringLiteral("Apply"));
    revert->setText(isNew ? QStringLiteral("Cancel") : QStringLiteral("Revert"));
    apply->setDefault(touched);
    apply->setEnabled(touched);
    // Revert needs something to go back to: a working copy on the selected row, or a new record
    // that can be cancelled. A touched form with neither can be applied but not reverted.
    revert->setEnabled(touched && (stored || isNew));
}
