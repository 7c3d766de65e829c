#include "transport/http/FormBodyDevice.h"

#include <cstring>

FormBodyDevice::FormBodyDevice(QByteArray head, std::unique_ptr<QIODevice> file, QByteArray tail, QObject *parent)
    : QIODevice(parent)
    , mHead(std::move(head))
    , mFile(std::move(file))
    , mTail(std::move(tail))
    , mFileSize(mFile ? mFile->size() : 0)
{
    // Unbuffered: the request reads its own pieces, a buffer here would copy them twice.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

FormBodyDevice::~FormBodyDevice() = default;

qint64 FormBodyDevice::size() const
{
    return mHead.size() + mFileSize + mTail.size();
}

bool FormBodyDevice::seek(qint64 position)
{
    if (position < 0 || position > size() || !QIODevice::seek(position))
        return false;
    mPosition = position;
    return true;
}

bool FormBodyDevice::atEnd() const
{
    return mPosition >= size();
}

qint64 FormBodyDevice::readData(char *data, qint64 maxSize)
{
    qint64 done = 0;
    while (done < maxSize && mPosition < size()) {
        const qint64 headSize = mHead.size();
        qint64 got = 0;
        if (mPosition < headSize) {
            got = qMin(maxSize - done, headSize - mPosition);
            std::memcpy(data + done, mHead.constData() + mPosition, size_t(got));
        } else if (mPosition < headSize + mFileSize) {
            const qint64 inFile = mPosition - headSize;
            if (!mFile || (mFile->pos() != inFile && !mFile->seek(inFile)))
                return -1;
            got = mFile->read(data + done, qMin(maxSize - done, mFileSize - inFile));
            if (got <= 0)
                return -1;
        } else {
            const qint64 inTail = mPosition - headSize - mFileSize;
            got = qMin(maxSize - done, mTail.size() - inTail);
            std::memcpy(data + done, mTail.constData() + inTail, size_t(got));
        }
        done += got;
        mPosition += got;
    }
    return done;
}
