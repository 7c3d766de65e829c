/*
 * Hosts the web page that draws a station's layout and carries messages both ways between it and
 * the stations editor. The edits themselves stay in the web page; this side holds the station and
 * page numbers and a flag for unsaved edits. ShowPage stores the numbers, and the layout is
 * requested once the document has loaded. Saving is a round trip: DoApply sends a request, and the
 * page's "layoutSaved" message later starts the device's reload and the signals that follow.
 */
#include "editors/stations/LayoutEditorPanel.h"

#include "common/values/Variant.h"
#include "controls/web/WebLibPage.h"
#include "device/controller/Morvantis.h"
#include "editor/EditorHost.h"

#include <QJsonValue>
#include <QVBoxLayout>
#include <utility>

namespace {

// The leading decimal number of a value's text form, truncated; 0 when it holds none.
qint64 LeadingNumber(const QJsonValue &value)
{
    // Saturated: 2^63 and beyond have no qint64 to be cast to.
    if (value.isDouble())
        return Variant::ToInt64(QVariant(value.toDouble()));
    // A missing key arrives as an undefined value, whose text is empty; the result is then 0,
    // which HandleMessageFromWebLib drops. Text such as "12 px" stops at the space and gives 12.
    const QString text
        = value.isString() ? value.toString().trimmed() : value.toVariant().toString().trimmed();
    int end = 0;
    if (end < text.size() && (text[end] == QLatin1Char('-') || text[end] == QLatin1Char('+')))
        ++end;
    while (end < text.size() && (text[end].isDigit() || text[end] == QLatin1Char('.')))
        ++end;
    bool ok = false;
    const double number = text.left(end).toDouble(&ok);
    return ok ? Variant::ToInt64(QVariant(number)) : 0;
}

bool Named(const QString &name, const char *expected)
{
    return name.compare(QLatin1String(expected), Qt::CaseInsensitive) == 0;
}

} // namespace

LayoutEditorPanel::LayoutEditorPanel(QWidget *parent)
    : MVEditorPanel(parent)
    , mStationView(WebLibPage::Make(this))
{
    setObjectName(QStringLiteral("LayoutEditor"));
    mStationView->setObjectName(QStringLiteral("StationView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mStationView);
    // The page shows itself once it has a title of its own.
    connect(mStationView, &WebLibPage::Opening, mStationView, &QWidget::hide);
    // isHidden() tests the view's own hide, not a hidden parent's, so the title takes effect even
    // while the editor window is not on screen.
    connect(mStationView, &WebLibPage::TitleChanged, this, [this](const QString &title) {
        if (!Named(title, "WebLib") && mStationView->isHidden())
            mStationView->show();
    });
    // Runs for each completed load, so a page loaded again after a stop gets its layout again. The
    // flag is set before the signal, so a listener asking documentComplete() is told true.
    connect(mStationView, &WebLibPage::DocumentComplete, this, [this](const QString &) {
        mDocumentIsComplete = true;
        emit RequestLoadLayoutFile();
    });
    connect(mStationView, &WebLibPage::WebLibMessage, this, &LayoutEditorPanel::HandleMessageFromWebLib);
    mStationView->setPageName(QStringLiteral("The station's Layout page"));
    // The page's edits went with its process; loaded again it reads the layout
    // file. A page that stopped or failed before it named itself shows its
    // notice and Load Again.
    connect(mStationView, &WebLibPage::PageStopped, this, [this] {
        mStationView->show();
        // The flag is cleared as it is read, so a second stop without new edits does not announce
        // a loss again.
        if (std::exchange(mPageTouched, false)) {
            EditorHost *host = editorWindow();
            mStationView->TellEditsLost(host ? EditorHostObject(host) : window());
        }
        emit Touched(false);
    });
    connect(mStationView, &WebLibPage::LoadFailed, mStationView, &QWidget::show);
}

LayoutEditorPanel::~LayoutEditorPanel() = default;

void LayoutEditorPanel::DoApply()
{
    // Only a request: mPageTouched keeps its value until the page reports back with
    // "touchedChanged".
    mStationView->SendMessage(QStringLiteral("saveLayout"));
}

void LayoutEditorPanel::DoRevert()
{
    mStationView->SendMessage(QStringLiteral("revertLayout"));
    mPageTouched = false;
    emit Touched(false);
}

void LayoutEditorPanel::HTTP_ReceiveResponse(const QByteArray &, qint64, const QVariant &userData,
                                             qint64 errorCode)
{
    if (errorCode == 0)
        return;
    // Counted before the signal and only for errors; HandleMessageFromWebLib compares this count
    // to learn whether a failure was already told.
    ++mReloadFailures;
    // The numbers travelled with the command, so the failure names the page that was saved even if
    // ShowPage has moved on since.
    const QVariantList page = userData.toList();
    emit ReloadFailed(page.value(0).toLongLong(), page.value(1).toLongLong());
}

void LayoutEditorPanel::ShowPage(qint64 station, qint64 page)
{
    // Compared before the members are overwritten. Before the first load the numbers are only
    // stored, and the DocumentComplete handler makes the request.
    const bool changed = station != mStation || page != mPage;
    mStation = station;
    mPage = page;
    if (changed && mDocumentIsComplete)
        emit RequestLoadLayoutFile();
}

void LayoutEditorPanel::setNextButtonID(qint64 id)
{
    if (id != mNextButtonID)
        mNextButtonID = id;
}

QJsonObject LayoutEditorPanel::EditLayoutMessage(qint64 station, qint64 page, qint64 width, qint64 height,
                                                 qint64 scaleMode)
{
    return QJsonObject { { QStringLiteral("stationID"), station },
                         { QStringLiteral("pageID"), page },
                         { QStringLiteral("layoutWidth"), width },
                         { QStringLiteral("layoutHeight"), height },
                         { QStringLiteral("layoutScaleMode"), scaleMode } };
}

void LayoutEditorPanel::HandleMessageFromWebLib(const QString &name, const QJsonObject &object)
{
    if (Named(name, "touchedChanged")) {
        const QJsonValue value = object.value(QStringLiteral("value"));
        // Takes a boolean or its text in any case; everything else, a missing value or the number
        // 1 included, counts as untouched.
        const QString text = value.isBool()
            ? (value.toBool() ? QStringLiteral("true") : QStringLiteral("false"))
            : value.toVariant().toString();
        mPageTouched = text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        emit Touched(mPageTouched);
        return;
    }
    if (Named(name, "layoutSaved")) {
        const QString command = QStringLiteral("Load Page %1.%2").arg(mStation).arg(mPage);
        Morvantis *device = morvantis();
        // The layout is saved whether or not the device can be told: the user
        // hears of a command that did not start and of one that failed later.
        // An offline show has no device to tell, so nothing there failed.
        if (device && !device->isRealDevice) {
            device->SendDravish(command, nullptr, QVariant(), -1);
            emit LayoutSaved();
            return;
        }
        const QVariant page = QVariantList { mStation, mPage };
        // SendDravish may report its failure through HTTP_ReceiveResponse before it returns false.
        // If the count was 4 and is now 5, the signal has gone out already; if it is still 4, it
        // is sent here.
        const quint64 told = mReloadFailures;
        if ((!device || !device->SendDravish(command, this, page, -1)) && told == mReloadFailures)
            emit ReloadFailed(mStation, mPage);
        emit LayoutSaved();
        return;
    }
    // The key is settled first so that one check of the number serves all five messages; an
    // unknown name ends here without a signal.
    const char *key = nullptr;
    if (Named(name, "createButtonResource") || Named(name, "deleteButtonResource")
        || Named(name, "showButton"))
        key = "buttonID";
    else if (Named(name, "showStation"))
        key = "stationID";
    else if (Named(name, "showPage"))
        key = "pageID";
    else
        return;
    const qint64 number = LeadingNumber(object.value(QLatin1String(key)));
    if (number <= 0)
        return;
    if (Named(name, "createButtonResource"))
        emit AddButtonResource(number);
    else if (Named(name, "deleteButtonResource"))
        emit DeleteButtonResource(number);
    else if (Named(name, "showButton"))
        emit LinkToButton(number);
    else if (Named(name, "showStation"))
        emit ShowStationRequested(number);
    else
        emit ShowPageRequested(number);
}
