// The body of a one-file multipart form read in place: the part's head, the
// file's bytes and the closing boundary, so a firmware image of any size is
// never held whole. Random access with a known size, so the request states its
// length and can send the body again (after an authentication challenge).
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <memory>

class FormBodyDevice : public QIODevice
{
    Q_OBJECT

public:
    // file: open for reading, owned from here. The device opens itself.
    FormBodyDevice(QByteArray head, std::unique_ptr<QIODevice> file, QByteArray tail, QObject *parent = nullptr);
    ~FormBodyDevice() override;

    bool isSequential() const override { return false; }
    qint64 size() const override;
    bool seek(qint64 position) override;
    bool atEnd() const override;

protected:
    // A file that ends early or cannot be read fails the read: a short body is
    // never sent as a whole one.
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray mHead;
    std::unique_ptr<QIODevice> mFile;
    QByteArray mTail;
    qint64 mFileSize = 0;
    qint64 mPosition = 0;
};
