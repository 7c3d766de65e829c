// Building and comparing records in the show record tests.
#pragma once

#include "TestSupport.h"
#include "show/records/Resource.h"

#include <QFile>
#include <QHash>
#include <QString>
#include <gtest/gtest.h>

namespace RecordTestSupport {

// The golden records that tests/show/records/make_golden.py wrote with Python's struct.
inline QHash<QString, QByteArray> GoldenRecords()
{
    QHash<QString, QByteArray> records;
    QFile file(TestSupport::sourceDir() + QStringLiteral("/tests/data/show/golden-records.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return records;
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().trimmed().split(' ');
        if (fields.size() == 2)
            records.insert(QString::fromLatin1(fields[0]), QByteArray::fromHex(fields[1]));
    }
    return records;
}

inline std::string Hex(const QByteArray &bytes)
{
    return bytes.toHex(' ').toStdString();
}

// A record read back and written again gives the same bytes.
inline void ExpectStable(const Resource &resource, const QByteArray &bytes)
{
    ResourcePtr copy = resource.NewInstance();
    ASSERT_TRUE(copy);
    copy->setStringValue(bytes);
    EXPECT_TRUE(copy->valid);
    EXPECT_EQ(Hex(copy->StringValue()), Hex(bytes));
}

} // namespace RecordTestSupport
