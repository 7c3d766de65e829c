/*
 * Keeps the variable table in step with the device by refetching the whole list whenever a notice
 * arrives. ActivatePanel subscribes to the notices, WebSocketMessage passes them through the frame
 * gate, and the gate calls Notice, which either asks at once or leaves a note to ask later. The
 * answer comes back to HTTP_ReceiveResponse, which rebuilds the table through ParseVariables and
 * then acts on that note. The flags mInFlight and mAskAgain carry this state between the calls.
 */
#include "live/views/VariableViewPanel.h"

#include "common/colors/ColorExtensions.h"
#include "controls/deviceviews/StatusWheel.h"
#include "controls/lists/SuperListBox.h"
#include "device/controller/Morvantis.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "live/FrameGate.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>

namespace {

// These three are indices handed to ColorExtensions::UIColor by the paint handlers.
constexpr int kSelectedText = 0;
constexpr int kControlText = 4;
constexpr int kSystemGreen = 38;
// Row data of a marked variable: PopulateVariableTable writes it and both paint handlers compare
// against it.
constexpr int kMarked = 1;

// The next NUL-ended string from position; without a NUL left, empty and one on.
QString NextCString(const QByteArray &text, qsizetype &position)
{
    // The position may already stand past the end, because the branch below moves it on even when
    // nothing is left to read.
    const qsizetype end = position < text.size() ? text.indexOf('\0', position) : -1;
    if (end < 0) {
        ++position;
        return QString();
    }
    const QString string = QString::fromUtf8(text.constData() + position, end - position);
    position = end + 1;
    return string;
}

} // namespace

// The gate's callback drops the identifier and the payload, since a notice only says that
// something changed and the values come with the reply.
VariableViewPanel::VariableViewPanel(QWidget *parent)
    : LiveViewPanel(parent)
    , mLoadIndicator(new StatusWheel(this))
    , mTable(new SuperListBox(this))
    , mGate(new FrameGate(this, [this](quint32, const QByteArray &) { Notice(); }))
{
    setObjectName(QStringLiteral("VariableViewPanel"));
    resize(620, 430);
    QLabel *title = HelpedHeading(QStringLiteral("TitleLabel"), QStringLiteral("User Variables"),
                                  QStringLiteral("TitleHelpRegion"), QStringLiteral("status-variables"));
    mLoadIndicator->setObjectName(QStringLiteral("LoadIndicator"));
    mLoadIndicator->setFixedSize(16, 16);
    mLoadIndicator->hide();
    mTable->setObjectName(QStringLiteral("VariableTable"));
    mTable->setAccessibleName(QStringLiteral("User Variables"));
    mTable->setColumnCount(2);
    mTable->setHeadings({ QStringLiteral("Variable"), QStringLiteral("Current Value") });
    mTable->setHeaderHidden(false);
    mTable->setColumnWidths(QStringLiteral("33%,*"));
    mTable->setDefaultRowHeight(20);
    mTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mTable->setSortedColumn(0);
    mTable->setSortOrder(Qt::AscendingOrder);
    // A press on the header never changes the sort: always by name.
    mTable->handlers.MouseDown = [](int, int y) { return y < 0; };
    // The row number is checked first, so the selection and the row data are not asked for a row
    // past the last one. Selected rows get no green, and the quarter opacity lets what lies
    // beneath show through.
    mTable->handlers.PaintCellBackground = [this](QPainter *g, int row, int) {
        if (row >= mTable->RowCount() || mTable->RowSelected(row) || mTable->RowData(row).toInt() != kMarked)
            return false;
        QColor green = ColorExtensions::UIColor(kSystemGreen);
        green.setAlphaF(0.25f);
        g->fillRect(g->clipBoundingRect(), green);
        return true;
    };
    mTable->handlers.PaintCellText = [this](QPainter *g, int row, int column, int x, int y, bool) {
        QFont font = g->font();
        // Bold is set both ways, so a painter font left bold by one cell does not carry over into
        // the next.
        font.setBold(column == 0 && mTable->RowData(row).toInt() == kMarked);
        g->setFont(font);
        g->setPen(ColorExtensions::UIColor(mTable->RowSelected(row) ? kSelectedText : kControlText));
        g->drawText(x, y, mTable->CellText(row, column));
        return true;
    };

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(12, 8, 12, 12);
    layout->setVerticalSpacing(3);
    layout->addWidget(title, 0, 0);
    layout->addWidget(mLoadIndicator, 0, 1, Qt::AlignRight);
    layout->addWidget(mTable, 1, 0, 1, 2);
    layout->setRowStretch(1, 1);
}

void VariableViewPanel::ActivatePanel(bool active)
{
    Morvantis *device = morvantis();
    if (!device)
        return;
    if (active)
        device->WebSocketObserverAdd(this, HostWindow(), { WebSocketMessages::VARC });
    else
        device->WebSocketObserverRemove(this, { WebSocketMessages::VARC });
}

void VariableViewPanel::WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &data)
{
    if (!Gone())
        mGate->Take(identifier, data.value_or(QByteArray()));
}

void VariableViewPanel::Notice()
{
    // Checked again here, since the gate may call later than the moment WebSocketMessage handed
    // the notice over.
    if (Gone())
        return;
    if (mInFlight) {
        // A flag and not a count: five notices during one request still lead to a single further
        // request, which is enough because each reply holds the full list.
        mAskAgain = true;
        return;
    }
    RequestVariables();
}

void VariableViewPanel::RequestVariables()
{
    if (Gone() || !morvantis())
        return;
    // show() would first ask the platform how a window opens: this is asked once a frame.
    mLoadIndicator->setVisible(true);
    // Keeps the result of the call instead of a plain true, so after a false result the next
    // notice asks straight away and does not wait for an answer.
    mInFlight = morvantis()->RequestVariables(this, QVariant());
}

void VariableViewPanel::HTTP_ReceiveResponse(const QByteArray &reply, qint64, const QVariant &, qint64 errorCode)
{
    if (Gone())
        return;
    // Must be cleared before the repeat request at the end, which sets it again; clearing it
    // afterwards would let a second request overlap the first.
    mInFlight = false;
    if (errorCode != 0) {
        // On an error the table is not touched and keeps the rows of the last good reply.
        LogReplyError("VariableViewPanel", errorCode);
    } else {
        PopulateVariableTable(reply);
        mLoadIndicator->hide();
    }
    // The note is reset before asking, and this runs after a failed reply too, so a notice that
    // came in meanwhile is not lost.
    if (std::exchange(mAskAgain, false))
        RequestVariables();
}

// For A, 1, *, *, B, 2 and an empty string, each ended by a NUL, the result is A = 1 unmarked and
// B = 2 marked. An empty reply gives an empty list.
QList<VariableViewPanel::Variable> VariableViewPanel::ParseVariables(const QByteArray &text)
{
    QList<Variable> variables;
    bool marked = false;
    qsizetype position = 0;
    for (;;) {
        const QString name = NextCString(text, position);
        // Both an empty string in the data and the end of the data arrive here as an empty name,
        // so the loop always ends. An empty value does not stop it.
        if (name.isEmpty())
            break;
        const QString value = NextCString(text, position);
        // The marker pair makes no row of its own, and the mark then holds for every later
        // variable. A variable named * with another value is an ordinary row.
        if (name == QLatin1String("*") && value == QLatin1String("*"))
            marked = true;
        else
            variables.append({ name, value, marked });
    }
    return variables;
}

void VariableViewPanel::PopulateVariableTable(const QByteArray &text)
{
    mTable->setUpdatesEnabled(false);
    mTable->DeleteAllRows();
    for (const Variable &variable : ParseVariables(text)) {
        // The returned row index is good only until the table is sorted, so the mark is stored at
        // once and the sort waits until all rows are in.
        const int row = mTable->AddRow(QStringList { variable.name, variable.value });
        mTable->setRowData(row, variable.marked ? kMarked : 0);
    }
    // Sorted before updates are turned on again, so the rows are not painted in the device's order
    // first.
    mTable->SortWithNoUpdates();
    mTable->setUpdatesEnabled(true);
}
