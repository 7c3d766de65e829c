/*
 * Builds a form from the plug-in's settings definition and fills it with one instance's values.
 * ShowInstance throws the old form away and calls AddRow for each object in the definition; the
 * values are read only then. Later edits run from a field's TextChanged through FieldTextChanged,
 * which converts number text with NumberValue, and out by ValueChanged. The caller has to store
 * them, since the form does not write to the plug-in.
 */
#include "tools/plugins/PluginSettingsInspector.h"

#include "controls/containers/FocusScrollArea.h"
#include "controls/SuperTextField.h"
#include "controls/display/SuperSeparator.h"
#include "editor/panels/PanelLabels.h"
#include "show/resources/PluginResource.h"

#include <QFormLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>

namespace {

const QString kKey = QStringLiteral("key");
const QString kType = QStringLiteral("type");

// Lower-cased, so "Number" and "number" are the same type. A missing type gives an empty string,
// which matches no kind of row.
QString TypeOf(const QJsonObject &entry)
{
    return entry.value(kType).toVariant().toString().toLower();
}

bool IsFieldType(const QString &type)
{
    return type == QLatin1String("number") || type == QLatin1String("ip") || type == QLatin1String("text")
        || type == QLatin1String("password");
}

} // namespace

PluginSettingsInspector::PluginSettingsInspector(QWidget *parent)
    : MVEditorPanel(parent)
    , mScroll(new FocusScrollArea(this))
{
    setObjectName(QStringLiteral("PluginSettingsInspector"));
    mScroll->setObjectName(QStringLiteral("ScrollView"));
    mScroll->setWidgetResizable(true);
    mScroll->setFrameShape(QFrame::NoFrame);
    mScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mScroll);
    ClearFields();
}

void PluginSettingsInspector::ClearFields()
{
    // A fresh page each time: rows are never updated in place.
    mContent = new QWidget;
    mContent->setObjectName(QStringLiteral("Form"));
    mForm = new QFormLayout(mContent);
    mForm->setContentsMargins(12, 8, 12, 32);
    mForm->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mForm->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    // The scroll area deletes its previous widget here, and the old rows with their connections go
    // with it. Field pointers taken from fields() or fieldFor() are therefore good only until the
    // next ClearFields.
    mScroll->setWidget(mContent);
}

void PluginSettingsInspector::ShowInstance(const std::shared_ptr<PluginResource> &plugin, const QString &instance)
{
    // Cleared before the checks, so a failed one leaves an empty form and not the rows of the
    // instance shown before.
    ClearFields();
    if (!plugin || !plugin->valid || !plugin->instances || instance.isEmpty())
        return;
    // An unknown instance name gives an undefined value, which is no object and ends here.
    const QJsonValue values = plugin->instances->value(instance);
    if (!values.isObject())
        return;
    const QJsonArray settings = plugin->settings ? *plugin->settings : QJsonArray();
    // The index is the position in the definition, counting entries that get no row, so a section
    // at position 1 has its line even if entry 0 was skipped.
    for (int i = 0; i < settings.size(); ++i)
        if (settings[i].isObject())
            AddRow(i, settings[i].toObject(), values.toObject());
}

void PluginSettingsInspector::AddRow(int index, const QJsonObject &entry, const QJsonObject &values)
{
    const QString type = TypeOf(entry);
    const QString caption = entry.value(QStringLiteral("name")).toVariant().toString();
    if (type == QLatin1String("section")) {
        if (index > 0) {
            auto *line = new SuperSeparator(mContent);
            line->setFixedHeight(4);
            mForm->addRow(line);
        }
        mForm->addRow(PanelLabels::Bold(caption, mContent));
        return;
    }
    if (!IsFieldType(type))
        return;
    const QString key = entry.value(kKey).toVariant().toString();
    auto *field = new SuperTextField(mContent);
    // The name carries the key because fieldFor() finds the field by it.
    field->setObjectName(QStringLiteral("Field_") + key);
    field->setFixedSize(140, 22);
    const bool number = type == QLatin1String("number");
    field->allowNumbersOnly = number;
    field->allowDecimals = number;
    field->allowNegatives = number;
    field->ipv4Keys = type == QLatin1String("ip");
    if (type == QLatin1String("password"))
        field->setEchoMode(QLineEdit::Password);
    // Filled before TextChanged is connected, so showing a stored value is not reported as an
    // edit. A key without a value gives an empty field.
    field->setMText(values.value(key).toVariant().toString());
    // Both handlers hold their own copy of the entry, as the reference passed in ends with this
    // call.
    field->KeyDown = [this, field, entry](QChar key) { return FieldKeyDown(field, entry, key); };
    connect(field, &SuperTextField::TextChanged, this, [this, field, entry] { FieldTextChanged(field, entry); });
    auto *label = new QLabel(caption, mContent);
    label->setBuddy(field);
    mForm->addRow(label, field);
}

// Text with a point stays text, rounded to four places: "1.23456" becomes 12345.6, then 12346, and
// gives "1.2346". "2.50" is written as "2.5000" and cut back to "2.5", while "3.0" keeps its last
// zero. Text without a point becomes a whole number; empty text, a lone minus sign or a number too
// large for 64 bits gives 0.
QVariant PluginSettingsInspector::NumberValue(const QString &text)
{
    if (text.contains(QLatin1Char('.'))) {
        const double value = text.toDouble();
        // "0.0###": one digit at least on each side of the point, four at most after it.
        QString formatted = QString::number(std::round(value * 10000.0) / 10000.0, 'f', 4);
        while (formatted.endsWith(QLatin1Char('0')) && !formatted.endsWith(QLatin1String(".0")))
            formatted.chop(1);
        return formatted;
    }
    bool ok = false;
    const qint64 whole = text.toLongLong(&ok);
    return QVariant(ok ? whole : qint64(0));
}

void PluginSettingsInspector::FieldTextChanged(SuperTextField *field, const QJsonObject &entry)
{
    const QString key = entry.value(kKey).toVariant().toString();
    const QString type = TypeOf(entry);
    // allowNumbersOnly was set by AddRow for the "number" type alone, so it tells here whether to
    // convert the text.
    const QVariant value = field->allowNumbersOnly ? NumberValue(field->mText()) : QVariant(field->mText());
    emit ValueChanged(key, type, value);
}

// Return (character 13) puts a line break into a field whose entry has ALLOW_CR set to true; a
// missing ALLOW_CR counts as false. Other keys are left to the field by returning false.
bool PluginSettingsInspector::FieldKeyDown(SuperTextField *field, const QJsonObject &entry, QChar key)
{
    // An "ip" field's keys are the field's own IPv4 check (ipv4Keys).
    if (TypeOf(entry) == QLatin1String("ip") || key.unicode() != 13 || !entry.value(QStringLiteral("ALLOW_CR")).toBool())
        return false;
    field->insert(QStringLiteral("\n"));
    return true;
}

QList<SuperTextField *> PluginSettingsInspector::fields() const
{
    // AddRow makes the fields children of mContent itself, so searching its direct children finds
    // them in the order they were made.
    return mContent ? mContent->findChildren<SuperTextField *>(Qt::FindDirectChildrenOnly) : QList<SuperTextField *>();
}

SuperTextField *PluginSettingsInspector::fieldFor(const QString &key) const
{
    return mContent ? mContent->findChild<SuperTextField *>(QStringLiteral("Field_") + key) : nullptr;
}
