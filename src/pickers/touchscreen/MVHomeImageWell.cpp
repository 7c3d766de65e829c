/*
 * Holds a picture in two forms, the decoded mPicture that is painted and the encoded mRawData that
 * is handed out. The setters and ImportImage change both together, so the bytes are either those
 * of the picture or empty, in which case rawData() encodes the picture when asked. A click or a
 * drop leads to ImportImage, the one place that checks the size and emits UserChanged.
 */
#include "pickers/touchscreen/MVHomeImageWell.h"

#include "common/SystemHooks.h"
#include "common/colors/ColorExtensions.h"

#include <QBuffer>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace {

const QStringList kExtensions { QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg") };

// Goes by the suffix alone, in lower case, so PHOTO.PNG passes; whether the content can be read is
// found out in ImportImage.
bool TakesFile(const QString &path)
{
    return kExtensions.contains(QFileInfo(path).suffix().toLower());
}

QByteArray Png(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

void SizeMessage()
{
    SystemHooks::Message message;
    message.icon = SystemHooks::MessageIcon::Caution;
    message.text = QStringLiteral("Splash screens only support resolutions of 480 x 128.");
    SystemHooks::ShowMessage(message);
}

} // namespace

MVHomeImageWell::MVHomeImageWell(QWidget *parent) : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Lock screen image"));
    setAcceptDrops(true);
}

// The old bytes must go, or rawData() would return the previous picture.
void MVHomeImageWell::setP(const QImage &picture)
{
    mPicture = picture;
    mRawData.clear();
    update();
}

QByteArray MVHomeImageWell::rawData() const
{
    if (mPicture.isNull())
        return {};
    return mRawData.isEmpty() ? Png(mPicture) : mRawData;
}

void MVHomeImageWell::setRawData(const QByteArray &bytes)
{
    mPicture = bytes.isEmpty() ? QImage() : QImage::fromData(bytes);
    // Bytes that don't decode are dropped along with the picture, so rawData() is then null.
    mRawData = mPicture.isNull() ? QByteArray() : bytes;
    update();
}

// The current picture is replaced after the last check, so a refused file leaves it as it was. A
// wrong size shows a message; an unreadable file just gives false.
bool MVHomeImageWell::ImportImage(const QString &file)
{
    // The size from the file's header, before anything is decoded.
    QImageReader reader(file);
    if (!reader.canRead())
        return false;
    const QSize size = reader.size();
    if (size.isValid() && size != QSize(kWidth, kHeight)) {
        SizeMessage();
        return false;
    }
    QImage opened = reader.read();
    if (opened.isNull())
        return false;
    // Checked again because a format may not tell its size before decoding.
    if (opened.size() != QSize(kWidth, kHeight)) {
        SizeMessage();
        return false;
    }
    // 72 dots per inch, drawn whole into a fresh picture.
    const int dotsPerMeter = qRound(72.0 / 0.0254);
    // 72 / 0.0254 is 2834.6, rounded to 2835.
    opened.setDotsPerMeterX(dotsPerMeter);
    opened.setDotsPerMeterY(dotsPerMeter);
    QImage copy(kWidth, kHeight, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, which would show through transparent parts of the file.
    copy.fill(Qt::transparent);
    copy.setDotsPerMeterX(dotsPerMeter);
    copy.setDotsPerMeterY(dotsPerMeter);
    {
        // The block ends the painter before copy is shared and encoded.
        QPainter g(&copy);
        g.drawImage(QRect(0, 0, kWidth, kHeight), opened);
    }
    // Both forms are in place before UserChanged, so a listener can call rawData() at once.
    mPicture = copy;
    mRawData = Png(copy);
    update();
    emit UserChanged();
    return true;
}

void MVHomeImageWell::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.fillRect(rect(), ColorExtensions::UIColor(2));
    g.setPen(ColorExtensions::UIColor(42));
    g.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
    // With the margin of 8 px on each side, a well of 496 x 144 shows the picture unscaled.
    if (!mPicture.isNull())
        g.drawImage(QRect(8, 8, width() - 16, height() - 16), mPicture);
}

void MVHomeImageWell::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    SystemHooks::FileChooser chooser = SystemHooks::OpenFileRequest(
        QStringLiteral("Import Lock Screen Image"), QStringLiteral("Choose a lock screen image to use"),
        QStringLiteral("Import"), QStringLiteral("Images (*.jpg *.jpeg *.JPG *.JPEG *.png *.PNG)"));
    const QString file = SystemHooks::ChooseFile(chooser);
    if (!file.isEmpty())
        ImportImage(file);
}

void MVHomeImageWell::dragEnterEvent(QDragEnterEvent *event)
{
    // Only the first URL counts. A drag not accepted here brings no drop.
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.first().isLocalFile() && TakesFile(urls.first().toLocalFile()))
        event->acceptProposedAction();
}

void MVHomeImageWell::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile() || !TakesFile(urls.first().toLocalFile()))
        return;
    event->acceptProposedAction();
    ImportImage(urls.first().toLocalFile());
}
