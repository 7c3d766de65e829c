/*
 * Drives a Python peer through two channels: a TCP control port that takes knob changes, and
 * standard output, which holds one JSON object per line. Nothing is consumed on reading: records
 * parses the whole output since the start at each call, and codes and waitForRecords build on it.
 */
#include "NodeDouble.h"

#include "TestSupport.h"

#include <QJsonDocument>
#include <QTcpSocket>

NodeDouble::NodeDouble()
    : mProcess(QStringLiteral("node double"))
{ }

bool NodeDouble::start(int modules, const QStringList &knobs)
{
    // Chosen before the launch because the script must listen on it and PeerProcess::start waits
    // until it answers.
    mControlPort = TestSupport::freePort();
    QStringList arguments { TestSupport::sourceDir() + QStringLiteral("/tests/support/node_double.py"),
                            QStringLiteral("--control"),
                            QString::number(mControlPort),
                            QStringLiteral("--modules"),
                            QString::number(modules),
                            QStringLiteral("--serial"),
                            QString::number(kSerial) };
    for (const QString &knob : knobs)
        arguments << QStringLiteral("--knob") << knob;
    mProcess.setProgram(TestSupport::systemPython(), arguments);
    return mProcess.start(mControlPort);
}

bool NodeDouble::setKnob(const QString &name, const QString &value)
{
    QTcpSocket control;
    control.connectToHost(QStringLiteral("127.0.0.1"), mControlPort);
    if (!TestSupport::waitFor([&] { return control.state() == QAbstractSocket::ConnectedState; }))
        return false;
    control.write(QStringLiteral("knob %1 %2\n").arg(name, value).toUtf8());
    QByteArray answer;
    TestSupport::waitFor([&] {
        answer += control.readAll();
        return answer.contains('\n');
    });
    // The wait's result needs no check: after a timeout the answer lacks its newline and fails
    // this comparison, as does any other reply.
    return answer == "ok\n";
}

QList<QJsonObject> NodeDouble::records()
{
    QList<QJsonObject> all;
    const QList<QByteArray> lines = mProcess.standardOutput().split('\n');
    // The last piece is empty, or a line still being written.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        // A line that is not JSON becomes an empty object, which still counts in waitForRecords
        // and gives an empty code.
        if (!lines[i].trimmed().isEmpty())
            all.append(QJsonDocument::fromJson(lines[i]).object());
    }
    return all;
}

bool NodeDouble::waitForRecords(int count)
{
    // Counts from the double's start, so to await one more message pass the present number plus
    // one.
    return TestSupport::waitFor([&] { return records().size() >= count; });
}

QStringList NodeDouble::codes()
{
    QStringList all;
    for (const QJsonObject &record : records())
        all.append(record.value(QStringLiteral("code")).toString());
    return all;
}

QByteArray NodeDouble::payloadOf(const QJsonObject &record)
{
    // The text "4d3f" gives the two bytes 0x4d 0x3f; a record without a payload gives an empty
    // array.
    return QByteArray::fromHex(record.value(QStringLiteral("payload")).toString().toLatin1());
}
