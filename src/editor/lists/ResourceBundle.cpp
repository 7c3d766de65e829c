#include "editor/lists/ResourceBundle.h"

#include "common/DebugExtensions.h"
#include "common/values/Variant.h"
#include "show/records/MIDIResource.h"
#include "show/records/SerialResource.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <functional>
#include <typeindex>
#include <utility>

const QString ResourceBundle::kMimeType = QStringLiteral("application/x-morvantisstudio-resourcebundle");

namespace {

const QStringList &ClassNames()
{
    static const QStringList names { "CueResource",      "DMXTrigResource", "GroupResource",   "MacroResource",
                                     "OutputResource",   "PageResource",    "PortResource",    "RuleResource",
                                     "StationResource",  "TimecodeResource", "TimerResource",  "TriggerResource",
                                     "ZoneResource",     "ScriptResource",  "MIDIResource",    "SerialResource" };
    return names;
}

// One record's fields; false when the text ends inside its four numbers.
struct RecordFields
{
    QByteArray className;
    qint64 id = 0;
    qint64 type = 0;
    qint64 length = 0;
    qsizetype dataStart = 0;
};

// The field's leading number, saturating at the 64-bit ends: a clipboard
// text is outside input.
qint64 NumberField(const QByteArray &field)
{
    return Variant::ToInt64(QString::fromLatin1(field));
}

bool ReadFields(const QByteArray &text, qsizetype at, RecordFields &fields)
{
    qsizetype commas[4];
    qsizetype from = at;
    for (qsizetype &comma : commas) {
        comma = text.indexOf(',', from);
        if (comma < 0)
            return false;
        from = comma + 1;
    }
    fields.className = text.mid(at, commas[0] - at);
    fields.id = NumberField(text.mid(commas[0] + 1, commas[1] - commas[0] - 1));
    fields.type = NumberField(text.mid(commas[1] + 1, commas[2] - commas[1] - 1));
    fields.length = NumberField(text.mid(commas[2] + 1, commas[3] - commas[2] - 1));
    fields.dataStart = commas[3] + 1;
    return true;
}

QByteArray ClipboardBytes()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasFormat(ResourceBundle::kMimeType) ? data->data(ResourceBundle::kMimeType) : QByteArray();
}

} // namespace

ResourcePtr ResourceBundle::MakeResource(const QString &className)
{
    if (className.compare(u"MIDIResource", Qt::CaseInsensitive) == 0)
        return std::make_shared<MIDIResource>();
    if (className.compare(u"SerialResource", Qt::CaseInsensitive) == 0)
        return std::make_shared<SerialResource>();
    return Resource::FromClassName(className);
}

QString ResourceBundle::ClassNameOf(const Resource &resource)
{
    static const std::vector<std::pair<std::type_index, QString>> types = [] {
        std::vector<std::pair<std::type_index, QString>> list;
        for (const QString &name : ClassNames())
            if (const ResourcePtr made = MakeResource(name))
                list.emplace_back(std::type_index(typeid(*made)), name);
        return list;
    }();
    for (const auto &[type, name] : types)
        if (type == std::type_index(typeid(resource)))
            return name;
    return QString();
}

void ResourceBundle::AddResource(const ResourcePtr &resource, qint64 id, qint64 type)
{
    res << resource;
    resID << id;
    resType << type;
}

QByteArray ResourceBundle::StringValue() const
{
    QByteArray text;
    for (qsizetype i = 0; i < res.size(); ++i) {
        const QByteArray bytes = res[i] ? res[i]->StringValue() : QByteArray();
        text += (res[i] ? ClassNameOf(*res[i]) : QString()).toLatin1() + ',' + QByteArray::number(resID[i]) + ','
            + QByteArray::number(resType[i]) + ',' + QByteArray::number(bytes.size()) + ',' + bytes;
    }
    return text;
}

void ResourceBundle::setStringValue(const QByteArray &text)
{
    res.clear();
    resID.clear();
    resType.clear();
    qsizetype at = 0;
    RecordFields fields;
    while (at < text.size() && ReadFields(text, at, fields)) {
        // A negative length would read backwards: the text is damaged from here.
        if (fields.length < 0)
            return;
        const QString name = QString::fromLatin1(fields.className);
        const ResourcePtr resource = MakeResource(name);
        if (!resource) {
            DebugExtensions::Log(QStringLiteral("Unknown ResourceBundle Class ") + name);
            return;
        }
        const QByteArray data = text.mid(fields.dataStart, fields.length);
        resource->resID = fields.id;
        resource->resType = fields.type;
        resource->setStringValue(data);
        AddResource(resource, fields.id, fields.type);
        at = fields.dataStart + data.size();
    }
}

void ResourceBundle::CopyToClipboard() const
{
    if (res.isEmpty())
        return;
    auto *data = new QMimeData;
    data->setData(kMimeType, StringValue());
    QGuiApplication::clipboard()->setMimeData(data);
}

std::unique_ptr<ResourceBundle> ResourceBundle::GetFromClipboard()
{
    if (!IsBundleAvailable())
        return nullptr;
    auto bundle = std::make_unique<ResourceBundle>();
    bundle->setStringValue(ClipboardBytes());
    return bundle;
}

bool ResourceBundle::IsBundleAvailable()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasFormat(kMimeType);
}

bool ResourceBundle::IsClassAvailable(const QString &className)
{
    if (className.isEmpty())
        return false;
    const QByteArray text = ClipboardBytes();
    qsizetype at = 0;
    RecordFields fields;
    while (at < text.size() && ReadFields(text, at, fields) && fields.length >= 0) {
        if (QString::fromLatin1(fields.className).compare(className, Qt::CaseInsensitive) == 0)
            return true;
        at = fields.dataStart + qMin(fields.length, text.size() - fields.dataStart);
    }
    return false;
}
