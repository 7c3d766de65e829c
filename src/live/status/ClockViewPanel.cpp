/*
 * Polls a controller for its time status and shows it as clock, sun times, location and NTP server
 * list. While the panel is active, a timer sends requests, HTTP_ReceiveResponse decodes the reply,
 * and PopulateUI fills the fields or hands an invalid record to ShowFailure. Labels are found
 * again by object name, so the names set in the constructor and those used for filling must agree.
 * mInFlight ties a request to its reply, while mShowsFailure and mIsLight let AppearanceChanged
 * redraw without a new record.
 */
#include "live/status/ClockViewPanel.h"

#include "common/SystemHooks.h"
#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"
#include "common/files/PreferencesModule.h"
#include "common/time/TimeUtilities.h"
#include "controls/buttons/ModifierKeyDetector.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/display/BorderBox.h"
#include "controls/display/DarkModeCanvas.h"
#include "controls/drawing/Pictures.h"
#include "controls/lists/SuperListBox.h"
#include "device/controller/Morvantis.h"
#include "device/controller/messages/TimeStatusData.h"
#include "editor/panels/PanelLabels.h"
#include "live/LiveTexts.h"
#include "live/status/NTPServerStatus.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Holds 0 or 1: Opening reads it to restore the list's open state, and
// NTPServerTriangle_ValueChanged writes it on each toggle.
const QString kShowNTPKey = QStringLiteral("ShowNTPServerStatus");
// The map services' hosts are settings; the paths and keys are the services'.
const QString kWebMapHostKey = QStringLiteral("MapWebHost");
const QString kPlatformMapHostKey = QStringLiteral("MapPlatformHost");
constexpr int kSystemRed = 40;
// Clicks this close to the list's right and bottom edges stay with its scroll bars.
constexpr int kScrollBand = 15;

// QString::number keeps six significant digits and writes a dot whatever the user's locale, so
// 40.712776 becomes "40.7128" and the comma MapURL puts between two numbers stays unambiguous.
QString Number(float value)
{
    return QString::number(value);
}

// An empty picture name leaves the backdrop null. The light icon starts that way, and PopulateUI
// tests for it to know that a picture must still be loaded.
DarkModeCanvas *Icon(QWidget *parent, const QString &name, const QString &picture)
{
    auto *icon = new DarkModeCanvas(parent);
    icon->setObjectName(name);
    icon->setFixedSize(48, 48);
    if (!picture.isEmpty()) {
        icon->backdrop = Pictures::Get(picture, 2.0);
        icon->darkModeBackgrop = Pictures::Get(picture + QStringLiteral("_Dark"), 2.0);
    }
    return icon;
}

} // namespace

// Splits the space from firstLeft to the right margin into three boxes with two gaps. The third
// box takes the rounding remainder so that its right edge meets the margin: a span of 706 with a
// gap of 12 gives (706 - 24) / 3 = 227 for the first two boxes and 706 - 478 = 228 for the last. A
// span too small for the gaps yields widths of 0, not negative ones.
ClockViewPanel::SunRow ClockViewPanel::LayoutSunRow(int width, int firstLeft, int gap)
{
    SunRow row;
    const int span = width - kMargin - firstLeft;
    const int box = qMax(0, int(std::trunc(double(span - 2 * gap) / 3.0)));
    row.left[0] = firstLeft;
    row.width[0] = box;
    row.left[1] = row.left[0] + box + gap;
    row.width[1] = box;
    row.left[2] = row.left[1] + box + gap;
    row.width[2] = qMax(0, (width - kMargin) - row.left[2]);
    return row;
}

// Builds the controls once; later code changes their texts, pictures and visibility. Widgets get a
// parent here, so Qt deletes them with the panel.
ClockViewPanel::ClockViewPanel(QWidget *parent)
    : LiveViewPanel(parent)
    , mSunRow(new QWidget(this))
    , mMapButton(new SuperPushButton(QStringLiteral("Show in Google Maps"), this))
    , mTriangle(new QToolButton(this))
    , mNTPLabel(new QLabel(QStringLiteral("NTP Server Status (Advanced)"), this))
    , mNTPList(new SuperListBox(this))
{
    setObjectName(QStringLiteral("ClockViewPanel"));
    resize(730, 532);
    auto label = [](QWidget *parent, const QString &name, const QString &text, bool bold) {
        QLabel *field = bold ? PanelLabels::Bold(text, parent) : new QLabel(text, parent);
        field->setObjectName(name);
        return field;
    };

    auto *time = new BorderBox(this);
    time->setObjectName(QStringLiteral("TimeBorder"));
    auto *timeGrid = new QGridLayout(time);
    timeGrid->setContentsMargins(12, 5, 12, 5);
    timeGrid->setHorizontalSpacing(12);
    timeGrid->setVerticalSpacing(4);
    const char *rows[][4] = {
        { "TimeLabel", "Time:", "TimeField", "" },        { "DateLabel", "Date:", "DateField", "" },
        { "TimeZoneLabel", "Time Zone:", "TimeZoneField", "" }, { "OffsetLabel", "UTC Offset:", "OffsetField", "" },
        { "NTPStatusLabel", "NTP:", "NTPStatusField", "" },
    };
    int r = 0;
    // Each entry gives the caption's object name, its text and the value label's object name.
    // PopulateUI and ShowFailure look the value labels up by that third string, so renaming one
    // here means renaming it there.
    for (const auto &row : rows) {
        QLabel *caption = label(time, QLatin1String(row[0]), QLatin1String(row[1]), false);
        QLabel *field = label(time, QLatin1String(row[2]), QString(), true);
        caption->setBuddy(field);
        caption->setMinimumWidth(80);
        timeGrid->addWidget(caption, r, 0);
        // Row 3 is the UTC offset, which shares its line with the DST pair; the other values span
        // all three remaining columns. The test goes by position, so a row inserted above the
        // offset has to move this number too.
        if (r == 3) {
            field->setMinimumWidth(96);
            timeGrid->addWidget(field, r, 1);
            QLabel *dst = label(time, QStringLiteral("DSTLabel1"), QStringLiteral("DST:"), false);
            QLabel *dstField = label(time, QStringLiteral("DSTField"), QString(), true);
            dst->setBuddy(dstField);
            timeGrid->addWidget(dst, r, 2);
            timeGrid->addWidget(dstField, r, 3);
        } else {
            timeGrid->addWidget(field, r, 1, 1, 3);
        }
        ++r;
    }
    // The last column takes the spare width, which keeps the values close to their captions when
    // the panel is wide.
    timeGrid->setColumnStretch(3, 1);

    mSunRow->setObjectName(QStringLiteral("SunRow"));
    mSunRow->setFixedHeight(112);
    // The sun row has no layout of its own, so its boxes don't follow a resize by themselves. The
    // filter lets eventFilter call LayoutControls whenever the row changes size.
    mSunRow->installEventFilter(this);
    const char *sun[3][5] = {
        { "SunriseBorder", "SunriseField1", "Sunrise", "SunriseIcon", "SunriseField" },
        { "SunsetBorder", "SunsetField1", "Sunset", "SunsetIcon", "SunsetField" },
        { "LightBorder", "LightField1", "Current", "LightIcon", "LightField" },
    };
    // The order here is the order of the boxes from left to right, since LayoutControls pairs
    // mSunBorders[i] with the i-th slot of LayoutSunRow.
    for (int i = 0; i < 3; ++i) {
        auto *box = new BorderBox(mSunRow);
        box->setObjectName(QLatin1String(sun[i][0]));
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(2, 6, 2, 10);
        column->setSpacing(4);
        QLabel *caption = label(box, QLatin1String(sun[i][1]), QLatin1String(sun[i][2]), false);
        caption->setAlignment(Qt::AlignCenter);
        const QString picture = i == 0 ? QStringLiteral("Astro_Sunrise") : i == 1 ? QStringLiteral("Astro_Sunset") : QString();
        DarkModeCanvas *icon = Icon(box, QLatin1String(sun[i][3]), picture);
        icon->setAccessibleName(QLatin1String(sun[i][2]));
        // The third icon is kept because its picture depends on the record: AppearanceChanged
        // switches it between sun and moon, while the other two never change their picture name.
        if (i == 2)
            mLightIcon = icon;
        QLabel *value = label(box, QLatin1String(sun[i][4]), QString(), false);
        value->setAlignment(Qt::AlignCenter);
        caption->setBuddy(value);
        column->addWidget(caption);
        column->addWidget(icon, 0, Qt::AlignHCenter);
        column->addWidget(value);
        mSunBorders[size_t(i)] = box;
    }

    auto *location = new BorderBox(this);
    location->setObjectName(QStringLiteral("LocationBorder"));
    auto *locationRow = new QHBoxLayout(location);
    locationRow->setContentsMargins(26, 14, 12, 12);
    locationRow->setSpacing(12);
    DarkModeCanvas *globe = Icon(location, QStringLiteral("LocationIcon"), QStringLiteral("Astro_Globe"));
    globe->setAccessibleName(QStringLiteral("Location"));
    locationRow->addWidget(globe, 0, Qt::AlignTop);
    auto *place = new QVBoxLayout;
    place->setSpacing(6);
    QLabel *locationField = label(location, QStringLiteral("LocationField"), QString(), false);
    locationField->setMinimumWidth(292);
    place->addWidget(locationField);
    mMapButton->setObjectName(QStringLiteral("ShowOnMapButton"));
    // There are no coordinates to open yet; PopulateUI enables the button with the first valid
    // record.
    mMapButton->setEnabled(false);
    mMapButton->setMinimumWidth(170);
    place->addWidget(mMapButton, 0, Qt::AlignLeft);
    locationRow->addLayout(place);
    locationRow->addStretch(1);

    mTriangle->setObjectName(QStringLiteral("NTPServerTriangle"));
    mTriangle->setCheckable(true);
    mTriangle->setAutoRaise(true);
    mTriangle->setArrowType(Qt::RightArrow);
    mTriangle->setFixedSize(18, 18);
    mNTPLabel->setObjectName(QStringLiteral("NTPServerLabel"));
    mNTPLabel->setBuddy(mTriangle);
    // A plain label sends no click signal, so eventFilter catches the press and makes the text
    // work like the triangle.
    mNTPLabel->installEventFilter(this);
    QFont small = mNTPLabel->font();
    small = PanelLabels::Sized(small, 11);
    mNTPLabel->setFont(small);
    mNTPList->setObjectName(QStringLiteral("NTPServerList"));
    mNTPList->setAccessibleName(QStringLiteral("NTP servers"));
    mNTPList->setFont(small);
    mNTPList->setColumnCount(11);
    mNTPList->setHeadings(NTPServerStatus::PeerHeadings());
    mNTPList->setHeaderHidden(false);
    mNTPList->setColumnWidths(NTPServerStatus::PeerColumnWidths());
    mNTPList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mNTPList->setSelectionMode(QAbstractItemView::NoSelection);
    // In a viewport 600 wide, x = 584 returns true and x = 585 returns false, as 600 - 15 = 585 is
    // where the band starts. The bottom edge is treated alike.
    mNTPList->handlers.MouseDown = [this](int x, int y) {
        return !(x >= mNTPList->viewport()->width() - kScrollBand || y >= mNTPList->viewport()->height() - kScrollBand);
    };
    // The colour comes from the text in column 0 whatever column is being drawn, so a whole row
    // shares one colour. A first cell without a tally colour falls back to the ordinary UI colour.
    mNTPList->handlers.PaintCellText = [this](QPainter *g, int row, int column, int x, int y, bool) {
        const QColor colour = NTPServerStatus::TallyColor(mNTPList->CellText(row, 0));
        g->setPen(colour.isValid() ? colour : ColorExtensions::UIColor(22));
        g->drawText(x, y, mNTPList->CellText(row, column));
        return true;
    };

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, 20);
    layout->setSpacing(0);
    layout->addWidget(time);
    layout->addSpacing(12);
    layout->addWidget(mSunRow);
    layout->addSpacing(12);
    layout->addWidget(location);
    layout->addSpacing(16);
    auto *disclosure = new QHBoxLayout;
    disclosure->setSpacing(6);
    disclosure->addWidget(mTriangle);
    disclosure->addWidget(mNTPLabel);
    disclosure->addStretch(1);
    layout->addLayout(disclosure);
    layout->addSpacing(10);
    layout->addWidget(mNTPList, 1);
    // A hidden list leaves its area empty: nothing above it moves.
    layout->addStretch(0);

    connect(mMapButton, &SuperPushButton::Pressed, this, &ClockViewPanel::ShowOnMapButton_Pressed);
    connect(mTriangle, &QToolButton::toggled, this, &ClockViewPanel::NTPServerTriangle_ValueChanged);
    ModifierKeyDetector::instance().Listen(this);
    connect(&ModifierKeyDetector::instance(), &ModifierKeyDetector::OptionDown, this,
            &ClockViewPanel::KeyDetector_OptionDown);
    connect(&ModifierKeyDetector::instance(), &ModifierKeyDetector::OptionUp, this,
            &ClockViewPanel::KeyDetector_OptionUp);
}

ClockViewPanel::~ClockViewPanel() = default;

// Looks a label up by object name at each call; callers test the result for null before using it.
QLabel *ClockViewPanel::Field(const QString &name) const
{
    return Control<QLabel>(name);
}

// Restores the saved list state, then places the sun boxes and loads the light icon for the
// current appearance.
void ClockViewPanel::Opening()
{
    const bool shown = PreferencesModule::IntegerValue(kShowNTPKey, 0) != 0;
    {
        // Without the blocker, setChecked could emit toggled and run
        // NTPServerTriangle_ValueChanged, which would write the preference just read. The arrow
        // and the list's visibility are therefore set by hand below.
        const QSignalBlocker quiet(mTriangle);
        mTriangle->setChecked(shown);
    }
    mTriangle->setArrowType(shown ? Qt::DownArrow : Qt::RightArrow);
    mNTPList->setVisible(shown);
    LayoutControls();
    connect(&Appearance::instance(), &Appearance::changed, this, [this] { AppearanceChanged(); });
    AppearanceChanged();
}

// Polling runs only between activation and deactivation. The null test covers a deactivation that
// comes before a timer exists.
void ClockViewPanel::ActivatePanel(bool active)
{
    if (!active) {
        if (mTimer)
            mTimer->stop();
        return;
    }
    RestartTimer(mTimer, kPollMs, &ClockViewPanel::TimerAction);
    // Asks at once, so that the fields need not wait a full interval for their first values.
    TimerAction();
    mMapButton->setText(QStringLiteral("Show in Apple Maps"));
}

void ClockViewPanel::TimerAction()
{
    if (!Gone())
        RequestTimeStatus();
}

void ClockViewPanel::RequestTimeStatus()
{
    // One request at a time: a controller that does not answer must not
    // collect a socket a second until its pool is gone.
    if (mInFlight || !morvantis())
        return;
    // A request that reports false leaves the flag down, so the next tick tries again; otherwise
    // HTTP_ReceiveResponse has to clear it before another request goes out.
    mInFlight = morvantis()->RequestTimeStatus(this, QVariant());
}

void ClockViewPanel::HTTP_ReceiveResponse(const QByteArray &reply, qint64, const QVariant &, qint64 errorCode)
{
    // Cleared before any early return. Were it left set on the error path, a single failed reply
    // would stop the polling for good.
    mInFlight = false;
    if (Gone())
        return;
    if (errorCode != 0) {
        LogReplyError("TimeViewPanel", errorCode);
        // An error takes the same route as a reply: PopulateUI tests the record's validity and
        // leaves the display to ShowFailure.
        PopulateUI(TimeStatusData::Failure(errorCode), QString());
        return;
    }
    PopulateUI(TimeStatusData::FromReply(reply), TimeStatusData::NTPText(reply));
}

// Fills every field from one record, so the values shown belong together. Underscores in the zone
// name become spaces: "America/New_York" with "EST" reads "America/New York (EST)".
void ClockViewPanel::PopulateUI(const TimeStatusData &record, const QString &ntpText)
{
    if (!record.IsValid()) {
        ShowFailure(record);
        return;
    }
    auto set = [this](const char *name, const QString &text) {
        if (QLabel *field = Field(QLatin1String(name)))
            field->setText(text);
    };
    set("TimeField", TimeUtilities::SecondsToTime(record.timeOfDay(), false));
    // The flag has to change before ColorTimeField, which reads it to choose between red and the
    // normal colour. The record's year counts from 1900, so 124 is shown as 2024.
    mShowsFailure = false;
    ColorTimeField();
    set("DateField", TimeUtilities::DateString(record.dayOfMonth(), record.month(), record.year() + 1900,
                                               record.dayOfWeek()));
    set("TimeZoneField", record.tzName().replace(QLatin1Char('_'), QLatin1Char(' ')) + QStringLiteral(" (")
                             + record.tzAbbreviation() + QLatin1Char(')'));
    // Only exactly 1 and -1 take the singular; 0, 5.5 and -8 all read "Hours".
    const double offset = record.utcOffset();
    set("OffsetField", LiveTexts::OneDecimal(offset)
                           + (offset == 1.0 || offset == -1.0 ? QStringLiteral(" Hour") : QStringLiteral(" Hours")));
    set("DSTField", record.isDST() != 0 ? QStringLiteral("Yes") : QStringLiteral("No"));
    set("LocationField", QStringLiteral("Lat: ") + Number(record.latitude()) + QStringLiteral(", Lon: ")
                             + Number(record.longitude()));
    // Kept for ShowOnMapButton_Pressed, which runs long after this record is gone.
    mLatitude = record.latitude();
    mLongitude = record.longitude();
    mMapButton->setEnabled(true);
    set("SunriseField", TimeUtilities::SecondsToTime(record.sunrise(), false));
    set("SunsetField", TimeUtilities::SecondsToTime(record.sunset(), false));
    set("LightField", TimeUtilities::LightString(record.lightState()));
    // State 1 means the moon; any other value shows the sun. The pictures are fetched again only
    // when this changes or the icon has none, not on every poll.
    const bool light = record.lightState() != 1;
    if (light != mIsLight || mLightIcon->backdrop.isNull()) {
        mIsLight = light;
        AppearanceChanged();
    }
    PopulateNTPServerList(record, ntpText);
}

// Puts the reason in the time field and empties the rest, so that old values can't pass for
// current ones. A record with the failure signature carries the error number in version(): 404
// there reads "An HTTP Error 404 Has Occurred".
void ClockViewPanel::ShowFailure(const TimeStatusData &record)
{
    QString message;
    if (record.signature() == TimeStatusData::kFailureSignature)
        message = QStringLiteral("An HTTP Error %1 Has Occurred").arg(record.version());
    else if (record.OtherVersion())
        message = QStringLiteral("Data Format %1 Not Understood").arg(record.version());
    else
        message = QStringLiteral("An Unknown Error Occurred");
    if (QLabel *timeField = Field(QStringLiteral("TimeField")))
        timeField->setText(message);
    mShowsFailure = true;
    ColorTimeField();
    for (const char *name : { "DateField", "TimeZoneField", "OffsetField", "DSTField", "LocationField" })
        if (QLabel *field = Field(QLatin1String(name)))
            field->clear();
    // The coordinates of an earlier record are still stored, so the button is disabled to keep
    // them from being opened.
    mMapButton->setEnabled(false);
    for (const char *name : { "SunriseField", "SunsetField", "LightField", "NTPStatusField" })
        if (QLabel *field = Field(QLatin1String(name)))
            field->clear();
    mNTPList->DeleteAllRows();
}

void ClockViewPanel::ColorTimeField()
{
    QLabel *timeField = Field(QStringLiteral("TimeField"));
    if (!timeField)
        return;
    if (!mShowsFailure) {
        // A default QPalette drops the label's own colours, so it inherits from its parent again
        // and follows later appearance changes.
        timeField->setPalette(QPalette());
        return;
    }
    QPalette red = timeField->palette();
    red.setColor(QPalette::WindowText, ColorExtensions::UIColor(kSystemRed));
    timeField->setPalette(red);
}

// Rebuilds the list from scratch for each record. A Listing is raw text in one column without a
// heading; other kinds use the eleven peer columns.
void ClockViewPanel::PopulateNTPServerList(const TimeStatusData &record, const QString &ntpText)
{
    const NTPServerStatus::Result result = NTPServerStatus::Parse(ntpText, record.ntpSynced());
    // Read before the rows go, because deleting them loses the position; without it the list would
    // jump under a reader at each poll.
    const int top = mNTPList->scrollPosition();
    // Painting stays off until the rows are back, so the emptied list doesn't flicker. A return
    // added in between would leave the list frozen.
    mNTPList->setUpdatesEnabled(false);
    mNTPList->DeleteAllRows();
    // The columns follow the case of each reply.
    if (result.kind == NTPServerStatus::Kind::Listing) {
        // Columns are set up before the rows are added, and only when the count differs, so polls
        // of the same kind leave them alone.
        if (mNTPList->ColumnCount() != 1) {
            mNTPList->setColumnCount(1);
            mNTPList->setHeadings({ QString() });
            mNTPList->setColumnWidths(QString());
        }
    } else if (mNTPList->ColumnCount() != 11) {
        mNTPList->setColumnCount(11);
        mNTPList->setHeadings(NTPServerStatus::PeerHeadings());
        mNTPList->setColumnWidths(NTPServerStatus::PeerColumnWidths());
    }
    for (const QStringList &row : result.rows)
        mNTPList->AddRow(row);
    // Restored after the rows are added, since an empty list has nothing to scroll.
    if (result.kind != NTPServerStatus::Kind::Disabled)
        mNTPList->setScrollPosition(top);
    mNTPList->setUpdatesEnabled(true);
    if (QLabel *status = Field(QStringLiteral("NTPStatusField")))
        status->setText(result.statusWord);
}

// Serves two causes: a change of appearance, and a change of mIsLight in PopulateUI. It loads both
// the light and the dark picture, and recolours the time field so that an error's red is fetched
// anew for the appearance.
void ClockViewPanel::AppearanceChanged()
{
    const QString sun = mIsLight ? QStringLiteral("Astro_Sun") : QStringLiteral("Astro_Moon");
    mLightIcon->backdrop = Pictures::Get(sun, 2.0);
    mLightIcon->darkModeBackgrop = Pictures::Get(sun + QStringLiteral("_Dark"), 2.0);
    mLightIcon->setAccessibleDescription(mIsLight ? QStringLiteral("Sun") : QStringLiteral("Moon"));
    mLightIcon->update();
    ColorTimeField();
}

// Both forms share the "latitude,longitude" text: 12.5 and -7.25 give the query "q=12.5,-7.25" for
// the web service and "ll=12.5,-7.25&q=12.5,-7.25" for the platform's.
QUrl ClockViewPanel::MapURL(bool web, float latitude, float longitude)
{
    const QString place = Number(latitude) + QLatin1Char(',') + Number(longitude);
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    if (web) {
        url.setHost(PreferencesModule::StringValue(kWebMapHostKey, QStringLiteral("maps.google.com")));
        url.setPath(QStringLiteral("/maps"));
        url.setQuery(QStringLiteral("q=") + place);
    } else {
        url.setHost(PreferencesModule::StringValue(kPlatformMapHostKey, QStringLiteral("maps.apple.com")));
        url.setPath(QStringLiteral("/"));
        url.setQuery(QStringLiteral("ll=") + place + QStringLiteral("&q=") + place);
    }
    return url;
}

// The button's label is also its state: the word "Google" in it selects the web service. Rewording
// or translating the label without it would send every press to the platform's maps.
void ClockViewPanel::ShowOnMapButton_Pressed()
{
    const bool web = mMapButton->text().contains(QLatin1String("Google"), Qt::CaseInsensitive);
    SystemHooks::OpenUrl(MapURL(web, mLatitude, mLongitude));
}

// Changing the label is enough to redirect the button, so a press while Option is held opens the
// web service; KeyDetector_OptionUp switches it back.
void ClockViewPanel::KeyDetector_OptionDown()
{
    if (!Gone())
        mMapButton->setText(QStringLiteral("Show in Google Maps"));
}

void ClockViewPanel::KeyDetector_OptionUp()
{
    if (!Gone())
        mMapButton->setText(QStringLiteral("Show in Apple Maps"));
}

// Reached through the toggled signal, so clicks on the triangle and on its label both update the
// arrow, the list and the preference here.
void ClockViewPanel::NTPServerTriangle_ValueChanged()
{
    const bool open = mTriangle->isChecked();
    mTriangle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    mNTPList->setVisible(open);
    PreferencesModule::SetIntegerValue(kShowNTPKey, open ? 1 : 0);
}

// LayoutSunRow works with the panel's width, so both margins are added to the row's width going in
// and kMargin is taken off each left edge coming out. The first box thus starts at 0 and the third
// ends at the row's right edge.
void ClockViewPanel::LayoutControls()
{
    // The row widget sits inside the panel's margins; the boxes are placed in panel terms.
    const SunRow row = LayoutSunRow(mSunRow->width() + 2 * kMargin, kMargin, mBorderSpacing);
    for (int i = 0; i < 3; ++i)
        mSunBorders[size_t(i)]->setGeometry(row.left[size_t(i)] - kMargin, 0, row.width[size_t(i)],
                                            mSunRow->height());
}

// The resize is only observed and still passes on to the base class. The label's press is
// consumed, and setChecked raises toggled, so the handler for the triangle does the rest.
bool ClockViewPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mSunRow && event->type() == QEvent::Resize)
        LayoutControls();
    if (watched == mNTPLabel && event->type() == QEvent::MouseButtonPress) {
        mTriangle->setChecked(!mTriangle->isChecked());
        return true;
    }
    return LiveViewPanel::eventFilter(watched, event);
}
