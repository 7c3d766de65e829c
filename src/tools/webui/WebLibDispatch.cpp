/*
 * Routes a page's request by looking its method name up in one table, and passes a name without an
 * entry on to the page's owner as a signal. A handler that takes parameters gets them as one JSON
 * object and reads its fields through the WebLibJSON helpers, which mostly turn a missing or odd
 * value into a fallback instead of an error. A standard exception from parsing or from such a
 * handler ends in Dispatch as a logged line and an empty answer. The line lookups at the end read
 * the same table, so they return the very texts that are logged.
 */
#include "tools/webui/WebLibDispatch.h"

#include "common/DebugExtensions.h"
#include "common/Exception.h"
#include "common/values/Variant.h"
#include "tools/webui/WebLibBridge.h"
#include "tools/webui/WebLibDialogs.h"
#include "tools/webui/WebLibFiles.h"
#include "tools/webui/WebLibFixtures.h"
#include "tools/webui/WebLibMenus.h"
#include "tools/webui/WebLibPopovers.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace WebLibJSON {

QString Text(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String: return value.toString();
    case QJsonValue::Double: {
        const double number = value.toDouble();
        const qint64 whole = value.toInteger();
        // toInteger gives 0 for a number that is not whole or does not fit, so comparing back
        // picks the form: 3.0 gives "3", while 2.5 gives whole 0, differs, and is printed with up
        // to 17 digits, enough to read the same double back.
        return double(whole) == number ? QString::number(whole) : QString::number(number, 'g', 17);
    }
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Object: return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Array: return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    // A missing field is Undefined, so callers see it as empty text, the same as an explicit null.
    case QJsonValue::Null:
    case QJsonValue::Undefined: break;
    }
    return QString();
}

qint64 Integer(const QJsonValue &value, qint64 fallback)
{
    // Saturated: 2^63 and beyond have no qint64 to be cast to.
    if (value.isDouble())
        return Variant::ToInt64(QVariant(value.toDouble()));
    if (value.isString()) {
        bool ok = false;
        // The whole trimmed text must be a decimal integer: " 42 " gives 42, while "4.5", empty
        // text and a number beyond qint64 give the fallback. Text is not saturated as a JSON
        // number is.
        const qint64 number = value.toString().trimmed().toLongLong(&ok);
        return ok ? number : fallback;
    }
    return fallback;
}

bool Boolean(const QJsonValue &value, bool fallback)
{
    if (value.isBool())
        return value.toBool();
    if (value.isDouble())
        return value.toDouble() != 0;
    // Text is not interpreted: even the string "true" gives the fallback.
    return fallback;
}

QJsonValue Identifier(const QJsonValue &value)
{
    // Only an absent value becomes empty text. An explicit null, a number or a string keeps its
    // JSON type, so the page gets back the identifier it sent.
    return value.isUndefined() ? QJsonValue(QString()) : value;
}

QJsonValue TextOrObject(const QString &text)
{
    // The brace must be the very first character: text with a leading space stays text. So does
    // text that starts with a brace but does not parse, which is returned unchanged.
    if (text.startsWith(QLatin1Char('{'))) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
        if (error.error == QJsonParseError::NoError && document.isObject())
            return document.object();
    }
    return text;
}

} // namespace WebLibJSON

namespace WebLibDispatch {

namespace {

using Handler = QString (*)(WebLibBridge &bridge, const QJsonObject &data);

struct Method
{
    const char *name;
    // Takes no parameters (and ignores any).
    bool bare;
    // Logged when there is not exactly one parameter. Null in the bare rows, which are called
    // before the count is checked.
    const char *wrongCount;
    // Logged when the parsing or the handler throws. It may be null, as for navigateTo, and then
    // nothing is logged.
    const char *parseFailure;
    Handler handler;
};

// "payload" and "menu": an object or an array, nothing else.
QJsonValue Structure(const QJsonObject &data, const char *key)
{
    const QJsonValue value = data.value(QLatin1String(key));
    if (value.isUndefined())
        return QJsonObject();
    // An explicit null is present, not undefined, so it is refused here like a text or a number,
    // while a missing key has already given an empty object. The callers read the structure before
    // they act, so a throw leaves nothing half done.
    if (!value.isObject() && !value.isArray())
        throw RuntimeException(QStringLiteral("\"%1\" is neither an object nor an array").arg(QLatin1String(key)));
    return value;
}

QString Text(const QJsonObject &data, const char *key)
{
    return WebLibJSON::Text(data.value(QLatin1String(key)));
}

QJsonValue Uuid(const QJsonObject &data)
{
    return WebLibJSON::Identifier(data.value(QLatin1String("uuid")));
}

QString Relay(WebLibBridge &bridge, const QJsonObject &data)
{
    bridge.popovers().Relay(Text(data, "type"), Structure(data, "payload"));
    return QString();
}

QString Popover(WebLibBridge &bridge, const QJsonObject &data)
{
    const QJsonValue uuid = Uuid(data);
    const qint64 type = WebLibJSON::Integer(data.value(QLatin1String("type")));
    const QJsonValue payload = Structure(data, "payload");
    // Structure lets an array through, but toObject makes an empty object of it, so an array
    // payload counts the same as a missing one.
    return bridge.popovers().DisplayPopover(type, payload.toObject(), uuid);
}

QString PopupMenu(WebLibBridge &bridge, const QJsonObject &data)
{
    const qint64 x = WebLibJSON::Integer(data.value(QLatin1String("x")));
    const qint64 y = WebLibJSON::Integer(data.value(QLatin1String("y")));
    // Unlike a popover's payload, the menu is passed on as it came, so an array keeps its entries.
    return WebLibMenus::DisplayPopupMenu(bridge, x, y, Structure(data, "menu"));
}

QString DisplayDialog(WebLibBridge &bridge, const QJsonObject &data)
{
    const QJsonValue uuid = Uuid(data);
    const qint64 type = WebLibJSON::Integer(data.value(QLatin1String("type")));
    const QJsonValue payload = Structure(data, "payload");
    // An array payload ends up empty here too: the dialog then has no text and a single OK button.
    return WebLibDialogs::DisplayDialog(bridge, type, payload.toObject(), uuid);
}

QString ZoomIn(WebLibBridge &bridge, const QJsonObject &)
{
    bridge.Zoom(1);
    return QString();
}

QString ZoomOut(WebLibBridge &bridge, const QJsonObject &)
{
    bridge.Zoom(-1);
    return QString();
}

QString CreateDirectory(WebLibBridge &bridge, const QJsonObject &data)
{
    return bridge.files().CreateDirectory(Text(data, "path"), Uuid(data));
}

QString SaveFile(WebLibBridge &bridge, const QJsonObject &data)
{
    const QString path = Text(data, "path");
    const QJsonValue uuid = Uuid(data);
    // Text writes an object or array as compact JSON, so a page may send "data" as a structure as
    // well as a string.
    return bridge.files().SaveFileData(path, Text(data, "data"), uuid);
}

QString LoadFile(WebLibBridge &bridge, const QJsonObject &data)
{
    return bridge.files().LoadFileData(Text(data, "path"), Uuid(data));
}

QString DeleteFile(WebLibBridge &bridge, const QJsonObject &data)
{
    return bridge.files().DeleteFileData(Text(data, "path"), Uuid(data));
}

QString GetDirectory(WebLibBridge &bridge, const QJsonObject &data)
{
    return bridge.files().GetDirectory(Text(data, "path"), Uuid(data));
}

QString ChooseFixture(WebLibBridge &bridge, const QJsonObject &)
{
    WebLibFixtures::ChooseFixture(bridge);
    return QString();
}

QString ChooseFile(WebLibBridge &bridge, const QJsonObject &data)
{
    // Read as text, not with Uuid: a numeric 7 is passed on as "7", and a missing identifier as
    // empty text.
    const QString uuid = Text(data, "uuid");
    bridge.files().DoChooseFile(uuid, Text(data, "type"));
    return QString();
}

QString GetFonts(WebLibBridge &bridge, const QJsonObject &data)
{
    bridge.files().DoGetFontList(Text(data, "uuid"));
    return QString();
}

QString NavigateTo(WebLibBridge &bridge, const QJsonObject &data)
{
    return bridge.NavigateTo(Text(data, "destination"));
}

// In the order names are compared.
const Method kMethods[] = {
    { "relay", false, "Received popoverRelay message from WebLib with wrong number of parameters",
      "Error occured while parsing JSON popover data from WebLib", &Relay },
    { "popover", false, "Received popover message from WebLib with wrong number of parameters",
      "Error occured while parsing JSON popover data from WebLib", &Popover },
    { "popupMenu", false, "Received popupMenu message from WebLib with wrong number of parameters",
      "Error occurred while parsing JSON menu data from WebLib", &PopupMenu },
    { "displayDialog", false, "Received displayDialog message from WebLib with wrong number of parameters",
      "Error occured while parsing JSON dialog data from WebLib", &DisplayDialog },
    { "zoomIn", true, nullptr, nullptr, &ZoomIn },
    { "zoomOut", true, nullptr, nullptr, &ZoomOut },
    { "createDirectory", false, "Received createDirectory message from WebLib with wrong number of parameters",
      "Error occurred while parsing JSON createDirectory data from WebLib", &CreateDirectory },
    { "saveFile", false, "Received saveFile message from WebLib with wrong number of parameters",
      "Error occurred while parsing JSON saveFile data from WebLib", &SaveFile },
    { "loadFile", false, "Received loadFile message from WebLib with wrong number of parameters",
      "Error occurred while parsing JSON loadFile data from WebLib", &LoadFile },
    { "deleteFile", false, "Received deleteFile message from WebLib with wrong number of parameters",
      "Error occurred while parsing JSON deleteFile data from WebLib", &DeleteFile },
    { "getDirectory", false, "Received getDirectory message from WebLib with wrong number of parameters",
      "Error occurred while parsing JSON getDirectory data from WebLib", &GetDirectory },
    { "chooseFixture", true, nullptr, nullptr, &ChooseFixture },
    { "chooseFile", false, "Received chooseFile message from WebLib with wrong number of parameters",
      "Error occurred while parsing JSON chooseFile data from WebLib", &ChooseFile },
    { "getFonts", false, "Received getFonts message from WebLib with wrong number of parameters",
      "Error occurred while parsing JSON getFonts data from WebLib", &GetFonts },
    { "navigateTo", false, "Received navigateTo message from WebLib with wrong number of parameters", nullptr,
      &NavigateTo },
};

const QString kOwnerParseFailure = QStringLiteral("Error occurred while parsing JSON message from WebLib");

// Scans the table without regard to case, so "ZOOMIN" finds the zoomIn row. Null means that the
// request belongs to the page's owner.
const Method *Find(const QString &method)
{
    for (const Method &entry : kMethods)
        if (method.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return &entry;
    return nullptr;
}

// The one parameter as a JSON object: an object as it came, or a text that
// parses as one.
QJsonObject ParseObject(const QJsonValue &parameter)
{
    if (parameter.isObject())
        return parameter.toObject();
    QJsonParseError error;
    // Text renders other kinds of value as well: an array parses again as an array and is turned
    // away by isObject, and null becomes empty text, which does not parse.
    const QJsonDocument document = QJsonDocument::fromJson(WebLibJSON::Text(parameter).toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw RuntimeException(QStringLiteral("not a JSON object"));
    return document.object();
}

QString ToOwner(WebLibBridge &bridge, const QString &method, const QJsonArray &parameters)
{
    // With no parameter, or with several, the owner still learns the method's name but gets an
    // empty object; the parameters themselves are not passed on.
    if (parameters.size() != 1) {
        emit bridge.WebLibMessage(method, QJsonObject());
        return QString();
    }
    QJsonObject data;
    try {
        data = ParseObject(parameters.at(0));
    } catch (const std::exception &) {
        DebugExtensions::Log(kOwnerParseFailure);
        emit bridge.UnreadableMessage(method);
        return QString();
    }
    // Kept apart from the parsing above: an exception out of a directly connected slot is logged
    // with the same line, but must not also emit UnreadableMessage for data that was read.
    try {
        emit bridge.WebLibMessage(method, data);
    } catch (const std::exception &) {
        DebugExtensions::Log(kOwnerParseFailure);
    }
    return QString();
}

} // namespace

QString Dispatch(WebLibBridge &bridge, const QString &method, const QJsonArray &parameters)
{
    const Method *entry = Find(method);
    if (!entry)
        return ToOwner(bridge, method, parameters);
    // Comes before the count check, because a bare row accepts any number of parameters and has no
    // wrongCount text to log.
    if (entry->bare)
        return entry->handler(bridge, QJsonObject());
    if (parameters.size() != 1) {
        DebugExtensions::Log(QString::fromLatin1(entry->wrongCount));
        return QString();
    }
    // One try spans the parsing and the handler, so what a handler throws, for instance from
    // Structure, is logged with the same line as unreadable JSON. Either way the page gets an
    // empty answer.
    try {
        return entry->handler(bridge, ParseObject(parameters.at(0)));
    } catch (const std::exception &) {
        if (entry->parseFailure)
            DebugExtensions::Log(QString::fromLatin1(entry->parseFailure));
    }
    return QString();
}

QString WrongCountLine(const QString &method)
{
    const Method *entry = Find(method);
    // Empty for a bare method and for one that is not in the table, since neither logs a wrong
    // count.
    return entry && entry->wrongCount ? QString::fromLatin1(entry->wrongCount) : QString();
}

QString ParseFailureLine(const QString &method)
{
    const Method *entry = Find(method);
    // A method outside the table gets the line ToOwner logs. A row without a text of its own, such
    // as zoomIn or navigateTo, gives an empty one instead.
    if (!entry)
        return kOwnerParseFailure;
    return entry->parseFailure ? QString::fromLatin1(entry->parseFailure) : QString();
}

} // namespace WebLibDispatch
