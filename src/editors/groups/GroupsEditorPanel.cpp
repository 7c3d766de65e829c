/*
 * Supplies what is particular to groups to the numbered-record editor it derives from: the texts
 * and keys that describe the record kind, the making of records, two cell texts and the properties
 * form. The base class drives it through the overridden hooks, and they in turn hand their work to
 * the list, the form or the device. Records arrive as general resources and are cast to groups
 * where group fields are needed. The form does not exist until CreateProperties has run, so the
 * hooks that use it do nothing before then.
 */
#include "editors/groups/GroupsEditorPanel.h"

#include "common/text/StringExtensions.h"
#include "controls/containers/ScrollContainer.h"
#include "controls/splitter/SmartSplitter.h"
#include "device/controller/Morvantis.h"
#include "device/controller/messages/WebSocketMessages.h"
#include "editor/lists/MVResourceListBox.h"
#include "editor/panels/PanelLabels.h"
#include "editors/groups/GroupMembers.h"
#include "editors/groups/GroupPropertiesPanel.h"
#include "show/records/GroupResource.h"

#include <QLayout>
#include <QPainter>

namespace {

// Only the columns filled here; the values are positions in the list of column titles in
// GroupsKind and must move with it.
enum Column { Name = 2, Members = 3 };

// The members text fitted into width as StringExtensions::Truncate fits it,
// without measuring all of a text of thousands of members at every paint:
// Truncate cuts a text that does not fit to width / width(".") characters
// first, so a longer prefix that does not fit gives the same result.
QString FittedMembers(const QString &text, const QFontMetrics &metrics, int width)
{
    const auto measure = [&metrics](const QString &t) { return metrics.horizontalAdvance(t); };
    // A width of 200 with a dot 5 wide gives 2 * 40 + 8 = 88 characters, however long the text is.
    // The qMax guards the division against a zero-wide dot.
    const qsizetype prefix = 2 * (width / qMax(1, metrics.horizontalAdvance(QLatin1Char('.')))) + 8;
    // A prefix that fits proves nothing about the rest, so the full text is then handed on.
    if (text.size() > prefix && measure(text.left(prefix)) > width)
        return StringExtensions::Truncate(text.left(prefix), measure, width);
    return StringExtensions::Truncate(text, measure, width);
}

// Builds the description given to the base constructor. The values are matched to the fields of
// Kind by position, so a field added or moved there must be followed here. GRLC is the message
// identifier that goes with the group list.
NumberedRecordEditorPanel::Kind GroupsKind()
{
    NumberedRecordEditorPanel::Kind kind { QStringLiteral("Group"),
                                           QStringLiteral("Groups"),
                                           QStringLiteral("Group List"),
                                           QStringLiteral("Nav_Resource_Group"),
                                           QStringLiteral("groups"),
                                           QStringLiteral("GroupResource"),
                                           QStringLiteral("groups/"),
                                           QStringLiteral("group"),
                                           { QStringLiteral(" "), QStringLiteral("Number"),
                                             QStringLiteral("Name"), QStringLiteral("Channels/Fixtures") },
                                           QStringLiteral("30,72,40%"),
                                           GroupsEditorPanel::kSplitterKey,
                                           QStringLiteral("LOAD GROUPS"),
                                           WebSocketMessages::GRLC };
    // The device's Group command names a group 0 to 99999; New starts at 1.
    kind.lowestNumber = 0;
    return kind;
}

} // namespace

// GroupsKind is a free function, so it can run before any part of this object exists.
GroupsEditorPanel::GroupsEditorPanel(QWidget *parent)
    : NumberedRecordEditorPanel(GroupsKind(), parent)
{
    setObjectName(QStringLiteral("GroupsEditorPanel"));
    ObjectList()->columnToSort = 0;
    // The members cell's whole text as its tooltip.
    ObjectList()->listModel()->SetToolTipSource([this](int row, int column) -> std::optional<QString> {
        // No value means this source has nothing to say for the column, which differs from an
        // empty text.
        if (column != Members)
            return std::nullopt;
        // Taken from the list's text and not from the painted one, which PaintRecordCell may have
        // shortened.
        return ObjectList()->CellText(row, Members);
    });
}

GroupsEditorPanel::~GroupsEditorPanel() = default;

// ---- The record

ResourcePtr GroupsEditorPanel::MakePlaceholder(qint64 id) const
{
    // Carries only the number; nothing here marks it valid or gives it a name.
    return std::make_shared<GroupResource>(id);
}

// Makes a group that exists only in memory; this method neither adds it to the list nor stores it.
ResourcePtr GroupsEditorPanel::MakeNewRecord(qint64 number, bool example) const
{
    auto group = std::make_shared<GroupResource>(-1);
    // Set by hand because no file is read that could make the group valid.
    group->valid = true;
    group->resID = number;
    // The example comes with type 0 and a member mask; an ordinary new group gets type 1 and no
    // mask is set.
    if (example) {
        group->name = QStringLiteral("Example Group");
        group->groupType = 0;
        // Members 1, 4, 7 and 21 to 26.
        group->setMask(QByteArray::fromHex("92000fc0"));
    } else {
        group->name = QStringLiteral("Untitled Group");
        group->groupType = 1;
    }
    return group;
}

QString GroupsEditorPanel::RecordName(const ResourcePtr &res) const
{
    // The cast gives null for a missing record as well as for one of another kind, and both yield
    // an empty name.
    const auto group = std::dynamic_pointer_cast<GroupResource>(res);
    return group ? QString(group->name) : QString();
}

void GroupsEditorPanel::RunRecord(const MVResourceListRowDataRef &data)
{
    // Group 12 sends "U12". Without a device the request is dropped silently.
    if (Morvantis *device = morvantis())
        device->SendDravish(QStringLiteral("U%1").arg(data->resID), nullptr, QVariant(), 0);
}

// ---- The list's cells

QString GroupsEditorPanel::RecordCellText(const ResourcePtr &res, int column) const
{
    const auto group = std::dynamic_pointer_cast<GroupResource>(res);
    if (!group)
        return QString();
    if (column == Name)
        return QString(group->name);
    if (column == Members)
        return GroupMembers::MembersCellText(*group);
    // The other columns get no text from here.
    return QString();
}

// Paints just the members cell and returns true for it; false means nothing was drawn.
bool GroupsEditorPanel::PaintRecordCell(QPainter *g, int row, int column, int x, int y)
{
    if (column != Members)
        return false;
    // Must come before the fitting below, which measures with the painter's current font.
    g->setFont(PanelLabels::Sized(g->font(), 10));
    MVResourceListBox *list = ObjectList();
    PaintRowText(g, row, x, y,
                 FittedMembers(list->CellText(row, column), QFontMetrics(g->font()), list->CellRect(row, column).width()));
    return true;
}

// ---- The properties panel

void GroupsEditorPanel::CreateProperties()
{
    // A second call must not build another form, which would also double the connections below.
    if (mPropertiesPanel)
        return;
    mPropertiesPanel = new GroupPropertiesPanel;
    // Each change in the form is passed on to the base class as a change of the record.
    connect(mPropertiesPanel, &GroupPropertiesPanel::DataChanged, this,
            [this](const std::shared_ptr<GroupResource> &group) { RecordChanged(group, true); });
    connect(mPropertiesPanel, &GroupPropertiesPanel::RequestApply, this, &GroupsEditorPanel::RequestApplyCallback);
    ScrollView()->EmbedPanel(mPropertiesPanel, 0, 0, true);
}

void GroupsEditorPanel::ClearProperties()
{
    if (mPropertiesPanel)
        mPropertiesPanel->ClearFields();
}

void GroupsEditorPanel::ShowProperties(const ResourcePtr &res, Showing showing)
{
    // A change keeps the member text still being typed; any other showing takes the group.
    if (mPropertiesPanel)
        mPropertiesPanel->CopyToFields(QVariant::fromValue(res), showing == Showing::Changed);
}

void GroupsEditorPanel::CopyPropertiesInto(const ResourcePtr &res)
{
    // The variant holds a shared pointer, so the form receives the caller's own record and not a
    // copy of it.
    if (mPropertiesPanel)
        mPropertiesPanel->CopyFromFields(QVariant::fromValue(res));
}

void GroupsEditorPanel::FocusProperties()
{
    if (mPropertiesPanel)
        mPropertiesPanel->FocusPanel();
}
