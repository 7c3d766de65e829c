/*
 * Shows one serial trigger's port and trigger string below the rows it inherits, and writes the
 * user's edits back to the record. ShowOwn and ClearOwn fill or empty the two controls, while the
 * controls' change signals run through EditEvent, which hands a typed write to the base class's
 * Edit. FieldsOf tells the base class where the shared fields lie in the record.
 */
#include "editors/inputs/SerialPropertiesPanel.h"

#include "controls/SuperPopupMenu.h"
#include "controls/SuperTextField.h"
#include "editors/inputs/InputEventDetails.h"
#include "show/records/SerialResource.h"

#include <QLabel>
#include <limits>

namespace {

QString PortRows()
{
    // Rows are joined by carriage returns, each but the separator with its port number ahead of
    // the bar: port 3 gives 3|COM3.
    QStringList rows { QStringLiteral("0|Any"), QStringLiteral("-") };
    for (int port = 1; port <= 8; ++port)
        rows << QStringLiteral("%1|COM%1").arg(port);
    return rows.join(u'\r');
}

} // namespace

SerialPropertiesPanel::SerialPropertiesPanel(QWidget *parent)
    : InputEventPropertiesPanel(QStringLiteral("Serial Event"), QStringLiteral("serial-"), 140, 253, 210, parent)
    , mPortMenu(new SuperPopupMenu(this))
    , mSearchTextField(new SuperTextField(this))
{
    setObjectName(QStringLiteral("SerialPropertiesPanel"));
    mPortMenu->setObjectName(QStringLiteral("PortMenu"));
    mPortMenu->setFixedWidth(100);
    const QString ports = PortRows();
    mPortMenu->setItemList(ports);
    mPortMenu->BuildMenu(ports);
    mSearchTextField->setObjectName(QStringLiteral("SearchTextField"));
    mSearchTextField->setMaxLength(std::numeric_limits<int>::max());
    AddRow(Caption(QStringLiteral("Source Port:"), "PortLabel", mPortMenu, "source"), mPortMenu, false);
    AddRow(Caption(QStringLiteral("Trigger String:"), "SearchLabel", mSearchTextField, "search"), mSearchTextField,
           true);

    connect(mPortMenu, &SuperPopupMenu::UserChanged, this,
            [this] { EditEvent([this](SerialResource &t) { t.port = quint8(mPortMenu->itemIndex()); }); });
    // The text shown carries marks for control characters, so it is turned back before it is
    // stored; otherwise the marks would end up in the trigger.
    connect(mSearchTextField, &SuperTextField::TextChanged, this,
            [this] { EditEvent([this](SerialResource &t) { t.search = InputEventDetails::Unmarked(mSearchTextField->text()); }); });
    FinishForm({ mPortMenu, mSearchTextField });
}

SerialPropertiesPanel::~SerialPropertiesPanel() = default;

std::shared_ptr<SerialResource> SerialPropertiesPanel::event() const
{
    return std::dynamic_pointer_cast<SerialResource>(record());
}

std::optional<InputEventPropertiesPanel::Fields> SerialPropertiesPanel::FieldsOf(Resource &event) const
{
    // A record of another type yields no fields. Otherwise the pointers reach into the record
    // itself and are valid only while it lives.
    auto *serial = dynamic_cast<SerialResource *>(&event);
    if (!serial)
        return std::nullopt;
    return Fields { &serial->name, &serial->action, &serial->note, &serial->disabled };
}

// The event must be a SerialResource: the cast here is unchecked, unlike the one in FieldsOf.
void SerialPropertiesPanel::ShowOwn(Resource &event)
{
    const auto &trigger = static_cast<const SerialResource &>(event);
    mPortMenu->setEnabled(true);
    mPortMenu->setItemIndex(trigger.port);
    mSearchTextField->setEnabled(true);
    mSearchTextField->setMText(InputEventDetails::Marked(trigger.search));
}

void SerialPropertiesPanel::ClearOwn()
{
    mPortMenu->setEnabled(false);
    // No row selected: an empty title (the separator row would read "-").
    mPortMenu->ClearSelection();
    mSearchTextField->setEnabled(false);
    mSearchTextField->setMText(QString());
}

void SerialPropertiesPanel::EditEvent(const std::function<void(SerialResource &)> &write)
{
    Edit([&write](Resource &event) { write(static_cast<SerialResource &>(event)); });
}
