/*
 * Turns a picture's name into a file, then into a pixmap, a vector drawing or an icon, and keeps
 * the loaded results. A pixmap request goes to PictureFor, which lets Resolve choose file and size
 * and Load read it; Draw first tries VectorFor to paint an SVG directly and falls back on the
 * pixmap. Failed loads are kept like successful ones, until SetFolder clears the tables. Bindings
 * runs the setters again when the appearance flips. The tables have no lock and hold QPixmaps, so
 * calls belong on the GUI thread.
 */
#include "controls/drawing/Pictures.h"

#include "common/colors/Appearance.h"
#include "common/DebugExtensions.h"
#include "common/files/FileExtensions.h"
#include "controls/drawing/SvgPicture.h"

#include <QAbstractButton>
#include <QAction>
#include <QFileInfo>
#include <QHash>
#include <QIcon>
#include <QIconEngine>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <memory>

namespace Pictures {

namespace {

QString sFolderOverride;
// Keyed by name, appearance and ratio, as in "Help_Normal|d|2"; a null pixmap is a valid entry and
// means that loading failed.
QHash<QString, QPixmap> sCache;
// Each SVG file parsed once (none for one that does not parse): its size,
// its pictures at every ratio and its drawing share it.
QHash<QString, std::shared_ptr<const SvgPicture>> sParsed;
// The parsed picture of a name in an appearance (none for a picture that is no
// SVG), so each paint of a drawn picture looks up no file again.
QHash<QString, std::shared_ptr<const SvgPicture>> sVectors;
// Names already reported, kept apart from the cache because one missing name fails once for each
// appearance and ratio.
QSet<QString> sMissingLogged;

QString Folder()
{
    if (!sFolderOverride.isEmpty())
        return sFolderOverride;
    const QString resources = FileExtensions::GetResourcesFolder();
    return resources.isEmpty() ? QString() : resources + QStringLiteral("/pictures");
}

// <name>.svg, else <name>.png, in the folder.
QString FileOf(const QString &folder, const QString &name)
{
    for (const char *extension : { ".svg", ".png" }) {
        const QString path = folder + QLatin1Char('/') + name + QLatin1String(extension);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

// A name with a slash is refused, so a lookup stays directly inside the folder. In the dark, both
// extensions of the twin are tried before the plain name, so a dark PNG wins over a light SVG.
QString OwnFile(const QString &name, bool dark)
{
    const QString folder = Folder();
    if (folder.isEmpty() || name.isEmpty() || name.contains(QLatin1Char('/')))
        return {};
    if (dark) {
        const QString twin = FileOf(folder, name + QStringLiteral("_Dark"));
        if (!twin.isEmpty())
            return twin;
    }
    return FileOf(folder, name);
}

// "Name_24H" → ("Name", 24).
bool SplitHeight(const QString &name, QString &base, int &height)
{
    // The first group is greedy, so only the last ending is split off: "A_24H_32H" gives "A_24H"
    // and 32.
    static const QRegularExpression pattern(QStringLiteral("^(.+)_(\\d{1,4})H$"));
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch())
        return false;
    base = match.captured(1);
    height = match.captured(2).toInt();
    // "_0H" matches the pattern but is refused here, as a picture cannot be drawn zero pixels
    // high.
    return height > 0;
}

bool IsSvg(const QString &path)
{
    return path.endsWith(QLatin1String(".svg"));
}

std::shared_ptr<const SvgPicture> Parsed(const QString &path)
{
    const auto found = sParsed.constFind(path);
    if (found != sParsed.constEnd())
        return *found;
    auto svg = std::make_shared<SvgPicture>();
    if (!svg->load(path))
        svg.reset();
    // A failed parse is stored as a null pointer, so the file is not read again on the next
    // request.
    sParsed.insert(path, svg);
    return svg;
}

// The size before any scaling, which Resolve needs for the proportions. It is invalid when the
// file cannot be read, so callers must check it before dividing by it.
QSize NaturalSize(const QString &path)
{
    if (IsSvg(path)) {
        const std::shared_ptr<const SvgPicture> svg = Parsed(path);
        return svg ? svg->defaultSize() : QSize();
    }
    return QImageReader(path).size();
}

// An invalid size means the picture's own. The result for a PNG carries the ratio of the file that
// was read, 1 or 2, and not the ratio asked for: at 1.5 the @2x file is taken when it exists.
QPixmap Load(const QString &path, QSize size, qreal ratio)
{
    if (IsSvg(path)) {
        const std::shared_ptr<const SvgPicture> svg = Parsed(path);
        if (!svg)
            return {};
        if (!size.isValid())
            size = svg->defaultSize();
        return QPixmap::fromImage(svg->render(size, ratio));
    }
    QString file = path;
    qreal fileRatio = 1.0;
    if (ratio > 1.0) {
        // Cutting four characters removes ".png", which is the only other extension FileOf can
        // return.
        const QString twice = path.chopped(4) + QStringLiteral("@2x.png");
        if (QFileInfo(twice).isFile()) {
            file = twice;
            fileRatio = 2.0;
        }
    }
    QImage image(file);
    if (image.isNull())
        return {};
    image.setDevicePixelRatio(fileRatio);
    // Sizes are compared in logical pixels but scaled in real ones: a 96 × 96 @2x file counts as
    // 48 × 48, and for a size of 24 × 24 it is scaled to 48 × 48 pixels. The ratio is then set
    // again so that the scaled image measures 24.
    if (size.isValid() && image.deviceIndependentSize().toSize() != size) {
        image = image.scaled(size * fileRatio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        image.setDevicePixelRatio(fileRatio);
    }
    return QPixmap::fromImage(image);
}

struct Resolved
{
    QString path;
    QSize size; // invalid: the file's own size
};

// A file under the full name comes first, so a hand-made "Name_24H" wins over scaling "Name". The
// base name goes to OwnFile and not back here, so just one ending is ever taken off.
Resolved Resolve(const QString &name, bool dark)
{
    const QString own = OwnFile(name, dark);
    if (!own.isEmpty())
        return { own, QSize() };
    QString base;
    int height = 0;
    if (SplitHeight(name, base, height)) {
        const QString file = OwnFile(base, dark);
        if (!file.isEmpty()) {
            const QSize natural = NaturalSize(file);
            // The width follows the proportions in whole numbers: 100 × 40 at height 24 gives 100
            // * 24 / 40 = 60. A very narrow picture would round to 0, hence the minimum of 1.
            if (natural.height() > 0)
                return { file, QSize(qMax(1, natural.width() * height / natural.height()), height) };
        }
    }
    return {};
}

QPixmap PictureFor(const QString &name, qreal devicePixelRatio, bool dark)
{
    const QString key = name + QLatin1Char('|') + QLatin1Char(dark ? 'd' : 'l') + QLatin1Char('|')
                        + QString::number(devicePixelRatio);
    const auto cached = sCache.constFind(key);
    if (cached != sCache.constEnd())
        return *cached;
    const Resolved resolved = Resolve(name, dark);
    QPixmap picture;
    if (!resolved.path.isEmpty())
        picture = Load(resolved.path, resolved.size, devicePixelRatio);
    if (picture.isNull() && !sMissingLogged.contains(name)) {
        sMissingLogged.insert(name);
        DebugExtensions::Log(QStringLiteral("Picture not found: ") + name);
    }
    sCache.insert(key, picture);
    return picture;
}

// An icon whose pictures are read when it is first drawn or asked about, in
// the appearance it was made in: making the program's actions reads no file.
class PictureIconEngine : public QIconEngine
{
public:
    // The appearance is fixed here, so a flip needs a new icon; SetIcon makes one through Bind.
    PictureIconEngine(const QString &name, bool dark)
        : mName(name)
        , mDark(dark)
    { }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // QIcon asks for the pixels (size × scale); the made icon wants the logical size.
        const QSize logical(qRound(size.width() / scale), qRound(size.height() / scale));
        // A request for 48 × 48 pixels at scale 2 arrives here as 24 × 24.
        return icon().pixmap(logical, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    // Answering this loads the pictures, since only then is it known whether there are any.
    bool isNull() override { return icon().isNull(); }
    QString key() const override { return QStringLiteral("PictureIconEngine"); }
    // The copy takes along the pictures already made; one cloned earlier loads its own on first
    // use.
    QIconEngine *clone() const override { return new PictureIconEngine(*this); }

private:
    const QIcon &icon()
    {
        if (!mMade) {
            // Set before loading, so a name without a picture is not looked up again at each
            // paint.
            mMade = true;
            for (qreal ratio : { 1.0, 2.0 }) {
                const QPixmap picture = PictureFor(mName, ratio, mDark);
                if (!picture.isNull())
                    mIcon.addPixmap(picture);
            }
        }
        return mIcon;
    }

    QString mName;
    bool mDark;
    bool mMade = false;
    QIcon mIcon;
};

// The list of setters to repeat on an appearance flip, with one entry for each target.
class Bindings : public QObject
{
public:
    static Bindings &instance()
    {
        // The object belongs to the application and is deleted with it. The QPointer then turns
        // null, so a later application in the same process gets a new one instead of a dangling
        // pointer.
        static QPointer<Bindings> bindings;
        if (!bindings)
            bindings = new Bindings;
        return *bindings;
    }

    void add(QObject *target, std::function<void()> apply)
    {
        // A new binding replaces the target's earlier one, whatever that one set. Entries of
        // deleted targets are dropped on the way, which keeps the list from growing.
        mEntries.removeIf([target](const Entry &entry) { return !entry.target || entry.target == target; });
        mEntries.append({ target, apply });
        apply();
    }

private:
    Bindings()
        : QObject(QCoreApplication::instance())
    {
        connect(&Appearance::instance(), &Appearance::changed, this, [this] {
            mEntries.removeIf([](const Entry &entry) { return !entry.target; });
            // The loop runs over a copy because an apply may call Bind, which changes mEntries.
            // The target is checked again before each call, as an earlier apply may have deleted
            // it.
            const QList<Entry> entries = mEntries;
            for (const Entry &entry : entries) {
                if (entry.target)
                    entry.apply();
            }
        });
    }

    struct Entry
    {
        QPointer<QObject> target;
        std::function<void()> apply;
    };
    QList<Entry> mEntries;
};

} // namespace

QString FileFor(const QString &name, bool dark)
{
    return Resolve(name, dark).path;
}

QPixmap Get(const QString &name, qreal devicePixelRatio)
{
    return PictureFor(name, devicePixelRatio, Appearance::IsDark());
}

QPixmap Get(const QString &name, const QWidget *widget)
{
    return Get(name, widget ? widget->devicePixelRatioF() : 1.0);
}

namespace {

std::shared_ptr<const SvgPicture> VectorFor(const QString &name, bool dark)
{
    const QString key = name + QLatin1Char('|') + QLatin1Char(dark ? 'd' : 'l');
    const auto found = sVectors.constFind(key);
    if (found != sVectors.constEnd())
        return *found;
    // The size that Resolve found is dropped: Draw's bounds decide how large the vectors become.
    const QString path = Resolve(name, dark).path;
    const std::shared_ptr<const SvgPicture> svg = IsSvg(path) ? Parsed(path) : nullptr;
    sVectors.insert(key, svg);
    return svg;
}

} // namespace

void Draw(QPainter *painter, const QRectF &bounds, const QString &name)
{
    if (!painter || bounds.isEmpty())
        return;
    if (const std::shared_ptr<const SvgPicture> svg = VectorFor(name, Appearance::IsDark())) {
        svg->render(painter, bounds);
        return;
    }
    // Reached for a PNG, and also for a missing or unparsable picture, which Get then logs.
    const QPixmap picture = Get(name, painter->device() ? painter->device()->devicePixelRatioF() : 1.0);
    if (!picture.isNull())
        painter->drawPixmap(bounds, picture, QRectF(picture.rect()));
}

// Loads and caches the picture at ratio 1, so asking for the size of a missing name logs it too.
QSize Size(const QString &name)
{
    const QPixmap picture = Get(name, 1.0);
    return picture.isNull() ? QSize() : picture.deviceIndependentSize().toSize();
}

bool Exists(const QString &name)
{
    // Asks for the light appearance, whose file the dark one falls back on; a name that has only a
    // _Dark file does not count.
    return !Resolve(name, false).path.isEmpty();
}

QIcon Icon(const QString &name)
{
    return QIcon(new PictureIconEngine(name, Appearance::IsDark()));
}

void SetIcon(QAbstractButton *button, const QString &name)
{
    // The lambda may hold the plain pointer because Bindings checks its own guarded one before
    // each later call.
    if (button)
        Bind(button, [button, name] { button->setIcon(Icon(name)); });
}

void SetIcon(QAction *action, const QString &name)
{
    if (action)
        Bind(action, [action, name] { action->setIcon(Icon(name)); });
}

void SetPixmap(QLabel *label, const QString &name)
{
    if (label)
        Bind(label, [label, name] { label->setPixmap(Get(name, label)); });
}

void Bind(QObject *target, std::function<void()> apply)
{
    if (target && apply)
        Bindings::instance().add(target, std::move(apply));
}

// All four tables depend on the folder and are cleared together. Bound targets are not run again,
// so they keep their present pictures until the next flip.
void SetFolder(const QString &folder)
{
    sFolderOverride = folder;
    sCache.clear();
    sParsed.clear();
    sVectors.clear();
    sMissingLogged.clear();
}

} // namespace Pictures
