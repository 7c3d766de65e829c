#include "controls/web/WebLibPage.h"
#include "tools/liveview/LiveWebViewPanel.h"

#include "common/values/Variant.h"
#include "controls/buttons/SuperPushButton.h"
#include "device/controller/Morvantis.h"
#include "editor/EditorHost.h"

#include <QHBoxLayout>
#include <QJsonValue>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kStartTitle = QStringLiteral("WebLib");

// The address of the device whose running show is open in an active editor window; "0" otherwise.
QString LiveAddress(Morvantis *device)
{
    if (!device)
        return QStringLiteral("0");
    EditorHost *active = EditorHostOf(device->activeEditorWindow);
    if (!active || !active->isActive() || !active->morvantis())
        return QStringLiteral("0");
    Morvantis *live = active->morvantis();
    const QString external = Variant::ToString(live->externalAddress->value());
    const QString address = external.isEmpty() ? Variant::ToString(live->ipAddress->value()) : external;
    return address.isEmpty() ? QStringLiteral("0") : address;
}

// The page as the user knows it: the sidebar's item (or the palette's title).
QString PageName(const QString &route)
{
    static const struct
    {
        const char *route;
        const char *name;
    } names[] = {
        { "stage", "The Stage page" },
        { "playbacks", "The Playbacks page" },
        { "zones", "The Zones page" },
        { "layouts", "The Stage Layouts page" },
    };
    for (const auto &row : names)
        if (route.compare(QLatin1String(row.route), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(row.name);
    return QStringLiteral("The device page \"%1\"").arg(route);
}

} // namespace

LiveWebViewPanel::LiveWebViewPanel(const QString &route, QWidget *parent)
    : MVEditorPanel(parent)
    , mInitialResource(route)
    , mRoute(route)
{
    mWebLibView = WebLibPage::Make(this);
    mWebLibView->setPageName(PageName(route));
    // Blank while the page starts: it shows once it names itself.
    mWebLibView->setVisible(false);
    mFailureLabel = new QLabel(this);
    mFailureLabel->setAlignment(Qt::AlignCenter);
    mFailureLabel->setWordWrap(true);
    mFailureLabel->hide();
    mButtonRow = new QWidget(this);
    mRevertButton = new SuperPushButton(QStringLiteral("Revert"), mButtonRow);
    mApplyButton = new SuperPushButton(QStringLiteral("Apply"), mButtonRow);
    for (QPushButton *button : { mRevertButton, mApplyButton }) {
        button->setMinimumWidth(80);
        button->setEnabled(false);
    }
    mApplyButton->setDefault(true);
    auto *buttons = new QHBoxLayout(mButtonRow);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(12);
    buttons->addStretch(1);
    buttons->addWidget(mRevertButton);
    buttons->addWidget(mApplyButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(12);
    layout->addWidget(mWebLibView, 1);
    layout->addWidget(mFailureLabel, 1);
    layout->addWidget(mButtonRow);
    setTabOrder(mWebLibView, mRevertButton);
    setTabOrder(mRevertButton, mApplyButton);

    connect(mApplyButton, &QPushButton::clicked, this, &LiveWebViewPanel::DoApply);
    connect(mRevertButton, &QPushButton::clicked, this, &LiveWebViewPanel::DoRevert);
    connect(this, &MVEditorPanel::TouchedChanged, this, [this](bool touched) {
        mApplyButton->setEnabled(touched);
        mRevertButton->setEnabled(touched);
    });
    connect(mWebLibView, &WebLibPage::Opening, this, &LiveWebViewPanel::WebLibView_Opening);
    connect(mWebLibView, &WebLibPage::TitleChanged, this, &LiveWebViewPanel::WebLibView_TitleChanged);
    connect(mWebLibView, &WebLibPage::WebLibMessage, this, &LiveWebViewPanel::HandleMessageFromWebLib);
    // Every document that completes shows the item chosen: a "loadPath" lost
    // with a load that failed or stopped leaves the address on the route launched.
    connect(mWebLibView, &WebLibPage::DocumentComplete, this,
            [this] { mWebLibView->SendMessage(QStringLiteral("loadPath"), mRoute); });
    // A page that failed or stopped shows in its place what happened and Load
    // Again, whether or not it had named itself.
    connect(mWebLibView, &WebLibPage::LoadFailed, this, &LiveWebViewPanel::Reveal);
    // The page's edits went with its process.
    connect(mWebLibView, &WebLibPage::PageStopped, this, [this] {
        Reveal();
        if (touched()) {
            EditorHost *host = editorWindow();
            mWebLibView->TellEditsLost(host ? EditorHostObject(host) : window());
        }
        setTouched(false);
    });
    mTitleTimer.setSingleShot(true);
    mTitleTimer.setInterval(kTitleTimeoutMs);
    connect(&mTitleTimer, &QTimer::timeout, this, &LiveWebViewPanel::TitleTimeout);
}

void LiveWebViewPanel::Opening()
{
    mAddress = LiveAddress(morvantis());
    mWebLibView->Launch(mAddress, mInitialResource);
    if (!mRevealed)
        mTitleTimer.start();
}

void LiveWebViewPanel::LoadPath(const QString &route)
{
    mRoute = route;
    mWebLibView->setPageName(PageName(route));
    mWebLibView->SendMessage(QStringLiteral("loadPath"), route);
}

void LiveWebViewPanel::setApplyRevertVisible(bool visible)
{
    if (visible == mApplyRevertVisible && !mFirstVisible)
        return;
    mApplyRevertVisible = visible;
    mFirstVisible = false;
    // The row's room goes to the page while the buttons are hidden.
    mButtonRow->setVisible(visible);
}

void LiveWebViewPanel::DoApply()
{
    mWebLibView->SendMessage(QStringLiteral("saveLayout"));
}

void LiveWebViewPanel::DoRevert()
{
    mWebLibView->SendMessage(QStringLiteral("revertLayout"));
}

void LiveWebViewPanel::HandleMessageFromWebLib(const QString &type, const QJsonObject &data)
{
    if (type.compare(QLatin1String("touchedChanged"), Qt::CaseInsensitive) != 0)
        return;
    const QJsonValue value = data.value(QLatin1String("value"));
    const QString text = value.isBool() ? (value.toBool() ? QStringLiteral("true") : QStringLiteral("false"))
                                        : value.toVariant().toString();
    setTouched(text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0);
}

void LiveWebViewPanel::WebLibView_Opening()
{
    if (!mRevealed)
        mWebLibView->setVisible(false);
}

void LiveWebViewPanel::WebLibView_TitleChanged(const QString &title)
{
    if (mRevealed || title.compare(kStartTitle, Qt::CaseInsensitive) == 0)
        return;
    Reveal();
}

void LiveWebViewPanel::Reveal()
{
    mRevealed = true;
    mTitleTimer.stop();
    mFailureLabel->hide();
    mWebLibView->setVisible(true);
}

void LiveWebViewPanel::TitleTimeout()
{
    if (!mRevealed)
        ShowFailure();
}

void LiveWebViewPanel::ShowFailure()
{
    mTitleTimer.stop();
    mWebLibView->setVisible(false);
    mFailureLabel->setText(mAddress == QLatin1String("0")
                               ? PageName(mRoute) + QStringLiteral(" could not be shown (no live device).")
                               : PageName(mRoute) + QStringLiteral(" of the device at %1 could not be shown.")
                                                        .arg(mAddress));
    mFailureLabel->show();
}

void LiveWebViewPanel::keyPressEvent(QKeyEvent *event)
{
    // A key that reaches the panel itself, not the page, goes no further.
    event->accept();
}

void LiveWebViewPanel::PanelDidBecomeActive()
{
    // The keys go to the console, as they do while the page runs on; a key
    // on the sidebar that chose the page leaves them there.
    EditorHost *host = editorWindow();
    if (host && host->IsConsoleVisible() && !host->SidebarChoosingByKeys())
        host->FocusConsole(-1);
}
