// The show of the stations editor's tests: station 0 "Lobby" without pages
// (Brevond, 3 buttons, 2 contacts, 1 output, 1 port) and station 2 "Foyer", a
// paged variable-button Veyra station (page 1 "Main" with buttons 1 and 3,
// page 2 "Second" with button 2).
#pragma once

#include "EditorFixture.h"
#include "show/records/OutputResource.h"
#include "show/records/PageResource.h"
#include "show/records/PortResource.h"
#include "show/records/StationResource.h"
#include "show/records/TriggerResource.h"

namespace StationsShow {

// Gives the bytes of a button or contact file: the callers pass type 0 for .button files and 1 for
// .contact files. The id passed matches the number in the file's name.
inline QByteArray Trigger(qint64 id, qint64 type, const QString &name)
{
    TriggerResource trigger(id);
    trigger.valid = true;
    trigger.resType = type;
    trigger.name = name;
    return trigger.StringValue();
}

inline QByteArray Page(qint64 id, const QString &name)
{
    PageResource page;
    page.resID = id;
    page.valid = true;
    page.name = name;
    return page.StringValue();
}

// Returns true only if every write succeeded. After the first failure the && skips the remaining
// writes, and the files already written stay. The screenshots test counts on two stations here and
// on two pages in station 2.
inline bool Write(const EditorShow &show)
{
    bool ok = true;
    StationResource lobby(0);
    lobby.setName(QStringLiteral("Lobby"));
    lobby.setDriverID(1);
    lobby.setStyle(QStringLiteral("Brevond"));
    // These four counts must agree with the files written below: 3 buttons, 2 contacts, 1 output
    // and 1 port.
    lobby.setButtons(3);
    lobby.setContacts(2);
    lobby.setOutputs(1);
    lobby.setPorts(1);
    ok = ok && show.write("stations/0/station.cfg", lobby.StringValue());
    // For b = 2 this writes stations/0/2.button with id 2 and the name "B2".
    for (int b = 1; b <= 3; ++b)
        ok = ok
            && show.write(QStringLiteral("stations/0/%1.button").arg(b),
                          Trigger(b, 0, QStringLiteral("B%1").arg(b)));
    ok = ok && show.write("stations/0/1.contact", Trigger(1, 1, "Door"));
    ok = ok && show.write("stations/0/2.contact", Trigger(2, 1, "Gate"));
    OutputResource lamp(1);
    lamp.name = QStringLiteral("Lamp");
    ok = ok && show.write("stations/0/1.output", lamp.StringValue());
    PortResource port(1);
    port.name = QStringLiteral("Serial");
    ok = ok && show.write("stations/0/1.port", port.StringValue());
    ok = ok && show.write("stations/0/html/0.layout", "{}");

    StationResource foyer(2);
    foyer.setName(QStringLiteral("Foyer"));
    foyer.setDriverID(4);
    foyer.setStyle(QStringLiteral("Veyra"));
    // With -1 in place of a count, the buttons are known only from the files in the page folders.
    foyer.setButtons(-1);
    foyer.setHasPages(true);
    ok = ok && show.write("stations/2/station.cfg", foyer.StringValue());
    // The page's number is in its folder and its id, while the file is named 0.page on both pages:
    // p1 holds id 1, p2 holds id 2.
    ok = ok && show.write("stations/2/p1/0.page", Page(1, "Main"));
    ok = ok && show.write("stations/2/p1/1.button", Trigger(1, 0, "Up"));
    // Page 1 skips number 2, which is used on page 2, so the fixture covers a gap in a page's
    // numbering.
    ok = ok && show.write("stations/2/p1/3.button", Trigger(3, 0, "Down"));
    ok = ok && show.write("stations/2/p2/0.page", Page(2, "Second"));
    ok = ok && show.write("stations/2/p2/2.button", Trigger(2, 0, "Two"));
    // A paged station has one layout per page, numbered 1 and 2; the unpaged one has a single
    // 0.layout.
    ok = ok && show.write("stations/2/html/1.layout", "{}");
    ok = ok && show.write("stations/2/html/2.layout", "{}");
    return ok;
}

// A show without a station 0: stations 3 "Three" and 5 "Five", each a
// Brevond station without pages with one button, contact, output and port.
inline bool WriteWithoutStationZero(const EditorShow &show)
{
    bool ok = true;
    // The first round takes 3 and "Three" and fills stations/3/, the second takes 5 and "Five" and
    // fills stations/5/.
    for (const auto &[number, name] : { std::pair { 3, "Three" }, std::pair { 5, "Five" } }) {
        StationResource station(number);
        station.setName(QString::fromLatin1(name));
        station.setDriverID(1);
        station.setStyle(QStringLiteral("Brevond"));
        station.setButtons(1);
        station.setContacts(1);
        station.setOutputs(1);
        station.setPorts(1);
        // The closing slash lets file names be appended directly, as in stations/3/html/0.layout.
        const QString folder = QStringLiteral("stations/%1/").arg(number);
        ok = ok && show.write(folder + "station.cfg", station.StringValue());
        ok = ok && show.write(folder + "1.button", Trigger(1, 0, QStringLiteral("B")));
        ok = ok && show.write(folder + "1.contact", Trigger(1, 1, QStringLiteral("C")));
        OutputResource output(1);
        output.name = QStringLiteral("O");
        ok = ok && show.write(folder + "1.output", output.StringValue());
        PortResource port(1);
        port.name = QStringLiteral("P");
        ok = ok && show.write(folder + "1.port", port.StringValue());
        ok = ok && show.write(folder + "html/0.layout", "{}");
    }
    // ok is shared by both rounds, so a failed write for station 3 also keeps station 5 from being
    // written.
    return ok;
}

} // namespace StationsShow
