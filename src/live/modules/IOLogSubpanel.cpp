/*
 * Shows a port's counters and its log as a list, remaking only the rows whose record has changed.
 * TakeLog sizes the list, drops remembered records that no longer hold, then compares each entry's
 * record with the one its row was made from. The subclass supplies the count texts and the cells
 * after the first two through CountText and EntryTexts. mRowRecords must stay in step with the
 * list's rows, since a match there leaves the row as it is.
 */
#include "live/modules/IOLogSubpanel.h"

#include "common/text/LocaleFormat.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/lists/SuperListBox.h"
#include "device/controller/messages/ModuleStatusRecords.h"
#include "live/modules/IOModuleLists.h"
#include "live/modules/IOModuleViewPanel.h"

#include <QGridLayout>
#include <QLabel>
#include <QScopeGuard>

IOLogSubpanel::IOLogSubpanel(const QString &name, const QStringList &headings, const QString &widths,
                             const QList<int> &centred, const QString &widestCount, QWidget *parent)
    : MVEditorPanel(parent)
    , mReceivedText(IOModuleLists::Value(this, QStringLiteral("ReceivedText"), QStringLiteral("-"), widestCount))
    , mSentText(IOModuleLists::Value(this, QStringLiteral("SentText"), QStringLiteral("-"), widestCount))
    , mErrorsText(IOModuleLists::Value(this, QStringLiteral("ErrorsText"), QStringLiteral("-"), widestCount))
    , mMostRecentLabel(IOModuleLists::Caption(this, QStringLiteral("MostRecentLabel"),
                                              QStringLiteral("Most recent 0 messages (latest on top):")))
    , mResetButton(IOModuleLists::Button(this, QStringLiteral("ResetButton"), QStringLiteral("Reset Statistics")))
{
    setObjectName(name);
    resize(564, 303);
    // The colour is chosen from the cell's text alone, so a subclass gets the red just by giving a
    // text that IsReceiveError accepts. Other cells get QColor(), which is an invalid colour.
    mList = IOModuleLists::Make(this, QStringLiteral("List"), headings, widths, centred,
                                [](int, int, const QString &text) {
                                    return IOModuleLists::IsReceiveError(text) ? IOModuleLists::ErrorColor()
                                                                               : QColor();
                                });
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(12);
    layout->setVerticalSpacing(4);
    layout->addWidget(IOModuleLists::Caption(this, QStringLiteral("ReceivedLabel"), QStringLiteral("Received:")), 0, 0);
    layout->addWidget(mReceivedText, 0, 1);
    layout->addWidget(IOModuleLists::Caption(this, QStringLiteral("SentLabel"), QStringLiteral("Sent:")), 1, 0);
    layout->addWidget(mSentText, 1, 1);
    layout->addWidget(IOModuleLists::Caption(this, QStringLiteral("ErrorsLabel"), QStringLiteral("Errors:")), 2, 0);
    layout->addWidget(mErrorsText, 2, 1);
    layout->addWidget(mMostRecentLabel, 3, 0, 1, 3);
    layout->addWidget(mResetButton, 3, 3, Qt::AlignRight);
    layout->addWidget(mList, 4, 0, 1, 4);
    layout->setRowMinimumHeight(4, 120);
    layout->setRowStretch(4, 1);
    layout->setColumnStretch(2, 1);
    layout->setColumnMinimumWidth(0, 80);
    connect(mResetButton, &SuperPushButton::Pressed, this, &IOLogSubpanel::ResetButton_Pressed);
}

void IOLogSubpanel::ResetButton_Pressed()
{
    if (auto *host = qobject_cast<IOModuleViewPanel *>(parentPanel.data()))
        host->DoResetStatistics();
}

bool IOLogSubpanel::TakeLog(const PortLogStatus &port, qsizetype entriesInside,
                            const std::function<const PortLogEntry &(int index)> &entryAt)
{
    mReceivedText->setText(CountText(port.receivedCount()));
    mSentText->setText(CountText(port.sentCount()));
    mErrorsText->setText(CountText(port.errorCount()));
    // The heading follows the log's length, which rarely changes.
    if (port.logCount() != mShownLogCount) {
        // The member starts at -1, so the first message writes the heading even for a log length
        // of 0.
        mShownLogCount = port.logCount();
        mMostRecentLabel->setText(QStringLiteral("Most Recent %1 Messages (latest on top):").arg(mShownLogCount));
    }
    IOModuleViewPanel::SetRowCount(mList, port.logCount());
    const QList<int> indexes = port.LogIndexes();
    // Day and locale are read once for the whole pass, so all rows made in it agree even if
    // midnight falls in between.
    const QDate today = IOModuleViewPanel::Today();
    const QLocale locale = LocaleFormat::Current();
    // A time's text follows the day and the locale: on another, every row is made again.
    if (today != mRowsToday || locale != mRowsLocale) {
        // The records themselves may be unchanged, so only forgetting them makes the rows' time
        // texts new.
        mRowRecords.clear();
        mRowsToday = today;
        mRowsLocale = locale;
    }
    // Rows that left the list lose their records. When a log shrinks from 10 rows to 6, the last 4
    // are forgotten; otherwise a row added again later could match its old record and be skipped
    // without its texts.
    mRowRecords.resize(qMin<qsizetype>(mRowRecords.size(), mList->RowCount()));
    // Every row of a busy port changes at each message: the list hears of
    // each column run once for all its rows.
    SuperListModel *model = mList->listModel();
    model->HoldChangeNotices();
    // The guard releases the notices on every way out, the early return in the loop included; a
    // missed release would leave the model holding them.
    const auto release = qScopeGuard([model] { model->ReleaseChangeNotices(); });
    // One list of texts for every row (a busy port logs many events a second).
    QStringList texts;
    texts.reserve(5);
    for (int row = 0; row < indexes.size(); ++row) {
        // Rows above this one are already up to date. Those from here on keep their old texts
        // along with the records these were made from, so the next message compares correctly.
        if (indexes[row] >= entriesInside)
            return false;
        const PortLogEntry &entry = entryAt(indexes[row]);
        // A row whose record is the one it shows keeps its texts: a quiet port
        // repeats its log in every message.
        const QByteArray record = entry.StringValue(true);
        // The comparison is by row, not by entry: when a new entry D turns the rows A, B, C into
        // D, A, B, all three differ and are made again.
        if (row < mRowRecords.size() && mRowRecords[row] == record)
            continue;
        texts.clear();
        texts << IOModuleViewPanel::MakeDateString(entry.timeStamp(), today, locale) << (entry.direction() != 0 ? QStringLiteral("Input") : QStringLiteral("Output"));
        // These cells must follow the subclass's headings after Time and Direction.
        texts += EntryTexts(entry);
        IOModuleViewPanel::SetRowText(mList, row, texts);
        ++mRowsMade;
        // Rows are visited in order and each leaves a record behind, so this grows the list by a
        // single place.
        if (row >= mRowRecords.size())
            mRowRecords.resize(row + 1);
        // Stored only once the row has its texts, so a remembered record always stands for a
        // finished row.
        mRowRecords[row] = record;
    }
    return true;
}
