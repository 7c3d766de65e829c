/*
 * Edits one position in two notations, with mLatitude and mLongitude as the values between them. A
 * change in a degree row goes through UserChangedDMS, which recomputes the numbers and rewrites
 * the decimal fields; a change in a decimal field goes through DecimalChanged, which rewrites the
 * rows. Both then refresh the rejection colours and the touched state. CopyToFields loads the
 * numbers from the config, ReadyToApply checks their range and CopyFromFields stores them. The
 * mOriginal pair holds what was last loaded or stored, for the touched test and for DoRevert.
 */
#include "settings/general/LocationEditorPanel.h"

#include "common/DebugExtensions.h"
#include "common/SystemHooks.h"
#include "common/colors/ColorExtensions.h"
#include "controls/MenuLabel.h"
#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"
#include "controls/buttons/ModifierKeyDetector.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/display/SuperSeparator.h"
#include "controls/help/HelpRegionControl.h"
#include "editor/panels/PanelLabels.h"
#include "settings/SettingsPage.h"
#include "settings/general/GeneralForm.h"
#include "settings/general/LocationCoordinates.h"
#include "show/config/ShowConfig.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Loading and storing share these keys, so a changed key moves both together.
const QString kLatitudeKey = QStringLiteral("astro,latitude");
const QString kLongitudeKey = QStringLiteral("astro,longitude");
const QString kAppleCaption = QStringLiteral("Show in Apple Maps");
// MapButton_Pressed looks for "Google" in the button's text, so this caption has to keep the word
// and the Apple one must not contain it.
const QString kGoogleCaption = QStringLiteral("Show in Google Maps");

SuperPopupMenu *Menu(const QString &name, int width, QWidget *parent)
{
    auto *menu = new SuperPopupMenu(parent);
    menu->setObjectName(name);
    menu->setMinimumWidth(width);
    return menu;
}

QLabel *Small(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(PanelLabels::Sized(label->font(), 10));
    return label;
}

// Rows run from 0 to last inclusive, which makes a row's index equal to its number: row 33 is 33
// degrees, and a last of 59 gives 60 rows. UpdateDMS and UserChangedDMS pass indexes as values and
// depend on this.
void FillRows(SuperPopupMenu *menu, qint64 last, QChar mark)
{
    menu->clear();
    for (qint64 n = 0; n <= last; ++n)
        menu->AddRow(QString::number(n) + mark, n);
    menu->ClearSelection();
}

} // namespace

// Builds all the widgets first and connects their signals afterwards, so the sample texts set on
// the way do not run the change handlers.
LocationEditorPanel::LocationEditorPanel(QWidget *parent)
    : MVEditorPanel(parent)
    , mTitleHelpRegion(new HelpRegionControl(this))
{
    setObjectName(QStringLiteral("LocationEditorPanel"));
    const LocationCoordinates::Hosts &hosts = LocationCoordinates::DefaultHosts();
    auto *form = new QVBoxLayout(this);
    form->setContentsMargins(12, 8, 20, 12);
    form->setSpacing(10);
    form->addWidget(GeneralForm::Heading(QStringLiteral("Location"), mTitleHelpRegion,
                                         QStringLiteral("general-location"), true, this));

    auto *grid = new QGridLayout;
    grid->setContentsMargins(GeneralForm::kIndent, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(8);
    grid->addWidget(Small(QStringLiteral("Degrees"), this), 0, 1);
    grid->addWidget(Small(QStringLiteral("Minutes"), this), 0, 2);
    grid->addWidget(Small(QStringLiteral("Seconds"), this), 0, 3);
    // The order of the two entries matters: index 0 is north or east and index 1 south or west,
    // the same numbers DMS::direction uses.
    mLat = MakeRow(QStringLiteral("Lat"), QStringLiteral("0|North of the Equator\r1|South of the Equator"));
    mLon = MakeRow(QStringLiteral("Lon"), QStringLiteral("0|East of Greenwich\r1|West of Greenwich"));
    // Counts grid rows below the header in row 0. Latitude takes 1 and its hemisphere 2, longitude
    // 3 and 4, a spacer 5, the captions 6, the decimal fields 7 and the map button 8.
    int line = 1;
    // The hemisphere sits under its row's numbers: the page is as narrow as the item's view.
    for (const auto &[caption, row] : { std::pair { QStringLiteral("Latitude:"), &mLat },
                                        std::pair { QStringLiteral("Longitude:"), &mLon } }) {
        auto *label = new QLabel(caption, this);
        // The row caption names the degrees menu only; MakeRow labels the row's other menus
        // itself.
        label->setBuddy(row->degrees);
        grid->addWidget(label, line, 0);
        grid->addWidget(row->degrees, line, 1);
        grid->addWidget(row->minutes, line, 2);
        grid->addWidget(row->seconds, line, 3);
        auto *fraction = new QHBoxLayout;
        fraction->setSpacing(2);
        fraction->addWidget(new QLabel(QStringLiteral("."), this));
        fraction->addWidget(row->remainder);
        grid->addLayout(fraction, line, 4);
        ++line;
        grid->addWidget(row->direction, line++, 1, 1, 4, Qt::AlignLeft);
    }
    grid->setRowMinimumHeight(line++, 6);
    auto *latCaption = Small(QStringLiteral("Latitude"), this);
    auto *lonCaption = Small(QStringLiteral("Longitude"), this);
    grid->addWidget(latCaption, line, 1, 1, 2);
    grid->addWidget(lonCaption, line, 3, 1, 2);
    ++line;
    auto *decimalLabel = new QLabel(QStringLiteral("Decimal:"), this);
    grid->addWidget(decimalLabel, line, 0);
    // Loops over the addresses of the members, so that the new fields are stored in the panel and
    // not in a loop variable.
    for (SuperTextField **field : { &mDecLatField, &mDecLonField }) {
        *field = new SuperTextField(this);
        (*field)->allowNumbersOnly = true;
        (*field)->allowDecimals = true;
        (*field)->allowNegatives = true;
        (*field)->setMinimumWidth(110);
    }
    mDecLatField->setObjectName(QStringLiteral("DecLatField"));
    mDecLonField->setObjectName(QStringLiteral("DecLonField"));
    // Sample texts only: mLatitude and mLongitude stay 0 until CopyToFields loads the position and
    // overwrites both fields.
    mDecLatField->setText(QStringLiteral("33.7489289"));
    mDecLonField->setText(QStringLiteral("-84.3879929"));
    // Each decimal field is named by the caption over it.
    latCaption->setBuddy(mDecLatField);
    lonCaption->setBuddy(mDecLonField);
    grid->addWidget(mDecLatField, line, 1, 1, 2);
    grid->addWidget(mDecLonField, line, 3, 1, 2);
    ++line;
    mMapButton = new SuperPushButton(kGoogleCaption, this);
    mMapButton->setObjectName(QStringLiteral("MapButton"));
    grid->addWidget(mMapButton, line, 1, 1, 4, Qt::AlignLeft);
    // The empty sixth column takes the spare width, which keeps the number columns together at the
    // left.
    grid->setColumnStretch(5, 1);
    form->addLayout(grid);

    form->addSpacing(8);
    form->addWidget(new SuperSeparator(this));
    mExplanation = new QLabel(
        QStringLiteral("Astronomical times are calculated by Morvantis using its system clock, time zone, and "
                       "daylight savings information.\n\nThe %1 web site can be used to show the Latitude and "
                       "Longitude for any city, state, country or region in its database:")
            .arg(hosts.worldClockName),
        this);
    mExplanation->setObjectName(QStringLiteral("Label12"));
    mExplanation->setWordWrap(true);
    form->addWidget(mExplanation);
    mTimeAndDateSearchButton = new SuperPushButton(QStringLiteral("Search ") + hosts.worldClockName, this);
    mTimeAndDateSearchButton->setObjectName(QStringLiteral("TimeAndDateSearchButton"));
    auto *searchRow = new QHBoxLayout;
    searchRow->addStretch(1);
    searchRow->addWidget(mTimeAndDateSearchButton);
    searchRow->addStretch(1);
    form->addLayout(searchRow);
    form->addStretch(1);

    // Any part of either row leads to the same handler, which reads both rows afresh and so need
    // not know the sender.
    for (const Row *row : { &mLat, &mLon }) {
        for (SuperPopupMenu *menu : { row->degrees, row->minutes, row->seconds, row->direction })
            connect(menu, &SuperPopupMenu::UserChanged, this, &LocationEditorPanel::UserChangedDMS);
        connect(row->remainder, &SuperTextField::TextChanged, this, &LocationEditorPanel::UserChangedDMS);
    }
    // Here the handler is told which field changed, because it updates just that coordinate.
    connect(mDecLatField, &SuperTextField::TextChanged, this, [this] { DecimalChanged(mDecLatField); });
    connect(mDecLonField, &SuperTextField::TextChanged, this, [this] { DecimalChanged(mDecLonField); });
    connect(mMapButton, &SuperPushButton::Pressed, this, &LocationEditorPanel::MapButton_Pressed);
    connect(mTimeAndDateSearchButton, &SuperPushButton::Pressed, this,
            [] { SystemHooks::OpenUrl(LocationCoordinates::WorldClockSearchUrl()); });

    // The one Option watcher: a key already held shows Google's caption at once.
    ModifierKeyDetector &keys = ModifierKeyDetector::instance();
    // Paired with Unlisten in the destructor; the detector is a shared instance that this panel
    // does not own.
    keys.Listen(this);
    connect(&keys, &ModifierKeyDetector::OptionDown, this, [this] { mMapButton->setText(kGoogleCaption); });
    connect(&keys, &ModifierKeyDetector::OptionUp, this, [this] { mMapButton->setText(kAppleCaption); });
    mMapButton->setText(keys.optionPressed() ? kGoogleCaption : kAppleCaption);
    // Comes last because the height hint depends on the finished layout.
    resize(424, sizeHint().height());
}

LocationEditorPanel::~LocationEditorPanel()
{
    ModifierKeyDetector::instance().Unlisten(this);
}

// The prefix starts the object names, as in "LatDegreesMenu", and selects the accessible wording,
// where anything but "Lat" counts as longitude. The widgets are children of the panel; the
// returned Row only points at them.
LocationEditorPanel::Row LocationEditorPanel::MakeRow(const QString &prefix, const QString &directions)
{
    Row row;
    row.degrees = Menu(prefix + QStringLiteral("DegreesMenu"), 60, this);
    row.minutes = Menu(prefix + QStringLiteral("MinutesMenu"), 60, this);
    row.seconds = Menu(prefix + QStringLiteral("SecondsMenu"), 60, this);
    row.remainder = new SuperTextField(this);
    row.remainder->setObjectName(prefix + QStringLiteral("RemainderField"));
    row.remainder->allowNumbersOnly = true;
    // Four digits are the ten-thousandths of a second that DecimalToDMS produces.
    row.remainder->setMaxLength(4);
    row.remainder->setFixedWidth(48);
    row.remainder->setText(QStringLiteral("8888"));
    row.remainder->setAccessibleName(prefix == QLatin1String("Lat") ? QStringLiteral("Latitude fraction of a second")
                                                                     : QStringLiteral("Longitude fraction of a second"));
    row.direction = Menu(prefix + QStringLiteral("DirectionMenu"), 175, this);
    row.direction->setItemList(directions);
    row.direction->BuildMenu(directions);
    // The page's captions name these menus only together (Minutes over both
    // rows, Latitude: beside the degrees): a reader heard "0'" alone. Each
    // gets a label of its own saying its coordinate and part, as a reader
    // reads a menu's label here (its name is the value shown, kept current
    // by the menu), and the same as its name where the menu shows none.
    const QString coordinate
        = prefix == QLatin1String("Lat") ? QStringLiteral("Latitude") : QStringLiteral("Longitude");
    for (const auto &[menu, part] : { std::pair { row.minutes, QStringLiteral("minutes") },
                                      std::pair { row.seconds, QStringLiteral("seconds") },
                                      std::pair { row.direction, QStringLiteral("hemisphere") } }) {
        MenuLabel::Name(menu, coordinate + QLatin1Char(' ') + part);
    }
    return row;
}

// Creates the number rows that UpdateDMS selects by index. Filling a menu also clears its
// selection, so the position shows in the rows only after an UpdateDMS that follows. The
// hemisphere menus are left alone, as MakeRow has already built them.
void LocationEditorPanel::PanelDidBecomeActive()
{
    FillRows(mLat.degrees, LocationCoordinates::kLatitudeLimit, QChar(0x00B0));
    FillRows(mLon.degrees, LocationCoordinates::kLongitudeLimit, QChar(0x00B0));
    for (const Row *row : { &mLat, &mLon }) {
        FillRows(row->minutes, 59, QLatin1Char('\''));
        FillRows(row->seconds, 59, QLatin1Char('"'));
    }
}

void LocationEditorPanel::UpdateDMS(double latitude, double longitude)
{
    for (const auto &[value, row] : { std::pair { latitude, &mLat }, std::pair { longitude, &mLon } }) {
        const LocationCoordinates::DMS dms = LocationCoordinates::DecimalToDMS(value);
        row->degrees->setItemIndex(dms.degrees);
        row->minutes->setItemIndex(dms.minutes);
        row->seconds->setItemIndex(dms.seconds);
        // Padded to four digits because the field is read back as the digits after the point: a
        // remainder of 500 must show as "0500", which reads as 0.05 second, while "500" would read
        // as 0.5.
        row->remainder->setMText(QStringLiteral("%1").arg(dms.remainder, 4, 10, QLatin1Char('0')));
        row->direction->setItemIndex(dms.direction);
    }
}

// Leaves the degree rows as the user set them and rewrites only the decimal side. With 33, 44, 56,
// "1440" and north, the latitude becomes 33 + 44 / 60 + 56.144 / 3600, about 33.74892889.
void LocationEditorPanel::UserChangedDMS()
{
    const auto read = [](const Row &row) {
        return LocationCoordinates::DMSToDecimal(row.degrees->itemIndex(), row.minutes->itemIndex(),
                                                 row.seconds->itemIndex(), row.remainder->text(),
                                                 row.direction->itemIndex());
    };
    mLatitude = read(mLat);
    mDecLatField->setMText(LocationCoordinates::RealText(mLatitude));
    mLongitude = read(mLon);
    mDecLonField->setMText(LocationCoordinates::RealText(mLongitude));
    ShowRejections();
    CheckTouched();
}

// Takes the number from the text and not back from the rows, so digits finer than a ten-thousandth
// of a second are kept. The decimal field itself is not rewritten, which leaves half-typed input
// as it stands. An empty field counts as 0.
void LocationEditorPanel::DecimalChanged(SuperTextField *field)
{
    const double value = LocationCoordinates::ReadReal(field->text());
    if (field == mDecLatField)
        mLatitude = value;
    else
        mLongitude = value;
    UpdateDMS(mLatitude, mLongitude);
    ShowRejections();
    CheckTouched();
}

// Writes both numbers into their fields after a load or a revert, when the values did not come
// from typing.
void LocationEditorPanel::ShowDecimals()
{
    mDecLatField->setMText(LocationCoordinates::RealText(mLatitude));
    mDecLonField->setMText(LocationCoordinates::RealText(mLongitude));
    ShowRejections();
}

// Changes the colour only and leaves the value in place; ReadyToApply makes the same test again to
// stop an Apply. A value within its limit gets QColor(), an invalid colour, in place of the
// rejection colour.
void LocationEditorPanel::ShowRejections()
{
    const auto show = [](SuperTextField *field, bool within) {
        field->setValueTextColor(within ? QColor() : ColorExtensions::UIColor(40));
    };
    show(mDecLatField, LocationCoordinates::WithinLimit(mLatitude, LocationCoordinates::kLatitudeLimit));
    show(mDecLonField, LocationCoordinates::WithinLimit(mLongitude, LocationCoordinates::kLongitudeLimit));
}

void LocationEditorPanel::CheckTouched()
{
    // An exact comparison without tolerance. Typing the original number again clears the mark,
    // since its text reads back as the same double, but 33.74892889 worked out from the rows
    // differs from a loaded 33.7489289.
    SettingsPage::SetContainerTouched(this, mLatitude != mOriginalLatitude || mLongitude != mOriginalLongitude);
}

void LocationEditorPanel::CopyToFields(const QVariant &, bool)
{
    ShowConfig *tree = SettingsPage::Config(this);
    if (!tree)
        return;
    mOriginalLatitude = tree->GetDoubleValue(kLatitudeKey, -1);
    mOriginalLongitude = tree->GetDoubleValue(kLongitudeKey, -1);
    // Current and original values start equal, so a freshly loaded page has nothing to revert.
    mLatitude = mOriginalLatitude;
    mLongitude = mOriginalLongitude;
    UpdateDMS(mLatitude, mLongitude);
    ShowDecimals();
}

void LocationEditorPanel::CopyFromFields(const QVariant &)
{
    ShowConfig *tree = SettingsPage::Config(this);
    DebugExtensions::Assert(tree != nullptr, QStringLiteral("Can't CopyFromFields with a nil config"));
    // Still tested after the assertion, so that nothing is written through a null pointer if
    // execution goes on.
    if (!tree)
        return;
    // What is stored becomes the new original, so a later DoRevert returns to this position and
    // not to the one first loaded. The range is not tested here; that is the work of ReadyToApply.
    mOriginalLatitude = mLatitude;
    mOriginalLongitude = mLongitude;
    tree->SetDoubleValue(kLatitudeKey, mLatitude);
    tree->SetDoubleValue(kLongitudeKey, mLongitude);
    tree->RemoveValue(QStringLiteral("astro,offset"));
}

bool LocationEditorPanel::ReadyToApply()
{
    // The controller would compute wrong sun times from a position off the globe.
    const bool latitude = LocationCoordinates::WithinLimit(mLatitude, LocationCoordinates::kLatitudeLimit);
    // Latitude is judged first and decides the message: with latitude 95 and longitude 200 the
    // text names only the latitude, and the longitude is reported once the latitude is in range.
    if (latitude && LocationCoordinates::WithinLimit(mLongitude, LocationCoordinates::kLongitudeLimit))
        return true;
    SettingsPage::RefuseApply(
        this,
        latitude ? QStringLiteral("The longitude %1 is not on the globe.").arg(LocationCoordinates::RealText(mLongitude))
                 : QStringLiteral("The latitude %1 is not on the globe.").arg(LocationCoordinates::RealText(mLatitude)),
        QStringLiteral("A latitude lies between -90 and 90 degrees, a longitude between -180 and 180. Nothing was "
                       "stored."));
    return false;
}

// Nothing is left to do here, since CopyFromFields puts the values into the config.
void LocationEditorPanel::DoApply() { }

void LocationEditorPanel::DoRevert()
{
    // Compares numbers and not texts, so a field that reads "33.0" for an original 33 stays as
    // typed.
    if (mLatitude == mOriginalLatitude && mLongitude == mOriginalLongitude)
        return;
    mLatitude = mOriginalLatitude;
    mLongitude = mOriginalLongitude;
    // Both notations are rewritten from the restored numbers, and ShowDecimals also takes back a
    // rejection colour.
    UpdateDMS(mLatitude, mLongitude);
    ShowDecimals();
}

void LocationEditorPanel::MapButton_Pressed()
{
    // The caption shown decides, not the key at the click.
    const bool google = mMapButton->text().contains(QLatin1String("Google"), Qt::CaseInsensitive);
    // Opens the position as currently edited, whether or not it has been applied.
    SystemHooks::OpenUrl(google ? LocationCoordinates::GoogleMapsUrl(mLatitude, mLongitude)
                                : LocationCoordinates::AppleMapsUrl(mLatitude, mLongitude));
}
