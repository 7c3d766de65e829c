// The lock-screen picture of a controller's touchscreen: shown stretched in a
// framed well, taken from a dropped or chosen 480 × 128 JPEG or PNG file, and
// handed over as PNG bytes. The device's own bytes are handed back untouched
// until the user chooses a file, so a picture from another encoder never
// counts as changed.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QWidget>

class MVHomeImageWell : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 128;

    explicit MVHomeImageWell(QWidget *parent = nullptr);

    QImage p() const { return mPicture; }
    // No size check, no event.
    void setP(const QImage &picture);

    // Null without a picture; the bytes last set, or a PNG of the picture.
    QByteArray rawData() const;
    // Null (or empty) bytes clear the picture; no size check, no event.
    void setRawData(const QByteArray &bytes);

    // A file the user dropped or chose; true when it became the picture.
    bool ImportImage(const QString &file);

signals:
    void UserChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QImage mPicture;
    // The encoded picture: as set from the device, or as encoded after an import.
    QByteArray mRawData;
};
