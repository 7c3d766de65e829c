// A show resource record that a GET fills from a record file. The record layer
// implements it; a request carries it as an MVWebDAVRecordPtr in a QVariant and
// hands the same variant back once filled.
#pragma once

#include <QByteArray>
#include <QMetaType>
#include <memory>

class MVWebDAVRecord
{
public:
    virtual ~MVWebDAVRecord() = default;
    // Reads the bytes of a record file into the object.
    virtual void setStringValue(const QByteArray &bytes) = 0;
};

using MVWebDAVRecordPtr = std::shared_ptr<MVWebDAVRecord>;
Q_DECLARE_METATYPE(MVWebDAVRecordPtr)
