// The show the smoke walk opens: at least one record of every kind the editor
// lists, written by the record classes themselves or taken from the golden
// records (tests/data/show/golden-records.txt), with two cue stacks, two
// stations (one with pages and layouts), a function, an event handler, a
// sound, a web page and a plug-in.
#pragma once

#include "TestSupport.h"
#include "show/records/StationResource.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

namespace SmokeShow {

// Missing parent folders are made first, since QFile creates the file but no folder. A file
// already there is replaced. False means it could not be opened or took fewer bytes than given; a
// folder that could not be made shows up as a failed open.
inline bool Write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Each line is a name, a space and the record's bytes in hex: "zone 0a1f" would give the key
// "zone" with the two bytes 0A 1F. A file that cannot be read gives an empty hash, which WriteShow
// then reports as a missing record.
inline QHash<QString, QByteArray> GoldenRecords()
{
    QHash<QString, QByteArray> records;
    QFile file(TestSupport::sourceDir() + QStringLiteral("/tests/data/show/golden-records.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return records;
    for (const QByteArray &line : file.readAll().split('\n'))
        if (const qsizetype space = line.indexOf(' '); space > 0)
            records.insert(QString::fromLatin1(line.left(space)),
                           QByteArray::fromHex(line.mid(space + 1).trimmed()));
    return records;
}

// The bytes of a station.cfg in one of two shapes. Without pages the station has one button,
// contact, output and port, matching the four files WriteShow puts in stations/0; with pages it
// has none of the last three, and its button lies in the page's folder p1.
inline QByteArray Station(qint64 number, const char *name, const char *style, bool pages)
{
    StationResource station(number);
    station.setName(QString::fromLatin1(name));
    station.setDriverID(pages ? 4 : 1);
    station.setStyle(QString::fromLatin1(style));
    station.setButtons(pages ? -1 : 1);
    station.setContacts(pages ? 0 : 1);
    station.setOutputs(pages ? 0 : 1);
    station.setPorts(pages ? 0 : 1);
    station.setHasPages(pages);
    return station.StringValue();
}

// The show's folder; false when a file could not be written or a golden record is missing.
inline bool WriteShow(const QString &folder)
{
    const QHash<QString, QByteArray> golden = GoldenRecords();
    const struct
    {
        // A name in the golden records. One may serve several paths, as trigger-new does for a
        // button of station 0 and one on the page of station 2.
        const char *record;
        const char *path;
    } records[] = {
        { "cue-levels", "cues/Main/1.00.cue" },
        { "cue-stream", "cues/Main/2.00.cue" },
        { "cue-new", "cues/Encore/1.00.cue" },
        { "zone", "presets/Front/0.zone" },
        { "cue-preset", "presets/Front/1.preset" },
        { "group", "groups/1.group" },
        { "macro", "macros/1.macro" },
        { "rule", "rules/1.rule" },
        { "timer-days", "timers/1.timer" },
        { "timer-dates", "timers/2.timer" },
        { "timecode", "timecode/01000000.tcevent" },
        { "dmxtrig-range", "dmxtriggers/1.dmxtrig" },
        { "dmxtrig-change", "dmxtriggers/2.dmxtrig" },
        { "midi", "midi/1.midi" },
        { "serial", "serial/1.serial" },
        { "trigger-full", "controls/1.control" },
        { "trigger-new", "stations/0/1.button" },
        { "trigger-script", "stations/0/1.contact" },
        { "output", "stations/0/1.output" },
        { "port", "stations/0/1.port" },
        { "page", "stations/2/p1/0.page" },
        { "trigger-new", "stations/2/p1/1.button" },
    };
    bool ok = true;
    for (const auto &entry : records) {
        const QByteArray bytes = golden.value(QLatin1String(entry.record));
        // A name not in the hash gives empty bytes, which Write alone would store as an empty file
        // and call a success. After the first failure nothing more is written, but what was
        // written before it stays in the folder.
        ok = ok && !bytes.isEmpty() && Write(folder + QLatin1Char('/') + QLatin1String(entry.path), bytes);
    }
    // The walk in RealProgramTest looks for the plug-in's page by this name, Clock, as it does for
    // the stacks, presets and stations named here, so a name changed here must change there too.
    const QJsonObject meta { { "name", "Clock" },
                             { "version", "1.0" },
                             { "author", "Ada" },
                             { "brief", "Shows the time" },
                             { "service", false } };
    const struct
    {
        const char *path;
        // A byte array rather than a plain string, because the sound's header holds NUL bytes: its
        // length of 16 is given by hand, where a conversion from the literal would stop after the
        // fifth byte.
        QByteArray bytes;
    } files[] = {
        { "show.cfg",
          "# A show of every kind of record.\ndmx = {\n  universeCount = 1;\n  universes = (\n"
          "    { channels = 512; protocol = \"sACN\"; }\n  );\n"
          "  playbackCount = 1;\n  playbacks = ( { name = \"Side\"; } );\n};\n" },
        { "stations/0/station.cfg", Station(0, "Lobby", "Brevond", false) },
        { "stations/0/html/0.layout", "{}" },
        { "stations/2/station.cfg", Station(2, "Foyer", "Veyra", true) },
        { "stations/2/html/1.layout", "{}" },
        { "functions/Fade.code", "function Fade(level) {\n  return level;\n}\n" },
        { "handlers/Ghost.onTick.code", "function onTick() {\n}\n" },
        { "audio/bell.wav", QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16) },
        { "web/page.html", "<!DOCTYPE html><title>Lobby</title><p>Welcome</p>\n" },
        { "plugins/Clock/meta.json", QJsonDocument(meta).toJson() },
        { "plugins/Clock/plugin.js", "// The clock.\n" },
        { "plugins/Clock/readme.md", "# Clock\n\nShows the time.\n" },
    };
    // Still the same ok, so a record that failed above keeps these files from being written as
    // well.
    for (const auto &file : files)
        ok = ok && Write(folder + QLatin1Char('/') + QLatin1String(file.path), file.bytes);
    return ok;
}

} // namespace SmokeShow
