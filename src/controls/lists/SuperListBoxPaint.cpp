// Section addressing, searches, painting, drag image, badges and row buttons
// of the sectioned list box.
#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"
#include "controls/drawing/GraphicsExtensions.h"
#include "controls/lists/SuperListBox.h"

#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

QColor InterfaceColor(int index, const QWidget *, QPalette::ColorRole)
{
    return ColorExtensions::UIColor(index);
}

} // namespace

bool SuperListBox::Dark() const
{
    return Appearance::IsDark();
}

// --- section addressing

int SuperListBox::RowSection(int row) const
{
    if (RowCount() == 0)
        return -1;
    return mModel->NumbersOf(row).section;
}

int SuperListBox::GetFirstRowOfSection(int section) const
{
    return mModel->FirstItemRowOfSection(section);
}

void SuperListBox::GetSectionAndItemFromRow(int row, int &section, int &item) const
{
    section = -1;
    item = -1;
    if (RowCount() == 0 || row < 0)
        return;
    const SuperListModel::Numbers &n = mModel->NumbersOf(row);
    section = n.sectionFromMinus1;
    item = n.itemInSection;
}

void SuperListBox::GetSectionedSelection(int &section, int &item) const
{
    section = -1;
    item = -1;
    const int row = selectedRow();
    if (row < 0)
        return;
    const SuperListModel::Numbers &n = mModel->NumbersOf(row);
    section = n.section;
    item = n.item;
}

void SuperListBox::SetSectionedSelection(int section, int item)
{
    for (int row = 0; row < RowCount(); ++row) {
        const SuperListModel::Numbers &n = mModel->NumbersOf(row);
        const bool match = n.section == section && n.item == item;
        if (match != RowSelected(row))
            setRowSelected(row, match);
    }
}

int SuperListBox::FindRowByName(const QString &name, int column) const
{
    for (int row = 0; row < RowCount(); ++row) {
        if (CellText(row, column).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

int SuperListBox::FindRowByNameStartsWith(const QString &prefix, int column) const
{
    for (int row = 0; row < RowCount(); ++row) {
        if (CellText(row, column).startsWith(prefix, Qt::CaseInsensitive))
            return row;
    }
    return -1;
}

int SuperListBox::ExpandableParentForRow(int row) const
{
    if (row <= 0 || row >= RowCount())
        return -1;
    const int depth = RowDepth(row);
    for (int above = row - 1; above >= 0; --above) {
        if (RowDepth(above) < depth)
            return above;
    }
    return -1;
}

void SuperListBox::GetRowColors(bool selected, QColor &textColor, QColor &backgroundColor) const
{
    if (selected && isActiveWindow()) {
        textColor = InterfaceColor(0, this, QPalette::HighlightedText);
        backgroundColor = InterfaceColor(30, this, QPalette::Highlight);
    } else if (selected) {
        textColor = InterfaceColor(4, this, QPalette::Text);
        backgroundColor = InterfaceColor(46, this, QPalette::Midlight);
    } else {
        textColor = InterfaceColor(4, this, QPalette::Text);
        backgroundColor = InterfaceColor(2, this, QPalette::Base);
    }
}

void SuperListBox::InvalidateAllCells()
{
    viewport()->update();
}

void SuperListBox::InvalidateRow(int row)
{
    if (mModel->ValidRow(row))
        viewport()->update(QRect(0, (row - scrollPosition()) * mRowHeight, viewport()->width(), mRowHeight));
}

// --- painting

int SuperListBox::TextLeft(int row) const
{
    return mModel->Depth(row) * 16 + (mHierarchical ? 14 : 4);
}

void SuperListBox::ClipToCell(QPainter *painter)
{
    if (!mCellClipPending)
        return;
    mCellClipPending = false;
    MoveToCell(painter);
    painter->setClipRect(QRect(QPoint(0, 0), mCellSize));
}

void SuperListBox::MoveToCell(QPainter *painter)
{
    if (mCellStateSaved)
        return;
    mCellStateSaved = true;
    ++mCellStateSaves;
    painter->save();
    painter->translate(mCellOrigin);
    mCellOrigin = QPoint();
}

int SuperListBox::BaselineRise(const QFont &font)
{
    // Each cell of a paint has the same font: measured once for it.
    if (mRiseFont != font || mRiseUnknown) {
        const QFontMetrics metrics(font);
        mRiseFont = font;
        mRise = metrics.ascent() - metrics.descent();
        mRiseUnknown = false;
    }
    return mRise;
}

void SuperListBox::SetTextPen(QPainter *painter)
{
    // One pen kept for the colour: the painter then sees the pen it has and
    // makes none for each cell. A paint asks for the colour once.
    if (!mPainting || !mTextPenReady) {
        const QColor color = InterfaceColor(22, this, QPalette::Text);
        const QColor shown = color.isValid() ? color : QColor(Qt::black);
        if (mTextPen.color() != shown)
            mTextPen = QPen(shown);
        mTextPenReady = mPainting;
    }
    painter->setPen(mTextPen);
}

void SuperListBox::PaintCell(QPainter *painter, const QRect &rect, int row, int column, bool selected)
{
    // A plain row painted directly saves and moves the painter only for a cell
    // that clips, fills or draws a section (MoveToCell); its texts are drawn
    // at the cell's place. The pen, brush and font come back at the row's end
    // (drawRow).
    mCellOrigin = rect.topLeft();
    if (!mPaintingPlainRow)
        MoveToCell(painter);
    mCellSize = rect.size();
    mCellClipPending = true;
    if (!clipCellsOnDemand)
        ClipToCell(painter);
    const QRect cell(0, 0, rect.width(), rect.height());

    mCellBackground = QColor();
    const bool ownBackground = PaintCellBackground(painter, row, column);
    if (!ownBackground && mPaintingPlainRow && mModel->Kind(row) != ListRoles::RowKind::Section
        && !(column == 0 && mModel->Expandable(row)) && !handlers.CellIconPaint)
        mCellBackground = mPaintBackground;
    if (!ownBackground) {
        if (mModel->Kind(row) == ListRoles::RowKind::Section) {
            MoveToCell(painter);
            painter->fillRect(cell, InterfaceColor(43, this, QPalette::AlternateBase));
        } else if (selected) {
            MoveToCell(painter);
            QColor text, background;
            GetRowColors(true, text, background);
            painter->fillRect(cell, background);
        }
    }

    // Row button and badges, right to left, at the row's right end where the
    // button's hit area is: in the last column.
    int right = cell.width();
    const bool adorned = column == ColumnCount() - 1;
    if (adorned && (ButtonObject(row) || !mModel->Badges(row).isEmpty())) {
        ClipToCell(painter);
        mCellBackground = QColor();
    }
    if (const SuperListBoxButtonRef button = adorned ? ButtonObject(row) : nullptr) {
        const bool dark = Dark();
        QPixmap picture;
        if (button->hover)
            picture = dark && !button->darkButtonHover.isNull() ? button->darkButtonHover : button->buttonHover;
        else
            picture = dark && !button->darkButtonNormal.isNull() ? button->darkButtonNormal : button->buttonNormal;
        const int w = int(picture.deviceIndependentSize().width());
        const int h = int(picture.deviceIndependentSize().height());
        painter->drawPixmap(cell.width() - w - 2, (cell.height() - h) / 2, picture);
        right -= w + 2;
    }
    // Held const: walking a temporary list would copy it for writing.
    const QList<QPixmap> badges = adorned ? mModel->Badges(row) : QList<QPixmap>();
    for (const QPixmap &badge : badges) {
        const int w = int(badge.deviceIndependentSize().width());
        const int h = int(badge.deviceIndependentSize().height());
        right -= w + 2;
        painter->drawPixmap(right, (cell.height() - h) / 2, badge);
    }

    int x = column == 0 ? TextLeft(row) : 4;
    const int y = (cell.height() + BaselineRise(painter->font())) / 2;

    if (column == 0 && mModel->Expandable(row)) {
        ClipToCell(painter);
        const int left = mModel->Depth(row) * 16;
        const int cy = cell.height() / 2;
        QPolygon triangle;
        if (RowExpanded(row))
            triangle << QPoint(left + 3, cy - 2) << QPoint(left + 11, cy - 2) << QPoint(left + 7, cy + 3);
        else
            triangle << QPoint(left + 5, cy - 4) << QPoint(left + 10, cy) << QPoint(left + 5, cy + 4);
        painter->setPen(Qt::NoPen);
        painter->setBrush(InterfaceColor(22, this, QPalette::Text));
        painter->drawPolygon(triangle);
    }

    CellIconPaint(painter, row, column, x, y);
    SetTextPen(painter);
    if (IsSectionRow(row)) {
        ClipToCell(painter);
        QFont bold = painter->font();
        bold.setBold(true);
        painter->setFont(bold);
        painter->drawText(x, y, mModel->RowAt(row).cells.value(column));
    } else if (!PaintCellText(painter, row, column, x, y, false)) {
        if (column == 0 && Indent)
            x += 12;
        SetTextPen(painter);
        DrawCellText(painter, x, y, CellText(row, column));
    }
    mCellClipPending = false;
    mCellBackground = QColor();
    if (mCellStateSaved)
        painter->restore();
    mCellStateSaved = false;
    mCellOrigin = QPoint();
}

void SuperListBox::DrawListFocusOutline()
{
    if (!(hasFocus() || viewport()->hasFocus()) || mModel->ValidRow(currentIndex().row()))
        return;
    // Over the viewport's own fill where no row lies, and over the rows.
    QColor text, ground;
    GetRowColors(false, text, ground);
    QList<QColor> grounds { viewport()->palette().color(viewport()->backgroundRole()), ground };
    if (alternatingRowColors())
        grounds << InterfaceColor(1, this, QPalette::AlternateBase);
    QPainter painter(viewport());
    GraphicsExtensions::DrawFocusOutline(painter, viewport()->rect(), grounds);
}

void SuperListBox::drawRow(QPainter *painter, const QStyleOptionViewItem &options, const QModelIndex &index) const
{
    const int row = index.row();
    const bool focusFrame = (hasFocus() || viewport()->hasFocus()) && currentIndex().row() == row;
    const bool underMouse = viewport()->underMouse()
        && RowFromY(viewport()->mapFromGlobal(QCursor::pos()).y()) == row;
    if (!paintPlainRowsDirectly || focusFrame || underMouse || alternatingRowColors()
        || selectionModel()->rowIntersectsSelection(row, QModelIndex())) {
        if (!focusFrame) {
            QTreeView::drawRow(painter, options, index);
            return;
        }
        // The style's focus frame (Fusion's) fills the row with a translucent
        // tint over its texts, which takes the selection's white below 4.5:1:
        // it is kept from showing, and the list outlines the row itself.
        // The row is drawn on a picture first, which then tells the grounds
        // the outline stands on as painted: an owner may fill the row itself
        // (a topics list's chosen row, a marked variable's green), where the
        // selection's colour told it 2.7:1 and less.
        auto *self = const_cast<SuperListBox *>(this);
        const QRect bounds = options.rect;
        const qreal ratio = viewport()->devicePixelRatioF();
        QImage shot((QSizeF(bounds.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        shot.setDevicePixelRatio(ratio);
        shot.fill(viewport()->palette().color(viewport()->backgroundRole()));
        {
            QPainter onShot(&shot);
            onShot.setFont(painter->font());
            onShot.translate(-bounds.topLeft());
            self->mHidingFocusFrame = true;
            QTreeView::drawRow(&onShot, options, index);
            self->mHidingFocusFrame = false;
        }
        painter->drawImage(bounds.topLeft(), shot);
        // Just inside first: the row's own ground says whether the outline
        // goes darker or lighter.
        QList<QColor> grounds;
        const int w = bounds.width(), h = bounds.height();
        for (const QPoint at : { QPoint(w / 2, 1), QPoint(w / 2, h - 2), QPoint(1, h / 2), QPoint(w - 2, h / 2),
                                 QPoint(w / 2, 0), QPoint(w / 2, h - 1), QPoint(0, h / 2), QPoint(w - 1, h / 2) }) {
            const QPoint pixel(int((at.x() + 0.5) * ratio), int((at.y() + 0.5) * ratio));
            if (shot.rect().contains(pixel))
                grounds << shot.pixelColor(pixel);
        }
        if (grounds.isEmpty()) {
            QColor text, ground;
            GetRowColors(selectionModel()->rowIntersectsSelection(row, QModelIndex()), text, ground);
            grounds << ground;
        }
        GraphicsExtensions::DrawFocusOutline(*painter, bounds, grounds);
        return;
    }
    // The cells the tree view would give the delegate, those outside the paint's area left out.
    auto *self = const_cast<SuperListBox *>(this);
    const QHeaderView *head = header();
    // Cells that clip on demand keep the painter's state unsaved; the pen,
    // brush and font a hook set last are put back once for the row.
    const QPen pen = painter->pen();
    const QBrush brush = painter->brush();
    const QFont font = painter->font();
    self->mPaintingPlainRow = clipCellsOnDemand;
    for (int column = 0; column < ColumnCount(); ++column) {
        if (head->isSectionHidden(column))
            continue;
        const QRect cell(columnViewportPosition(column), options.rect.y(), head->sectionSize(column),
                         options.rect.height());
        if (mPainting && !mPaintRegion.intersects(cell))
            continue;
        self->PaintCell(painter, cell, row, column, false);
    }
    self->mPaintingPlainRow = false;
    if (painter->pen() != pen)
        painter->setPen(pen);
    if (painter->brush() != brush)
        painter->setBrush(brush);
    if (painter->font() != font)
        painter->setFont(font);
}

void SuperListBox::ClipUnlessInside(QPainter *painter, int x, int y, const LaidOutText *laidOut)
{
    if (!mCellClipPending)
        return;
    // A text whose ink, with room for antialiasing, lies inside the cell needs no clip.
    constexpr int kSlack = 2;
    if (!laidOut || !QRect(QPoint(kSlack, kSlack), mCellSize - QSize(2 * kSlack, 2 * kSlack))
                         .contains(laidOut->ink.translated(x, y)))
        ClipToCell(painter);
}

SuperListBox::LaidOutText *SuperListBox::LaidOut(QPainter *painter, const QString &text)
{
    // Scaled or rotated, a laid-out text would be laid out again anyway; a line
    // break or tab would lay out as lines and stops where drawText keeps one line.
    const auto control = [](QChar c) { return c.unicode() < 0x20; };
    if (painter->transform().type() > QTransform::TxTranslate || std::any_of(text.begin(), text.end(), control))
        return nullptr;
    const QFont &font = painter->font();
    // A new font, or more distinct texts than a list shows at once many times over.
    constexpr qsizetype kMaxTexts = 4096;
    if (mTextCacheAscent <= 0 || font != mTextCacheFont || mTextCache.size() >= kMaxTexts) {
        mTextCacheFont = font;
        mTextCacheAscent = QFontMetricsF(font).ascent();
        mTextCache.clear();
        mTextPictures = 0;
    }
    auto found = mTextCache.find(text);
    if (found == mTextCache.end()) {
        const QFontMetrics metrics(font);
        LaidOutText laidOut;
        laidOut.text = QStaticText(text);
        laidOut.advance = metrics.horizontalAdvance(text);
        laidOut.ink = metrics.tightBoundingRect(text);
        laidOut.text.setTextFormat(Qt::PlainText);
        laidOut.text.prepare(QTransform(), font);
        ++mTextLayouts;
        found = mTextCache.insert(text, laidOut);
    }
    return &*found;
}

void SuperListBox::DrawLaidOut(QPainter *painter, int x, int y, LaidOutText &laidOut)
{
    // The laid-out text hangs from its line's top; drawText stands on the baseline.
    const QPointF at(x, y - mTextCacheAscent);
    // Only a list that keeps pictures has a cell background to make them on.
    if (!mCellBackground.isValid()) {
        painter->drawStaticText(at, laidOut.text);
        return;
    }
    // The device's pixels in whole steps from the painter's: a scale by a
    // whole ratio and a move by whole pixels.
    const QTransform transform = painter->deviceTransform();
    const qreal ratio = transform.m11();
    // A picture copied whole pixel for whole pixel onto the colour it was made on.
    constexpr int kMaxPictures = 128;
    const bool copyable = painter->opacity() == 1
        && painter->pen().style() == Qt::SolidLine && painter->pen().brush().style() == Qt::SolidPattern
        && painter->compositionMode() == QPainter::CompositionMode_SourceOver
        && transform.type() <= QTransform::TxScale && transform.m22() == ratio && ratio >= 1
        && ratio == std::floor(ratio) && transform.dx() == std::floor(transform.dx())
        && transform.dy() == std::floor(transform.dy());
    if (!copyable) {
        painter->drawStaticText(at, laidOut.text);
        return;
    }
    // The ink with room for its antialiased edge: the picture's place.
    const QRect area = laidOut.ink.translated(x, y).adjusted(-2, -2, 2, 2);
    const QPointF fraction = at - area.topLeft();
    const QRgb pen = painter->pen().color().rgba();
    const QRgb background = mCellBackground.rgba();
    auto found = std::find_if(laidOut.pictures.begin(), laidOut.pictures.end(), [&](const LaidOutText::Picture &p) {
        return p.ratio == ratio && p.pen == pen && p.background == background && p.fraction == fraction;
    });
    if (found == laidOut.pictures.end()) {
        LaidOutText::Picture &slot = laidOut.pictures[size_t(laidOut.nextPicture)];
        laidOut.nextPicture = (laidOut.nextPicture + 1) % int(laidOut.pictures.size());
        if (!slot.image.isNull())
            --mTextPictures;
        slot = { pen, background, fraction, ratio, -1, QImage() };
        found = &slot;
    }
    if (found->image.isNull()) {
        // A text drawn once in a paint is drawn as it stands (a log's texts
        // come back, if at all, in a later paint); the second time in one
        // paint makes its picture.
        if (found->paint != mPaints || area.isEmpty()) {
            found->paint = mPaints;
            painter->drawStaticText(at, laidOut.text);
            return;
        }
        // Full: the pictures of texts no longer shown go with the others.
        if (mTextPictures >= kMaxPictures) {
            for (LaidOutText &kept : mTextCache)
                for (LaidOutText::Picture &picture : kept.pictures)
                    picture.image = QImage();
            mTextPictures = 0;
        }
        ++mTextPictures;
        QImage picture(area.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        // The device's resolution, so the font takes the same size on both.
        picture.setDotsPerMeterX(qRound(painter->device()->logicalDpiX() / 0.0254));
        picture.setDotsPerMeterY(qRound(painter->device()->logicalDpiY() / 0.0254));
        picture.fill(mCellBackground);
        QPainter g(&picture);
        g.setRenderHints(painter->renderHints());
        g.setFont(painter->font());
        g.setPen(painter->pen());
        g.drawStaticText(fraction, laidOut.text);
        g.end();
        found->image = std::move(picture);
    }
    ++mTextPictureCopies;
    painter->drawImage(area.topLeft(), found->image);
}

void SuperListBox::DrawCellText(QPainter *painter, int x, int y, const QString &text)
{
    if (text.isEmpty())
        return;
    LaidOutText *laidOut = LaidOut(painter, text);
    ClipUnlessInside(painter, x, y, laidOut);
    // A cell whose painter was not moved to it draws at its place.
    x += mCellOrigin.x();
    y += mCellOrigin.y();
    if (laidOut)
        DrawLaidOut(painter, x, y, *laidOut);
    else
        painter->drawText(x, y, text);
}

void SuperListBox::DrawCellTextCentred(QPainter *painter, int width, int y, const QString &text)
{
    if (text.isEmpty())
        return;
    // The advance kept with the layout: a centred cell measures nothing.
    LaidOutText *laidOut = LaidOut(painter, text);
    const int x = qMax(0, (width - (laidOut ? laidOut->advance : painter->fontMetrics().horizontalAdvance(text))) / 2);
    ClipUnlessInside(painter, x, y, laidOut);
    const QPoint at = QPoint(x, y) + mCellOrigin;
    if (laidOut)
        DrawLaidOut(painter, at.x(), at.y(), *laidOut);
    else
        painter->drawText(at, text);
}

QImage SuperListBox::DragImage(int row)
{
    QImage image(qMax(1, width()), mRowHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QFont font = painter.font();
    painter.setFont(font);
    int x = 4;
    for (int column = 0; column < ColumnCount(); ++column) {
        if (!PaintCellText(&painter, row, column, x, 14, true))
            painter.drawText(x, 14, CellText(row, column));
        x = int(x + ColumnWidthFromText(column));
    }
    return image;
}

// --- badges and row buttons

QList<QPixmap> SuperListBox::BadgeList(int row) const
{
    return mModel->Badges(row);
}

void SuperListBox::setBadgeList(int row, const QList<QPixmap> &badges)
{
    mModel->SetBadges(row, badges);
    viewport()->update();
}

void SuperListBox::BadgeAdd(int row, const QPixmap &picture, bool atFront)
{
    if (!mModel->ValidRow(row))
        return;
    QList<QPixmap> badges = mModel->Badges(row);
    for (const QPixmap &badge : badges) {
        if (badge.cacheKey() == picture.cacheKey())
            return;
    }
    if (atFront)
        badges.prepend(picture);
    else
        badges.append(picture);
    mModel->SetBadges(row, badges);
    RepaintCell(row, ColumnCount() - 1);
}

void SuperListBox::BadgeRemove(int row, const QPixmap &picture)
{
    QList<QPixmap> badges = mModel->Badges(row);
    for (qsizetype i = 0; i < badges.size(); ++i) {
        if (badges[i].cacheKey() == picture.cacheKey()) {
            badges.removeAt(i);
            mModel->SetBadges(row, badges);
            RepaintCell(row, ColumnCount() - 1);
            return;
        }
    }
}

void SuperListBox::ButtonAdd(int row, const QPixmap &normal, const QPixmap &hover, const QPixmap &darkNormal,
                             const QPixmap &darkHover)
{
    auto button = std::make_shared<SuperListBoxButton>();
    button->buttonNormal = normal;
    button->buttonHover = hover;
    button->darkButtonNormal = darkNormal;
    button->darkButtonHover = darkHover;
    setButtonObject(row, button);
    RepaintCell(row, ColumnCount() - 1);
}

SuperListBoxButtonRef SuperListBox::ButtonObject(int row) const
{
    const QVariant tag = mModel->CellTag(row, 0);
    if (!tag.canConvert<SuperListBoxButtonRef>() || tag.metaType() != QMetaType::fromType<SuperListBoxButtonRef>())
        return nullptr;
    return tag.value<SuperListBoxButtonRef>();
}

void SuperListBox::setButtonObject(int row, const SuperListBoxButtonRef &button)
{
    mModel->SetCellTag(row, 0, QVariant::fromValue(button));
    viewport()->update();
}

void SuperListBox::ButtonRemove(int row)
{
    if (!ButtonObject(row))
        return;
    if (mHoverButton == row)
        mHoverButton = -1;
    mModel->SetCellTag(row, 0, QVariant());
    viewport()->update();
}
